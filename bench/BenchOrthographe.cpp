// Checking a French text of 100 000 words (words drawn from the French dictionary with a fixed
// seed, one in twenty misspelt by swapping two letters, sentences and line breaks between)
// through the process's spell checker, beside the hunspell command on the same text
// (`hunspell -d fr_FR -i utf-8 -l`, which lists the misspelt words), started and waited for
// in the same run. Each side also runs on the same words one per line (Lignes: the command's
// tokenizer is quadratic in the length of a line, ours is not) and with the dictionary's
// loading alone (an empty text), so the ratios tell the check from the start: Complet is
// loading and check, Chargement the loading alone.

#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"
#include "application/ChangementDeLangue.h"
#include "bench/RapportRatios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

constexpr size_t kMots = 100000;

struct TypeTexteBanc {
    String Texte;
    std::string Fichier;     // the same text in UTF-8
    std::string FichierVide; // an empty text
    String TexteLignes;      // the same words, one per line
    std::string FichierLignes;
};

bool EstMotSimple(const std::string& AMot) {
    if (AMot.size() < 2) return false;
    for (unsigned char c : AMot)
        if (!(c >= 'a' && c <= 'z') && c < 0x80) return false;
    return true;
}

const TypeTexteBanc& Texte() {
    static const TypeTexteBanc texte = [] {
        std::vector<std::string> vocabulaire;
        std::ifstream dic("/usr/share/hunspell/fr_FR.dic");
        std::string ligne;
        std::getline(dic, ligne); // the count
        while (std::getline(dic, ligne)) {
            const std::string mot = ligne.substr(0, ligne.find_first_of("/ \t"));
            if (EstMotSimple(mot)) vocabulaire.push_back(mot);
        }
        std::mt19937 alea(20261228);
        std::string utf8;
        for (size_t i = 0; i < kMots; ++i) {
            std::string mot = vocabulaire[alea() % vocabulaire.size()];
            if (alea() % 20 == 0 && mot.size() > 3) std::swap(mot[1], mot[2]);
            if (i % 12 == 0 && !mot.empty()) mot[0] = static_cast<char>(std::toupper(mot[0]));
            utf8 += mot;
            if (i % 120 == 119)
                utf8 += ".\r\n";
            else if (i % 12 == 11)
                utf8 += ". ";
            else if (i % 7 == 6)
                utf8 += ", ";
            else
                utf8 += ' ';
        }
        const std::string dossier = std::filesystem::temp_directory_path() / "banc-orthographe";
        std::filesystem::create_directories(dossier);
        TypeTexteBanc t;
        t.Texte = plateforme::DeUtf8(utf8);
        t.Fichier = dossier + "/texte.txt";
        t.FichierVide = dossier + "/vide.txt";
        std::ofstream(t.Fichier, std::ios::binary) << utf8;
        std::ofstream(t.FichierVide, std::ios::binary);
        std::string lignes = utf8;
        for (char& c : lignes)
            if (c == ' ') c = '\n';
        t.TexteLignes = plateforme::DeUtf8(lignes);
        t.FichierLignes = dossier + "/lignes.txt";
        std::ofstream(t.FichierLignes, std::ios::binary) << lignes;
        // The user's folders of the run, not the account's.
        setenv("XDG_DATA_HOME", (dossier + "/data").c_str(), 1);
        return t;
    }();
    return texte;
}

Ref<TMSKorvaSpellChecker> Correcteur() {
    DefinirLanguesPrefereesThread({1036});
    Ref<TMSKorvaSpellChecker> c(Creer<TMSKorvaSpellChecker>());
    if (c->GetLangue() != u"FR-FR") std::abort();
    return c;
}

// The command on a file; false when it could not run.
bool Commande(const std::string& AEntree) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, AEntree.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string a0 = "hunspell", a1 = "-d", a2 = "fr_FR", a3 = "-i", a4 = "utf-8", a5 = "-l";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
    pid_t pid = -1;
    const int r = posix_spawnp(&pid, "hunspell", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) return false;
    int statut = 0;
    waitpid(pid, &statut, 0);
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

enum class TypeCas { Complet, Lignes, Chargement };

void Notre(benchmark::State& AEtat, TypeCas ACas) {
    const TypeTexteBanc& t = Texte();
    const String vide;
    const String& texte = ACas == TypeCas::Complet  ? t.Texte
                          : ACas == TypeCas::Lignes ? t.TexteLignes
                                                    : vide;
    std::vector<TSpellingErrorRec> erreurs;
    for (auto _ : AEtat) {
        Ref<TMSKorvaSpellChecker> c = Correcteur();
        if (!c->Verifier(texte, erreurs)) AEtat.SkipWithError("check failed");
        benchmark::DoNotOptimize(erreurs.data());
    }
    AEtat.counters["erreurs"] = static_cast<double>(erreurs.size());
}

void Hunspell(benchmark::State& AEtat, TypeCas ACas) {
    const TypeTexteBanc& t = Texte();
    const std::string& fichier = ACas == TypeCas::Complet  ? t.Fichier
                                 : ACas == TypeCas::Lignes ? t.FichierLignes
                                                           : t.FichierVide;
    for (auto _ : AEtat)
        if (!Commande(fichier)) AEtat.SkipWithError("hunspell failed");
}

// What the command lists, for the reader to set beside the errors counter.
void Supplement(const bancs::Mesures&) {
    const TypeTexteBanc& t = Texte();
    const std::string commande = "hunspell -d fr_FR -i utf-8 -l <" + t.Fichier + " | wc -l";
    if (FILE* f = popen(commande.c_str(), "r")) {
        long n = 0;
        if (fscanf(f, "%ld", &n) == 1) std::printf("hunspell -l: %ld mots fautifs\n", n);
        pclose(f);
    }
}

} // namespace

#define KT_BANC_ORTHOGRAPHE(Cas)                                                                   \
    BENCHMARK_CAPTURE(Notre, Cas, TypeCas::Cas)                                                    \
        ->Name("Texte/Notre/" #Cas)                                                                \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->UseRealTime();                                                                           \
    BENCHMARK_CAPTURE(Hunspell, Cas, TypeCas::Cas)                                                 \
        ->Name("Texte/Hunspell/" #Cas)                                                             \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->UseRealTime()

KT_BANC_ORTHOGRAPHE(Complet);
KT_BANC_ORTHOGRAPHE(Lignes);
KT_BANC_ORTHOGRAPHE(Chargement);

KT_BANCS_MAIN({{"Notre", "Hunspell"}}, &Supplement)
