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

#include "bench/DemarrageProgramme.h"
#include "bench/RapportRatios.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

enum class TCote { Chaud, Froid, QtNu, Ancien };

const char* const kNomsCotes[] = {"Chaud", "Froid", "QtNu", "Ancien"};

bancs::EchantillonsDemarrage gEchantillons;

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
    double duree = 0, peinte = 0, cpu = 0;
    // The warm home and page cache are made before the timing.
    if (!froid && !bancs::DemarrerProgramme(programme, {"--offscreen"}, maison, duree, peinte, cpu))
        AEtat.SkipWithError("échec du démarrage");
    bancs::TEchantillonsDemarrage& echantillons = gEchantillons[nom];
    bancs::TTempsDemarrages temps;
    for (auto _ : AEtat) {
        if (froid) {
            AEtat.PauseTiming();
            fs::remove_all(maison);
            fs::create_directories(maison);
            OublierPages(kProgramme);
            AEtat.ResumeTiming();
        }
        if (!bancs::DemarrerProgramme(programme, {"--offscreen"}, maison, duree, peinte, cpu)) {
            AEtat.SkipWithError("échec du démarrage");
            break;
        }
        temps.Ajouter(AEtat, echantillons, duree, peinte, cpu);
    }
    temps.Compteurs(AEtat);
    fs::remove_all(maison);
}

void ImprimerPeinteEtCpu(const bancs::Mesures&) {
    bancs::ImprimerPeinteEtCpu(gEchantillons, {std::begin(kNomsCotes), std::end(kNomsCotes)},
                               "QtNu");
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
