#pragma once
// Ratios between benchmarks, printed after the run from the collected results. A comparison
// {Notre, Autre} sets every benchmark whose name holds Notre against the same name with
// Autre instead; repeated runs give their median real time, so the ratio comes from one
// process run, interleaved when the run asks for it.
//
// With --bancs_seuls[=R] each group (every distinct Notre and Autre that holds no other one)
// runs alone in a child process of its own, R rounds (default 3) in a shuffled order: the ratios
// then set the medians over the rounds against each other, and the cv column is the spread between
// the rounds. The children get the other arguments unchanged (a --benchmark_filter=F given as one
// argument is kept, restricted to the group).
//
// Use: KT_BANCS_MAIN({{"BTreeSet", "std_set"}, ...}) instead of BENCHMARK_MAIN(). A program
// that prints more beside the ratios (a reference figure measured outside the run) gives
// Principal its printer, called once with the results the ratios came from.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bancs {

struct Comparaison {
    std::string Notre;
    std::string Autre;
};

struct Mesure {
    int64_t Famille = 0; // registration order, for the table
    int64_t Instance = 0;
    std::vector<double> Temps; // ns per iteration, one per repetition (or round)
    double Cv = -1;            // percent, as a child process of a single round reported it
};

using Mesures = std::map<std::string, Mesure>;
using Supplement = std::function<void(const Mesures&)>;

inline double Mediane(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 != 0 ? v[m] : (v[m - 1] + v[m]) / 2;
}

inline double CoefficientVariation(const std::vector<double>& v) {
    if (v.size() < 2) return -1;
    double somme = 0;
    for (double x : v)
        somme += x;
    const double moyenne = somme / double(v.size());
    double carres = 0;
    for (double x : v)
        carres += (x - moyenne) * (x - moyenne);
    return 100 * std::sqrt(carres / double(v.size() - 1)) / moyenne;
}

// The console output as usual, plus every repetition's time kept by name.
class Collecteur : public benchmark::ConsoleReporter {
public:
    explicit Collecteur(bool ACouleur) : ConsoleReporter(ACouleur ? OO_ColorTabular : OO_Tabular) {}

    Mesures Resultats;
    std::map<std::string, double> Medianes; // aggregates, when repetitions are not shown

    void ReportRuns(const std::vector<Run>& AExecutions) override {
        ConsoleReporter::ReportRuns(AExecutions);
        for (const Run& r : AExecutions) {
            if (r.error_occurred) continue;
            const std::string nom = r.run_name.str();
            const double ns =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
            Mesure& m = Resultats[nom];
            m.Famille = r.family_index;
            m.Instance = r.per_family_instance_index;
            if (r.run_type == Run::RT_Iteration)
                m.Temps.push_back(ns);
            else if (r.aggregate_name == "median")
                Medianes[nom] = ns;
        }
    }

    // Samples where the run showed them, its median aggregate otherwise.
    void Completer() {
        for (auto& [nom, m] : Resultats)
            if (m.Temps.empty() && Medianes.count(nom) != 0) m.Temps.push_back(Medianes[nom]);
    }
};

inline std::string Duree(double ANs) {
    char texte[32];
    if (ANs < 1e3)
        std::snprintf(texte, sizeof texte, "%.1f ns", ANs);
    else if (ANs < 1e6)
        std::snprintf(texte, sizeof texte, "%.1f us", ANs / 1e3);
    else if (ANs < 1e9)
        std::snprintf(texte, sizeof texte, "%.1f ms", ANs / 1e6);
    else
        std::snprintf(texte, sizeof texte, "%.2f s", ANs / 1e9);
    return texte;
}

inline std::string Pourcentage(double ACv) {
    if (ACv < 0) return "-";
    char texte[16];
    std::snprintf(texte, sizeof texte, "%.1f %%", ACv);
    return texte;
}

inline void ImprimerRatios(const Mesures& AMesures, const std::vector<Comparaison>& AComparaisons,
                           const char* ATitre) {
    std::vector<const std::pair<const std::string, Mesure>*> ordre;
    for (const auto& e : AMesures)
        ordre.push_back(&e);
    std::sort(ordre.begin(), ordre.end(), [](auto* a, auto* b) {
        return std::tie(a->second.Famille, a->second.Instance) <
               std::tie(b->second.Famille, b->second.Instance);
    });
    size_t largeur = 0;
    for (auto* e : ordre)
        largeur = std::max(largeur, e->first.size());
    std::printf("\nRatios, %s (median real time; cv of each side)\n", ATitre);
    for (const Comparaison& c : AComparaisons) {
        for (auto* e : ordre) {
            const size_t position = e->first.find(c.Notre);
            if (position == std::string::npos || e->second.Temps.empty()) continue;
            std::string autre = e->first;
            autre.replace(position, c.Notre.size(), c.Autre);
            const auto trouve = AMesures.find(autre);
            if (trouve == AMesures.end() || trouve->second.Temps.empty()) continue;
            const Mesure& a = e->second;
            const Mesure& b = trouve->second;
            const double ta = Mediane(a.Temps);
            const double tb = Mediane(b.Temps);
            const double cva = a.Temps.size() > 1 ? CoefficientVariation(a.Temps) : a.Cv;
            const double cvb = b.Temps.size() > 1 ? CoefficientVariation(b.Temps) : b.Cv;
            std::printf("%-*s / %-16s %8.3g   (%s / %s, cv %s / %s)\n", int(largeur),
                        e->first.c_str(), c.Autre.c_str(), ta / tb, Duree(ta).c_str(),
                        Duree(tb).c_str(), Pourcentage(cva).c_str(), Pourcentage(cvb).c_str());
        }
    }
    std::fflush(stdout);
}

// Child side of --bancs_seuls: one line per benchmark, its median and cv.
inline void EcrireResultats(const char* AChemin, const Mesures& AMesures) {
    std::ofstream f(AChemin);
    for (const auto& [nom, m] : AMesures)
        if (!m.Temps.empty())
            f << m.Famille << ' ' << m.Instance << ' ' << Mediane(m.Temps) << ' '
              << CoefficientVariation(m.Temps) << ' ' << nom << '\n';
}

inline bool LireResultats(const std::string& AChemin, Mesures& AMesures) {
    std::ifstream f(AChemin);
    std::string ligne;
    bool lu = false;
    while (std::getline(f, ligne)) {
        std::istringstream l(ligne);
        Mesure lue;
        double temps = 0;
        std::string nom;
        if (!(l >> lue.Famille >> lue.Instance >> temps >> lue.Cv >> nom)) continue;
        Mesure& m = AMesures[nom];
        m.Famille = lue.Famille;
        m.Instance = lue.Instance;
        m.Temps.push_back(temps);
        m.Cv = lue.Cv;
        lu = true;
    }
    return lu;
}

// Runs this executable again with the arguments and one more environment entry; its output
// goes to AStdout when one is given.
inline bool Relancer(std::vector<std::string> AArguments, const std::string& AEnvironnement,
                     const char* AStdout) {
    std::vector<char*> argv;
    for (std::string& a : AArguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    env.push_back(AEnvironnement);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (AStdout != nullptr)
        posix_spawn_file_actions_addopen(&actions, 1, AStdout, O_WRONLY | O_TRUNC, 0);
    pid_t enfant = 0;
    const int erreur =
        ::posix_spawn(&enfant, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0) return false;
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

// The names the run's own filter selects that hold the group, as one exact regex.
inline std::string FiltreDuGroupe(const std::vector<std::string>& AArguments,
                                  const std::string& AFichier, const std::string& AGroupe) {
    std::vector<std::string> liste = AArguments;
    liste.push_back("--benchmark_list_tests=true");
    if (!Relancer(liste, "KT_BANCS_LISTE=1", AFichier.c_str())) return {};
    std::ifstream f(AFichier);
    std::string nom;
    std::string filtre;
    while (std::getline(f, nom)) {
        if (nom.find(AGroupe) == std::string::npos) continue;
        std::string echappe;
        for (char c : nom) {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
                echappe += '\\';
            echappe += c;
        }
        filtre += (filtre.empty() ? "^(" : "|") + echappe;
    }
    return filtre.empty() ? filtre : filtre + ")$";
}

inline int ExecuterSeuls(const std::vector<std::string>& AArguments,
                         const std::vector<Comparaison>& AComparaisons, int ATours,
                         const Supplement& ASupplement) {
    std::vector<std::string> noms;
    for (const Comparaison& c : AComparaisons)
        for (const std::string* g : {&c.Notre, &c.Autre})
            if (std::find(noms.begin(), noms.end(), *g) == noms.end()) noms.push_back(*g);
    // A name that holds another one ("Rang/BTreeSet", "BTreeSet") runs within that group.
    std::vector<std::string> groupes;
    for (const std::string& g : noms)
        if (std::none_of(noms.begin(), noms.end(), [&](const std::string& h) {
                return h != g && g.find(h) != std::string::npos;
            }))
            groupes.push_back(g);
    char modele[] = "/tmp/bancs_XXXXXX";
    const int descripteur = ::mkstemp(modele);
    if (descripteur < 0) return 1;
    ::close(descripteur);
    const std::string fichier = modele;
    std::map<std::string, std::string> filtres;
    for (const std::string& g : groupes)
        filtres[g] = FiltreDuGroupe(AArguments, fichier, g);
    Mesures mesures;
    std::mt19937 alea(std::random_device{}());
    int code = 0;
    for (int tour = 0; tour < ATours && code == 0; ++tour) {
        std::shuffle(groupes.begin(), groupes.end(), alea);
        for (const std::string& g : groupes) {
            if (filtres[g].empty()) continue;
            std::vector<std::string> args;
            for (const std::string& a : AArguments)
                if (a.rfind("--benchmark_filter=", 0) != 0) args.push_back(a);
            args.push_back("--benchmark_filter=" + filtres[g]);
            std::printf("\n== round %d of %d: %s alone\n", tour + 1, ATours, g.c_str());
            std::fflush(stdout);
            if (!Relancer(args, "KT_BANCS_RESULTATS=" + fichier, nullptr) ||
                !LireResultats(fichier, mesures)) {
                std::fprintf(stderr, "the run of %s alone failed\n", g.c_str());
                code = 1;
                break;
            }
        }
    }
    ::unlink(fichier.c_str());
    if (code != 0) return code;
    char titre[64];
    std::snprintf(titre, sizeof titre, "each group alone, %d round(s)", ATours);
    // One median per round: their spread is the noise between processes.
    ImprimerRatios(mesures, AComparaisons, titre);
    if (ASupplement) ASupplement(mesures);
    return 0;
}

inline int Principal(int argc, char** argv, const std::vector<Comparaison>& AComparaisons,
                     const Supplement& ASupplement = {}) {
    std::vector<std::string> arguments;
    int tours = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bancs_seuls")
            tours = 3;
        else if (a.rfind("--bancs_seuls=", 0) == 0)
            tours = std::max(1, std::atoi(a.c_str() + 14));
        else
            arguments.push_back(a);
    }
    std::vector<char*> args;
    for (std::string& a : arguments)
        args.push_back(a.data());
    int nb = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&nb, args.data());
    if (benchmark::ReportUnrecognizedArguments(nb, args.data())) return 1;
    if (tours > 0) return ExecuterSeuls(arguments, AComparaisons, tours, ASupplement);
    // Colours as the library's own console would: on a terminal, unless turned off.
    bool couleur = ::isatty(1) != 0;
    for (const std::string& a : arguments)
        if (a == "--benchmark_color=false" || a == "--benchmark_color=no") couleur = false;
    Collecteur collecteur(couleur);
    benchmark::RunSpecifiedBenchmarks(&collecteur);
    if (std::getenv("KT_BANCS_LISTE") != nullptr) return 0;
    benchmark::Shutdown();
    collecteur.Completer();
    if (const char* fichier = std::getenv("KT_BANCS_RESULTATS"))
        EcrireResultats(fichier, collecteur.Resultats);
    else {
        ImprimerRatios(collecteur.Resultats, AComparaisons, "one process");
        if (ASupplement) ASupplement(collecteur.Resultats);
    }
    return 0;
}

} // namespace bancs

#define KT_BANCS_MAIN(...)                                                                         \
    int main(int argc, char** argv) {                                                              \
        return ::bancs::Principal(argc, argv, __VA_ARGS__);                                        \
    }
