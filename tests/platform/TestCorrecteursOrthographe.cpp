// The platform's spell checkers over Hunspell, judged beside the hunspell command on the same
// words, and the user's dictionary files.
#include "platform/system/CorrecteursOrthographe.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

using namespace plateforme;

namespace {

// One word's verdict, built by JugerParCommande from the command's output. Suggestions stays empty
// for a word the command accepts and for one it refuses without a proposal.
struct THunspellCommande {
    bool Correct = false;
    std::vector<std::string> Suggestions;
};

// What `hunspell -d <dict> -a` says of each line (one word each).
std::vector<THunspellCommande> JugerParCommande(const std::vector<std::string>& AMots,
                                                const std::string& ADictionnaire) {
    const std::string dossier = essais::SousDossierEssai("hunspell");
    std::string entree;
    // In hunspell's pipe mode some leading characters are commands (`*`, `&`, `#`, `!` and
    // others). The `^` makes the rest of the line plain text to check, whatever the word begins
    // with.
    for (const std::string& m : AMots)
        entree += "^" + m + "\n";
    essais::EcrireFichier(dossier + "/mots.txt", entree);
    // Both file names are relative, so the command has to run from the folder where mots.txt was
    // just written.
    EXPECT_TRUE(essais::ExecuterDans(dossier, "hunspell -d " + ADictionnaire +
                                                  " -i utf-8 -a <mots.txt >sortie.txt"));
    std::istringstream sortie(essais::LireFichier(dossier + "/sortie.txt"));
    std::vector<THunspellCommande> verdicts;
    std::string ligne;
    std::getline(sortie, ligne); // the banner
    // A word counts as correct until a line says otherwise, so the markers for accepted words need
    // no case of their own below.
    THunspellCommande courant{true, {}};
    // True once the current block has had a line. A blank line ends a word's block, and this flag
    // keeps a blank line with nothing before it from adding a verdict and shifting the later ones
    // against AMots.
    bool vu = false;
    while (std::getline(sortie, ligne)) {
        if (ligne.empty()) {
            if (vu) verdicts.push_back(courant);
            courant = {true, {}};
            vu = false;
            continue;
        }
        vu = true;
        // `&` is a refusal with proposals, `#` one without. When a word is cut into several
        // tokens, one refused token is enough to make the whole word wrong.
        if (ligne[0] == '&' || ligne[0] == '#') {
            courant.Correct = false;
            const size_t deuxPoints = ligne.find(": ");
            if (ligne[0] == '&' && deuxPoints != std::string::npos) {
                std::string liste = ligne.substr(deuxPoints + 2);
                size_t debut = 0;
                // Cuts the list at ", ". With "maison, moisson" (15 characters), debut 0 gives fin
                // 6 and "maison"; debut 8 finds no further separator, so the min gives fin 15 and
                // "moisson"; debut 17 is past the end and the loop stops.
                while (debut < liste.size()) {
                    const size_t fin = std::min(liste.find(", ", debut), liste.size());
                    courant.Suggestions.push_back(liste.substr(debut, fin - debut));
                    debut = fin + 2;
                }
            }
        }
    }
    return verdicts;
}

// The tests of one process share the user's folders: each starts without dictionary.
class CorrecteursOrthographe : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder that does not exist is no error for remove_all, so the first test of a process
        // passes here too.
        std::filesystem::remove_all(EnUtf8(DossierDictionnairesUtilisateur()));
    }
};

// The factory is destroyed on return, so the checker it made has to live without it. The check
// here does not stop the test: callers assert the pointer themselves before they dereference it.
std::unique_ptr<TCorrecteurOrthographe> Correcteur(const String& ABalise = u"fr-FR") {
    std::unique_ptr<TFabriqueCorrecteurs> fabrique = CreerFabriqueCorrecteurs();
    std::unique_ptr<TCorrecteurOrthographe> correcteur = fabrique->CreerCorrecteur(ABalise);
    EXPECT_TRUE(correcteur);
    return correcteur;
}

// A word is refused only by an error that asks for suggestions. A repetition error
// (kActionSupprimer) says nothing about spelling and is passed over.
bool Accepte(TCorrecteurOrthographe& ACorrecteur, const String& AMot) {
    std::vector<TErreurOrthographe> erreurs;
    EXPECT_TRUE(ACorrecteur.Verifier(AMot, erreurs));
    for (const TErreurOrthographe& e : erreurs)
        if (e.Action == kActionSuggestions) return false;
    return true;
}

// Writes each UTF-16 unit low byte first, after the mark FF FE if asked: é (U+00E9) becomes E9 00,
// œ (U+0153) becomes 53 01. A character outside the BMP goes out as its two surrogates, in order.
std::string Utf16(std::u16string_view ATexte, bool AMarque) {
    std::string octets = AMarque ? std::string("\xFF\xFE") : std::string();
    for (char16_t c : ATexte) {
        octets.push_back(static_cast<char>(c & 0xFF));
        octets.push_back(static_cast<char>(c >> 8));
    }
    return octets;
}

} // namespace

TEST_F(CorrecteursOrthographe, JugeLesMotsCommeLaCommandeHunspell) {
    const std::vector<std::string> mots = {
        "maison",       "maisson",
        "été",          "éte",
        "aujourd'hui",  "aujourd’hui",
        "peut-être",    "peut-etre",
        "l'homme",      "qu'il",
        "Paris",        "ORDINATEUR",
        "ordinateurr",  "œuvre",
        "chevaux",      "chevals",
        "xyzzy",        "Électricité",
        "électricite",  "porte-monnaie",
        "c'est-à-dire", "anticonstitutionnellement",
        "dit-il",       "Bonjour",
        "bonjourr",
    };
    const std::vector<THunspellCommande> attendus = JugerParCommande(mots, "fr_FR");
    // Verdicts are matched to words by index alone, so a missing or extra block has to stop the
    // test before the loop.
    ASSERT_EQ(mots.size(), attendus.size());
    std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
    ASSERT_TRUE(correcteur);
    size_t fautes = 0;
    for (size_t i = 0; i < mots.size(); ++i) {
        SCOPED_TRACE(mots[i]);
        const String mot = DeUtf8(mots[i]);
        EXPECT_EQ(attendus[i].Correct, Accepte(*correcteur, mot));
        if (attendus[i].Correct) {
            // Spelled right: the word itself, alone, as the system's checker proposes it.
            std::vector<String> propositions;
            EXPECT_TRUE(correcteur->Suggerer(mot, propositions));
            EXPECT_EQ(std::vector<String>{mot}, propositions);
            continue;
        }
        ++fautes;
        std::vector<String> suggestions;
        EXPECT_TRUE(correcteur->Suggerer(mot, suggestions));
        std::vector<std::string> lues;
        for (const String& s : suggestions)
            lues.push_back(EnUtf8(s));
        // Hunspell bounds its slower suggestion passes by time, so under load either side
        // may stop early: the shorter list must then be the start of the longer one.
        const std::vector<std::string>& attendues = attendus[i].Suggestions;
        // With 15 suggestions on one side and 12 on the other, the first 12 are compared, in
        // order. An empty list would make that comparison pass on nothing, hence the separate
        // check that the checker proposed something.
        const size_t commun = std::min(attendues.size(), lues.size());
        EXPECT_FALSE(lues.empty());
        EXPECT_TRUE(std::equal(lues.begin(), lues.begin() + commun, attendues.begin()))
            << "attendues : " << ::testing::PrintToString(attendues)
            << "\nlues : " << ::testing::PrintToString(lues);
    }
    EXPECT_GE(fautes, 5u); // the list holds real mistakes
}

TEST_F(CorrecteursOrthographe, ErreursEnUnitesUtf16EtMotsRepetes) {
    struct Cas {
        std::u16string Texte;
        std::vector<TErreurOrthographe> Attendues;
    };
    // Each expected error is start, length, action. For a repeated word the error covers the
    // second occurrence: in "Il est est parti" the first "est" starts at 3 and the reported one at
    // 7. A repeated word that is also misspelled gets two spelling errors and no deletion, as
    // "xyzq xyzq" shows.
    const Cas cas[] = {
        {u"Le chat dort.", {}},
        {u"Une maisson bleue", {{4, 7, kActionSuggestions}}},
        // Positions count UTF-16 units: "été" is three, the emoji two.
        {u"été \U0001F600 maisson", {{7, 7, kActionSuggestions}}},
        {u"Il est est parti", {{7, 3, kActionSupprimer}}},
        {u"Le le chat", {{3, 2, kActionSupprimer}}},    // case aside
        {u"le\r\nle chat", {{4, 2, kActionSupprimer}}}, // a line break is a blank
        {u"le, le chat", {}},                           // punctuation between
        {u"xyzq xyzq", {{0, 4, kActionSuggestions}, {5, 4, kActionSuggestions}}},
        {u"En 2026 et 2026 ici", {}}, // numbers are no words
        {u"l'homme -- aujourd'hui", {}},
    };
    std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
    ASSERT_TRUE(correcteur);
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Texte));
        // Starts with a bogus entry: Verifier must replace what the vector held, not append to it,
        // or the size check fails even for a sentence without errors.
        std::vector<TErreurOrthographe> erreurs{{99, 99, 99}};
        ASSERT_TRUE(correcteur->Verifier(c.Texte, erreurs));
        ASSERT_EQ(c.Attendues.size(), erreurs.size());
        for (size_t i = 0; i < erreurs.size(); ++i) {
            EXPECT_EQ(c.Attendues[i].Debut, erreurs[i].Debut);
            EXPECT_EQ(c.Attendues[i].Longueur, erreurs[i].Longueur);
            EXPECT_EQ(c.Attendues[i].Action, erreurs[i].Action);
        }
    }
}

TEST_F(CorrecteursOrthographe, AjoutEcritDansLeDictionnaireUtilisateurIgnorerNon) {
    std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
    ASSERT_TRUE(correcteur);
    EXPECT_FALSE(Accepte(*correcteur, u"Vellaryen"));
    // The file holds one word per line, so a text with a line break would become two entries. It
    // is refused, as is the empty word, and the file compared below shows that neither left a
    // trace.
    EXPECT_FALSE(correcteur->Ajouter(u"deux\r\nmots"));
    EXPECT_FALSE(correcteur->Ajouter(u""));
    EXPECT_TRUE(correcteur->Ajouter(u"Vellaryen"));
    EXPECT_TRUE(correcteur->Ajouter(u"vellaryen")); // already there, in another case
    EXPECT_TRUE(correcteur->Ignorer(u"brouillonnade"));
    EXPECT_TRUE(Accepte(*correcteur, u"Vellaryen"));
    EXPECT_TRUE(Accepte(*correcteur, u"brouillonnade"));

    // Windows' format: UTF-16 LE with its mark, CR LF, once each.
    const std::string fichier = EnUtf8(DossierDictionnairesUtilisateur()) + "fr-FR/default.dic";
    // One line although two additions succeeded: adding a word that differs only in case returns
    // true but writes nothing. The ignored word is absent as well.
    EXPECT_EQ(Utf16(u"Vellaryen\r\n", true), essais::LireFichier(fichier));

    // A new checker of the language reads the user's words, and forgot the ignored one.
    std::unique_ptr<TCorrecteurOrthographe> autre = Correcteur(u"FR-FR");
    ASSERT_TRUE(autre);
    EXPECT_TRUE(Accepte(*autre, u"Vellaryen"));
    EXPECT_FALSE(Accepte(*autre, u"brouillonnade"));
}

TEST_F(CorrecteursOrthographe, LeDictionnaireEstLuAuPremierMotQuiLeDemande) {
    // The user's words come with the dictionary.
    const std::string fichier = EnUtf8(DossierDictionnairesUtilisateur()) + "fr-FR/default.dic";
    essais::EcrireFichier(fichier, Utf16(u"Vellaryen\r\n", true));
    // One way of using a new checker for the first time. Lit tells whether that first call has to
    // load the dictionary.
    struct Cas {
        const char* Usage;
        std::function<bool(TCorrecteurOrthographe&)> Premier; // true when its answer is right
        bool Lit;
    };
    const Cas cas[] = {
        {"vérification",
         [](TCorrecteurOrthographe& c) {
             // The single error at 4 is "maisson". That "Vellaryen" raises none shows the user's
             // words were loaded in time for this very first call.
             std::vector<TErreurOrthographe> e;
             return c.Verifier(u"Une maisson à Vellaryen", e) && e.size() == 1 && e[0].Debut == 4;
         },
         true},
        {"texte sans mot",
         [](TCorrecteurOrthographe& c) {
             // Digits and punctuation leave no word to look up, so the call succeeds without
             // loading anything.
             std::vector<TErreurOrthographe> e;
             return c.Verifier(u" 2026, -- ", e) && e.empty();
         },
         false},
        {"suggestion",
         [](TCorrecteurOrthographe& c) {
             std::vector<String> s;
             return c.Suggerer(u"maisson", s) &&
                    std::find(s.begin(), s.end(), u"maison") != s.end();
         },
         true},
        {"mot bien écrit proposé", // a user's word
         [](TCorrecteurOrthographe& c) {
             // The user's file holds "Vellaryen", yet the lower-case form counts as well spelled
             // and comes back exactly as it was asked.
             std::vector<String> s;
             return c.Suggerer(u"vellaryen", s) && s == std::vector<String>{u"vellaryen"};
         },
         true},
        {"ajout", [](TCorrecteurOrthographe& c) { return c.Ajouter(u"Korvaen"); }, true},
        {"mot ignoré", [](TCorrecteurOrthographe& c) { return c.Ignorer(u"brouillonnade"); },
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Usage);
        // The counter keeps growing across the cases, so the test works with differences from this
        // value. It is taken before the checker is created, so that the next check can show that
        // creation alone loads nothing.
        const uint64_t avant = NombreChargementsDictionnaires();
        std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
        ASSERT_TRUE(correcteur);
        EXPECT_EQ(avant, NombreChargementsDictionnaires());
        EXPECT_TRUE(c.Premier(*correcteur));
        // Exactly one loading if this use needs the dictionary, none if it does not. For the uses
        // that need none, the loading comes with the first Accepte below.
        EXPECT_EQ(avant + (c.Lit ? 1 : 0), NombreChargementsDictionnaires());
        // Then the same answers as ever, from that one reading.
        EXPECT_TRUE(Accepte(*correcteur, u"VELLARYEN"));
        EXPECT_TRUE(Accepte(*correcteur, u"maison"));
        EXPECT_FALSE(Accepte(*correcteur, u"maisson"));
        // From the second case on, "Korvaen" is already in the file, which is not reset between
        // cases. Adding it again must still return true.
        EXPECT_TRUE(correcteur->Ajouter(u"Korvaen"));
        EXPECT_TRUE(Accepte(*correcteur, u"Korvaen"));
        // The total is one loading whichever call came first, the later checks and the addition
        // included.
        EXPECT_EQ(avant + 1, NombreChargementsDictionnaires());
    }
}

TEST_F(CorrecteursOrthographe, DesPremiersMotsSimultanesAttendentLaMemeLecture) {
    std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
    ASSERT_TRUE(correcteur);
    const uint64_t avant = NombreChargementsDictionnaires();
    std::vector<std::vector<TErreurOrthographe>> erreurs(4);
    std::vector<std::thread> fils;
    // Each thread fills its own element of a vector sized beforehand, so the checker is the only
    // object they share. In the sentence, "maisson" starts at 4 and the second "bleue" at 4 + 8 +
    // 6 = 18, the two positions expected below.
    for (size_t i = 0; i < erreurs.size(); ++i)
        fils.emplace_back([&, i] { correcteur->Verifier(u"Une maisson bleue bleue", erreurs[i]); });
    // The results may be read only after every thread has ended.
    for (std::thread& f : fils)
        f.join();
    EXPECT_EQ(avant + 1, NombreChargementsDictionnaires());
    for (const std::vector<TErreurOrthographe>& e : erreurs) {
        ASSERT_EQ(2u, e.size());
        EXPECT_EQ(4u, e[0].Debut);
        EXPECT_EQ(kActionSuggestions, e[0].Action);
        EXPECT_EQ(18u, e[1].Debut);
        EXPECT_EQ(kActionSupprimer, e[1].Action);
    }
}

TEST_F(CorrecteursOrthographe, UnDictionnaireLuResteALaFinSeulementSousLaGarde) {
    // Destroys a checker that has or has not read its dictionary, with or without the guard, and
    // checks whether the count of kept dictionaries moved. It goes up by one only when both hold.
    const auto detruire = [](bool ALire, bool AGarde) {
        std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
        ASSERT_TRUE(correcteur);
        if (ALire) {
            EXPECT_TRUE(Accepte(*correcteur, u"maison"));
        }
        const uint64_t avant = NombreDictionnairesGardesJusquALaFin();
        if (AGarde) {
            const TDictionnairesGardesJusquALaFin garde;
            // The reset has to happen inside this block: left to the end of the lambda, the
            // checker would be destroyed after the guard was gone.
            correcteur.reset();
        } else {
            correcteur.reset();
        }
        EXPECT_EQ(avant + (ALire && AGarde ? 1 : 0), NombreDictionnairesGardesJusquALaFin());
    };
    detruire(true, false); // freed with its checker
    detruire(false, true); // nothing read, nothing kept
    detruire(true, true);
    // Another thread's checker is freed even while this one closes.
    const TDictionnairesGardesJusquALaFin garde;
    // This thread's guard is alive while the other thread destroys its checker without one. The
    // count must not move there, so a guard acts only for the thread that holds it.
    std::thread([&] { detruire(true, false); }).join();
}

TEST_F(CorrecteursOrthographe, AjoutGardeLEncodageEtLEnTeteDuFichier) {
    // An ANSI file without mark nor final break, its header kept on top.
    const std::string fichier = EnUtf8(DossierDictionnairesUtilisateur()) + "fr-FR/default.dic";
    // The byte E9 is é in the ANSI encoding, and the last word has no line break after it. The
    // addition must put one in first, or the two words would run together as "caféineVellaryen".
    essais::EcrireFichier(fichier, std::string("#LID 1036\r\ncaf\xE9ine"));
    std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
    ASSERT_TRUE(correcteur);
    EXPECT_TRUE(Accepte(*correcteur, u"caféine"));
    // The header line is kept in the file but is not taken as a word.
    EXPECT_FALSE(Accepte(*correcteur, u"#LID"));
    EXPECT_TRUE(correcteur->Ajouter(u"Vellaryen"));
    EXPECT_EQ(std::string("#LID 1036\r\ncaf\xE9ine\r\nVellaryen\r\n"),
              essais::LireFichier(fichier));
}

TEST_F(CorrecteursOrthographe, BalisesPrisesEnChargeEtRefusees) {
    const std::unique_ptr<TFabriqueCorrecteurs> fabrique = CreerFabriqueCorrecteurs();
    // Case, hyphen or underscore, and a missing region make no difference. A tag with a slash, a
    // dot or a space is refused, even when it contains the name of a supported language.
    const std::map<std::u16string, bool> cas = {
        {u"fr-FR", true},     {u"FR-FR", true},  {u"fr_fr", true},  {u"fr", true},
        {u"en-US", true},     {u"en", true},     {u"xx-YY", false}, {u"", false},
        {u"../fr_FR", false}, {u"fr/FR", false}, {u"fr FR", false}, {u"fr-FR.aff", false},
    };
    for (const auto& [balise, prise] : cas) {
        SCOPED_TRACE(EnUtf8(balise));
        EXPECT_EQ(prise, fabrique->EstPrisEnCharge(balise));
        // Both calls must agree: a refused tag gives a null checker, not an exception.
        EXPECT_EQ(prise, fabrique->CreerCorrecteur(balise) != nullptr);
    }
}

TEST_F(CorrecteursOrthographe, NomsAffichesDesLangues) {
    // The region is shown when the tag has one, and the separator and case do not matter. Any name
    // that is not a known language gives an empty string, so callers can tell the two apart.
    const std::map<std::u16string, std::u16string> cas = {
        {u"fr-FR", u"Français (France)"},
        {u"FR-FR", u"Français (France)"},
        {u"en-US", u"Anglais (États-Unis)"},
        {u"de", u"Allemand"},
        {u"fr_BE", u"Français (Belgique)"},
        {u"xx", u""},
        {u"Nouveau dossier", u""},
        {u"..", u""},
        {u"", u""},
    };
    for (const auto& [balise, nom] : cas) {
        SCOPED_TRACE(EnUtf8(balise));
        EXPECT_EQ(nom, NomAfficheLangue(balise));
    }
}

TEST_F(CorrecteursOrthographe, FichiersRelusEtRecrisOctetPourOctet) {
    struct Cas {
        std::string Octets;
        uint32_t CodePage;
    };
    // The literal is cut after `\xBF` because the "c" that follows is a hexadecimal digit and
    // would be read as part of the escape. The last case is a file with nothing but its mark,
    // which must keep its encoding and come back as the same two bytes.
    const Cas cas[] = {
        {Utf16(u"#LID 1036\r\ncaféine\r\nœuvre\r\n", true), 1200},
        {std::string("#LID 1036\r\ncaf\xE9ine\r\n\x9C"
                     "uvre\r\n"),
         1252}, // ANSI: œ is 0x9C
        {std::string("\xEF\xBB\xBF"
                     "caf\xC3\xA9ine\r\n"),
         65001},
        {Utf16(u"", true), 1200},
    };
    const std::string chemin = essais::SousDossierEssai("dic") + "/default.dic";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.CodePage);
        essais::EcrireFichier(chemin, c.Octets);
        String texte;
        const TEncoding* encodage = nullptr;
        // Has to stop the test on failure, because encodage is dereferenced on the next line.
        ASSERT_TRUE(LireTexteDictionnaire(DeUtf8(chemin), texte, encodage));
        EXPECT_EQ(c.CodePage, encodage->CodePage());
        // Writing with the encoding that the reading returned is what brings back the same bytes,
        // mark included.
        EcrireTexteDictionnaire(DeUtf8(chemin), texte, encodage);
        EXPECT_EQ(c.Octets, essais::LireFichier(chemin));
        // Never rewritten in place: a reader that had the file open still reads it whole.
        const int ancien = ::open(chemin.c_str(), O_RDONLY);
        EcrireTexteDictionnaire(DeUtf8(chemin), u"autre\r\n", encodage);
        // Eight bytes longer than the old content, so that extra bytes would show up in the
        // comparison.
        std::string lu(c.Octets.size() + 8, '\0');
        // read returns -1 on failure. Without the max, the cast would turn it into a huge size for
        // resize; with it, lu is empty and the comparison fails cleanly.
        lu.resize(static_cast<size_t>(std::max<ssize_t>(0, ::read(ancien, lu.data(), lu.size()))));
        EXPECT_EQ(c.Octets, lu);
        ::close(ancien);
    }
    String texte;
    const TEncoding* encodage = nullptr;
    EXPECT_FALSE(LireTexteDictionnaire(DeUtf8(chemin + ".absent"), texte, encodage));
    // The folder "rien" does not exist: writing does not create it and reports the failure by an
    // exception, whereas reading an absent file just returns false.
    EXPECT_THROW(EcrireTexteDictionnaire(DeUtf8(essais::SousDossierEssai("dic") + "/rien/x.dic"),
                                         u"x", TEncoding::Unicode()),
                 EWriteError);
}

// Two programs adding words at once: each addition reads the file again under the file's
// lock, so none of the 600 words is lost (without the lock 372 and 343 were kept).
TEST(CorrecteursOrthographeProcessus, DeuxProcessusDe300MotsEnGardentLes600) {
    constexpr int kMotsParProcessus = 300;
    const std::string dossier = essais::DossierEssai() + "/ajouts-simultanes";
    // The letter tells the processes apart and the index the words: "korvaessaia0" to
    // "korvaessaia299" for the first, "korvaessaib0" to "korvaessaib299" for the second. No word
    // is shared, so none can be taken for a duplicate and skipped.
    const auto mot = [](int AProcessus, int AIndice) {
        return "korvaessai" + std::string(1, static_cast<char>('a' + AProcessus)) +
               std::to_string(AIndice);
    };
    // The children run this same test under a role and take this branch. The parent has no role
    // and goes on below to start them and judge the file.
    if (const std::string role = essais::RoleEnfant(); !role.empty()) {
        const int numero = role == "ajouts-1" ? 1 : 0;
        std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
        ASSERT_TRUE(correcteur);
        // Both read their dictionary first, then add at the same time.
        EXPECT_TRUE(Accepte(*correcteur, u"maison"));
        // A meeting point: each child leaves its own file, then waits up to 60 seconds for the
        // other's. Since the dictionary was read before, neither child has seen the other's words
        // when the additions begin.
        essais::EcrireFichier(dossier + "/pret-" + std::to_string(numero), "");
        ASSERT_TRUE(essais::AttendreQue(
            [&] {
                return std::filesystem::exists(dossier + "/pret-" + std::to_string(1 - numero));
            },
            std::chrono::seconds(60)));
        for (int i = 0; i < kMotsParProcessus; ++i)
            ASSERT_TRUE(correcteur->Ajouter(DeUtf8(mot(numero, i)))) << i;
        return;
    }
    // This suite has no SetUp to clear the folder. It must be done before the children start, or
    // it could remove words they had already added.
    std::filesystem::remove_all(EnUtf8(DossierDictionnairesUtilisateur()));
    // A "pret-" file left by an earlier run would let a child through before the other was ready.
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    // Both must be started before either is awaited: the first cannot finish while it waits for
    // the second's file.
    essais::TProcessusEnfant premier("ajouts-0");
    essais::TProcessusEnfant second("ajouts-1");
    EXPECT_EQ(0, premier.Attendre());
    EXPECT_EQ(0, second.Attendre());

    String texte;
    const TEncoding* encodage = nullptr;
    ASSERT_TRUE(LireTexteDictionnaire(DossierDictionnairesUtilisateur() + u"fr-FR/default.dic",
                                      texte, encodage));
    std::set<std::string> lus;
    std::istringstream lignes(EnUtf8(texte));
    // getline cuts at LF, so a complete line still ends with CR. A line without it is left out and
    // its word counts as missing.
    for (std::string ligne; std::getline(lignes, ligne);)
        if (!ligne.empty() && ligne.back() == '\r') lus.insert(ligne.substr(0, ligne.size() - 1));
    // Looks up each expected word by name, since the size of the set alone could hide a lost word
    // behind a damaged one.
    size_t manquants = 0;
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kMotsParProcessus; ++i)
            manquants += lus.count(mot(p, i)) ? 0 : 1;
    EXPECT_EQ(0u, manquants) << "gardés : " << lus.size() << " mots sur " << 2 * kMotsParProcessus;
}

// A dictionary that cannot be read is never written over: the words added go beside it, the
// checker reads them from there, and says which file it could not read.
TEST_F(CorrecteursOrthographe, UnDictionnaireIllisibleEstGardeLesAjoutsVontACote) {
    const std::string fichier = EnUtf8(DossierDictionnairesUtilisateur()) + "fr-FR/default.dic";
    const std::string aCote =
        EnUtf8(DossierDictionnairesUtilisateur()) + "fr-FR/default.ajouts.dic";
    EXPECT_EQ(DeUtf8(aCote), NomDictionnaireACote(DeUtf8(fichier)));
    struct Cas {
        const char* Nom;
        std::string Octets; // empty: a file nobody may read
    };
    const Cas cas[] = {
        {"sans droit de lecture", ""},
        // An odd last byte: read as UTF-16, written back it would be gone.
        {"UTF-16 d'un nombre impair d'octets", Utf16(u"caféine\r\nœuvre\r\n", true) + "A"},
        {"UTF-8 invalide", "\xEF\xBB\xBF"
                           "caf\xC3\xA9ine\r\nmot\xC3\x28\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Clears the words put beside the file by the previous case, which would otherwise show up
        // in the exact comparison below. A symbolic link is removed itself, not its target.
        std::filesystem::remove_all(EnUtf8(DossierDictionnairesUtilisateur()));
        std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
        const bool sansDroit = c.Octets.empty();
        if (sansDroit && geteuid() == 0) {
            // Root reads any file by its rights: this one nobody may read.
            std::filesystem::create_symlink("/proc/sys/vm/drop_caches", fichier);
        } else {
            essais::EcrireFichier(fichier, sansDroit ? std::string("Vellaryen\r\n") : c.Octets);
            if (sansDroit) std::filesystem::permissions(fichier, std::filesystem::perms::none);
        }
        String texte;
        const TEncoding* encodage = nullptr;
        // Bytes that do not decode cleanly make the reading fail as a whole, just like a file that
        // cannot be opened.
        EXPECT_FALSE(LireTexteDictionnaire(DeUtf8(fichier), texte, encodage));

        std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
        ASSERT_TRUE(correcteur);
        EXPECT_TRUE(correcteur->Ajouter(u"Korvaen"));
        // The path reported is that of the unreadable file, not of the one that received the word.
        EXPECT_EQ(DeUtf8(fichier), correcteur->DictionnaireIllisible());
        EXPECT_TRUE(correcteur->Ajouter(u"Tessalinien"));
        EXPECT_TRUE(Accepte(*correcteur, u"Korvaen"));

        // The file as it was, the words beside it, read by the next checker.
        if (sansDroit && geteuid() == 0) {
            // Replacing the file through a rename would have put a regular file where the link
            // was.
            EXPECT_TRUE(std::filesystem::is_symlink(fichier));
            EXPECT_EQ("/proc/sys/vm/drop_caches", std::filesystem::read_symlink(fichier).string());
        } else {
            // The right to read is given back so that the test itself can compare the content.
            if (sansDroit)
                std::filesystem::permissions(fichier, std::filesystem::perms::owner_read);
            EXPECT_EQ(sansDroit ? std::string("Vellaryen\r\n") : c.Octets,
                      essais::LireFichier(fichier));
        }
        // Both additions are in the same file, in order and under a single mark: the second one
        // extended it and did not start it again.
        EXPECT_EQ(Utf16(u"Korvaen\r\nTessalinien\r\n", true), essais::LireFichier(aCote));
        std::unique_ptr<TCorrecteurOrthographe> autre = Correcteur();
        ASSERT_TRUE(autre);
        EXPECT_TRUE(Accepte(*autre, u"Tessalinien"));
        // LireTexteDictionnaire returned false for these files, yet the checker still takes the
        // words it could decode from them.
        if (!sansDroit) {
            EXPECT_TRUE(Accepte(*autre, u"caféine")); // what could be read counts
        }
    }
    // A file that was read says nothing.
    std::filesystem::remove_all(EnUtf8(DossierDictionnairesUtilisateur()));
    std::unique_ptr<TCorrecteurOrthographe> correcteur = Correcteur();
    ASSERT_TRUE(correcteur);
    EXPECT_TRUE(correcteur->Ajouter(u"Korvaen"));
    EXPECT_EQ(String(), correcteur->DictionnaireIllisible());
}
