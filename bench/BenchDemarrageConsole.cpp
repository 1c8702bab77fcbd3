// The program's start to its first painted main window: the real executable started with
// "--offscreen" (it paints its main window into a PNG and ends), timed from the spawn to its
// end, with the PNG's write time beside it. Cold: a fresh home, machine root and caches, and
// the executable's pages dropped from the page cache; warm: the same home again, the
// executable in memory. Both in one run, interleaved with the repetitions.

#include "bench/RapportRatios.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string kProgramme = KT_CHEMIN_PROGRAMME;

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

// One start: false when the program failed or left no image. ADuree: spawn to end;
// APeinte: spawn to the PNG's write.
bool Demarrer(const fs::path& AMaison, double& ADuree, double& APeinte) {
    const std::string image = kProgramme + ".png";
    fs::remove(image);
    std::vector<std::string> env = Environnement(AMaison);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = kProgramme, arg1 = "--offscreen";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    timespec debut{}, fin{};
    clock_gettime(CLOCK_REALTIME, &debut);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, arg0.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return false;
    int statut = 0;
    waitpid(pid, &statut, 0);
    ADuree = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    struct stat etat {};
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0 || stat(image.c_str(), &etat) != 0)
        return false;
    fin = etat.st_mtim;
    APeinte = Secondes(debut, fin);
    return true;
}

void Demarrage(benchmark::State& AEtat, bool AFroid) {
    const fs::path maison =
        fs::temp_directory_path() /
        ("banc-console-" + std::to_string(getpid()) + (AFroid ? "-froid" : "-chaud"));
    fs::remove_all(maison);
    fs::create_directories(maison);
    double duree = 0, peinte = 0, peinteTotale = 0;
    // The warm home and page cache are made before the timing.
    if (!AFroid && !Demarrer(maison, duree, peinte)) AEtat.SkipWithError("échec du démarrage");
    for (auto _ : AEtat) {
        if (AFroid) {
            AEtat.PauseTiming();
            fs::remove_all(maison);
            fs::create_directories(maison);
            OublierPages(kProgramme);
            AEtat.ResumeTiming();
        }
        if (!Demarrer(maison, duree, peinte)) {
            AEtat.SkipWithError("échec du démarrage");
            break;
        }
        AEtat.SetIterationTime(duree);
        peinteTotale += peinte;
    }
    AEtat.counters["peinte_ms"] =
        benchmark::Counter(peinteTotale * 1000, benchmark::Counter::kAvgIterations);
    fs::remove_all(maison);
}

BENCHMARK_CAPTURE(Demarrage, Chaud, false)
    ->Name("Demarrage/Chaud")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(Demarrage, Froid, true)
    ->Name("Demarrage/Froid")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

KT_BANCS_MAIN({{"Chaud", "Froid"}})
