/*
 * Times a program from outside, as a child process with a home of its own. DemarrerProgramme makes
 * one start and yields three durations in seconds; Ajouter files them both in the current run's
 * totals and in the samples kept per side. Compteurs turns the totals into averages for that run,
 * and ImprimerPeinteEtCpu compares the medians of the samples once the runs are done.
 */
#include "bench/DemarrageProgramme.h"

#include "bench/RapportRatios.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

namespace bancs {

namespace fs = std::filesystem;

namespace {

// The nanosecond part may be negative and still add up: from 10.9 s to 12.1 s gives 2 - 0.8 = 1.2.
double Secondes(const timespec& ADebut, const timespec& AFin) {
    return static_cast<double>(AFin.tv_sec - ADebut.tv_sec) +
           static_cast<double>(AFin.tv_nsec - ADebut.tv_nsec) * 1e-9;
}

// The pointers lead into the strings' own buffers, so AChaines must outlive them and stay
// unchanged; the closing null is the end mark that argv and envp need.
std::vector<char*> Pointeurs(std::vector<std::string>& AChaines) {
    std::vector<char*> pointeurs;
    for (auto& c : AChaines)
        pointeurs.push_back(c.data());
    pointeurs.push_back(nullptr);
    return pointeurs;
}

} // namespace

std::vector<std::string> EnvironnementMaison(const fs::path& AMaison) {
    // Matches at the start of the variable only, with the equals sign included, so HOMEPAGE=x is
    // kept. Dropping the old values first leaves one definition of each name.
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

bool DemarrerProgramme(const std::string& AProgramme, std::vector<std::string> AArguments,
                       const fs::path& AMaison, double& ADuree, double& APeinte, double& ACpu) {
    const std::string image = AProgramme + ".png";
    // An image left by an earlier start would otherwise pass for this one's and give a false write
    // time.
    fs::remove(image);
    std::vector<std::string> env = EnvironnementMaison(AMaison);
    std::vector<char*> envp = Pointeurs(env);
    // By convention argv[0] is the program itself; it must go in before the pointers are taken, as
    // inserting moves the strings.
    AArguments.insert(AArguments.begin(), AProgramme);
    std::vector<char*> argv = Pointeurs(AArguments);
    timespec debut{};
    // Two clocks: the file's modification time is wall time, so the painted delay needs a
    // wall-clock start, while the total duration uses the steady clock, which adjustments of the
    // date don't touch.
    clock_gettime(CLOCK_REALTIME, &debut);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int statut = 0;
    rusage usage{};
    // Waits for this child and returns its own resource usage, not a sum over all the children
    // started so far.
    wait4(pid, &statut, 0, &usage);
    ADuree = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ACpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    struct stat etat {};
    // Death by signal, a non-zero exit code or a missing image all count as failure. ADuree and
    // ACpu are already written by then, APeinte is not.
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0 || stat(image.c_str(), &etat) != 0)
        return false;
    APeinte = Secondes(debut, etat.st_mtim);
    return true;
}

void TTempsDemarrages::Ajouter(benchmark::State& AEtat, TEchantillonsDemarrage& AEchantillons,
                               double ADuree, double APeinte, double ACpu) {
    // The library takes this time into account only for benchmarks registered with UseManualTime.
    AEtat.SetIterationTime(ADuree);
    PeinteTotale += APeinte;
    CpuTotal += ACpu;
    AEchantillons.Peinte.push_back(APeinte);
    AEchantillons.Cpu.push_back(ACpu);
}

void TTempsDemarrages::Compteurs(benchmark::State& AEtat) const {
    // kAvgIterations divides by the run's iterations: 3 starts totalling 1.2 s show as 400 ms.
    AEtat.counters["peinte_ms"] =
        benchmark::Counter(PeinteTotale * 1000, benchmark::Counter::kAvgIterations);
    AEtat.counters["cpu_ms"] =
        benchmark::Counter(CpuTotal * 1000, benchmark::Counter::kAvgIterations);
}

void ImprimerPeinteEtCpu(const EchantillonsDemarrage& AEchantillons,
                         const std::vector<std::string>& ACotes, const std::string& AReference) {
    const auto mediane = [](const std::vector<double>& AValeurs) {
        return Mediane(AValeurs) * 1000;
    };
    const auto trouve = AEchantillons.find(AReference);
    // Without reference samples there is nothing to divide by, so the function returns before
    // printing even the title.
    if (trouve == AEchantillons.end() || trouve->second.Peinte.empty()) return;
    const TEchantillonsDemarrage& reference = trouve->second;
    int largeur = 0;
    for (const std::string& cote : ACotes)
        largeur = std::max(largeur, static_cast<int>(cote.size()));
    std::printf("\nPainted window and processor time, medians of every start\n");
    for (const std::string& cote : ACotes) {
        const auto e = AEchantillons.find(cote);
        // Testing Peinte covers Cpu as well, since Ajouter appends to both together.
        if (e == AEchantillons.end() || e->second.Peinte.empty()) continue;
        // Each ratio is the side's median over the reference's: 300 ms against 200 ms prints 1.50,
        // and the reference's own row prints 1.00.
        std::printf("%-*s peinte %7.1f ms (%5.2f x %s)   cpu %7.1f ms (%5.2f x %s)   %zu starts\n",
                    largeur, cote.c_str(), mediane(e->second.Peinte),
                    mediane(e->second.Peinte) / mediane(reference.Peinte), AReference.c_str(),
                    mediane(e->second.Cpu), mediane(e->second.Cpu) / mediane(reference.Cpu),
                    AReference.c_str(), e->second.Peinte.size());
    }
}

} // namespace bancs
