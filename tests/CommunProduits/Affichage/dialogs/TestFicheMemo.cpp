// The memo dialog: the text given and returned with whether it changed, Enter validating or
// making a new line as asked (Shift+Enter always a new line), the help line, a read-only memo
// with "Valider" disabled and the focus on "Annuler", and the title line hidden when empty,
// also after a resize.

#include "CommunProduits/Affichage/dialogs/FicheMemo.h"

#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Drives the memo dialog as a user would, through its modal loop and on the live form. A modal
// test first queues an action with QuandModale, then calls SaisirMemo, which returns only once the
// dialog is closed. The action runs from the application's idle event, checks the form, types or
// clicks on it, and ends by closing it. The test then compares the result, the text and the
// changed flag that came back. The last test needs no modal loop: it prepares and shows the form
// itself and calls its resize handler directly.
class Memo : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override {
        // The handler holds the test's action, so it is dropped before the application goes: no
        // idle pass during the destruction can then call it.
        app_->OnIdle = nullptr;
        FreeAndNil(app_);
    }
    // Once the memo dialog is shown, AGeste acts on it, once.
    void QuandModale(const std::function<void(TFicheMemo*)>& AGeste) {
        // The flag is shared because the handler outlives this call and is a copyable function
        // object: each copy must see the same flag, or the action could run twice.
        auto fait = std::make_shared<bool>(false);
        app_->OnIdle = [fait, AGeste](TObject*, bool&) {
            if (*fait) return;
            for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
                auto* f = dynamic_cast<TFicheMemo*>(Screen->CustomForms(i));
                // A form can be listed before it is shown. It is skipped then, and the next idle
                // pass looks again.
                if (!f || !f->Visible()) continue;
                *fait = true;
                // The flag is already set here, since the action sends key and mouse events that
                // may lead back to this handler.
                AGeste(f);
                return;
            }
        };
    }
    TApplication* app_ = nullptr;
};

const Char* const kAideMaj = u"Pour insérer un retour à la ligne taper Maj. + Entrée";

TEST_F(Memo, EntreeValideEtLeTexteRevient) {
    // Queued before SaisirMemo is called, because that call blocks until the dialog closes.
    QuandModale([](TFicheMemo* F) {
        EXPECT_EQ(F->Caption(), u"Rapport d'erreur");
        EXPECT_EQ(F->LabelMemo->Caption(), u"Complément d'informations");
        EXPECT_TRUE(F->PanelTitre->Visible());
        EXPECT_FALSE(F->PanelMilieu->Visible());
        // The help passed in comes first, then the Shift+Enter hint on a line of its own. The hint
        // is there because Enter validates in this mode.
        EXPECT_EQ(F->LabelRetourALaLigne->Caption(), String(u"Décrivez l'erreur.\r\n") + kAideMaj);
        EXPECT_TRUE(F->LabelRetourALaLigne->Font()->Style().Contient(fsItalic));
        EXPECT_EQ(F->BtnValider->Caption(), u"Valider");
        EXPECT_EQ(F->BtnAnnule->Caption(), u"Annuler");
        EXPECT_GT(F->BtnValider->Left(), F->BtnAnnule->Left());
        EXPECT_EQ(F->ActiveControl(), F->MemoTexte);
        EXPECT_EQ(F->MemoTexte->MaxLength(), 200);
        // The caret starts behind the five characters of "Ligne", so what is typed continues the
        // text.
        EXPECT_EQ(F->MemoTexte->SelStart(), 5);
        // Shift+Enter is the memo's own new line; Enter alone validates.
        uint16_t touche = VK_RETURN;
        // The key goes by reference: a handler that swallowed it would change it. With Shift it
        // stays VK_RETURN and the dialog stays open.
        F->MemoTexteKeyDown(F->MemoTexte, touche, TShiftState{ssShift});
        EXPECT_EQ(touche, VK_RETURN);
        EXPECT_EQ(F->ModalResult(), mrNone);
        // Typed on the memo's peer: Shift+Enter a new line, then Enter alone validates
        // without adding one.
        F->MemoTexte->SetSelStart(5);
        QTest::keyClick(F->MemoTexte->Widget(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(F->MemoTexte->Widget(), "suite");
        EXPECT_EQ(F->MemoTexte->Text(), u"Ligne\r\nsuite");
        essais::CapturerEcran("memo");
        // This closes the dialog and so comes last. The returned text ending in "suite", with no
        // line break after it, shows that the key did not reach the memo as well.
        QTest::keyClick(F->MemoTexte->Widget(), Qt::Key_Return);
    });
    essais::TGardeBoucle garde;
    String texte = u"Ligne";
    // Starts as the opposite of the expected answer, so the call has to write it; the other modal
    // tests start from true for the same reason.
    bool modifie = false;
    EXPECT_TRUE(FicheMemo::SaisirMemo(u"Rapport d'erreur", u"Complément d'informations", 200, texte,
                                      modifie, true, u"Décrivez l'erreur.", false));
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(modifie);
    EXPECT_EQ(texte, u"Ligne\r\nsuite");
}

TEST_F(Memo, EntreeSansValidationFaitUneLigne) {
    QuandModale([](TFicheMemo* F) {
        EXPECT_TRUE(F->EntreeSansValidation());
        // No hint: Enter is a new line here.
        EXPECT_EQ(F->LabelRetourALaLigne->Caption(), u"");
        uint16_t touche = VK_RETURN;
        // No Shift this time: as Enter does not validate in this mode, the handler leaves the key
        // to the memo.
        F->MemoTexteKeyDown(F->MemoTexte, touche, {});
        EXPECT_EQ(touche, VK_RETURN);
        EXPECT_EQ(F->ModalResult(), mrNone);
        // With the caret at 0 the new line goes in front of the text, which gives "\r\nInchangé".
        F->MemoTexte->SetSelStart(0);
        QTest::keyClick(F->MemoTexte->Widget(), Qt::Key_Return);
        EXPECT_EQ(F->MemoTexte->Text(), u"\r\nInchangé");
        EXPECT_EQ(F->ModalResult(), mrNone);
        // The text was altered by the key above and is now put back. The expected flag is still
        // false, so it reflects a difference in the text and not the fact that editing took place.
        F->MemoTexte->SetText(u"Inchangé");
        // Validated unchanged.
        QTest::mouseClick(F->BtnValider->Widget(), Qt::LeftButton);
    });
    essais::TGardeBoucle garde;
    String texte = u"Inchangé";
    bool modifie = true;
    EXPECT_TRUE(FicheMemo::SaisirMemo(u"Mémo", u"Note :", 0, texte, modifie, true, u"", true));
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_FALSE(modifie);
    EXPECT_EQ(texte, u"Inchangé");
}

TEST_F(Memo, LectureSeule) {
    QuandModale([](TFicheMemo* F) {
        EXPECT_TRUE(F->MemoTexte->ReadOnly());
        EXPECT_FALSE(F->BtnValider->Enabled());
        EXPECT_EQ(F->ActiveControl(), F->BtnAnnule);
        // No title: its line is hidden, also after a resize.
        EXPECT_FALSE(F->PanelTitre->Visible());
        // Both sizes change so that the form lays itself out again, which must not bring the empty
        // title line back.
        F->SetBounds(F->Left(), F->Top(), F->Width() + 40, F->Height() + 30);
        EXPECT_FALSE(F->PanelTitre->Visible());
        // The hint follows the Enter mode alone: it is shown even though this memo cannot be
        // edited.
        EXPECT_EQ(F->LabelRetourALaLigne->Caption(), String(u"Aide\r\n") + kAideMaj);
        essais::CapturerEcran("memo-lecture-seule");
        QTest::mouseClick(F->BtnAnnule->Widget(), Qt::LeftButton);
    });
    essais::TGardeBoucle garde;
    String texte = u"Texte figé";
    bool modifie = true;
    EXPECT_FALSE(FicheMemo::SaisirMemo(u"Mémo", u"", 0, texte, modifie, false, u"Aide", false));
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_FALSE(modifie);
    EXPECT_EQ(texte, u"Texte figé");
}

// Asks for a form far too small and checks the size the handler grants instead.
TEST_F(Memo, LeMemoGardeSoixantePixels) {
    auto* f = Creer<TFicheMemo>(nullptr);
    f->Preparer(u"Mémo", u"Titre", 0, u"", true, u"", true);
    f->Show();
    int32_t largeur = 10, hauteur = 10;
    // Starts false, so the handler itself has to allow the resize, with corrected sizes.
    bool redimensionner = false;
    f->FormCanResize(f, largeur, hauteur, redimensionner);
    EXPECT_TRUE(redimensionner);
    // The form's height less the memo's is what everything else takes up; 60 is the least left to
    // the memo. With a form of 400 and a memo of 250, the answer would be 150 + 60 = 210.
    EXPECT_EQ(hauteur, f->Height() - f->MemoTexte->Height() + 60);
    EXPECT_GT(largeur, 10);
    // Created without an owner, so the test frees it.
    f->Free();
}

} // namespace
