#pragma once
// The one report of ratios shared by the benchmarks: runs the benchmarks given on the
// command line and prints, after them, each pair of runs side by side (the median wall time
// per iteration of the reference and of the compared run, their ratio, and how much each
// varied between repetitions). A pair is named by two labels: the compared run is the
// reference's name with one component (between slashes) changed from the first label to the
// second, as "Canal/Tcp/Brut/100" and "Canal/Tcp/Sequenceur/100" for {"Brut", "Sequenceur"}.
// Ratios mean something only when both runs took turns in one process: run with
// --benchmark_repetitions=N --benchmark_enable_random_interleaving=true (the defaults a
// benchmark gives ExecuterComparaisons come first on the command line, so that the user's
// flags win).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace banc {

struct TComparaison {
    std::string Reference;
    std::string Comparee;
};

// Keeps the wall time of every repetition (or the aggregates, when only those are shown)
// while the console shows the runs as usual.
class TRapportComparaisons : public benchmark::ConsoleReporter {
public:
    // In colour only on a terminal, as the library's own console does by default.
    TRapportComparaisons()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& ARuns) override {
        for (const Run& run : ARuns) {
            if (run.error_occurred) continue;
            TMesures& m = FMesures[run.run_name.str()];
            m.Unite = run.time_unit;
            if (run.run_type == Run::RT_Iteration)
                m.Temps.push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                m.Mediane = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "cv")
                m.Variation = run.real_accumulated_time;
        }
        ConsoleReporter::ReportRuns(ARuns);
    }

    void Imprimer(const std::vector<TComparaison>& AComparaisons) const {
        struct TLigne {
            std::string Reference, Comparee;
            TResume R, X;
        };
        std::vector<TLigne> lignes;
        size_t largeur = 10;
        for (const auto& [nom, reference] : FMesures) {
            for (const TComparaison& c : AComparaisons) {
                const std::string nomCompare = Remplacer(nom, c.Reference, c.Comparee);
                const auto it = nomCompare.empty() ? FMesures.end() : FMesures.find(nomCompare);
                if (it == FMesures.end()) continue;
                lignes.push_back({nom, nomCompare, reference.Resume(), it->second.Resume()});
                largeur = std::max({largeur, nom.size(), nomCompare.size()});
            }
        }
        const int l = static_cast<int>(largeur);
        // The headers' accents take two bytes each.
        std::printf("\n%-*s %-*s %12s %13s %8s %16s\n", l + 1, "Référence", l + 1, "Comparé",
                    "réf.", "comparé", "rapport", "variation");
        for (const TLigne& x : lignes)
            std::printf("%-*s %-*s %9.2f %s %9.2f %s %8.2f %7.1f%% %6.1f%%\n", l,
                        x.Reference.c_str(), l, x.Comparee.c_str(), x.R.Mediane, x.R.Unite,
                        x.X.Mediane, x.X.Unite,
                        x.X.Mediane / x.R.Mediane * x.R.Facteur / x.X.Facteur, 100 * x.R.Variation,
                        100 * x.X.Variation);
    }

private:
    struct TResume {
        double Mediane;
        double Variation; // standard deviation over the mean
        double Facteur;   // the unit's ticks per second
        const char* Unite;
    };
    struct TMesures {
        std::vector<double> Temps;
        double Mediane = 0, Variation = 0;
        benchmark::TimeUnit Unite = benchmark::kNanosecond;

        TResume Resume() const {
            TResume r{Mediane, Variation, Facteur(Unite), Symbole(Unite)};
            if (Temps.empty()) return r;
            std::vector<double> t = Temps;
            std::sort(t.begin(), t.end());
            const size_t n = t.size();
            r.Mediane = n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
            double somme = 0, carres = 0;
            for (double v : t) {
                somme += v;
                carres += v * v;
            }
            const double moyenne = somme / n;
            r.Variation =
                n > 1
                    ? std::sqrt(std::max(0.0, (carres - n * moyenne * moyenne) / (n - 1))) / moyenne
                    : 0;
            return r;
        }
    };

    static double Facteur(benchmark::TimeUnit AUnite) {
        switch (AUnite) {
        case benchmark::kSecond:
            return 1;
        case benchmark::kMillisecond:
            return 1e3;
        case benchmark::kMicrosecond:
            return 1e6;
        default:
            return 1e9;
        }
    }
    static const char* Symbole(benchmark::TimeUnit AUnite) {
        switch (AUnite) {
        case benchmark::kSecond:
            return "s ";
        case benchmark::kMillisecond:
            return "ms";
        case benchmark::kMicrosecond:
            return "us";
        default:
            return "ns";
        }
    }
    // ANom with its component AAvant changed to AApres; "" when it has no such component.
    static std::string Remplacer(const std::string& ANom, const std::string& AAvant,
                                 const std::string& AApres) {
        for (size_t debut = 0; debut <= ANom.size();) {
            size_t fin = ANom.find('/', debut);
            if (fin == std::string::npos) fin = ANom.size();
            if (ANom.compare(debut, fin - debut, AAvant) == 0) {
                std::string resultat = ANom;
                resultat.replace(debut, fin - debut, AApres);
                return resultat;
            }
            debut = fin + 1;
        }
        return {};
    }

    std::map<std::string, TMesures> FMesures;
};

// Runs the benchmarks with ADefauts before the command line's flags, then prints the pairs.
inline int ExecuterComparaisons(int argc, char** argv,
                                const std::vector<TComparaison>& AComparaisons,
                                const std::vector<std::string>& ADefauts = {}) {
    std::vector<std::string> defauts = ADefauts;
    std::vector<char*> arguments{argv[0]};
    for (std::string& d : defauts)
        arguments.push_back(d.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int n = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&n, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(n, arguments.data())) return 1;
    TRapportComparaisons rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    rapport.Imprimer(AComparaisons);
    benchmark::Shutdown();
    return 0;
}

} // namespace banc
