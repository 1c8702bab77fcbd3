// The program's start to its first painted main window: the real executable started with
// "--offscreen" (it paints its main window into a PNG and ends), timed from the spawn to its
// end, with the PNG's write time beside it. Cold: a fresh home, machine root and caches, and
// the executable's pages dropped from the page cache; warm: the same home again, the
// executable in memory. Beside them the floor, a bare Qt window shown and saved as a PNG the
// same way (FenetreQtNue), warm; and, when KT_BANC_CONSOLE_ANCIENNE names an earlier build of
// the program (a copy with its files beside it), that build warm, for a change's before and
// after taking turns in one run. Each start is timed from the spawn to its end; the spawn to
// the PNG's write and the program's processor time are printed after the ratios. All in one
// run, interleaved with the repetitions.

#include "bench/RapportRatios.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string kProgramme = KT_CHEMIN_PROGRAMME;
const std::string kFenetreNue = KT_CHEMIN_FENETRE_NUE;
const char* const kVariableAncienne = "KT_BANC_CONSOLE_ANCIENNE";

// The executable's pages leave the page cache (its clean pages only: nothing is written).
void OublierPages(const std::string& AFichier) {
    const int fd = open(AFichier.c_str(), O_RDONLY);
    if (fd < 0) return;
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// A home of its own: its caches, configuration and machine root start empty.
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

double Secondes(const timespec& ADebut, const timespec& AFin) {
    return static_cast<double>(AFin.tv_sec - ADebut.tv_sec) +
           static_cast<double>(AFin.tv_nsec - ADebut.tv_nsec) * 1e-9;
}

// One start: false when the program failed or left no image. ADuree: spawn to end; APeinte:
// spawn to the PNG's write; ACpu: the program's processor time, user and system.
bool Demarrer(const std::string& AProgramme, const fs::path& AMaison, double& ADuree,
              double& APeinte, double& ACpu) {
    const std::string image = AProgramme + ".png";
    fs::remove(image);
    std::vector<std::string> env = Environnement(AMaison);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = AProgramme, arg1 = "--offscreen";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    timespec debut{}, fin{};
    clock_gettime(CLOCK_REALTIME, &debut);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, arg0.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return false;
    int statut = 0;
    rusage usage{};
    wait4(pid, &statut, 0, &usage);
    ADuree = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ACpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    struct stat etat {};
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0 || stat(image.c_str(), &etat) != 0)
        return false;
    fin = etat.st_mtim;
    APeinte = Secondes(debut, fin);
    return true;
}

enum class TCote { Chaud, Froid, QtNu, Ancien };

const char* const kNomsCotes[] = {"Chaud", "Froid", "QtNu", "Ancien"};

// Every start's painted time and processor time, by side, for the table after the ratios.
struct TEchantillons {
    std::vector<double> Peinte;
    std::vector<double> Cpu;
};
std::map<std::string, TEchantillons> gEchantillons;

void Demarrage(benchmark::State& AEtat, TCote ACote) {
    const bool froid = ACote == TCote::Froid;
    const std::string programme = ACote == TCote::QtNu     ? kFenetreNue
                                  : ACote == TCote::Ancien ? std::getenv(kVariableAncienne)
                                                           : kProgramme;
    const std::string nom = kNomsCotes[static_cast<int>(ACote)];
    const fs::path maison =
        fs::temp_directory_path() / ("banc-console-" + std::to_string(getpid()) + "-" + nom);
    fs::remove_all(maison);
    fs::create_directories(maison);
    double duree = 0, peinte = 0, cpu = 0, peinteTotale = 0, cpuTotal = 0;
    // The warm home and page cache are made before the timing.
    if (!froid && !Demarrer(programme, maison, duree, peinte, cpu))
        AEtat.SkipWithError("échec du démarrage");
    TEchantillons& echantillons = gEchantillons[nom];
    for (auto _ : AEtat) {
        if (froid) {
            AEtat.PauseTiming();
            fs::remove_all(maison);
            fs::create_directories(maison);
            OublierPages(kProgramme);
            AEtat.ResumeTiming();
        }
        if (!Demarrer(programme, maison, duree, peinte, cpu)) {
            AEtat.SkipWithError("échec du démarrage");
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
    fs::remove_all(maison);
}

// The medians over every start of the run (all repetitions): the painted window, and the
// processor time, which a loaded machine disturbs far less than the wall clock.
void ImprimerPeinteEtCpu(const bancs::Mesures&) {
    const auto mediane = [](const std::vector<double>& AValeurs) {
        return bancs::Mediane(AValeurs) * 1000;
    };
    const auto trouve = gEchantillons.find("QtNu");
    if (trouve == gEchantillons.end() || trouve->second.Peinte.empty()) return;
    const TEchantillons& nu = trouve->second;
    std::printf("\nPainted window and processor time, medians of every start\n");
    for (const char* cote : kNomsCotes) {
        const auto e = gEchantillons.find(cote);
        if (e == gEchantillons.end() || e->second.Peinte.empty()) continue;
        std::printf(
            "%-6s peinte %7.1f ms (%5.2f x QtNu)   cpu %7.1f ms (%5.2f x QtNu)   %zu starts\n",
            cote, mediane(e->second.Peinte), mediane(e->second.Peinte) / mediane(nu.Peinte),
            mediane(e->second.Cpu), mediane(e->second.Cpu) / mediane(nu.Cpu),
            e->second.Peinte.size());
    }
}

BENCHMARK_CAPTURE(Demarrage, Chaud, TCote::Chaud)
    ->Name("Demarrage/Chaud")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(Demarrage, Froid, TCote::Froid)
    ->Name("Demarrage/Froid")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(Demarrage, QtNu, TCote::QtNu)
    ->Name("Demarrage/QtNu")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv(kVariableAncienne) != nullptr)
        benchmark::RegisterBenchmark(
            "Demarrage/Ancien", [](benchmark::State& AEtat) { Demarrage(AEtat, TCote::Ancien); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    return bancs::Principal(
        argc, argv,
        {{"Chaud", "Froid"}, {"Chaud", "QtNu"}, {"Chaud", "Ancien"}, {"Ancien", "QtNu"}},
        ImprimerPeinteEtCpu);
}
