// The program's start to the first server screen painted: the real executable started against
// the simulated administered server of the tests (tests/peers, TCP loopback, a fresh one for
// each start, started outside the timing) with "--offscreen --premier-ecran": it connects,
// logs on automatically with the key it shares with the peer, paints its main window into a
// PNG once the server's tabs chose a display and ends. Timed from the spawn to its end, with
// the PNG's write time and the processor time beside it. Beside it the floor, a bare Qt window
// shown and saved as a PNG the same way (FenetreQtNue), in the same run, interleaved with the
// repetitions.

#include "bench/RapportRatios.h"
#include "tests/support/ProcessusPair.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string kProgramme = KT_CHEMIN_PROGRAMME;
const std::string kFenetreNue = KT_CHEMIN_FENETRE_NUE;
const std::string kPairServeur = KT_CHEMIN_PAIR_SERVEUR;

// A home of its own with the automatic-login key (0600) in its machine root; the same key
// goes into the peer's table.
struct TMaison {
    fs::path Dossier;
    std::string Cle;
    fs::path Table;

    explicit TMaison(const std::string& ANom) {
        Dossier = fs::temp_directory_path() /
                  ("banc-premier-ecran-" + std::to_string(getpid()) + "-" + ANom);
        fs::remove_all(Dossier);
        fs::create_directories(Dossier / "machine/parametres");
        std::random_device alea;
        static const char* const kHexa = "0123456789abcdef";
        for (int i = 0; i < 64; ++i)
            Cle.push_back(kHexa[alea() % 16]);
        const fs::path fichier = Dossier / "machine/parametres/CleLoginAutomatique";
        std::ofstream(fichier) << Cle << "\n";
        fs::permissions(fichier, fs::perms::owner_read | fs::perms::owner_write);
        Table = Dossier / "serveur.table";
        std::ofstream(Table) << "authentification automatique\ncleauto " << Cle << "\n";
    }
    ~TMaison() { fs::remove_all(Dossier); }
};

std::vector<std::string> Environnement(const fs::path& AMaison) {
    const auto remplacee = [](const std::string& AVariable) {
        for (const char* nom : {"HOME=", "XDG_CACHE_HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=",
                                "KT_RACINE_MACHINE="})
            if (AVariable.rfind(nom, 0) == 0) return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!remplacee(*e)) env.emplace_back(*e);
    env.push_back("HOME=" + AMaison.string());
    env.push_back("XDG_CACHE_HOME=" + (AMaison / ".cache").string());
    env.push_back("XDG_CONFIG_HOME=" + (AMaison / ".config").string());
    env.push_back("XDG_DATA_HOME=" + (AMaison / ".local/share").string());
    env.push_back("KT_RACINE_MACHINE=" + (AMaison / "machine").string());
    return env;
}

// The peer on TCP loopback, once it listens; null when it does not start.
std::unique_ptr<essais::TProcessusPair> DemarrerPair(const TMaison& AMaison, uint16_t& APort) {
    auto pair = std::make_unique<essais::TProcessusPair>(
        kPairServeur,
        std::vector<std::string>{"banc-premier-ecran-" + std::to_string(getpid()), "administre",
                                 AMaison.Table.string(), "clecanal", "tcp"});
    const std::string ligne = pair->LireLigne();
    if (ligne.rfind("port ", 0) != 0 || pair->LireLigne() != "pret") return nullptr;
    APort = static_cast<uint16_t>(std::stoi(ligne.substr(5)));
    return pair;
}

double Secondes(const timespec& ADebut, const timespec& AFin) {
    return static_cast<double>(AFin.tv_sec - ADebut.tv_sec) +
           static_cast<double>(AFin.tv_nsec - ADebut.tv_nsec) * 1e-9;
}

// One start: false when the program failed or left no image. ADuree: spawn to end; APeinte:
// spawn to the PNG's write; ACpu: the program's processor time.
bool Demarrer(const std::string& AProgramme, std::vector<std::string> AArguments,
              const fs::path& AMaison, double& ADuree, double& APeinte, double& ACpu) {
    const std::string image = AProgramme + ".png";
    fs::remove(image);
    std::vector<std::string> env = Environnement(AMaison);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    AArguments.insert(AArguments.begin(), AProgramme);
    std::vector<char*> argv;
    for (auto& a : AArguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    timespec debut{};
    clock_gettime(CLOCK_REALTIME, &debut);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int statut = 0;
    rusage usage{};
    wait4(pid, &statut, 0, &usage);
    ADuree = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ACpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    struct stat etat {};
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0 || stat(image.c_str(), &etat) != 0)
        return false;
    APeinte = Secondes(debut, etat.st_mtim);
    return true;
}

struct TEchantillons {
    std::vector<double> Peinte;
    std::vector<double> Cpu;
};
std::map<std::string, TEchantillons> gEchantillons;

void PremierEcran(benchmark::State& AEtat, bool AConsole) {
    const std::string nom = AConsole ? "Console" : "QtNu";
    TMaison maison(nom);
    TEchantillons& echantillons = gEchantillons[nom];
    double duree = 0, peinte = 0, cpu = 0, peinteTotale = 0, cpuTotal = 0;
    for (auto _ : AEtat) {
        std::unique_ptr<essais::TProcessusPair> pair;
        std::vector<std::string> arguments;
        if (AConsole) {
            AEtat.PauseTiming();
            uint16_t port = 0;
            pair = DemarrerPair(maison, port);
            AEtat.ResumeTiming();
            if (!pair) {
                AEtat.SkipWithError("le serveur simulé ne démarre pas");
                break;
            }
            arguments = {"-AdminDistance",     "-AdresseServeur", "127.0.0.1",      "-PortServeur",
                         std::to_string(port), "--offscreen",     "--premier-ecran"};
        }
        const bool ok = Demarrer(AConsole ? kProgramme : kFenetreNue, arguments, maison.Dossier,
                                 duree, peinte, cpu);
        if (pair) {
            AEtat.PauseTiming();
            pair.reset();
            AEtat.ResumeTiming();
        }
        if (!ok) {
            AEtat.SkipWithError("échec du démarrage ou aucun écran de serveur");
            break;
        }
        AEtat.SetIterationTime(duree);
        peinteTotale += peinte;
        cpuTotal += cpu;
        echantillons.Peinte.push_back(peinte);
        echantillons.Cpu.push_back(cpu);
    }
    AEtat.counters["peinte_ms"] =
        benchmark::Counter(peinteTotale * 1000, benchmark::Counter::kAvgIterations);
    AEtat.counters["cpu_ms"] =
        benchmark::Counter(cpuTotal * 1000, benchmark::Counter::kAvgIterations);
}

void ImprimerPeinteEtCpu(const bancs::Mesures&) {
    const auto nu = gEchantillons.find("QtNu");
    const auto console = gEchantillons.find("Console");
    if (nu == gEchantillons.end() || console == gEchantillons.end() || nu->second.Peinte.empty() ||
        console->second.Peinte.empty())
        return;
    const auto m = [](const std::vector<double>& AValeurs) {
        return bancs::Mediane(AValeurs) * 1000;
    };
    std::printf("\nPainted window and processor time, medians of every start\n");
    for (const auto* e : {&*console, &*nu})
        std::printf(
            "%-7s peinte %7.1f ms (%5.2f x QtNu)   cpu %7.1f ms (%5.2f x QtNu)   %zu starts\n",
            e->first.c_str(), m(e->second.Peinte), m(e->second.Peinte) / m(nu->second.Peinte),
            m(e->second.Cpu), m(e->second.Cpu) / m(nu->second.Cpu), e->second.Peinte.size());
}

BENCHMARK_CAPTURE(PremierEcran, Console, true)
    ->Name("PremierEcran/Console")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PremierEcran, QtNu, false)
    ->Name("PremierEcran/QtNu")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bancs::Principal(argc, argv, {{"Console", "QtNu"}}, ImprimerPeinteEtCpu);
}
