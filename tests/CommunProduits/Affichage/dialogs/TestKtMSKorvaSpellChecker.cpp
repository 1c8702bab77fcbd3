// The process's spell checker over the platform's checkers: the language folders, the choice
// of the language, checks, ignored and added words. Hunspell's French and English checkers
// are the real ones; a recording factory stands in where the test must see the calls.
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"

#include "CommunProduits/Modules.h"
#include "application/ChangementDeLangue.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/rtl/Modules.h"
#include "platform/system/CorrecteursOrthographe.h"
#include "tests/support/Outils.h"
#include "tests/support/SaisieEnPlaceEssai.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string_view>

namespace {

// What the recording factory and its checkers saw and do.
struct TJournal {
    // In tests without folders the sets hold "FR-FR", the tag the checker asks for when it falls
    // back on the preferred language; with folders they hold the folder's own spelling, such as
    // "fr-FR".
    std::set<String> Prises;   // supported tags
    std::set<String> Refusees; // supported, but their checker cannot be made
    // A tag is noted just when a checker is really made for it: CreerCorrecteur returns null for
    // the other tags before reaching this list.
    std::vector<String> Creations;
    std::vector<String> Ignores;
    std::vector<plateforme::TErreurOrthographe> Erreurs;
};

// Answers from the journal alone and never looks at the text it is given. It keeps a reference, so
// the journal must outlive each checker made over it; the fixture's journal_ does, since a test's
// local Ref goes before the fixture.
class TCorrecteurFactice : public plateforme::TCorrecteurOrthographe {
public:
    explicit TCorrecteurFactice(TJournal& AJournal) : FJournal(AJournal) {}
    bool Verifier(std::u16string_view,
                  std::vector<plateforme::TErreurOrthographe>& AErreurs) override {
        // The scripted errors go out unaltered, even with positions beyond the text, so that the
        // clamping under test is left to TMSKorvaSpellChecker.
        AErreurs = FJournal.Erreurs;
        return true;
    }
    bool Suggerer(const String&, std::vector<String>& ASuggestions) override {
        ASuggestions.clear();
        return true;
    }
    bool Ajouter(const String&) override { return true; }
    bool Ignorer(const String& AMot) override {
        // Repeats and order are kept, which lets a test see both how often and in what order words
        // are passed on.
        FJournal.Ignores.push_back(AMot);
        return true;
    }

private:
    TJournal& FJournal;
};

class TFabriqueFactice : public plateforme::TFabriqueCorrecteurs {
public:
    explicit TFabriqueFactice(TJournal& AJournal) : FJournal(AJournal) {}
    bool EstPrisEnCharge(const String& ABalise) override {
        // A tag in Refusees is announced as supported here and then gets no checker from
        // CreerCorrecteur; that pair of answers simulates a language that fails to load.
        return FJournal.Prises.count(ABalise) || FJournal.Refusees.count(ABalise);
    }
    std::unique_ptr<plateforme::TCorrecteurOrthographe>
    CreerCorrecteur(const String& ABalise) override {
        if (!FJournal.Prises.count(ABalise)) return nullptr;
        FJournal.Creations.push_back(ABalise);
        return std::make_unique<TCorrecteurFactice>(FJournal);
    }

private:
    TJournal& FJournal;
};

class TEcouteurEssai : public TObjetInterfacable, public virtual IEcouteurSpellKorva {
    KT_CLASSE(TEcouteurEssai, TObjetInterfacable)
public:
    TEcouteurEssai() : TObjetInterfacable(true) {}
    void ActifChange(bool AActif) override { Vus.push_back(AActif); }
    // The answer false matters: SetEcouteur applies it, so an active checker turns inactive as
    // soon as this listener is set.
    bool ActifInitial() override { return false; }
    std::vector<bool> Vus;
};

KT_DEFINIR_CLASSE(TEcouteurEssai, TObjetInterfacable, IEcouteurSpellKorva)

class MSKorvaSpellChecker : public ::testing::Test {
protected:
    void SetUp() override {
        // French first, whatever the machine's locale.
        DefinirLanguesPrefereesThread({1036});
        // Test code appends folder names directly to this path, so it has to end with a separator.
        racine_ = plateforme::EnUtf8(plateforme::DossierDictionnairesUtilisateur());
        // The tests of one process share the user's folders.
        std::filesystem::remove_all(racine_);
    }
    // The preferred languages belong to the thread and would otherwise carry over into the next
    // test.
    void TearDown() override { DefinirLanguesPrefereesThread({}); }

    // Without AContenu the folder is made but gets no default.dic, which is how tests tell a bare
    // language folder from one with a user dictionary.
    void Dossier(const std::string& ANom, const char* AContenu = nullptr) {
        std::filesystem::create_directories(racine_ + ANom);
        if (AContenu) essais::EcrireFichier(racine_ + ANom + "/default.dic", AContenu);
    }
    Ref<TMSKorvaSpellChecker> Reel() {
        return Ref<TMSKorvaSpellChecker>(Creer<TMSKorvaSpellChecker>());
    }
    // Each call makes a new factory, but all of them write to the same journal_. Fill Prises and
    // Refusees before calling, as the checker may already look for its language while it is built.
    Ref<TMSKorvaSpellChecker> Factice() {
        return Ref<TMSKorvaSpellChecker>(
            Creer<TMSKorvaSpellChecker>(std::make_unique<TFabriqueFactice>(journal_)));
    }
    // The reference is to the checker's own list, not a copy: tests hold it across Recharger(0)
    // and read the updated entries through it. It must not be used after the checker is gone.
    static const TListeFileDicObj& Liste(IKorvaSpellChecker& ACorrecteur) {
        const TListeFileDicObj* liste = nullptr;
        EXPECT_TRUE(ACorrecteur.GetDictionnaires(liste));
        return *liste;
    }

    std::string racine_;
    TJournal journal_;
};

} // namespace

// With no folder at all, the list still gets one entry, made from the preferred language 1036. Its
// empty FilePath shows that no dictionary file stands behind it.
TEST_F(MSKorvaSpellChecker, SansDossierLaLanguePrefereeEstActiveeSansFichier) {
    Ref<TMSKorvaSpellChecker> c = Reel();
    EXPECT_TRUE(c->GetActif());
    EXPECT_TRUE(c->EstCharge());
    EXPECT_EQ(u"FR-FR", c->GetLangue());
    EXPECT_EQ(u"Français (France)", c->GetNomLangueAffiche());
    const TListeFileDicObj& liste = Liste(*c);
    ASSERT_EQ(1u, liste.size());
    EXPECT_TRUE(liste[0]->Default);
    EXPECT_EQ(u"", liste[0]->FilePath);
}

TEST_F(MSKorvaSpellChecker, LesDossiersDonnentLesLanguesAuxNomsUniques) {
    Dossier("fr-FR", "#LID 1036\r\nVellaryen\r\n");
    Dossier("fr_FR"); // the same display name
    Dossier("en-US");
    Dossier("zz");                                     // no language, no file: nothing
    Dossier("qq", "mot\r\n");                          // no language but a file: kept, not offered
    Dossier("qr", "mot\r\n");                          // another: both stay nameless
    Dossier("Nouveau dossier", "mot\r\n");             // no tag: never a path
    essais::EcrireFichier(racine_ + "notes.txt", "x"); // not a folder
    Ref<TMSKorvaSpellChecker> c = Reel();
    const TListeFileDicObj& liste = Liste(*c);
    std::vector<String> balises, noms;
    for (const auto& l : liste) {
        balises.push_back(l->DictLangName);
        noms.push_back(l->UIName);
    }
    // The preferred language's folder comes first.
    EXPECT_EQ((std::vector<String>{u"fr-FR", u"en-US", u"fr_FR", u"qq", u"qr"}), balises);
    // "fr-FR" and "fr_FR" both display as "Français (France)", so each gets its folder name in
    // brackets; "en-US" has a name of its own and stays bare. The two empty names are equal too,
    // but get no suffix.
    EXPECT_EQ((std::vector<String>{u"Français (France) (fr-FR)", u"Anglais (États-Unis)",
                                   u"Français (France) (fr_FR)", u"", u""}),
              noms);
    EXPECT_FALSE(liste[3]->IsALang() || liste[4]->IsALang());
    EXPECT_TRUE(liste[0]->Default);
    EXPECT_EQ(u"#LID 1036", liste[0]->DicFileHeaderLangID);
    // The file has two lines, but the "#LID" line went to DicFileHeaderLangID, so only the word is
    // counted here.
    ASSERT_EQ(1, liste[0]->FileLines->Count());
    EXPECT_EQ(u"Vellaryen", liste[0]->FileLines->Strings(0));
    EXPECT_EQ(u"fr-FR", c->GetLangue());

    // The user's words are the checker's.
    std::vector<TSpellingErrorRec> erreurs;
    // The word is accepted only because it stands in the default.dic of fr-FR, the language active
    // at this point.
    EXPECT_TRUE(c->Verifier(u"Un Vellaryen", erreurs));
    EXPECT_TRUE(erreurs.empty());

    c->ChoisirLangue(u"en-US");
    EXPECT_EQ(u"en-US", c->GetLangue());
    c->ChoisirLangue(u"EN-US"); // tags compare exactly
    c->ChoisirLangue(u"inconnue");
    EXPECT_EQ(u"en-US", c->GetLangue());
}

TEST_F(MSKorvaSpellChecker, VerifierCompteUnSautDeLignePourUnCaractere) {
    Ref<TMSKorvaSpellChecker> c = Reel();
    // The list starts with a leftover entry; the count of exactly two below proves that Verifier
    // replaces the content instead of appending to it.
    std::vector<TSpellingErrorRec> erreurs{{}};
    ASSERT_TRUE(c->Verifier(u"Bonjour\r\nMAISSON bleue bleue", erreurs));
    ASSERT_EQ(2u, erreurs.size());
    // "Bonjour" fills 0 to 6 and the CR LF pair counts as position 7, so MAISSON starts at 8. The
    // first "bleue" is then at 16 and the repeated one at 22; counting the pair as two would give
    // 9 and 23.
    EXPECT_EQ(8u, erreurs[0].Start);
    EXPECT_EQ(7u, erreurs[0].Length);
    EXPECT_EQ(CORRECTIVE_ACTION_GET_SUGGESTIONS, erreurs[0].CorrectiveAction);
    // The word is reported in lower case although the text has it in capitals.
    EXPECT_EQ(u"maisson", erreurs[0].Word);
    EXPECT_EQ(22u, erreurs[1].Start);
    EXPECT_EQ(CORRECTIVE_ACTION_DELETE, erreurs[1].CorrectiveAction);
    EXPECT_EQ(u"bleue", erreurs[1].Word);

    std::vector<String> suggestions;
    EXPECT_TRUE(c->Suggerer(u"maisson", suggestions));
    // Only the presence of the word is checked, because the rest of the list and its order depend
    // on the installed dictionary.
    EXPECT_NE(suggestions.end(), std::find(suggestions.begin(), suggestions.end(), u"maison"));
}

TEST_F(MSKorvaSpellChecker, UneErreurHorsDuTexteEstCoupeeAuTexte) {
    journal_.Prises = {u"FR-FR"};
    // Each entry is start, length, action. The text "abcdefG" has 7 characters: from 5 only "fG"
    // is left of the 100 asked for, giving "fg"; 50 lies past the end and gives an empty word; 0
    // with length 3 fits and gives "abc".
    journal_.Erreurs = {{5, 100, 1}, {50, 3, 1}, {0, 3, 0}};
    Ref<TMSKorvaSpellChecker> c = Factice();
    std::vector<TSpellingErrorRec> erreurs;
    ASSERT_TRUE(c->Verifier(u"abcdefG", erreurs));
    ASSERT_EQ(3u, erreurs.size());
    EXPECT_EQ(u"fg", erreurs[0].Word);
    EXPECT_EQ(100u, erreurs[0].Length); // as reported
    EXPECT_EQ(u"", erreurs[1].Word);
    EXPECT_EQ(u"abc", erreurs[2].Word); // action 0 stays in the list
}

TEST_F(MSKorvaSpellChecker, SansCorrecteurRienNeSeFait) {
    Ref<TMSKorvaSpellChecker> c = Factice(); // supports nothing
    EXPECT_FALSE(c->EstCharge());
    EXPECT_EQ(u"", c->GetLangue());
    // Both output lists are filled beforehand to show that a failed call empties them, so a caller
    // never reads results of an earlier one.
    std::vector<String> suggestions{u"reste"};
    EXPECT_FALSE(c->Suggerer(u"maisson", suggestions));
    EXPECT_TRUE(suggestions.empty());
    std::vector<TSpellingErrorRec> erreurs{{}};
    EXPECT_FALSE(c->Verifier(u"maisson", erreurs));
    EXPECT_TRUE(erreurs.empty());
    EXPECT_TRUE(Liste(*c).empty());
}

TEST_F(MSKorvaSpellChecker, UneLangueDontLeCorrecteurEchoueLaissePlaceSansCorrecteur) {
    Dossier("fr-FR");
    Dossier("de-DE");
    journal_.Prises = {u"fr-FR"};
    journal_.Refusees = {u"de-DE"};
    Ref<TMSKorvaSpellChecker> c = Factice();
    ASSERT_EQ(u"fr-FR", c->GetLangue());
    c->ChoisirLangue(u"de-DE");
    // The failed choice keeps the old tag but not the old checker: GetLangue still answers fr-FR
    // while nothing is loaded any more.
    EXPECT_EQ(u"fr-FR", c->GetLangue());
    EXPECT_FALSE(c->EstCharge());
}

TEST_F(MSKorvaSpellChecker, IgnorerPasseTousLesMotsUneFoisChacun) {
    journal_.Prises = {u"FR-FR"};
    Ref<TMSKorvaSpellChecker> c = Factice();
    c->IgnorerMots({u"zeta", u"alpha"});
    c->IgnorerMots({u"alpha", u"beta"});
    // The first call passes its two words in sorted order. The second passes the whole merged set
    // again, not just "beta", and "alpha" comes once in it although both calls gave it: 2 + 3 = 5
    // entries.
    EXPECT_EQ((std::vector<String>{u"alpha", u"zeta", u"alpha", u"beta", u"zeta"}),
              journal_.Ignores);
    std::vector<String> mots;
    for (const String& m : c->GetMotsIgnores())
        mots.push_back(m);
    EXPECT_EQ((std::vector<String>{u"alpha", u"beta", u"zeta"}), mots);
    // A new checker of the language is given them all.
    journal_.Ignores.clear();
    // Choosing the language already in use is not skipped: it makes a new checker, which knows
    // none of the ignored words until they are passed to it again.
    c->ChoisirLangue(u"FR-FR");
    EXPECT_EQ(mots, journal_.Ignores);
}

TEST_F(MSKorvaSpellChecker, RechargerOublieLesMotsIgnores) {
    Ref<TMSKorvaSpellChecker> c = Reel();
    std::vector<TSpellingErrorRec> erreurs;
    c->IgnorerMots({u"brouillonnade"});
    ASSERT_TRUE(c->Verifier(u"brouillonnade", erreurs));
    EXPECT_TRUE(erreurs.empty());
    c->Recharger(2);
    EXPECT_EQ(0, c->GetMotsIgnores().Nombre());
    // The word is an error again, so the reload emptied the list of ignored words and also
    // replaced the checker that had been told to accept them.
    ASSERT_TRUE(c->Verifier(u"brouillonnade", erreurs));
    EXPECT_EQ(1u, erreurs.size());
    c->Recharger(7); // nothing
    EXPECT_TRUE(c->EstCharge());
}

TEST_F(MSKorvaSpellChecker, LeDossierDeLaLangueCouranteDisparaitPuisRevient) {
    Dossier("fr-FR");
    Dossier("en-US");
    journal_.Prises = {u"fr-FR", u"en-US"};
    Ref<TMSKorvaSpellChecker> c = Factice();
    ASSERT_EQ(u"fr-FR", c->GetLangue());
    std::filesystem::remove_all(racine_ + "fr-FR");
    // Drops the creation made at start-up, so that the list checked below holds only what the
    // reload creates.
    journal_.Creations.clear();
    c->Recharger(0);
    const TListeFileDicObj& liste = Liste(*c);
    ASSERT_EQ(2u, liste.size());
    // The entry of a vanished folder is kept and merely flagged, which lets the language remain
    // selectable.
    EXPECT_FALSE(liste[0]->RepertoireDicoIdentifie);
    EXPECT_TRUE(liste[1]->RepertoireDicoIdentifie);
    // Chosen again: the default language, still known.
    EXPECT_EQ((std::vector<String>{u"fr-FR"}), journal_.Creations);
    Dossier("fr-FR", "Vellaryen\r\n");
    c->Recharger(0);
    // The returning folder is matched to its old entry: the flag is set again and the count stays
    // at 2, with no second fr-FR.
    EXPECT_TRUE(liste[0]->RepertoireDicoIdentifie);
    EXPECT_EQ(2u, liste.size());
}

TEST_F(MSKorvaSpellChecker, UnMotAjouteDureAuDelaDuCorrecteur) {
    Dossier("fr-FR", "#LID 1036\r\n");
    {
        // The inner block releases this checker before the file is compared and a second checker
        // reads it.
        Ref<TMSKorvaSpellChecker> c = Reel();
        c->AjouterMot(u"Vellaryen");
        c->Recharger(1);
        const TListeFileDicObj& liste = Liste(*c);
        ASSERT_EQ(1, liste[0]->FileLines->Count());
        EXPECT_EQ(u"Vellaryen", liste[0]->FileLines->Strings(0));
        EXPECT_EQ(u"#LID 1036", liste[0]->DicFileHeaderLangID);
    }
    // The header line is written back first although it is not among FileLines; losing it would
    // drop the language mark from the user's file.
    EXPECT_EQ(std::string("#LID 1036\r\nVellaryen\r\n"),
              essais::LireFichier(racine_ + "fr-FR/default.dic"));
    Ref<TMSKorvaSpellChecker> autre = Reel();
    std::vector<TSpellingErrorRec> erreurs;
    ASSERT_TRUE(autre->Verifier(u"Vellaryen", erreurs));
    EXPECT_TRUE(erreurs.empty());
}

// A user's dictionary the checker cannot read is kept as it is: the user is told once where
// the words added go instead.
TEST_F(MSKorvaSpellChecker, UnDictionnaireIllisibleEstSignaleUneFoisEtGarde) {
    Dossier("fr-FR");
    const std::string fichier = racine_ + "fr-FR/default.dic";
    // Bytes that are no UTF-16 (an odd count): written back, they would change.
    const std::string octets = std::string("\xFF\xFE") + std::string("m\0o\0t\0\r\0\n\0", 10) + "A";
    // The content is 2 + 10 + 1 = 13 bytes. The middle part needs its explicit length of 10, since
    // a plain C string would end at its first zero byte.
    essais::EcrireFichier(fichier, octets);
    Ref<IGestionMessageSimple> gestion(Creer<essais::TBoitesNotees>());
    auto* boites = dynamic_cast<essais::TBoitesNotees*>(gestion.Get());
    Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
    // The checker finds its message handler through this process-wide dictionary, so the boxes
    // land in the recorder instead of on the screen.
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                        pile.Get());
    {
        Ref<TMSKorvaSpellChecker> c = Reel();
        EXPECT_EQ(u"fr-FR", c->GetLangue());
        c->AjouterMot(u"Vellaryen");
        // A second word is added on purpose: the single box expected below shows that the message
        // is not repeated for each word.
        c->AjouterMot(u"Korvaen");
    }
    // Removed before the first ASSERT that follows, because a failing ASSERT leaves the test at
    // once and the registration would remain for later tests.
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    ASSERT_EQ(1u, boites->Boites.size());
    EXPECT_EQ(u"Le dictionnaire personnel « " + plateforme::DeUtf8(fichier) +
                  u" » ne peut pas être lu : il est conservé tel quel, et les mots ajoutés "
                  u"sont enregistrés à côté, dans « " +
                  plateforme::DeUtf8(racine_ + "fr-FR/default.ajouts.dic") + u" ».",
              boites->Boites[0].Texte);
    EXPECT_EQ(octets, essais::LireFichier(fichier));
    Ref<TMSKorvaSpellChecker> autre = Reel();
    std::vector<TSpellingErrorRec> erreurs;
    // Both words are found by a new checker, so the side file is read back as well as written.
    ASSERT_TRUE(autre->Verifier(u"Vellaryen Korvaen", erreurs));
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(MSKorvaSpellChecker, LEcouteurDonneLEtatInitialEtApprendChaqueChangement) {
    journal_.Prises = {u"FR-FR"};
    Ref<TMSKorvaSpellChecker> c = Factice();
    c->SetActif(false);
    EXPECT_FALSE(c->GetActif());
    Ref<TEcouteurEssai> ecouteur(Creer<TEcouteurEssai>());
    c->SetActif(true);
    c->SetEcouteur(ecouteur.Get());
    // The checker was active just before; the listener's initial state wins over it. That state is
    // not sent back as a change, which is why Vus holds only the two later calls.
    EXPECT_FALSE(c->GetActif());
    c->SetActif(true);
    c->SetActif(false);
    EXPECT_EQ((std::vector<bool>{true, false}), ecouteur->Vus);
    // The listener is declared after the checker and so released first; it is detached while both
    // still exist.
    c->SetEcouteur(nullptr);
}

TEST_F(MSKorvaSpellChecker, SansFabriqueRecenseeNiLangueNiNom) {
    // The restrictions are shared by the whole process, so the former values are kept and put back
    // before the last check.
    const TypeRestrictionsApiWindows avant = RestrictionsApiWindows::Restrictions();
    journal_.Prises = {u"FR-FR"};
    Ref<TMSKorvaSpellChecker> c = Factice();
    TypeRestrictionsApiWindows r = avant;
    r.SpellCheckerFactoryNonRecense = true;
    RestrictionsApiWindows::DefinirRestrictions(r);
    // The checker was made before the restriction was set. The getters consult it at each call,
    // which is why the language is back below without any reload.
    EXPECT_EQ(u"", c->GetLangue());
    EXPECT_EQ(u"", c->GetNomLangueAffiche());
    RestrictionsApiWindows::DefinirRestrictions(avant);
    EXPECT_EQ(u"FR-FR", c->GetLangue());
}

TEST_F(MSKorvaSpellChecker, LaSondeEstLEtapeDeDemarrageDeSonModule) {
    const plateforme::TModule* module = nullptr;
    for (const plateforme::TModule& m : ModulesCommunProduits())
        if (std::string_view(m.Nom) == "KtMSKorvaSpellChecker") module = &m;
    ASSERT_NE(nullptr, module);
    // Comparing the function pointers proves that the start-up table runs this very probe for the
    // module.
    EXPECT_EQ(&KtMSKorvaSpellChecker::SonderFabrique, module->Demarrer);
    // The platform's factory opens here: nothing is marked.
    KtMSKorvaSpellChecker::SonderFabrique();
    EXPECT_FALSE(RestrictionsApiWindows::Restrictions().SpellCheckerFactoryNonRecense);
}

TEST_F(MSKorvaSpellChecker, DeuxDossiersQueSeuleLaCasseDistingueSontUneLangue) {
    Dossier("de-DE", "Vellaryen\r\n");
    Dossier("DE-de");
    // The factory supports no tag here, yet the folder is listed under its language name: the
    // entry comes from the folder and does not need a checker.
    Ref<TMSKorvaSpellChecker> c = Factice();
    const TListeFileDicObj& liste = Liste(*c);
    ASSERT_EQ(1u, liste.size());
    // Capitals sort before small letters, so "DE-de" precedes "de-DE" and gives the entry its tag.
    EXPECT_EQ(u"DE-de", liste[0]->DictLangName); // the first in name order
    EXPECT_EQ(u"Allemand (Allemagne)", liste[0]->UIName);
    c->Recharger(0);
    // A reload matches the two folders to the one entry again, neither adding the second spelling
    // nor flagging the entry as missing.
    EXPECT_EQ(1u, liste.size());
    EXPECT_TRUE(liste[0]->RepertoireDicoIdentifie);
}
