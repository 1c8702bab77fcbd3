#pragma once
// Starting a real executable in a home of its own and timing it, shared by the start benchmarks:
// the spawn to its end, the spawn to its PNG's write, its processor time; and the medians of
// every start, by side, printed after the ratios.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bancs {

// The current environment with HOME, the XDG directories and the machine root moved into
// AMaison, so caches, configuration and machine root are its own.
std::vector<std::string> EnvironnementMaison(const std::filesystem::path& AMaison);

// One start of AProgramme with AArguments in AMaison's environment: false when it failed or
// left no image (AProgramme + ".png"). ADuree: spawn to end; APeinte: spawn to the PNG's
// write; ACpu: the program's processor time, user and system.
bool DemarrerProgramme(const std::string& AProgramme, std::vector<std::string> AArguments,
                       const std::filesystem::path& AMaison, double& ADuree, double& APeinte,
                       double& ACpu);

// Every start's painted and processor times of one side, for the table after the ratios.
struct TEchantillonsDemarrage {
    std::vector<double> Peinte;
    std::vector<double> Cpu;
};

// One benchmark run's starts (one repetition): their times, and the averages as counters.
struct TTempsDemarrages {
    double PeinteTotale = 0;
    double CpuTotal = 0;

    // One start timed: its iteration time, and its painted and processor times kept in
    // AEchantillons too.
    void Ajouter(benchmark::State& AEtat, TEchantillonsDemarrage& AEchantillons, double ADuree,
                 double APeinte, double ACpu);
    void Compteurs(benchmark::State& AEtat) const;
};

using EchantillonsDemarrage = std::map<std::string, TEchantillonsDemarrage>;

// The medians over every start of the run (all repetitions) of the sides in ACotes that ran,
// against AReference's: the painted window, and the processor time, which a loaded machine
// disturbs far less than the wall clock. Nothing when AReference did not run.
void ImprimerPeinteEtCpu(const EchantillonsDemarrage& AEchantillons,
                         const std::vector<std::string>& ACotes, const std::string& AReference);

} // namespace bancs
