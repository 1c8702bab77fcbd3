// The spelling-correction dialog and its factory, with the real French Hunspell checker, its
// modal loop driven on the test's clock: a text without errors (hidden or shown), a repeated
// word, the walk over several errors, the limit on closing, a close check that refuses, the
// arrow keys, the text swapped while the dialog is up, and the whole-word replacement.

#include "CommunProduits/Affichage/dialogs/FicheCP_SpellRichEdit.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "CommunProduits/Affichage/dialogs/InstanciateurSpellRichEditDialog.h"
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"
#include "application/ChangementDeLangue.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "platform/system/CorrecteursOrthographe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Answers the facade's questions with Reponse and keeps their texts.
class TGestionReponse : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TGestionReponse, TObjetInterfacable)
public:
    TGestionReponse() : TObjetInterfacable(true) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String&, TypeMessageSimple,
                            TypeBoutonsMessageSimple, TControl*, bool, bool,
                            TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override {
        Textes.push_back(ATexte);
        return Reponse;
    }
    // The delayed form keeps no text and answers 0, so a question asked this way would not show up
    // in Textes.
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        return 0;
    }
    int32_t GetModeGestion() override { return 1; }
    // The answer can be changed between two clicks of the same test. In the limit test, 7 leaves
    // the dialog open and 6 lets it close with the text cut.
    int32_t Reponse = 7;
    std::vector<String> Textes;
};
KT_DEFINIR_CLASSE(TGestionReponse, TObjetInterfacable, IGestionMessageSimple)

using TGeste = std::function<void(TFormSpellRichEdit*)>;

// The walk's 1 ms steps come after the system's shortest timer, 10 ms.
constexpr uint64_t kPas = 10;

// Sets up what the dialog needs around it: the glyph font, the thread's language, a shared spell
// checker, a message handler that answers by itself, and the factory under test. Executer runs the
// dialog's modal loop and plays the test's gesture inside it, while the test's clock decides when
// the walk from error to error moves on. Values a test wants to check afterwards are copied out
// during the gesture, because the dialog is gone once Executer returns.
class FicheSpellRichEdit : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // The buttons' glyphs, as the program installs them at its start.
        police_ = InstallerPoliceTessFont();
        // The preference belongs to the thread and would outlive the test; TearDown puts an empty
        // list back.
        DefinirLanguesPrefereesThread({1036});
        // The tests of one process share the user's dictionaries.
        std::filesystem::remove_all(
            plateforme::EnUtf8(plateforme::DossierDictionnairesUtilisateur()));
        // TSpellKorva holds the checker for the whole process, so a test may remove it with SetNil
        // and the next SetUp installs a new one.
        TSpellKorva::Init(Ref<IKorvaSpellChecker>(Creer<TMSKorvaSpellChecker>()));
        Ref<IGestionMessageSimple> gestion(Creer<TGestionReponse>());
        // A borrowed pointer, kept to set the answer and read the messages. The local reference
        // ends with SetUp, so the object must live on through pile_, which is built from it.
        messages_ = dynamic_cast<TGestionReponse*>(gestion.Get());
        pile_ = Ref<IPileGestionMessageSimple>(Creer<TPileGestionMessageSimple>(gestion.Get()));
        // The dialog's questions reach the test's handler through this registry, under the
        // interface's IID.
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile_.Get());
        instanciateur_ =
            Ref<IInstanciateurSpellRichEditDialog>(Creer<TInstanciateurRichEditDialog>());
    }
    // Goes from user to used: the factory first, then the extension is unregistered before its
    // last reference here is dropped, then the checker. The font is removed after the application,
    // whose controls draw their glyphs with it, and only if it was installed.
    void TearDown() override {
        instanciateur_ = nullptr;
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        pile_ = nullptr;
        TSpellKorva::SetNil();
        DefinirLanguesPrefereesThread({});
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }

    // Asks the concrete factory for the dialog it has open. When there is none, the cast of a null
    // pointer gives null, which Executer relies on to check that the dialog was let go.
    TFormSpellRichEdit* Dialogue() {
        auto* f = dynamic_cast<TInstanciateurRichEditDialog*>(instanciateur_.Get());
        return dynamic_cast<TFormSpellRichEdit*>(f->DialogueOuvert().Get());
    }
    // Runs Executer; AGeste acts inside its modal loop, once the start message came. The
    // answer, with the text given back in resultat_.
    bool Executer(const String& ATexte, bool AToujoursAfficher, TGeste AGeste, int32_t ALimite = 0,
                  TOnVerifierFermetureDialogue AVerifier = nullptr) {
        // The guard watches the modal loop below. Its state is checked afterwards, so a loop it
        // had to interrupt fails the test even if the returned text is right.
        essais::TGardeBoucle garde;
        // Posted before the dialog opens because Executer then blocks until it closes; the modal
        // loop itself picks up this call. The gesture is captured by value, while what it captured
        // by reference lives in the test, which is still waiting.
        plateforme::PosterAppelThreadPrincipal([this, AGeste] {
            TFormSpellRichEdit* d = Dialogue();
            ASSERT_NE(d, nullptr);
            // Advancing by zero handles what is already due without letting time pass, so the
            // gesture finds the dialog started but the walk not yet moved on.
            horloge_.Avancer(0);
            AGeste(d);
        });
        // The fixed anchor, 600 to 900 across and 200 to 260 down, is what the placement test
        // computes from. The callback counts each error the dialog reports as shown, including one
        // shown a second time.
        const bool ok = instanciateur_->Executer(
            nullptr, ALimite, TRect{600, 200, 900, 260}, 0, 2, ATexte, resultat_, nullptr,
            std::move(AVerifier), [this](TObject*) { ++erreursAffichees_; }, AToujoursAfficher);
        EXPECT_FALSE(garde.Declenchee());
        EXPECT_EQ(Dialogue(), nullptr);
        return ok;
    }
    // Returns copies of the lines, so a test can compare them after the list has changed or the
    // dialog has closed.
    static std::vector<String> Lignes(TFormSpellRichEdit* AD) {
        std::vector<String> l;
        TStrings* items = AD->ListboxSuggestions->Items();
        for (int i = 0; i < items->Count(); ++i)
            l.push_back(items->Strings(i));
        return l;
    }
    static String Selection(TFormSpellRichEdit* AD) {
        return AD->RichEditCorrecteurSaisie->SelText();
    }
    // Both conditions are needed: a click on a closing button sets ModalResult at once, but the
    // form stays in its modal state until the loop unwinds, after the gesture.
    static bool Ouvert(TFormSpellRichEdit* AD) {
        return AD->FormState().Contient(fsModal) && AD->ModalResult() == mrNone;
    }
    // Looks the suggestion up by its text because the order of the list depends on the dictionary.
    // It only moves the selection; applying the correction is a separate step.
    static void Choisir(TFormSpellRichEdit* AD, const String& ALigne) {
        const std::vector<String> l = Lignes(AD);
        const auto it = std::find(l.begin(), l.end(), ALigne);
        ASSERT_NE(it, l.end()) << plateforme::EnUtf8(ALigne);
        AD->ListboxSuggestions->SetItemIndex(static_cast<int32_t>(it - l.begin()));
    }

    essais::THorlogeEssai horloge_;
    TApplication* app_ = nullptr;
    void* police_ = nullptr;
    TGestionReponse* messages_ = nullptr;
    Ref<IPileGestionMessageSimple> pile_;
    Ref<IInstanciateurSpellRichEditDialog> instanciateur_;
    String resultat_;
    int erreursAffichees_ = 0;
};

} // namespace

TEST_F(FicheSpellRichEdit, SansErreurNiAffichageLeTexteRevientSansQueLaFicheSeMontre) {
    // Starts as true, the opposite of what is expected, so a gesture that never ran would fail the
    // test.
    bool visible = true;
    EXPECT_TRUE(Executer(u"  Le chat dort sur le tapis.  ", false, [&](TFormSpellRichEdit* d) {
        visible = d->Visible();
        horloge_.Avancer(kPas);
    }));
    EXPECT_FALSE(visible);
    EXPECT_EQ(erreursAffichees_, 0);
    EXPECT_EQ(resultat_, u"Le chat dort sur le tapis.");
}

TEST_F(FicheSpellRichEdit, SansErreurAvecAffichageLaFicheAttendFermer) {
    bool ouvertApres = false;
    String legende, fermer;
    TRect place;
    EXPECT_TRUE(Executer(u"Le chat dort.", true, [&](TFormSpellRichEdit* d) {
        // Five seconds are far beyond the walk's steps: a dialog asked to stay visible must not
        // close by itself, even with nothing to correct.
        horloge_.Avancer(5000);
        ouvertApres = Ouvert(d) && d->Visible();
        place = d->BoundsRect();
        legende = d->Caption();
        fermer = d->BtnFermer->Caption();
        QTest::mouseClick(d->BtnFermer->Widget(), Qt::LeftButton);
    }));
    EXPECT_TRUE(ouvertApres);
    // Its left edge on the anchor's, centred on it vertically.
    EXPECT_EQ(place.Left, 600);
    // The anchor's middle is (200 + 260) / 2 = 230. One pixel of tolerance absorbs the integer
    // halving when the dialog's height is odd.
    EXPECT_LE(std::abs((place.Top + place.Bottom) / 2 - 230), 1);
    EXPECT_EQ(legende, u"Correcteur orthographique");
    EXPECT_EQ(fermer, u"Fermer");
    EXPECT_EQ(resultat_, u"Le chat dort.");
}

TEST_F(FicheSpellRichEdit, SansCorrecteurNiFabriqueDuSystemeCestUnEditeurSimple) {
    TSpellKorva::SetNil();
    // Hidden: closes at once with the text as it came, trimmed.
    EXPECT_TRUE(
        Executer(u" Une maisson. ", false, [&](TFormSpellRichEdit*) { horloge_.Avancer(kPas); }));
    EXPECT_EQ(resultat_, u"Une maisson.");

    // The restrictions are shared by the whole process, so the current ones are saved here and put
    // back as soon as the dialog has closed.
    const TypeRestrictionsApiWindows avant = RestrictionsApiWindows::Restrictions();
    TypeRestrictionsApiWindows sans = avant;
    sans.SpellCheckerFactoryNonRecense = true;
    RestrictionsApiWindows::DefinirRestrictions(sans);
    // Each flag starts at the opposite of its expected value, so all three must really have been
    // read from the open dialog.
    bool suggestions = true, dictionnaires = true, editeur = false;
    EXPECT_TRUE(Executer(u"Une maisson.", true, [&](TFormSpellRichEdit* d) {
        horloge_.Avancer(kPas);
        // With neither a checker nor the system's factory, the suggestions and the dictionary
        // buttons are hidden and the editor alone remains. The misspelt word comes back untouched.
        suggestions = d->PanelAlRight->Visible();
        dictionnaires = d->PanelBoutonAlClient->Visible();
        editeur = d->RichEditCorrecteurSaisie->Visible();
        QTest::mouseClick(d->BtnFermer->Widget(), Qt::LeftButton);
    }));
    RestrictionsApiWindows::DefinirRestrictions(avant);
    EXPECT_FALSE(suggestions);
    EXPECT_FALSE(dictionnaires);
    EXPECT_TRUE(editeur);
    EXPECT_EQ(resultat_, u"Une maisson.");
}

TEST_F(FicheSpellRichEdit, UnMotEnDoublonSeSupprimeParDoubleClic) {
    std::vector<String> lignes;
    bool ignorer = true, appliquer = true;
    std::vector<essais::TPrimitive> dessin;
    // Starts as bold italic on purpose: if there is no second line, or it draws no text, the final
    // check that ordinary lines are not italic fails.
    TFontStyles styleNormal{fsBold, fsItalic};
    EXPECT_TRUE(Executer(u"Le chat chat dort.", true, [&](TFormSpellRichEdit* d) {
        horloge_.Avancer(kPas);
        lignes = Lignes(d);
        ignorer = d->BtnIgnoreAll->Enabled();
        appliquer = d->BtnAppliquerCorrection->Enabled();
        essais::TCanevasEnregistreur canevas;
        // The line is drawn on a recording canvas, which gives the exact font, pen and coordinates
        // without reading pixels from the screen.
        d->DessinerLigne(canevas, 0, TRect{0, 0, 200, 20});
        dessin = canevas.Primitives();
        if (lignes.size() > 1) {
            essais::TCanevasEnregistreur autre;
            d->DessinerLigne(autre, 1, TRect{0, 20, 200, 40});
            for (const auto& p : autre.Primitives())
                if (p.Nom == "TextOut" || p.Nom == "TextRect") styleNormal = p.Etat.StylePolice;
        }
        QListWidget* liste = d->ListboxSuggestions->Liste();
        const QRect r = liste->visualItemRect(liste->item(0));
        // A plain click comes before the double click, as with a real mouse, so the line is
        // already selected when the double click arrives.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        horloge_.Avancer(kPas);
    }));
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0], u"Supprimer le mot en doublon");
    EXPECT_FALSE(ignorer);
    EXPECT_FALSE(appliquer);
    // Bold italic text, then the line under it from 2 pixels in, on the bottom edge.
    ASSERT_GE(dessin.size(), 3u);
    const auto texte = std::find_if(dessin.begin(), dessin.end(),
                                    [](const essais::TPrimitive& p) { return !p.Texte.empty(); });
    ASSERT_NE(texte, dessin.end());
    EXPECT_EQ(texte->Texte, u"Supprimer le mot en doublon");
    EXPECT_TRUE(texte->Etat.StylePolice.Contient(fsBold) &&
                texte->Etat.StylePolice.Contient(fsItalic));
    // The separator is the last thing drawn: a move, then a line. The size check above makes this
    // index from the end valid.
    const essais::TPrimitive& depart = dessin[dessin.size() - 2];
    const essais::TPrimitive& trait = dessin.back();
    // Only the text up to the closing parenthesis is compared, which leaves out whatever the
    // recorder writes after the coordinates. In a rectangle 200 wide and 20 high, the 2-pixel
    // margin gives a height of 18 and an end at 198.
    EXPECT_EQ(depart.Ligne().substr(0, depart.Ligne().find(')') + 1), "MoveTo(2,18)");
    EXPECT_EQ(trait.Ligne().substr(0, trait.Ligne().find(')') + 1), "LineTo(2,18,198,18)");
    EXPECT_EQ(trait.Etat.CouleurStylo, KtJeuxCouleurs::CouleurTrait());
    EXPECT_FALSE(styleNormal.Contient(fsItalic));
    // Only the letters of the second word are removed; the spaces that stood on either side of it
    // both remain, hence the two spaces before "dort".
    EXPECT_EQ(resultat_, u"Le chat  dort.");
    EXPECT_EQ(erreursAffichees_, 1);
}

TEST_F(FicheSpellRichEdit, LeParcoursAppliqueIgnoreEtAjouteAuDictionnaire) {
    std::vector<String> selections;
    bool cacheeAuDepart = false, visibleSurErreur = false;
    String selectionAvantDelai;
    // Opened without the always-show flag, so the dialog must close by itself after the last
    // error: no click on the closing button appears in this gesture.
    EXPECT_TRUE(Executer(u"La maisson, le jardain et le zorglub, le jardain.", false,
                         [&](TFormSpellRichEdit* d) {
                             cacheeAuDepart = !d->Visible();
                             // Shown at the first error, the editor loses its selection and
                             // the activation finds the error again from the start.
                             horloge_.Avancer(2 * kPas);
                             visibleSurErreur = d->Visible();
                             selections.push_back(Selection(d));
                             Choisir(d, u"maison");
                             QTest::mouseClick(d->BtnAppliquerCorrection->Widget(), Qt::LeftButton);
                             horloge_.Avancer(kPas);
                             selections.push_back(Selection(d));
                             // Ignoring applies to every occurrence: the second "jardain", at the
                             // end of the text, must not stop the walk again after "zorglub".
                             QTest::mouseClick(d->BtnIgnoreAll->Widget(), Qt::LeftButton);
                             horloge_.Avancer(kPas);
                             selections.push_back(Selection(d));
                             QTest::mouseClick(d->BtnAdd->Widget(), Qt::LeftButton);
                             // After the added word the dialog waits before it ends. At 299 ms the
                             // selection is still on "zorglub"; the next step, at 309 ms, is
                             // enough for it to finish and close.
                             horloge_.Avancer(299);
                             selectionAvantDelai = Selection(d);
                             horloge_.Avancer(kPas);
                         }));
    EXPECT_TRUE(cacheeAuDepart);
    EXPECT_TRUE(visibleSurErreur);
    EXPECT_EQ(selections, (std::vector<String>{u"maisson", u"jardain", u"zorglub"}));
    EXPECT_EQ(selectionAvantDelai, u"zorglub");
    // Three different words but four reports: "maisson" is found once while the dialog is hidden
    // and again after it is shown, then come "jardain" and "zorglub".
    EXPECT_EQ(erreursAffichees_, 4);
    // Only the applied correction changes the text; ignored and added words come back as they were
    // typed.
    EXPECT_EQ(resultat_, u"La maison, le jardain et le zorglub, le jardain.");
    // The added word stays known to the checker.
    Ref<IKorvaSpellChecker> correcteur;
    ASSERT_TRUE(TSpellKorva::TryGet(correcteur));
    std::vector<TSpellingErrorRec> erreurs;
    // The return value says that the check could be made, and the empty list that it found
    // nothing; both are needed to conclude that the word is known.
    ASSERT_TRUE(correcteur->Verifier(u"zorglub", erreurs));
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(FicheSpellRichEdit, AuDelaDeLaLimiteFermerDemandeConfirmation) {
    int32_t debut = -1, longueur = -1;
    bool ouvertApresNon = false;
    EXPECT_TRUE(Executer(
        u"Bonjour tout le monde", true,
        [&](TFormSpellRichEdit* d) {
            horloge_.Avancer(kPas);
            // First answer: the dialog must stay open and select the part that is too long, so the
            // user sees what would be lost.
            messages_->Reponse = 7;
            QTest::mouseClick(d->BtnFermer->Widget(), Qt::LeftButton);
            ouvertApresNon = Ouvert(d);
            debut = d->RichEditCorrecteurSaisie->SelStart();
            longueur = d->RichEditCorrecteurSaisie->SelLength();
            // Second answer: the same question is asked again, which makes two messages, and this
            // time the dialog closes with the truncated text.
            messages_->Reponse = 6;
            QTest::mouseClick(d->BtnFermer->Widget(), Qt::LeftButton);
        },
        10));
    ASSERT_EQ(messages_->Textes.size(), 2u);
    EXPECT_EQ(messages_->Textes[0],
              u"Le texte corrigé est plus long que le maximum autorisé, il va être tronqué");
    EXPECT_TRUE(ouvertApresNon);
    // The text has 21 characters for a limit of 10: the selection starts at 10 and covers the 11
    // in excess, and what is kept is "Bonjour to".
    EXPECT_EQ(debut, 10);
    EXPECT_EQ(longueur, 11);
    EXPECT_EQ(resultat_, u"Bonjour to");
}

TEST_F(FicheSpellRichEdit, UneVerificationQuiRefuseRepartDuDebut) {
    int appels = 0;
    String texteVu;
    String selectionApres;
    int32_t debutApres = -1;
    EXPECT_TRUE(Executer(
        u"Une maisson et un jardain.", true,
        [&](TFormSpellRichEdit* d) {
            // The walk has now stopped on "maisson", at position 4. The lines below move the
            // selection to "jardain", 7 letters from position 18, so a return to the start can be
            // told from a selection that never moved.
            horloge_.Avancer(kPas);
            // The user went on to the second error.
            d->RichEditCorrecteurSaisie->SetSelStart(18);
            d->RichEditCorrecteurSaisie->SetSelLength(7);
            QTest::mouseClick(d->BtnFermer->Widget(), Qt::LeftButton);
            horloge_.Avancer(kPas);
            selectionApres = Selection(d);
            debutApres = d->RichEditCorrecteurSaisie->SelStart();
            QTest::mouseClick(d->BtnFermer->Widget(), Qt::LeftButton);
        },
        0,
        [&](const Ref<ISpellRichEditDialog>& ADialogue) {
            texteVu = ADialogue->GetTexte();
            // Refuses the first time and accepts the second, so two clicks on the closing button
            // give two calls. After the refusal the walk starts again from the first error, not
            // from the user's position.
            return ++appels > 1;
        }));
    EXPECT_EQ(appels, 2);
    EXPECT_EQ(texteVu, u"Une maisson et un jardain.");
    EXPECT_EQ(selectionApres, u"maisson");
    EXPECT_EQ(debutApres, 4);
}

TEST_F(FicheSpellRichEdit, DeuxFlechesMontrentLesSuggestionsUneFois) {
    std::vector<String> avant, apres;
    EXPECT_TRUE(Executer(u"Une maisson.", true, [&](TFormSpellRichEdit* d) {
        horloge_.Avancer(kPas);
        // Copied before the list is emptied, to serve as the reference for what the key must bring
        // back.
        avant = Lignes(d);
        // Emptied here, the list is filled again by the key's release only.
        d->ListboxSuggestions->Items()->Clear();
        QWidget* w = d->RichEditCorrecteurSaisie->Widget();
        // Two releases in a row must give the list once: had the second one added its suggestions
        // to those of the first, the result would be twice as long as the reference.
        QTest::keyRelease(w, Qt::Key_Right);
        QTest::keyRelease(w, Qt::Key_Right);
        apres = Lignes(d);
        QTest::mouseClick(d->BtnFermer->Widget(), Qt::LeftButton);
    }));
    ASSERT_FALSE(avant.empty());
    EXPECT_EQ(apres, avant);
}

TEST_F(FicheSpellRichEdit, EchangerTexteSeulementPendantLeDialogue) {
    String ancien = u"reste";
    // With no dialog open the exchange is refused, and the output text is emptied instead of
    // keeping its earlier value "reste".
    EXPECT_FALSE(instanciateur_->EchangerTexte(u"rien", ancien));
    EXPECT_EQ(ancien, u"");
    bool echange = false;
    String vu;
    EXPECT_TRUE(Executer(u"Le chat dort.", true, [&](TFormSpellRichEdit* d) {
        // The same call now succeeds: it hands back the text that was being edited and puts the
        // new one in the editor, which is also what closing returns.
        echange = instanciateur_->EchangerTexte(u"Le chien court.", ancien);
        vu = d->RichEditCorrecteurSaisie->GetTexteFinal();
        QTest::mouseClick(d->BtnFermer->Widget(), Qt::LeftButton);
    }));
    EXPECT_TRUE(echange);
    EXPECT_EQ(ancien, u"Le chat dort.");
    EXPECT_EQ(vu, u"Le chien court.");
    EXPECT_EQ(resultat_, u"Le chien court.");
}

TEST_F(FicheSpellRichEdit, ToutRemplacerNeChangeQueLesMotsEntiers) {
    String texte;
    EXPECT_TRUE(
        Executer(u"Une maisson, la maissonnette et sa maisson.", true, [&](TFormSpellRichEdit* d) {
            horloge_.Avancer(kPas);
            essais::CapturerEcran("erreur-suggestions");
            Choisir(d, u"maison");
            // The handler is called directly and takes the word to replace from the current error
            // and its replacement from the selected suggestion. "maissonnette" begins with the
            // same letters and must stay as it is.
            d->ChangeAllButtonClick(nullptr);
            texte = d->RichEditCorrecteurSaisie->GetTexteFinal();
            QTest::mouseClick(d->BtnFermer->Widget(), Qt::LeftButton);
        }));
    EXPECT_EQ(texte, u"Une maison, la maissonnette et sa maison.");

    struct TCas {
        const Char* Texte;
        const Char* Mot;
        const Char* Remplacement;
        const Char* Attendu;
    };
    // Exercises the replacement function alone, without a dialog. "achat" and "chaton" only
    // contain the word and are left alone, whereas an apostrophe or a hyphen ends a word, so
    // "l'chat" and "pied-de-chat" are changed. An empty search word returns the text as it came.
    const TCas cas[] = {
        {u"chat achat chaton chat", u"chat", u"chien", u"chien achat chaton chien"},
        {u"Chat chat", u"chat", u"chien", u"Chat chien"},       // case-sensitive
        {u"chaté l'chat", u"chat", u"chien", u"chaté l'chien"}, // an accent is a letter
        {u"chat chat", u"chat", u"chats", u"chats chats"},      // the new word is not taken again
        {u"chat", u"", u"chien", u"chat"},
        {u"au pied-de-chat.", u"chat", u"chien", u"au pied-de-chien."},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(FicheCP_SpellRichEdit::RemplacerMotsEntiers(c.Texte, c.Mot, c.Remplacement),
                  c.Attendu)
            << plateforme::EnUtf8(c.Texte);
}
