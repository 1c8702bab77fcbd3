// The user-dictionaries editor over the real checker and its user folder: the languages with a
// file, the current one chosen; adding, changing and deleting words, refused when the word is
// there with other capitals; validation writing back only the changed files, header first, in
// the encoding they were read in; Cancel writing nothing; the keys; the messages when there is
// no checker or no language.

#include "CommunProduits/Affichage/dialogs/FicheEditCustomDicts.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"
#include "application/ChangementDeLangue.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/system/CorrecteursOrthographe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/BoiteSaisie.h"
#include "tests/CommunProduits/Application/EssaisApplicationGraphique.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ModaleEssai.h"
#include "tests/support/Outils.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const Char* const kAucunCorrecteur = u"Il n'y a pas de correcteur orthographique chargé";
const Char* const kAucunDictionnaire = u"Il n'y a pas de dictionnaires recensés";
const Char* const kTitreAjout = u"Ajouter un mot dans le dictionnaire personnalisé";
const Char* const kTitreModification = u"Modifier le mot du dictionnaire personnalisé";

// A file in UTF-16 LE with its mark, as the system writes them.
std::string Utf16(std::u16string_view ATexte) {
    std::string octets = "\xFF\xFE";
    for (char16_t c : ATexte) {
        octets += static_cast<char>(c & 0xFF);
        octets += static_cast<char>(c >> 8);
    }
    return octets;
}

std::vector<String> Lignes(TStrings* ALignes) {
    std::vector<String> lignes;
    for (int i = 0; i < ALignes->Count(); ++i)
        lignes.push_back(ALignes->Strings(i));
    return lignes;
}

class DictionnairesPerso : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // French first, whatever the machine's locale.
        DefinirLanguesPrefereesThread({1036});
        racine_ = plateforme::EnUtf8(plateforme::DossierDictionnairesUtilisateur());
        // The tests of one process share the user's folders.
        std::filesystem::remove_all(racine_);
        Ref<IGestionMessageSimple> gestion(Creer<essais::TMessagesEnregistres>());
        messages_ = dynamic_cast<essais::TMessagesEnregistres*>(gestion.Get());
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        precedent_ = plateforme::InstallerRepondeurSaisies(
            [this](const plateforme::TDemandeSaisie& ADemande) -> std::optional<String> {
                demandes_.push_back(ADemande);
                if (reponses_.empty()) return std::nullopt;
                std::optional<String> r = reponses_.front();
                reponses_.pop_front();
                return r;
            });
    }
    void TearDown() override {
        plateforme::InstallerRepondeurSaisies(precedent_);
        TSpellKorva::SetNil();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        DefinirLanguesPrefereesThread({});
        app_->OnIdle = nullptr;
        FreeAndNil(app_);
    }

    std::string Chemin(const std::string& ABalise) const {
        return racine_ + ABalise + "/default.dic";
    }
    void Dossier(const std::string& ABalise, std::optional<std::string> AOctets = std::nullopt) {
        std::filesystem::create_directories(racine_ + ABalise);
        if (AOctets) essais::EcrireFichier(Chemin(ABalise), *AOctets);
    }
    IKorvaSpellChecker& Correcteur() {
        TSpellKorva::Init(Ref<IKorvaSpellChecker>(Creer<TMSKorvaSpellChecker>()));
        Ref<IKorvaSpellChecker> c;
        TSpellKorva::TryGet(c);
        return *c;
    }
    // The folders are scanned in the file system's order: lines looked up by their text.
    static int32_t Ligne(TFormEditCustomDicts* AFiche, const String& ATexte) {
        return AFiche->CBDictNames->Items()->IndexOf(ATexte);
    }
    static std::vector<String> LignesTriees(TFormEditCustomDicts* AFiche) {
        std::vector<String> l = Lignes(AFiche->CBDictNames->Items());
        std::sort(l.begin(), l.end());
        return l;
    }
    static void Choisir(TFormEditCustomDicts* AFiche, int32_t ALigne) {
        AFiche->CBDictNames->SetItemIndex(ALigne);
        AFiche->CBDictNamesChange(AFiche->CBDictNames);
    }
    static void Selectionner(TFormEditCustomDicts* AFiche, std::initializer_list<int32_t> ALignes) {
        AFiche->LBWords->ClearSelection();
        for (int32_t l : ALignes)
            AFiche->LBWords->SetSelected(l, true);
        AFiche->LBWordsClick(AFiche->LBWords);
    }
    static std::vector<String> Mots(TFormEditCustomDicts* AFiche) {
        return Lignes(AFiche->LBWords->Items());
    }
    static std::vector<int32_t> Selection(TFormEditCustomDicts* AFiche) {
        std::vector<int32_t> s;
        for (int32_t i = 0; i < AFiche->LBWords->Count(); ++i)
            if (AFiche->LBWords->Selected(i)) s.push_back(i);
        return s;
    }
    // Shown modally; AGeste acts on it once it is up. The modal result.
    int32_t Montrer(TFormEditCustomDicts* AFiche,
                    const std::function<void(TFormEditCustomDicts*)>& AGeste) {
        return essais::MontrerModale(*app_, *AFiche, [&] { AGeste(AFiche); });
    }

    TApplication* app_ = nullptr;
    std::string racine_;
    essais::TMessagesEnregistres* messages_ = nullptr;
    std::deque<std::optional<String>> reponses_;
    std::vector<plateforme::TDemandeSaisie> demandes_;
    plateforme::TRepondeurSaisies precedent_;
};

TEST_F(DictionnairesPerso, SeulesLesLanguesAvecFichierSontListees) {
    // The current language (the preferred one) has a folder but no file.
    Dossier("fr-FR");
    Dossier("en-US", Utf16(u"#LID 1033\r\nhello\r\nworld\r\n"));
    Dossier("de-DE", Utf16(u"Wort\r\n"));
    IKorvaSpellChecker& c = Correcteur();
    EXPECT_EQ(u"fr-FR", c.GetLangue());
    auto* f = Creer<TFormEditCustomDicts>(nullptr);
    EXPECT_EQ(u"Edition des dictionnaires personnalisés du système", f->Caption());
    EXPECT_EQ(u"Liste des dictionnaires installés", f->LblDictNames->Caption());
    EXPECT_EQ(
        (std::vector<String>{u"Ajouter...", u"Modifier", u"Supprimer", u"&Valider", u"&Annuler"}),
        (std::vector<String>{f->BtnAdd->Caption(), f->BtnMod->Caption(), f->BtnDel->Caption(),
                             f->BtnOK->Caption(), f->BtnCancel->Caption()}));
    EXPECT_EQ((std::vector<String>{u"de-DE", u"en-US"}), LignesTriees(f));
    // None is current: the first.
    EXPECT_EQ(0, f->CBDictNames->ItemIndex());
    ASSERT_NE(nullptr, f->DictionnaireEdite());
    EXPECT_EQ(f->CBDictNames->Items()->Strings(0), f->DictionnaireEdite()->DictLangName);
    Choisir(f, Ligne(f, u"en-US"));
    EXPECT_EQ((std::vector<String>{u"hello", u"world"}), Mots(f));
    EXPECT_TRUE(f->BtnAdd->Enabled());
    EXPECT_FALSE(f->BtnMod->Enabled());
    EXPECT_FALSE(f->BtnDel->Enabled());
    EXPECT_TRUE(f->LBWords->Enabled());
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondSaisie(false), f->LBWords->Color());
    EXPECT_TRUE(messages_->Vus.empty());

    // A language without words: the list disabled, in the read-only shade.
    Choisir(f, Ligne(f, u"de-DE"));
    Selectionner(f, {0});
    f->BtnDelClick(f->BtnDel);
    EXPECT_TRUE(Mots(f).empty());
    EXPECT_FALSE(f->LBWords->Enabled());
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondSaisie(true), f->LBWords->Color());
    f->Free();
}

TEST_F(DictionnairesPerso, LaLangueCouranteEstChoisieEtLaLangueParDefautMarquee) {
    Dossier("fr-FR", Utf16(u"#LID 1036\r\nVellary\r\n"));
    Dossier("en-US", Utf16(u"hello\r\n"));
    IKorvaSpellChecker& c = Correcteur();
    c.ChoisirLangue(u"en-US");
    ASSERT_EQ(u"en-US", c.GetLangue());
    auto* f = Creer<TFormEditCustomDicts>(nullptr);
    EXPECT_EQ((std::vector<String>{u"fr-FR (par défaut)", u"en-US"}),
              Lignes(f->CBDictNames->Items()));
    EXPECT_EQ(1, f->CBDictNames->ItemIndex());
    EXPECT_EQ((std::vector<String>{u"hello"}), Mots(f));
    Choisir(f, 0);
    EXPECT_EQ(u"fr-FR", f->DictionnaireEdite()->DictLangName);
    EXPECT_EQ((std::vector<String>{u"Vellary"}), Mots(f));
    Choisir(f, -1);
    EXPECT_EQ(nullptr, f->DictionnaireEdite());
    EXPECT_TRUE(Mots(f).empty());
    EXPECT_FALSE(f->BtnAdd->Enabled());
    f->Free();
}

TEST_F(DictionnairesPerso, AjouterEtModifierRefusentUnMotDejaLaAuxCapitalesPres) {
    Dossier("fr-FR", Utf16(u"Vellary\r\nKorva\r\n"));
    Correcteur();
    auto* f = Creer<TFormEditCustomDicts>(nullptr);
    TFileDicObj* d = f->DictionnaireEdite();
    ASSERT_NE(nullptr, d);

    // Refused: another case, blanks only, a cancel, a word over two lines.
    reponses_ = {u"  VELLARY ", u"   ", std::nullopt, u"deux\r\nmots"};
    for (size_t i = 0; i < 4; ++i)
        f->BtnAddClick(f->BtnAdd);
    ASSERT_EQ(4u, demandes_.size());
    EXPECT_EQ(kTitreAjout, demandes_[0].Titre);
    EXPECT_EQ(u"Mot", demandes_[0].Invite);
    EXPECT_EQ(u"", demandes_[0].Defaut);
    EXPECT_EQ((std::vector<String>{u"Vellary", u"Korva"}), Mots(f));
    EXPECT_FALSE(d->Modified);

    // Trimmed, appended to the list and the dictionary, the only word selected.
    Selectionner(f, {0, 1});
    reponses_ = {u" Tessaline\t"};
    f->BtnAddClick(f->BtnAdd);
    EXPECT_EQ((std::vector<String>{u"Vellary", u"Korva", u"Tessaline"}), Mots(f));
    EXPECT_EQ(Mots(f), Lignes(d->FileLines.get()));
    EXPECT_EQ((std::vector<int32_t>{2}), Selection(f));
    EXPECT_TRUE(d->Modified);
    EXPECT_TRUE(f->BtnMod->Enabled());

    // Changing: the first selected word is offered; a change of case alone, the same word or
    // another word of the list are refused.
    d->Modified = false;
    Selectionner(f, {1, 2});
    reponses_ = {u"korva", u"Korva", u"vellary", u""};
    demandes_.clear();
    for (size_t i = 0; i < 4; ++i)
        f->BtnModClick(f->BtnMod);
    EXPECT_EQ(kTitreModification, demandes_[0].Titre);
    EXPECT_EQ(u"Mot", demandes_[0].Invite);
    EXPECT_EQ(u"Korva", demandes_[0].Defaut);
    EXPECT_EQ((std::vector<String>{u"Vellary", u"Korva", u"Tessaline"}), Mots(f));
    EXPECT_EQ((std::vector<int32_t>{1, 2}), Selection(f));
    EXPECT_FALSE(d->Modified);

    reponses_ = {u" Darud "};
    f->BtnModClick(f->BtnMod);
    EXPECT_EQ((std::vector<String>{u"Vellary", u"Darud", u"Tessaline"}), Mots(f));
    EXPECT_EQ(Mots(f), Lignes(d->FileLines.get()));
    EXPECT_EQ((std::vector<int32_t>{1}), Selection(f));
    EXPECT_TRUE(d->Modified);
    f->Free();
}

TEST_F(DictionnairesPerso, SupprimerGardeLaPlusPetitePositionSelectionnee) {
    Dossier("fr-FR", Utf16(u"un\r\ndeux\r\ntrois\r\nquatre\r\ncinq\r\nsix\r\n"));
    Correcteur();
    auto* f = Creer<TFormEditCustomDicts>(nullptr);
    TFileDicObj* d = f->DictionnaireEdite();
    // Positions 2 and 5 of 6.
    Selectionner(f, {1, 4});
    EXPECT_FALSE(f->BtnMod->Enabled());
    EXPECT_TRUE(f->BtnDel->Enabled());
    f->BtnDelClick(f->BtnDel);
    EXPECT_EQ((std::vector<String>{u"un", u"trois", u"quatre", u"six"}), Mots(f));
    EXPECT_EQ(Mots(f), Lignes(d->FileLines.get()));
    EXPECT_EQ((std::vector<int32_t>{1}), Selection(f));
    EXPECT_TRUE(d->Modified);

    // The last word gone, no word stands at its place: nothing selected.
    Selectionner(f, {3});
    f->BtnDelClick(f->BtnDel);
    EXPECT_EQ((std::vector<String>{u"un", u"trois", u"quatre"}), Mots(f));
    EXPECT_TRUE(Selection(f).empty());
    EXPECT_FALSE(f->BtnMod->Enabled());
    EXPECT_FALSE(f->BtnDel->Enabled());
    f->Free();
}

TEST_F(DictionnairesPerso, ValiderEcritSeulementLesDictionnairesModifies) {
    // Written by the system in UTF-16, one in the ANSI code page, one left as it is (no final
    // line break, which a rewrite would add).
    Dossier("fr-FR", Utf16(u"#LID 1036\r\nVellary\r\n"));
    Dossier("en-US", "#LID 1033\r\ncaf\xE9\r\n");
    const std::string allemand = Utf16(u"#LID 1031\r\nWort");
    Dossier("de-DE", allemand);
    IKorvaSpellChecker& c = Correcteur();
    std::vector<TSpellingErrorRec> erreurs;
    ASSERT_TRUE(c.Verifier(u"Tessaline", erreurs));
    EXPECT_EQ(1u, erreurs.size());

    auto* f = Creer<TFormEditCustomDicts>(nullptr);
    // The default language's folder first.
    ASSERT_EQ(u"fr-FR (par défaut)", f->CBDictNames->Items()->Strings(0));
    ASSERT_EQ((std::vector<String>{u"de-DE", u"en-US", u"fr-FR (par défaut)"}), LignesTriees(f));
    EXPECT_EQ(mrOk, Montrer(f, [this](TFormEditCustomDicts* F) {
                  reponses_ = {u"Tessaline"};
                  F->BtnAddClick(F->BtnAdd);
                  Choisir(F, Ligne(F, u"en-US"));
                  reponses_ = {u"naïve"};
                  F->BtnAddClick(F->BtnAdd);
                  QTest::mouseClick(F->BtnOK->Widget(), Qt::LeftButton);
              }));
    EXPECT_EQ(Utf16(u"#LID 1036\r\nVellary\r\nTessaline\r\n"),
              essais::LireFichier(Chemin("fr-FR")));
    EXPECT_EQ("#LID 1033\r\ncaf\xE9\r\nna\xEFve\r\n", essais::LireFichier(Chemin("en-US")));
    EXPECT_EQ(allemand, essais::LireFichier(Chemin("de-DE")));
    // In memory, the words still without their header.
    for (TFileDicObj* d : f->DictionnairesListes()) {
        EXPECT_FALSE(d->Modified);
        EXPECT_EQ(String::npos, d->FileLines->Text().find(u"#LID"));
    }
    f->Free();

    // The checker takes the user's words from the file.
    IKorvaSpellChecker& nouveau = Correcteur();
    ASSERT_TRUE(nouveau.Verifier(u"Tessaline", erreurs));
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(DictionnairesPerso, UnEchecDEcritureLaisseLeDialogueOuvertEtLesMotsIntacts) {
    Dossier("fr-FR", Utf16(u"#LID 1036\r\nVellary\r\n"));
    Correcteur();
    auto* f = Creer<TFormEditCustomDicts>(nullptr);
    TFileDicObj* d = f->DictionnaireEdite();
    reponses_ = {u"Tessaline"};
    f->BtnAddClick(f->BtnAdd);
    // The folder becomes a file: nothing can be written beside the dictionary.
    std::filesystem::remove_all(racine_ + "fr-FR");
    essais::EcrireFichier(racine_ + "fr-FR", "x");
    EXPECT_THROW(f->BtnOKClick(f->BtnOK), EWriteError);
    EXPECT_EQ(mrNone, f->ModalResult());
    EXPECT_TRUE(d->Modified);
    EXPECT_EQ((std::vector<String>{u"Vellary", u"Tessaline"}), Lignes(d->FileLines.get()));

    // Tried again once the folder is back: the header written once.
    std::filesystem::remove(racine_ + "fr-FR");
    std::filesystem::create_directories(racine_ + "fr-FR");
    f->BtnOKClick(f->BtnOK);
    EXPECT_EQ(mrOk, f->ModalResult());
    EXPECT_EQ(Utf16(u"#LID 1036\r\nVellary\r\nTessaline\r\n"),
              essais::LireFichier(Chemin("fr-FR")));
    f->Free();
}

TEST_F(DictionnairesPerso, AnnulerNEcritRienEtLaProchaineOuvertureRelitLesFichiers) {
    const std::string francais = Utf16(u"#LID 1036\r\nVellary\r\nKorva\r\n");
    Dossier("fr-FR", francais);
    Correcteur();
    auto* f = Creer<TFormEditCustomDicts>(nullptr);
    TFileDicObj* d = f->DictionnaireEdite();
    EXPECT_EQ(mrCancel, Montrer(f, [this](TFormEditCustomDicts* F) {
                  reponses_ = {u"Tessaline"};
                  F->BtnAddClick(F->BtnAdd);
                  Selectionner(F, {0});
                  F->BtnDelClick(F->BtnDel);
                  essais::CapturerEcran("mots");
                  QTest::mouseClick(F->BtnCancel->Widget(), Qt::LeftButton);
              }));
    f->Free();
    EXPECT_EQ(francais, essais::LireFichier(Chemin("fr-FR")));
    // The change stays in memory until the file is read again.
    EXPECT_EQ((std::vector<String>{u"Korva", u"Tessaline"}), Lignes(d->FileLines.get()));

    // Escape is "Annuler" too.
    f = Creer<TFormEditCustomDicts>(nullptr);
    EXPECT_EQ((std::vector<String>{u"Vellary", u"Korva"}), Mots(f));
    EXPECT_EQ(mrCancel, Montrer(f, [](TFormEditCustomDicts* F) {
                  QTest::keyClick(F->Widget(), Qt::Key_Escape);
              }));
    f->Free();
}

TEST_F(DictionnairesPerso, LesTouches) {
    Dossier("fr-FR", Utf16(u"un\r\ndeux\r\ntrois\r\n"));
    Correcteur();
    auto* f = Creer<TFormEditCustomDicts>(nullptr);
    f->Show();
    QWidget* liste = f->LBWords->Widget();

    // Ctrl+A selects every word: F2 then does nothing, more than one word being selected.
    QTest::keyClick(liste, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), Selection(f));
    EXPECT_FALSE(f->BtnMod->Enabled());
    QTest::keyClick(liste, Qt::Key_F2);
    EXPECT_TRUE(demandes_.empty());

    // F2 on one word changes it.
    Selectionner(f, {1});
    reponses_ = {u"DEUX bis"};
    QTest::keyClick(liste, Qt::Key_F2);
    ASSERT_EQ(1u, demandes_.size());
    EXPECT_EQ(kTitreModification, demandes_[0].Titre);
    EXPECT_EQ((std::vector<String>{u"un", u"DEUX bis", u"trois"}), Mots(f));

    // Delete removes the selection, Insert adds a word.
    QTest::keyClick(liste, Qt::Key_Delete);
    EXPECT_EQ((std::vector<String>{u"un", u"trois"}), Mots(f));
    reponses_ = {u"quatre"};
    QTest::keyClick(liste, Qt::Key_Insert);
    EXPECT_EQ(kTitreAjout, demandes_.back().Titre);
    EXPECT_EQ((std::vector<String>{u"un", u"trois", u"quatre"}), Mots(f));
    f->Free();
}

TEST_F(DictionnairesPerso, SansCorrecteurOuSansLangueLeDialogueResteVide) {
    struct Cas {
        const char* Nom;
        std::function<void()> Preparer;
        std::vector<String> Messages;
    };
    const Cas cas[] = {
        {"aucun correcteur", [] {}, {kAucunCorrecteur}},
        // No folder and a preferred language without dictionary: the checker knows nothing.
        {"aucune langue",
         [this] {
             DefinirLanguesPrefereesThread({1041});
             Correcteur();
         },
         {kAucunDictionnaire}},
        // The preferred language known, without a file.
        {"aucun fichier", [this] { Correcteur(); }, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSpellKorva::SetNil();
        messages_->Vus.clear();
        demandes_.clear();
        c.Preparer();
        auto* f = Creer<TFormEditCustomDicts>(nullptr);
        EXPECT_EQ(c.Messages, messages_->Textes());
        for (const essais::TMessageVu& vu : messages_->Vus)
            EXPECT_EQ(tmsInformationSimple, vu.Genre);
        EXPECT_EQ(0, f->CBDictNames->Items()->Count());
        EXPECT_EQ(nullptr, f->DictionnaireEdite());
        EXPECT_FALSE(f->BtnAdd->Enabled());
        EXPECT_FALSE(f->BtnMod->Enabled());
        EXPECT_FALSE(f->BtnDel->Enabled());
        EXPECT_FALSE(f->LBWords->Enabled());
        EXPECT_TRUE(f->BtnOK->Enabled());
        EXPECT_TRUE(f->BtnCancel->Enabled());
        // Insert with no language: no box.
        uint16_t touche = VK_INSERT;
        f->FormKeyUp(f, touche, {});
        f->BtnAddClick(f->BtnAdd);
        EXPECT_TRUE(demandes_.empty());
        f->BtnOKClick(f->BtnOK);
        EXPECT_EQ(mrOk, f->ModalResult());
        f->Free();
        DefinirLanguesPrefereesThread({1036});
    }
}

} // namespace
