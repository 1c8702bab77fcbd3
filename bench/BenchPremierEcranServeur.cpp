// The program's start to the first server screen painted: the real executable started against
// the simulated administered server of the tests (tests/peers, TCP loopback, a fresh one for
// each start, started outside the timing) with "--offscreen --premier-ecran": it connects,
// logs on automatically with the key it shares with the peer, paints its main window into a
// PNG once the server's tabs chose a display and ends. Timed from the spawn to its end, with
// the PNG's write time and the processor time beside it. Beside it the floor, a bare Qt window
// shown and saved as a PNG the same way (FenetreQtNue), in the same run, interleaved with the
// repetitions.

#include "bench/DemarrageProgramme.h"
#include "bench/RapportRatios.h"
#include "tests/support/ProcessusPair.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

bancs::EchantillonsDemarrage gEchantillons;

void PremierEcran(benchmark::State& AEtat, bool AConsole) {
    const std::string nom = AConsole ? "Console" : "QtNu";
    TMaison maison(nom);
    bancs::TEchantillonsDemarrage& echantillons = gEchantillons[nom];
    bancs::TTempsDemarrages temps;
    double duree = 0, peinte = 0, cpu = 0;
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
        const bool ok = bancs::DemarrerProgramme(AConsole ? kProgramme : kFenetreNue, arguments,
                                                 maison.Dossier, duree, peinte, cpu);
        if (pair) {
            AEtat.PauseTiming();
            pair.reset();
            AEtat.ResumeTiming();
        }
        if (!ok) {
            AEtat.SkipWithError("échec du démarrage ou aucun écran de serveur");
            break;
        }
        temps.Ajouter(AEtat, echantillons, duree, peinte, cpu);
    }
    temps.Compteurs(AEtat);
}

void ImprimerPeinteEtCpu(const bancs::Mesures&) {
    const auto console = gEchantillons.find("Console");
    if (console == gEchantillons.end() || console->second.Peinte.empty()) return;
    bancs::ImprimerPeinteEtCpu(gEchantillons, {"Console", "QtNu"}, "QtNu");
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
