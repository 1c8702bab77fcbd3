// The controls' environment is the same with and without an application object: the focus
// (SetFocus, CM_EXIT/CM_ENTER in order, GetFocus), the mouse capture (the messages it draws,
// its release when the holder goes) and the hints (the pause, the hint shown, cancelled by a
// click or by the pointer leaving, the cursor shown). Each test runs both ways.

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Focus.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace {

using TJournal = std::vector<std::string>;

// Records the messages of the list that reach the control, then lets it handle them.
void Suivre(TControl* AControle, TJournal& AJournal, std::set<uint32_t> AMessages) {
    // The handler already in place is kept by value in the new one, so following a control adds a
    // step in front of its handling and takes nothing away.
    TWndMethod precedente = AControle->WindowProc;
    AControle->WindowProc = [AControle, &AJournal, AMessages, precedente](TMessage& AMessage) {
        // The entry is written before the control handles the message, so messages sent from
        // inside that handling are listed after the one that caused them. With WM_MOUSEMOVE (512)
        // on Pastille the entry is "512 Pastille".
        if (AMessages.count(AMessage.Msg) != 0)
            AJournal.push_back(std::to_string(AMessage.Msg) + " " +
                               plateforme::EnUtf8(AControle->Name()));
        precedente(AMessage);
    };
}

// Must give exactly the text Suivre writes, number, space, name, since the journals are compared
// as strings.
std::string Entree(const char* ANom) {
    return std::to_string(CM_ENTER) + " " + ANom;
}
std::string Sortie(const char* ANom) {
    return std::to_string(CM_EXIT) + " " + ANom;
}

void EnvoyerSouris(QWidget* AWidget, QEvent::Type AType, QPoint APoint) {
    // Qt reports no changed button for a move. The buttons still held, the next argument, include
    // the left one only for a press, since a release has already let it go.
    const Qt::MouseButton bouton = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(AType, QPointF(APoint), QPointF(AWidget->mapToGlobal(APoint)), bouton,
                  AType == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack and the caller can
    // check the effect at once.
    QApplication::sendEvent(AWidget, &e);
}

// A form-like window at (100, 80) with two windowed children and a windowless one.
class EnvironnementControles : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Comes first because Qt allows no widget before its application object exists.
        plateforme::CreerApplicationQt();
        // With the parameter false, app_ stays null and the test runs without an application
        // object.
        if (GetParam()) app_ = Creer<TApplication>(nullptr);
        fiche_ = Fenetre(nullptr, u"Fiche", 100, 80, 400, 300);
        a_ = Fenetre(fiche_, u"A", 10, 10, 100, 40);
        b_ = Fenetre(fiche_, u"B", 200, 10, 100, 40);
        pastille_ = new TGraphicControl(nullptr);
        pastille_->SetName(u"Pastille");
        pastille_->SetParent(fiche_);
        // Covers x 10 to 59 and y 100 to 149 of the window, clear of A and B; the pointer
        // positions in the tests depend on this.
        pastille_->SetBounds(10, 100, 50, 50);
        fiche_->Show();
    }
    void TearDown() override {
        // The hint and the capture are global and may still refer to a control of this window, so
        // both are ended before it is deleted.
        plateforme::AnnulerBulle();
        ReleaseCapture();
        delete fiche_;
        if (app_) app_->Free();
        EXPECT_EQ(nullptr, Focus::ControleFocalise());
    }

    static TWinControl* Fenetre(TWinControl* AParent, const char16_t* ANom, int32_t AX, int32_t AY,
                                int32_t ALargeur, int32_t AHauteur) {
        auto* controle = new TWinControl(nullptr);
        controle->SetName(ANom);
        controle->SetTabStop(true);
        controle->SetParent(AParent);
        controle->SetBounds(AX, AY, ALargeur, AHauteur);
        return controle;
    }
    static bool BulleMontree() {
        // The hint window may be null, which counts as no hint shown.
        THintWindow* b = plateforme::FenetreBulle();
        return b && b->Active() && b->Visible();
    }
    void Survoler(TControl* AControle) {
        // Handed straight to the control at (5, 5), without a Qt event.
        AControle->Perform(WM_MOUSEMOVE, 0, PointVersLParam(5, 5));
    }

    essais::THorlogeEssai horloge_;
    TApplication* app_ = nullptr;
    TWinControl* fiche_ = nullptr;
    TWinControl* a_ = nullptr;
    TWinControl* b_ = nullptr;
    TGraphicControl* pastille_ = nullptr;
};

TEST_P(EnvironnementControles, TheFocusMovesWithItsNotificationsInOrder) {
    TJournal journal;
    for (TControl* c :
         {static_cast<TControl*>(fiche_), static_cast<TControl*>(a_), static_cast<TControl*>(b_)})
        Suivre(c, journal, {CM_ENTER, CM_EXIT});
    a_->SetFocus();
    EXPECT_EQ(a_->Handle(), GetFocus());
    EXPECT_TRUE(a_->Focused());
    b_->SetFocus();
    EXPECT_EQ(b_->Handle(), GetFocus());
    EXPECT_FALSE(a_->Focused());
    EXPECT_EQ(b_, Focus::ControleActif(fiche_));
    // The window is followed too but has no entry: moving between its children must send it
    // neither message.
    EXPECT_EQ(journal, (TJournal{Entree("A"), Sortie("A"), Entree("B")}));
    // The focused control goes: nothing has the focus.
    delete b_;
    EXPECT_EQ(nullptr, GetFocus());
}

TEST_P(EnvironnementControles, TheCaptureIsHeldOnceAndLeftWhenItsHolderGoes) {
    TJournal journal;
    Suivre(pastille_, journal, {WM_MOUSEMOVE, WM_CAPTURECHANGED});
    // The move sent below at (250, 20) lies over B and far from Pastille, so only the capture can
    // bring it there.
    pastille_->SetMouseCapture(true);
    EXPECT_TRUE(pastille_->MouseCapture());
    EXPECT_EQ(pastille_, GetCaptureControl());
    // Captured, the pointer's messages come to the holder wherever the pointer is.
    EnvoyerSouris(fiche_->Widget(), QEvent::MouseMove, {250, 20});
    // Taken without a release first: the former holder must lose it and receive WM_CAPTURECHANGED
    // once.
    a_->SetMouseCapture(true);
    EXPECT_FALSE(pastille_->MouseCapture());
    EXPECT_EQ(a_->Handle(), GetCapture());
    EXPECT_EQ(journal, (TJournal{std::to_string(WM_MOUSEMOVE) + " Pastille",
                                 std::to_string(WM_CAPTURECHANGED) + " Pastille"}));
    delete a_;
    EXPECT_EQ(nullptr, GetCaptureControl());
}

TEST_P(EnvironnementControles, AHintShowsAfterThePauseAndGoesOnAClickOrWhenThePointerLeaves) {
    // Only the part before the bar, "Ouvrir", is expected in the hint window.
    a_->SetHint(u"Ouvrir|Ouvre le document");
    a_->SetShowHint(true);
    Survoler(a_);
    // One millisecond short of the pause: 499 shows nothing, 499 + 1 = 500 shows the hint.
    horloge_.Avancer(499);
    EXPECT_FALSE(BulleMontree());
    horloge_.Avancer(1);
    // An ASSERT, since the next check dereferences the hint window.
    ASSERT_TRUE(BulleMontree());
    EXPECT_EQ(u"Ouvrir", plateforme::FenetreBulle()->Caption());
    EXPECT_EQ(a_, plateforme::ControleBulle());
    // A click takes it away.
    EnvoyerSouris(a_->Widget(), QEvent::MouseButtonPress, {5, 5});
    EnvoyerSouris(a_->Widget(), QEvent::MouseButtonRelease, {5, 5});
    EXPECT_FALSE(BulleMontree());
    EXPECT_EQ(nullptr, plateforme::ControleBulle());
    // Shown again, then the pointer leaves the control.
    ReleaseCapture();
    Survoler(a_);
    // The cancelled hint leaves no credit: the full 500 is advanced again.
    horloge_.Avancer(500);
    ASSERT_TRUE(BulleMontree());
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(a_->Widget(), &sortie);
    EXPECT_FALSE(BulleMontree());
    EXPECT_EQ(nullptr, plateforme::ControleBulle());
}

TEST_P(EnvironnementControles, ThePointerShowsTheCursorOfTheControlUnderIt) {
    pastille_->SetCursor(crHandPoint);
    fiche_->SetCursor(crIBeam);
    // (20, 110) is inside Pastille, which has no widget of its own, so its cursor is read on the
    // window's widget.
    EnvoyerSouris(fiche_->Widget(), QEvent::MouseMove, {20, 110});
    EXPECT_EQ(Qt::PointingHandCursor, fiche_->Widget()->cursor().shape());
    // (150, 200) is outside all three children, so the window's own cursor must come back.
    EnvoyerSouris(fiche_->Widget(), QEvent::MouseMove, {150, 200});
    EXPECT_EQ(Qt::IBeamCursor, fiche_->Widget()->cursor().shape());
}

INSTANTIATE_TEST_SUITE_P(AvecEtSansApplication, EnvironnementControles, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo) {
                             // Becomes the end of each test's name, so the two values need
                             // different texts made of letters, digits or underscores.
                             return AInfo.param ? "AvecApplication" : "SansApplication";
                         });

} // namespace
