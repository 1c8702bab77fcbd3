// The spell-checking rich edit's menus over the real French Hunspell checker, opened through
// the platform's menu loop: the word under the mouse selected with its items and suggestions,
// the repeated word deleted, one-letter words and word groups left alone, the menu asked from
// the keyboard, the dictionaries' menu under the cog or under the context menu, the languages
// (the default one, one that cannot be loaded), the correction dialog's item and the cog's
// question when the checker is off.

#include "CommunProduits/Affichage/dialogs/KtSpellRichEditMenus.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/FicheCP_SpellRichEdit.h"
#include "CommunProduits/Affichage/dialogs/FicheEditCustomDicts.h"
#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"
#include "CommunProduits/Application/InstanciateursServicesComposants.h"
#include "application/ChangementDeLangue.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Chaines.h"
#include "platform/system/CorrecteursOrthographe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Polices.h"
#include "tests/CommunProduits/Application/EssaisApplicationGraphique.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The platform's checkers, but for German: known to the system, its checker cannot be made.
class TFabriqueSansAllemand : public plateforme::TFabriqueCorrecteurs {
public:
    // German is claimed without asking the real factory, so the languages menu lists it even on a
    // machine that has no German checker. The other tags get the real answer.
    bool EstPrisEnCharge(const String& ABalise) override {
        return ABalise == u"de-DE" || FReelle->EstPrisEnCharge(ABalise);
    }
    std::unique_ptr<plateforme::TCorrecteurOrthographe>
    CreerCorrecteur(const String& ABalise) override {
        // Tested before the delegation: the real factory may well be able to make a German
        // checker, and the failed load would then depend on the machine.
        if (ABalise == u"de-DE") return nullptr;
        return FReelle->CreerCorrecteur(ABalise);
    }

private:
    // Made and owned by this object, so the French and English checkers are the platform's own.
    std::unique_ptr<plateforme::TFabriqueCorrecteurs> FReelle =
        plateforme::CreerFabriqueCorrecteurs();
};

// The correction dialog as its factory: records the call and answers the corrected text.
struct TAppelDialogue {
    int Appels = 0;
    // Starts true although the test expects false, so the check passes only if Executer really
    // looked at the control's event.
    bool FinEditionPresente = true;
    TRect Ancre;
    // 9 is neither of the alignments the test expects (0 and 2); a value Executer did not write
    // would therefore show.
    uint8_t AlignH = 9, AlignV = 9;
    String Texte;
    bool ToujoursAfficher = false;
};

// Stands in for the correction dialog without opening a window. It holds only references: the
// results live in the test's TAppelDialogue and outlast the dialog object, which the services make
// anew at each request.
class TDialogueEssai : public TObjetInterfacable, public virtual IInstanciateurSpellRichEditDialog {
    KT_CLASSE(TDialogueEssai, TObjetInterfacable)
public:
    TDialogueEssai(TAppelDialogue& AAppel, TKtSpellRichEdit* AControle)
        : TObjetInterfacable(true), FAppel(AAppel), FControle(AControle) {}
    // Copies its arguments into the shared record and returns at once, with true and a text that
    // differs from the one it was given, so that the caller has a change to apply.
    bool Executer(TControl*, int32_t, const TRect& ARect, uint8_t AAlignH, uint8_t AAlignV,
                  const String& ATexte, String& AResultat, const TOnCountCharProc&,
                  const TOnVerifierFermetureDialogue&, const TNotifyEvent&,
                  bool AToujoursAfficher) override {
        ++FAppel.Appels;
        // Read during the call, as this is the only moment when the event is put aside; once the
        // item's command has returned, the handler is back and nothing could be seen.
        FAppel.FinEditionPresente = static_cast<bool>(FControle->OnEndEdit);
        FAppel.Ancre = ARect;
        FAppel.AlignH = AAlignH;
        FAppel.AlignV = AAlignV;
        FAppel.Texte = ATexte;
        FAppel.ToujoursAfficher = AToujoursAfficher;
        AResultat = u"Un bonjour amical";
        return true;
    }
    // No text is exchanged: the output is emptied, so the caller does not keep an old value, and
    // false is returned.
    bool EchangerTexte(const String&, String& AAncienTexte) override {
        AAncienTexte.clear();
        return false;
    }

private:
    TAppelDialogue& FAppel;
    TKtSpellRichEdit* FControle;
};

// The application's services with one factory replaced; the others are inherited unchanged. FAppel
// refers to a local of the test, so the dialog may be opened only while that test's body runs.
class TServicesEssai : public TInstanciateursServicesComposants {
    KT_CLASSE(TServicesEssai, TInstanciateursServicesComposants)
public:
    TServicesEssai(TAppelDialogue& AAppel, TKtSpellRichEdit* AControle)
        : FAppel(AAppel), FControle(AControle) {}
    Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override {
        return Ref<IInstanciateurSpellRichEditDialog>(Creer<TDialogueEssai>(FAppel, FControle));
    }

private:
    TAppelDialogue& FAppel;
    TKtSpellRichEdit* FControle;
};

KT_DEFINIR_CLASSE(TDialogueEssai, TObjetInterfacable, IInstanciateurSpellRichEditDialog)
KT_DEFINIR_CLASSE(TServicesEssai, TInstanciateursServicesComposants)

std::vector<String> Captions(const TMenuItem* ARacine, bool AVisiblesSeulement = true) {
    // The captions of the direct children, in menu order; sub-menus are not entered. Hidden items
    // are skipped unless AVisiblesSeulement is false, so a comparison with a list also checks
    // visibility.
    std::vector<String> c;
    for (int32_t i = 0; i < ARacine->Count(); ++i)
        if (!AVisiblesSeulement || ARacine->Items(i)->Visible)
            c.push_back(ARacine->Items(i)->Caption);
    return c;
}

// Finds the action by the identity of its item and not by its text, so two items with the same
// caption cannot be confused. Null when the menu has no action for the item.
QAction* ActionDe(QMenu* AMenu, const TMenuItem* AItem) {
    for (QAction* a : AMenu->actions())
        if (plateforme::ElementDeLAction(a) == AItem) return a;
    return nullptr;
}

// Each test gets a fresh form, control, checker and message recorder. The menus run a loop that
// blocks the caller, so the tests act from a hook called when a menu shows; Ouvrir and
// CliquerDroitSur install that hook, and some tests set their own.
class SpellRichEditMenus : public ::testing::Test {
protected:
    void SetUp() override {
        // First of all, since Qt allows no widget before its application object exists.
        plateforme::CreerApplicationQt();
        // FApplication is filled only when there is no Application yet, so TearDown destroys one
        // made here and leaves an existing one alone.
        if (!Application) FApplication.reset(Creer<TApplication>(nullptr));
        FPolice = InstallerPoliceTessFont();
        // Messages sent through this extension end up in the recorder, where the tests read them
        // in Messages->Vus; TearDown removes the extension by the same IID.
        Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(Messages.Get()));
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                            pile.Get());
        // French first, whatever the machine's locale; the user's folders are the process's.
        DefinirLanguesPrefereesThread({1036});
        FRacine = plateforme::EnUtf8(plateforme::DossierDictionnairesUtilisateur());
        // Words added by an earlier test would otherwise still be known: "Vellaryen" must be an
        // error at the start of its test. The loop below then makes the root again along with the
        // language folders.
        std::filesystem::remove_all(FRacine);
        // The language is appended directly to FRacine, which must therefore end with a separator.
        // These three folders match the three languages expected in the active dictionary's menu.
        for (const char* langue : {"fr-FR", "de-DE", "en-US"})
            std::filesystem::create_directories(FRacine + langue);
        // Kept under its concrete type because the tests question it directly (Verifier,
        // GetLangue, SetActif), beside the interface handed to TSpellKorva.
        Correcteur = Ref<TMSKorvaSpellChecker>(
            Creer<TMSKorvaSpellChecker>(std::make_unique<TFabriqueSansAllemand>()));
        // Installed before the control is created, so the rich edit and its menus find a checker
        // from the start.
        TSpellKorva::Init(Ref<IKorvaSpellChecker>(Correcteur.Get()));

        // No owner, so TearDown must free it. The control below is owned by the form and goes with
        // it; Edit must not be freed on its own.
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(40, 40, 420, 200);
        Edit = Creer<TKtSpellRichEdit>(Fiche);
        Edit->SetParent(Fiche);
        Edit->SetBounds(10, 10, 300, 120);
        // The form has to be on screen: the tests compare menu positions with screen coordinates
        // and send real mouse clicks.
        Fiche->Show();
        Edit->Handle();
        // Lets the pending show and layout events run, so that positions read by a test do not
        // move afterwards.
        Application->ProcessMessages();
    }
    void TearDown() override {
        // A failed ASSERT leaves a test before it clears its own hook, whose lambda refers to
        // locals that no longer exist. It goes first, before anything here can show a menu.
        plateforme::DefinirSurMenuAffiche({});
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
        // The form, and the control with it, is destroyed while the checker is still installed;
        // the two references to the checker are dropped only afterwards.
        if (Fiche) Fiche->Free();
        TSpellKorva::SetNil();
        Correcteur = Ref<TMSKorvaSpellChecker>();
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        DefinirLanguesPrefereesThread({});
        if (FPolice) RemoveFontMemResourceEx(FPolice);
        // Last, as the form and its controls need the application while they are destroyed. Does
        // nothing if SetUp found an existing one.
        FApplication.reset();
    }

    TMenusSpellRichEdit& Menus() { return *Edit->Menus(); }
    // The root of the editing menu. Its items can still be read once the menu has closed, which is
    // how the tests look at the result of an opening.
    TMenuItem* Racine() { return Menus().MenuEdition()->Items(); }

    // The text, checked at once.
    void Texte(const String& ATexte) {
        Edit->SetTexte(ATexte);
        // A failed ASSERT returns from this helper only; the test that called it goes on and is
        // marked as failed.
        ASSERT_TRUE(Edit->VerifierOrthographe());
    }
    // The screen point inside the character at APosition.
    TPoint PointDe(int32_t APosition) {
        // The rich edit form of the message: the point is written through wParam and the character
        // index goes in lParam.
        POINTL p;
        Edit->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), APosition);
        // The message gives the character's top-left corner. The few pixels added move the point
        // off the boundary with the previous character, so that hit-testing finds this one.
        return Edit->ClientToScreen(TPoint{p.x + 2, p.y + 4});
    }
    // Where the window has it: a line break is one character.
    int32_t Position(const String& AMorceau, size_t ADepuis = 0) {
        // Removes the \r of each pair, leaving the \n. In "Il fait beau.\r\nUn bonjuor amical" the
        // word is at 18 in the control's Text but at 17 here, the index that selections and
        // EM_POSFROMCHAR use.
        String t = Edit->Text();
        for (size_t p = t.find(u"\r\n"); p != String::npos; p = t.find(u"\r\n", p))
            t.erase(p, 1);
        // The first occurrence as plain characters, not as a whole word. ADepuis counts in the
        // shortened text, and a missing piece gives -1.
        return static_cast<int32_t>(t.find(AMorceau, ADepuis));
    }
    // WM_CONTEXTMENU at the screen point; AConduite runs while the menu shows (then closed
    // unless it chose an item); whether it showed.
    bool Ouvrir(const TPoint& APoint, std::function<void(QMenu*)> AConduite = {},
                const char* ACapture = nullptr) {
        bool affiche = false;
        plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
            // A sub-menu has a parent widget; only the context menu itself is counted, measured
            // and driven.
            if (AQMenu->parentWidget() != nullptr) return;
            affiche = true;
            PointMenu = AQMenu->pos();
            if (ACapture) essais::CapturerEcran(ACapture);
            if (AConduite) AConduite(AQMenu);
            // Without this the menu's loop would go on and Perform would not return. A chosen item
            // has already closed the menu, hence the test.
            if (AQMenu->isVisible()) EndMenu();
        });
        // Blocks until the menu closes, so the hook runs inside this call and may refer to the
        // locals above. It is removed straight after, before they go out of scope.
        Edit->Perform(WM_CONTEXTMENU, 0, PointVersLParam(APoint.X, APoint.Y));
        plateforme::DefinirSurMenuAffiche({});
        // Work left in the queue by the menu or by the chosen item is done before the caller looks
        // at the text.
        Application->ProcessMessages();
        return affiche;
    }
    // A real right click on the text at APosition, as the user gives it.
    bool CliquerDroitSur(int32_t APosition, const char* ACapture = nullptr) {
        // A text edit receives its mouse events on its viewport, so the click needs that widget
        // and coordinates local to it. If the control is not a QTextEdit, the answer is false, the
        // same as for a menu that did not show.
        auto* editeur = qobject_cast<QTextEdit*>(Edit->Widget());
        if (!editeur) return false;
        const TPoint p = PointDe(APosition);
        const QPoint local = editeur->viewport()->mapFromGlobal(QPoint(p.X, p.Y));
        bool affiche = false;
        plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
            if (AQMenu->parentWidget() != nullptr) return;
            affiche = true;
            if (ACapture) essais::CapturerEcran(ACapture);
            EndMenu();
        });
        QTest::mouseClick(editeur->viewport(), Qt::RightButton, {}, local);
        // The hook stays in place during this pass, in case the click's menu comes from a queued
        // event and not from the click itself.
        Application->ProcessMessages();
        plateforme::DefinirSurMenuAffiche({});
        Application->ProcessMessages();
        return affiche;
    }
    bool OuvrirSur(int32_t APosition, std::function<void(QMenu*)> AConduite = {},
                   const char* ACapture = nullptr) {
        return Ouvrir(PointDe(APosition), std::move(AConduite), ACapture);
    }
    // The item of that caption, as this opening made it.
    static std::function<void(QMenu*)> Choisir(const String& ACaption) {
        // The caption is captured by value, since the function runs after Choisir has returned.
        // The item is looked up in the open menu because suggestions are made again at each
        // opening: a pointer taken earlier could be stale.
        return [ACaption](QMenu* AQMenu) {
            for (QAction* a : AQMenu->actions()) {
                const TMenuItem* item = plateforme::ElementDeLAction(a);
                if (!item || item->Caption != ACaption) continue;
                // A real click at the middle of the entry, so the choice takes the menu's own path
                // instead of calling the item's handler.
                QTest::mouseClick(AQMenu, Qt::LeftButton, {}, AQMenu->actionGeometry(a).center());
                return;
            }
            // Reports the failure without stopping; Ouvrir then closes the menu that is still
            // open, so a missing item does not hang the test.
            ADD_FAILURE() << "no item " << plateforme::EnUtf8(ACaption);
        };
    }
    // For permanent items, which keep the same object from one opening to the next and can be
    // given by pointer.
    static std::function<void(QMenu*)> Choisir(const TMenuItem* AItem) {
        return [AItem](QMenu* AQMenu) {
            QAction* a = ActionDe(AQMenu, AItem);
            ASSERT_NE(nullptr, a);
            QTest::mouseClick(AQMenu, Qt::LeftButton, {}, AQMenu->actionGeometry(a).center());
        };
    }
    // The suggestions after the last permanent item: a line, then one item each.
    std::vector<String> Suggestions() {
        std::vector<String> s;
        // The tag tells the items of one opening from the permanent ones, wherever they stand. The
        // separating line carries it too, so the first entry is "-" and the list is empty when no
        // word was taken.
        for (int32_t i = 0; i < Racine()->Count(); ++i)
            if (Racine()->Items(i)->Tag == TMenusSpellRichEdit::cTagTemporaire)
                s.push_back(Racine()->Items(i)->Caption);
        return s;
    }
    String Selection() { return Edit->SelText(); }

    std::unique_ptr<TApplication> FApplication;
    void* FPolice = nullptr;
    std::string FRacine;
    Ref<essais::TMessagesEnregistres> Messages{Creer<essais::TMessagesEnregistres>()};
    Ref<TMSKorvaSpellChecker> Correcteur;
    TForm* Fiche = nullptr;
    TKtSpellRichEdit* Edit = nullptr;
    // Top-left corner of the last menu shown, in screen coordinates. It is written by Ouvrir and
    // by the cog test's own hook, but not by CliquerDroitSur.
    QPoint PointMenu;
};

} // namespace

TEST_F(SpellRichEditMenus, LeMotFautifEstSelectionneAvecSesSuggestionsEnBas) {
    Texte(u"Un bonjuor amical");
    const int32_t debut = Position(u"bonjuor");
    // The click falls on the "j", well inside the word, so the selection has to extend in both
    // directions.
    ASSERT_TRUE(CliquerDroitSur(debut + 3, "suggestions"));
    EXPECT_EQ(u"bonjuor", Selection());
    EXPECT_EQ(u"bonjuor", Menus().MotCourant());
    EXPECT_EQ(debut, Menus().DebutMot());
    // The end is exclusive: the word starts at 3, has 7 letters and ends at 10.
    EXPECT_EQ(debut + 7, Menus().FinMot());
    EXPECT_TRUE(Menus().ItemAjouterMot()->Visible);
    EXPECT_FALSE(Menus().ItemEffacerDoublon()->Visible);
    EXPECT_FALSE(Menus().ItemParametresDictionnaires()->Visible);
    // The permanent items, then a line and the suggestions, at the bottom.
    const std::vector<String> suggestions = Suggestions();
    // The line and at least one suggestion; it also protects the access to suggestions[0].
    ASSERT_GE(suggestions.size(), 2u);
    EXPECT_EQ(u"-", suggestions[0]);
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), u"bonjour"), suggestions.end());
    // Nothing temporary may stand before the last permanent item. With 12 items of which 4 are
    // temporary, that item must be at index 7, and 7 + 1 = 12 - 4.
    EXPECT_EQ(Menus().ItemCorrecteurAvance()->MenuIndex() + 1,
              Racine()->Count() - static_cast<int32_t>(suggestions.size()));
    // Copy and Cut are enabled because the right click has selected the word; before it there was
    // no selection.
    EXPECT_TRUE(Menus().ItemCopier()->Enabled);
    EXPECT_TRUE(Menus().ItemCouper()->Enabled);

    // A suggestion replaces the word and the caret goes after it; the next opening's
    // suggestions replace this one's.
    ASSERT_TRUE(OuvrirSur(debut + 3, Choisir(u"bonjour")));
    EXPECT_EQ(u"Un bonjour amical", Edit->Text());
    // "bonjour" has 7 letters like the word it replaces, so the caret after it is again at debut +
    // 7.
    EXPECT_EQ(debut + 7, Edit->SelStart());
    EXPECT_EQ(0, Edit->SelLength());
    // The text has changed, so it is checked again; the next opening must judge the new word and
    // not the former error.
    ASSERT_TRUE(Edit->VerifierOrthographe());
    ASSERT_TRUE(OuvrirSur(debut + 3));
    EXPECT_EQ(u"bonjour", Menus().MotCourant());
    EXPECT_FALSE(Menus().ItemAjouterMot()->Visible);
    // A word spelled right proposes itself alone; the former suggestions are gone.
    EXPECT_EQ((std::vector<String>{u"-", u"bonjour"}), Suggestions());
}

// Many suggestions bring the menu's search entry; later openings keep it once, with its line.
TEST_F(SpellRichEditMenus, AvecBeaucoupDeSuggestionsLaRechercheResteUneFois) {
    Texte(u"Une ane passe");
    const int32_t debut = Position(u"ane");
    for (int ouverture = 0; ouverture < 3; ++ouverture) {
        ASSERT_TRUE(OuvrirSur(debut + 1));
        // Nine entries are the line and eight suggestions. If the dictionary gave fewer, the
        // message tells that the test's condition is missing and not that the search entry is
        // wrong.
        ASSERT_GE(Suggestions().size(), 9u) << "enough for the search entry";
        // The three fixed places prove that nothing piles up: a second search entry with its line
        // would push ItemAjouterMot from index 2 to 4.
        ASSERT_EQ(Menus().MenuEdition()->EntreeRecherche(), Racine()->Items(0)) << ouverture;
        EXPECT_TRUE(Racine()->Items(1)->IsLine()) << ouverture;
        EXPECT_EQ(Menus().ItemAjouterMot(), Racine()->Items(2)) << ouverture;
    }
}

TEST_F(SpellRichEditMenus, AjouterAuDictionnaireRetireLErreur) {
    Texte(u"Le Vellaryen parle");
    const int32_t debut = Position(u"Vellaryen");
    ASSERT_TRUE(OuvrirSur(debut + 2));
    ASSERT_TRUE(Menus().ItemAjouterMot()->Visible);
    ASSERT_TRUE(OuvrirSur(debut + 2, Choisir(Menus().ItemAjouterMot())));
    std::vector<TSpellingErrorRec> erreurs;
    // Asks the checker itself for a new verification, so the result does not depend on errors the
    // control may have kept.
    ASSERT_TRUE(Correcteur->Verifier(u"Le Vellaryen parle", erreurs));
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(SpellRichEditMenus, LeMotRepeteSEffaceEnLaissantLesDeuxBlancs) {
    Texte(u"Il est le le chef");
    // The first "le" is at 7; searching from 8 finds the repeated one at 10.
    const int32_t second = Position(u"le", Position(u"le") + 1);
    ASSERT_TRUE(OuvrirSur(second + 1));
    EXPECT_EQ(u"le", Selection());
    EXPECT_TRUE(Menus().ItemEffacerDoublon()->Visible);
    EXPECT_FALSE(Menus().ItemAjouterMot()->Visible);
    ASSERT_TRUE(OuvrirSur(second + 1, Choisir(Menus().ItemEffacerDoublon())));
    // Only the two letters at 10 and 11 go. The blanks at 9 and 12 both stay and now touch each
    // other.
    EXPECT_EQ(u"Il est le  chef", Edit->Text());
}

// No word taken: a one-letter word, or a click inside a selection of several words (which
// stays as it was).
TEST_F(SpellRichEditMenus, NiMotDUneLettreNiGroupeDeMots) {
    Texte(u"Il y a un bonjuor amical");
    ASSERT_TRUE(OuvrirSur(Position(u"y")));
    EXPECT_EQ(u"", Selection());
    EXPECT_EQ(u"", Menus().MotCourant());
    // -1 is the start when no word is taken; 0 could not serve, being the place of a text's first
    // word.
    EXPECT_EQ(-1, Menus().DebutMot());
    EXPECT_TRUE(Suggestions().empty());
    EXPECT_FALSE(Menus().ItemAjouterMot()->Visible);

    const int32_t debut = Position(u"un bonjuor");
    Edit->SetSelStart(debut);
    Edit->SetSelLength(10);
    // The point is on the "n" of "bonjuor", a wrong word that would be taken if the selection did
    // not cover several words.
    ASSERT_TRUE(OuvrirSur(debut + 5));
    EXPECT_EQ(u"un bonjuor", Selection());
    EXPECT_EQ(-1, Menus().DebutMot());
    EXPECT_TRUE(Suggestions().empty());
    EXPECT_FALSE(Menus().ItemAjouterMot()->Visible);
    EXPECT_FALSE(Menus().ItemEffacerDoublon()->Visible);
}

// From the keyboard (the point -1, -1): with a selection the caret goes to its start, the word
// there is taken and the menu opens at the character after it; without a selection the word
// at the caret, never the one the point would give.
TEST_F(SpellRichEditMenus, DepuisLeClavierAuCurseur) {
    Texte(u"Il fait beau.\r\nUn bonjuor amical");
    const int32_t debut = Position(u"bonjuor");
    Edit->SetSelStart(debut + 2);
    // Selects "nju", inside the word: its start is still within "bonjuor", so the whole word can
    // be found from the caret.
    Edit->SetSelLength(3);
    ASSERT_TRUE(Ouvrir(TPoint{-1, -1}));
    EXPECT_EQ(u"bonjuor", Selection());
    EXPECT_TRUE(Menus().ItemAjouterMot()->Visible);
    POINTL fin;
    // The exact corner of the character after the word, without the offset PointDe adds, since the
    // menu's position is compared to the pixel.
    Edit->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&fin), debut + 7);
    const TPoint attendu = Edit->ClientToScreen(TPoint{fin.x, fin.y});
    EXPECT_EQ(attendu.X, PointMenu.x());
    EXPECT_EQ(attendu.Y, PointMenu.y());

    Edit->SetSelStart(Position(u"amical") + 2);
    Edit->SetSelLength(0);
    ASSERT_TRUE(Ouvrir(TPoint{-1, -1}));
    // The point -1, -1 is not over this word, so only the caret can have led to it.
    EXPECT_EQ(u"amical", Selection());
}

TEST_F(SpellRichEditMenus, SansCompteurLesDictionnairesPassentSousLeMenuContextuel) {
    Texte(u"Un texte");
    // The root stays the same object while its items move to the settings item and back; the
    // pointer is therefore good for the whole test.
    TMenuItem* dictionnaires = Menus().MenuDictionnaires()->Items();
    const std::vector<String> items{u"Dictionnaires personnalisés", u"Ajout/Suppression de Langues",
                                    u"Dictionnaire actif"};
    ASSERT_EQ(items, Captions(dictionnaires));
    ASSERT_TRUE(Edit->BoutonCorrecteur()->GetVisible());

    Edit->SetShowCharCount(false);
    Menus().MettreAJourBoutonCorrecteur();
    EXPECT_FALSE(Edit->BoutonCorrecteur()->GetVisible());
    TMenuItem* parametres = Menus().ItemParametresDictionnaires();
    // The sub-menu opens over the context menu with the dictionaries' items.
    QStringList sousMenu;
    // A hook of its own, as Ouvrir ignores sub-menus. It runs twice: first for the context menu,
    // where it opens the sub-menu, then for the sub-menu, where it reads the texts and closes
    // everything.
    plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
        if (AQMenu->parentWidget() != nullptr) {
            // The texts are read from the Qt menu that is really displayed, not from the items;
            // the "&" of the keyboard shortcuts is removed before comparing.
            for (QAction* a : AQMenu->actions())
                if (!a->isSeparator()) sousMenu << a->text().remove(u'&');
            essais::CapturerEcran("sans-compteur");
            EndMenu();
            return;
        }
        QAction* a = ActionDe(AQMenu, parametres);
        ASSERT_NE(nullptr, a);
        AQMenu->setActiveAction(a);
        // Popping the sub-menu up directly avoids waiting for the delay of a mouse hover.
        a->menu()->popup(AQMenu->mapToGlobal(AQMenu->actionGeometry(a).topRight()));
    });
    Edit->Perform(WM_CONTEXTMENU, 0, PointVersLParam(PointDe(1).X, PointDe(1).Y));
    plateforme::DefinirSurMenuAffiche({});
    Application->ProcessMessages();
    EXPECT_EQ((QStringList{u"Dictionnaires personnalisés"_qs, u"Ajout/Suppression de Langues"_qs,
                           u"Dictionnaire actif"_qs}),
              sousMenu);
    EXPECT_TRUE(parametres->Visible);
    EXPECT_EQ(items, Captions(parametres));
    // The items are moved, not copied: the cog's menu is empty while the settings item holds them.
    EXPECT_EQ(0, dictionnaires->Count());
    // Built again meanwhile (a new window): the former items go, none doubles.
    Menus().ConstruireMenuDictionnaires();
    ASSERT_TRUE(OuvrirSur(1));
    EXPECT_EQ(items, Captions(parametres));

    Edit->SetShowCharCount(true);
    // The opening brings the items back under the cog's menu, with no explicit call to
    // MettreAJourBoutonCorrecteur.
    ASSERT_TRUE(OuvrirSur(1));
    EXPECT_FALSE(parametres->Visible);
    EXPECT_EQ(0, parametres->Count());
    EXPECT_EQ(items, Captions(dictionnaires));
}

TEST_F(SpellRichEditMenus, LesLanguesParDefautCocheeEtCelleQuiNeSeChargePas) {
    TMenuItem* actif = Menus().ItemDictionnaireActif();
    ASSERT_NE(nullptr, actif);
    ASSERT_EQ((std::vector<String>{u"Français (France) (par défaut)", u"Allemand (Allemagne)",
                                   u"Anglais (États-Unis)"}),
              Captions(actif));
    for (int32_t i = 0; i < actif->Count(); ++i) {
        EXPECT_TRUE(actif->Items(i)->RadioItem);
        // Exactly one item is checked, the first.
        EXPECT_EQ(i == 0, actif->Items(i)->Checked()) << i;
    }
    // "Paramètres de Saisie" belongs to the platform's own proofing, which is off.
    ASSERT_NE(nullptr, Menus().ItemParametresSaisie());
    EXPECT_FALSE(Menus().ItemParametresSaisie()->Visible);

    // German cannot be loaded: the message with the link, French stays checked and current.
    actif->Items(1)->Click();
    // The failed change must leave the checker on its former language, not without one.
    EXPECT_EQ(u"fr-FR", Correcteur->GetLangue());
    // An ASSERT, as the lines below read Vus[0].
    ASSERT_EQ(1u, Messages->Vus.size());
    EXPECT_EQ(TGenHTML::SpellCheckerNotSupported(u"Allemand (Allemagne)",
                                                 u"ms-settings:regionlanguage-adddisplaylanguage"),
              Messages->Vus[0].Texte);
    EXPECT_EQ(tmsInformation, Messages->Vus[0].Genre);
    EXPECT_TRUE(actif->Items(0)->Checked());
    EXPECT_FALSE(actif->Items(1)->Checked());

    // English loads: it becomes the checked one.
    actif->Items(2)->Click();
    EXPECT_EQ(u"en-US", Correcteur->GetLangue());
    EXPECT_TRUE(actif->Items(2)->Checked());
    EXPECT_FALSE(actif->Items(0)->Checked());
    // Still the single message from German: a language that loads says nothing.
    EXPECT_EQ(1u, Messages->Vus.size());
}

TEST_F(SpellRichEditMenus, LeBoutonOuvreLesDictionnairesOuProposeDeReactiver) {
    bool affiche = false;
    plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
        if (AQMenu->parentWidget() != nullptr) return;
        affiche = true;
        PointMenu = AQMenu->pos();
        essais::CapturerEcran("dictionnaires");
        EndMenu();
    });
    // The cog where the counter band's painting put it, in the control's window terms.
    Edit->Widget()->grab();
    const TRect r = Edit->BoutonCorrecteur()->GetRect();
    // The cog is in the lower right quarter of the control. An empty rectangle, left by a painting
    // that did not happen, would fail here rather than give a wrong menu position.
    ASSERT_GT(r.Left, Edit->Width() / 2);
    ASSERT_GT(r.Top, Edit->Height() / 2);
    Menus().BoutonCorrecteurClick(nullptr);
    Application->ProcessMessages();
    EXPECT_TRUE(affiche);
    // The control's top-left corner is its place in the form's client area.
    const TPoint coin = Fiche->ClientOrigin() + TPoint{Edit->Left() + r.Right, Edit->Top() + r.Top};
    // The menu's top-left corner is put on the cog's top-right corner.
    EXPECT_EQ(coin.X, PointMenu.x());
    EXPECT_EQ(coin.Y, PointMenu.y());

    // Off: the question; No changes nothing, Yes switches the checker on again.
    Correcteur->SetActif(false);
    // Reset so that the check at the end covers both clicks below: neither refusing nor accepting
    // the question opens the dictionaries' menu.
    affiche = false;
    Menus().BoutonCorrecteurClick(nullptr);
    ASSERT_EQ(1u, Messages->Vus.size());
    EXPECT_EQ(u"Le correcteur orthographique a été désactivé.<br />Souhaitez-vous le réactiver ?",
              Messages->Vus[0].Texte);
    EXPECT_EQ(tmsConfirmation, Messages->Vus[0].Genre);
    EXPECT_FALSE(Correcteur->GetActif());
    // Changes the recorder's answer from now on; the first question was refused with the answer it
    // had by default.
    Messages->Reponse = 6;
    Menus().BoutonCorrecteurClick(nullptr);
    EXPECT_TRUE(Correcteur->GetActif());
    EXPECT_FALSE(affiche);
    plateforme::DefinirSurMenuAffiche({});
}

TEST_F(SpellRichEditMenus, LeCorrecteurAvanceSaufAvecOnCountChar) {
    Texte(u"Un bonjuor amical");
    ASSERT_TRUE(OuvrirSur(1));
    EXPECT_TRUE(Menus().ItemCorrecteurAvance()->Visible);
    // Without the holder the item does nothing.
    Menus().OuvrirCorrecteurAvance();

    TAppelDialogue appel;
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
        Ref<IInstanciateursServicesComposants>(Creer<TServicesEssai>(appel, Edit)));
    int finsEdition = 0;
    // The control needs a handler, or there would be nothing to put aside and give back.
    Edit->OnEndEdit = [&](TObject*) { ++finsEdition; };
    ASSERT_TRUE(OuvrirSur(1, Choisir(Menus().ItemCorrecteurAvance())));
    ASSERT_EQ(1, appel.Appels);
    EXPECT_FALSE(appel.FinEditionPresente) << "put aside while the dialog edits";
    EXPECT_TRUE(static_cast<bool>(Edit->OnEndEdit)) << "and given back";
    EXPECT_EQ(u"Un bonjuor amical", appel.Texte);
    EXPECT_TRUE(appel.ToujoursAfficher);
    EXPECT_EQ(0, appel.AlignH);
    EXPECT_EQ(2, appel.AlignV);
    const TPoint origine = Fiche->ClientOrigin() + TPoint{Edit->Left(), Edit->Top()};
    // The anchor has the control's size and starts at its right edge, in screen coordinates. For a
    // control 300 wide at 10 in the form, it starts 310 from the client area's left.
    EXPECT_EQ(Bounds(origine.X + Edit->Width(), origine.Y, Edit->Width(), Edit->Height()),
              appel.Ancre);
    EXPECT_EQ(u"Un bonjour amical", Edit->Text());
    EXPECT_TRUE(Edit->EstModifie()) << "a user change";

    // An empty handler is enough: the item is hidden because OnCountChar is assigned, whatever it
    // does.
    Edit->OnCountChar = [](TObject*, const String&, TCountCharInfo&) {};
    ASSERT_TRUE(OuvrirSur(1));
    EXPECT_FALSE(Menus().ItemCorrecteurAvance()->Visible);
}

// Without a checker: only the editing commands, the settings item hidden, the cog inert.
TEST_F(SpellRichEditMenus, SansCorrecteurLesSeulesCommandesDEdition) {
    Texte(u"Un bonjuor amical");
    // Removed only after Texte, whose check needs a checker. The wrong word is thus in the
    // control, but nothing can propose anything for it.
    TSpellKorva::SetNil();
    ASSERT_TRUE(OuvrirSur(Position(u"bonjuor") + 2));
    EXPECT_EQ(u"", Selection());
    EXPECT_TRUE(Suggestions().empty());
    for (TMenuItem* item : {Menus().ItemAjouterMot(), Menus().ItemEffacerDoublon(),
                            Menus().ItemParametresDictionnaires(), Menus().ItemCorrecteurAvance()})
        EXPECT_FALSE(item->Visible) << plateforme::EnUtf8(item->Caption);
    bool affiche = false;
    // No filter on the parent here: any menu at all would be a failure. EndMenu still closes it,
    // so that the test fails instead of hanging.
    plateforme::DefinirSurMenuAffiche([&](QMenu*) {
        affiche = true;
        EndMenu();
    });
    Menus().BoutonCorrecteurClick(nullptr);
    plateforme::DefinirSurMenuAffiche({});
    EXPECT_FALSE(affiche);
    EXPECT_TRUE(Messages->Vus.empty());

    // Read-only: the rich edit's own handling.
    Edit->SetReadOnly(true);
    TMessage m{WM_CONTEXTMENU, 0, PointVersLParam(-1, -1), 0};
    // False means the message was not handled, which leaves it to the rich edit.
    EXPECT_FALSE(Menus().OuvrirMenuContextuel(m));
}

TEST_F(SpellRichEditMenus, EtatsDesCommandesDEdition) {
    Texte(u"Un texte");
    Edit->SetSelStart(0);
    Edit->SetSelLength(0);
    // Updates the items directly, without opening a menu, so the states depend only on the text,
    // the selection and read-only.
    Menus().MettreAJourMenuEdition();
    EXPECT_FALSE(Menus().ItemCouper()->Enabled);
    EXPECT_FALSE(Menus().ItemCopier()->Enabled);
    EXPECT_FALSE(Menus().ItemSupprimer()->Enabled);
    EXPECT_TRUE(Menus().ItemSelectionnerTout()->Enabled);
    Edit->SelectAll();
    Menus().MettreAJourMenuEdition();
    EXPECT_TRUE(Menus().ItemCouper()->Enabled);
    EXPECT_TRUE(Menus().ItemSupprimer()->Enabled);
    // Everything is already selected, so the command would have no effect.
    EXPECT_FALSE(Menus().ItemSelectionnerTout()->Enabled);
    // The selection is kept, which is why Copy stays enabled while the commands that change the
    // text do not.
    Edit->SetReadOnly(true);
    Menus().MettreAJourMenuEdition();
    EXPECT_FALSE(Menus().ItemCouper()->Enabled);
    EXPECT_FALSE(Menus().ItemColler()->Enabled);
    EXPECT_FALSE(Menus().ItemSupprimer()->Enabled);
    EXPECT_TRUE(Menus().ItemCopier()->Enabled);
}

// The custom dictionaries open modally above the reference form and are freed once closed.
TEST_F(SpellRichEditMenus, LesDictionnairesPersonnalisesEnFicheModale) {
    TFormEditCustomDicts* vue = nullptr;
    // Noted while the form is alive. Afterwards the form is freed and vue may only be compared
    // with null, not followed.
    TComponent* proprietaire = nullptr;
    // The item's click does not return before the modal form closes, so the form is examined and
    // closed from the idle event of its own loop.
    Application->OnIdle = [&](TObject*, bool& ADone) {
        TFormEditCustomDicts* f = nullptr;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
            if (auto* d = dynamic_cast<TFormEditCustomDicts*>(Screen->CustomForms(i))) f = d;
        // Waits until the form exists and is visible, then acts once; later idle calls find vue
        // already set.
        if (!f || !f->Visible() || vue) return;
        vue = f;
        proprietaire = f->Owner();
        f->SetModalResult(mrCancel);
        // Asks for the loop to go round again instead of waiting for a message, so it notices the
        // modal result.
        ADone = false;
    };
    Application->DefinirFormePrincipale(Fiche);
    Menus().MenuDictionnaires()->Items()->Items(0)->Click();
    Application->DefinirFormePrincipale(nullptr);
    // Cleared before the first ASSERT: TearDown does not reset OnIdle, and the handler refers to
    // this test's locals.
    Application->OnIdle = nullptr;
    ASSERT_NE(nullptr, vue);
    EXPECT_EQ(Fiche, proprietaire);
    // The screen no longer lists such a form, so it has been freed and not just hidden.
    for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
        EXPECT_EQ(nullptr, dynamic_cast<TFormEditCustomDicts*>(Screen->CustomForms(i)));
}

// The real correction dialog, opened from the item: beside the control, over its text; what
// it gives back replaces the text as a user change.
TEST_F(SpellRichEditMenus, LeCorrecteurAvanceReelACoteDuControle) {
    Texte(u"Un bonjuor amical");
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
        Ref<IInstanciateursServicesComposants>(Creer<TInstanciateursServicesComposants>()));
    String texteDialogue;
    // -1 means the dialog has not been seen yet; the idle handler uses it to act only once, the
    // real position being positive.
    int32_t gaucheDialogue = -1;
    Application->OnIdle = [&](TObject*, bool& ADone) {
        TFormSpellRichEdit* f = nullptr;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i)
            if (auto* d = dynamic_cast<TFormSpellRichEdit*>(Screen->CustomForms(i))) f = d;
        if (!f || !f->Visible() || gaucheDialogue >= 0) return;
        gaucheDialogue = f->Left();
        // Read before the next line replaces it, to prove that the dialog opened with the
        // control's text.
        texteDialogue = f->RichEditCorrecteurSaisie->Text();
        f->RichEditCorrecteurSaisie->SetTexte(u"Un bonjour amical");
        // Closed by its own button, so the corrected text comes back along the dialog's normal
        // path.
        f->BtnFermer->Click();
        ADone = false;
    };
    Menus().OuvrirCorrecteurAvance();
    Application->OnIdle = nullptr;
    EXPECT_EQ(u"Un bonjuor amical", texteDialogue);
    // The dialog's left edge touches the control's right edge.
    EXPECT_EQ(Fiche->ClientOrigin().X + Edit->Left() + Edit->Width(), gaucheDialogue);
    EXPECT_EQ(u"Un bonjour amical", Edit->Text());
    EXPECT_TRUE(Edit->EstModifie());
}
