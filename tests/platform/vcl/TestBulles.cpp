// The application's hints on the class library's clock: the pause before a hint shows, the
// short pause while one is up, the hide pause, what CM_HINTSHOW and OnShowHint change, the
// hint window class, and the cancelling by a click.

#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/EcransVirtuels.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace {

// A control that rewrites its hint on CM_HINTSHOW, as the toolkit's controls do.
class TControleBulle : public TWinControl {
    KT_CLASSE(TControleBulle, TWinControl)
    KT_TABLE_MESSAGES(TControleBulle)
public:
    using TWinControl::TWinControl;
    std::function<LRESULT(THintInfo&)> SurBulle;
    int32_t PauseImposee = -1;
    std::vector<bool> PausesDemandees; // the "a hint was up" flag of each CM_HINTSHOWPAUSE

    void CMHintShow(TMessage& AMessage) {
        if (SurBulle) AMessage.Result = SurBulle(*reinterpret_cast<THintInfo*>(AMessage.LParam));
    }
    void CMHintShowPause(TMessage& AMessage) {
        PausesDemandees.push_back(AMessage.WParam != 0);
        if (PauseImposee >= 0) *reinterpret_cast<int32_t*>(AMessage.LParam) = PauseImposee;
    }
};
KT_DEFINIR_CLASSE(TControleBulle, TWinControl)
KT_DEFINIR_MESSAGES(TControleBulle, KT_MESSAGE(CM_HINTSHOW, CMHintShow),
                    KT_MESSAGE(CM_HINTSHOWPAUSE, CMHintShowPause))

// A hint window of the program's own, as OnShowHint may choose; it may have nothing to show.
class TBulleMaison : public THintWindow {
    KT_CLASSE(TBulleMaison, THintWindow)
public:
    using THintWindow::THintWindow;
    static inline bool Vide = false;
    static inline bool Garder = false;
    bool ShouldHideHint() override { return !Garder; }
    TRect CalcHintRect(int32_t AMaxWidth, const String& AHint, void* AData) override {
        return Vide ? TRect() : THintWindow::CalcHintRect(AMaxWidth, AHint, AData);
    }
};
KT_DEFINIR_CLASSE(TBulleMaison, THintWindow)

class Bulles : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        app_ = Creer<TApplication>(nullptr);
        // A window at (100, 80), 400 x 300, with two hinted children side by side.
        fenetre_ = Creer<TWinControl>(nullptr);
        fenetre_->SetBounds(100, 80, 400, 300);
        gauche_ = Creer<TControleBulle>(fenetre_);
        gauche_->SetParent(fenetre_);
        gauche_->SetBounds(10, 10, 100, 40);
        gauche_->SetHint(u"Ouvrir|Ouvre le document choisi");
        gauche_->SetShowHint(true);
        droite_ = Creer<TControleBulle>(fenetre_);
        droite_->SetParent(fenetre_);
        droite_->SetBounds(200, 10, 100, 40);
        droite_->SetHint(u"Fermer");
        droite_->SetShowHint(true);
        fenetre_->Show();
    }
    void TearDown() override {
        plateforme::AnnulerBulle();
        fenetre_->Free();
        // The hint window is the application's: it goes with it.
        app_->Free();
        EXPECT_EQ(nullptr, plateforme::FenetreBulle());
    }

    // The screen point of a client point of the window.
    TPoint Ecran(int32_t AX, int32_t AY) { return fenetre_->ClientToScreen({AX, AY}); }
    static bool BulleMontree() {
        THintWindow* b = plateforme::FenetreBulle();
        return b && b->Active() && b->Visible();
    }

    essais::THorlogeEssai horloge_;
    TApplication* app_ = nullptr;
    TWinControl* fenetre_ = nullptr;
    TControleBulle* gauche_ = nullptr;
    TControleBulle* droite_ = nullptr;
};

TEST_F(Bulles, AHintShowsAfterThePauseBelowTheCursorAndHidesAfterTheHidePause) {
    const TPoint souris = Ecran(30, 20);
    plateforme::SourisSurControleBulle(gauche_, souris);
    // The long part goes to the application's hint at once.
    EXPECT_EQ(u"Ouvre le document choisi", Application->Hint());
    horloge_.Avancer(499);
    EXPECT_FALSE(BulleMontree());
    horloge_.Avancer(1);
    ASSERT_TRUE(BulleMontree());
    THintWindow* bulle = plateforme::FenetreBulle();
    EXPECT_EQ(u"Ouvrir", bulle->Caption());
    EXPECT_EQ(THintWindow::ClassInfo(), bulle->ClassType());
    // Below the arrow, at the cursor's column; as large as its text plus the margins.
    EXPECT_EQ(souris.X, bulle->Left());
    EXPECT_EQ(souris.Y + 20, bulle->Top());
    const TRect attendu = bulle->CalcHintRect(1920, u"Ouvrir", nullptr);
    EXPECT_EQ(attendu.Width(), bulle->Width());
    EXPECT_EQ(attendu.Height(), bulle->Height());
    EXPECT_GT(bulle->Width(), 6);
    EXPECT_EQ(clInfoBk, bulle->Color());

    // Moving inside the control keeps the hint.
    plateforme::SourisSurControleBulle(gauche_, Ecran(60, 30));
    horloge_.Avancer(2499);
    EXPECT_TRUE(BulleMontree());
    horloge_.Avancer(1);
    EXPECT_FALSE(BulleMontree());
}

TEST_F(Bulles, WhileAHintIsUpTheNextControlsHintTakesTheShortPause) {
    plateforme::SourisSurControleBulle(gauche_, Ecran(30, 20));
    horloge_.Avancer(500);
    ASSERT_TRUE(BulleMontree());
    plateforme::SourisSurControleBulle(droite_, Ecran(230, 20));
    EXPECT_EQ(std::vector<bool>{false}, gauche_->PausesDemandees);
    EXPECT_EQ(std::vector<bool>{true}, droite_->PausesDemandees);
    horloge_.Avancer(49);
    EXPECT_EQ(u"Ouvrir", plateforme::FenetreBulle()->Caption());
    horloge_.Avancer(1);
    EXPECT_EQ(u"Fermer", plateforme::FenetreBulle()->Caption());
    EXPECT_EQ(droite_, plateforme::ControleBulle());

    // A control may set its own pause.
    plateforme::AnnulerBulle();
    gauche_->PauseImposee = 200;
    plateforme::SourisSurControleBulle(gauche_, Ecran(30, 20));
    horloge_.Avancer(199);
    EXPECT_FALSE(BulleMontree());
    horloge_.Avancer(1);
    EXPECT_TRUE(BulleMontree());
}

TEST_F(Bulles, TheControlAndTheApplicationsHandlerShapeTheHint) {
    const TPoint souris = Ecran(30, 20);
    std::vector<String> vus;
    gauche_->SurBulle = [&](THintInfo& AInfo) -> LRESULT {
        EXPECT_EQ(gauche_, AInfo.HintControl);
        EXPECT_EQ(TPoint(20, 10), AInfo.CursorPos);
        EXPECT_EQ(TRect(0, 0, 100, 40), AInfo.CursorRect);
        EXPECT_EQ(2500, AInfo.HideTimeout);
        EXPECT_EQ(HintWindowClass, AInfo.HintWindowClass);
        vus.push_back(AInfo.HintStr);
        AInfo.HintStr = u"Ouvrir le fichier";
        AInfo.HideTimeout = 2147483647;
        return 0;
    };
    Application->OnShowHint = [&](String& AHintStr, bool& ACanShow, THintInfo& AInfo) {
        vus.push_back(AHintStr);
        EXPECT_TRUE(ACanShow);
        if (!AHintStr.empty()) AInfo.HintWindowClass = ClasseFenetreBulle<TBulleMaison>();
        AInfo.HintColor = clWhite;
    };
    plateforme::SourisSurControleBulle(gauche_, souris);
    horloge_.Avancer(500);
    ASSERT_TRUE(BulleMontree());
    EXPECT_EQ((std::vector<String>{u"Ouvrir", u"Ouvrir le fichier"}), vus);
    EXPECT_EQ(TBulleMaison::ClassInfo(), plateforme::FenetreBulle()->ClassType());
    EXPECT_EQ(u"Ouvrir le fichier", plateforme::FenetreBulle()->Caption());
    EXPECT_EQ(clWhite, plateforme::FenetreBulle()->Color());
    // The largest hide pause: the hint stays.
    horloge_.Avancer(100000);
    EXPECT_TRUE(BulleMontree());
    // Leaving the control: the window is asked whether the hint goes.
    TBulleMaison::Garder = true;
    plateforme::SourisQuitteControleBulle(gauche_);
    EXPECT_TRUE(BulleMontree());
    TBulleMaison::Garder = false;
    plateforme::SourisQuitteControleBulle(gauche_);
    EXPECT_FALSE(BulleMontree());
    EXPECT_EQ(nullptr, plateforme::ControleBulle());

    // Forbidden by the control (a non-zero answer) or by the handler: nothing shows.
    const struct {
        LRESULT Reponse;
        bool Permis;
    } refus[] = {{1, true}, {0, false}};
    for (const auto& r : refus) {
        plateforme::AnnulerBulle();
        gauche_->SurBulle = [&](THintInfo&) { return r.Reponse; };
        Application->OnShowHint = [&](String&, bool& ACanShow, THintInfo&) { ACanShow = r.Permis; };
        plateforme::SourisSurControleBulle(gauche_, souris);
        horloge_.Avancer(500);
        EXPECT_FALSE(BulleMontree()) << r.Reponse;
    }
}

TEST_F(Bulles, AHintStaysOnItsMonitorAndAnEmptySizeShowsNothing) {
    // The window moved to the primary screen's bottom right corner.
    const TRect ecran = plateforme::LimitesEcran(0);
    gauche_->SetHint(u"Une aide assez longue pour déborder");
    fenetre_->SetBounds(ecran.Right - 15, ecran.Bottom - 15, 400, 300);
    const TPoint coin = gauche_->ClientToScreen({2, 2});
    plateforme::SourisSurControleBulle(gauche_, coin);
    horloge_.Avancer(500);
    ASSERT_TRUE(BulleMontree());
    const TRect r = plateforme::FenetreBulle()->BoundsRect();
    EXPECT_TRUE(ecran.Contains(r)) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    EXPECT_EQ(ecran.Right, r.Right);
    EXPECT_EQ(ecran.Bottom, r.Bottom);

    plateforme::AnnulerBulle();
    Application->OnShowHint = [](String&, bool&, THintInfo& AInfo) {
        AInfo.HintWindowClass = ClasseFenetreBulle<TBulleMaison>();
    };
    TBulleMaison::Vide = true;
    plateforme::SourisSurControleBulle(gauche_, coin);
    horloge_.Avancer(500);
    EXPECT_FALSE(BulleMontree());
}

TEST_F(Bulles, AReshowTimeoutAsksTheControlAgain) {
    int demandes = 0;
    gauche_->SurBulle = [&](THintInfo& AInfo) -> LRESULT {
        ++demandes;
        AInfo.HintStr = demandes == 1 ? u"" : u"Cellule 2";
        AInfo.ReshowTimeout = 300;
        return 0;
    };
    plateforme::SourisSurControleBulle(gauche_, Ecran(30, 20));
    horloge_.Avancer(500);
    EXPECT_EQ(1, demandes);
    EXPECT_FALSE(BulleMontree());
    horloge_.Avancer(300);
    EXPECT_EQ(2, demandes);
    ASSERT_TRUE(BulleMontree());
    EXPECT_EQ(u"Cellule 2", plateforme::FenetreBulle()->Caption());
}

TEST_F(Bulles, AClickOrAControlWithoutHintCancelsAndTheHintComesFromTheParents) {
    plateforme::SourisSurControleBulle(gauche_, Ecran(30, 20));
    horloge_.Avancer(500);
    ASSERT_TRUE(BulleMontree());
    QWidget* pair = fenetre_->Widget();
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(30, 20), pair->mapToGlobal(QPointF(30, 20)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pair, &clic);
    EXPECT_FALSE(BulleMontree());
    EXPECT_EQ(nullptr, plateforme::ControleBulle());

    // The window shows no hint: the pointer over it cancels; the application's hint
    // follows.
    plateforme::SourisSurControleBulle(droite_, Ecran(230, 20));
    plateforme::SourisSurControleBulle(fenetre_, Ecran(150, 200));
    EXPECT_EQ(nullptr, plateforme::ControleBulle());
    EXPECT_EQ(u"", Application->Hint());
    horloge_.Avancer(1000);
    EXPECT_FALSE(BulleMontree());

    // A child without hint text shows its parent's; a child whose ShowHint is off shows
    // its nearest parent's that has it on.
    auto* enfant = Creer<TControleBulle>(gauche_);
    enfant->SetParent(gauche_);
    enfant->SetBounds(0, 0, 10, 10);
    enfant->SetShowHint(true);
    EXPECT_EQ(u"Ouvrir|Ouvre le document choisi", GetHint(enfant));
    EXPECT_EQ(enfant, GetHintControl(enfant));
    enfant->SetParentShowHint(false);
    enfant->SetShowHint(false);
    EXPECT_EQ(gauche_, GetHintControl(enfant));
    EXPECT_EQ(nullptr, GetHintControl(fenetre_));
}

// Qt's own mouse move over a peer drives the hint and the cursor through the controls' hooks.
TEST_F(Bulles, QtsMouseMovesOverAPeerShowTheHintAndTheControlsCursor) {
    droite_->SetCursor(crHandPoint);
    QWidget* pair = droite_->Widget();
    const QPointF local(30, 20);
    QMouseEvent mouvement(QEvent::MouseMove, local, pair->mapToGlobal(local), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pair, &mouvement);
    EXPECT_EQ(Qt::PointingHandCursor, pair->cursor().shape());
    EXPECT_EQ(droite_, plateforme::ControleBulle());
    horloge_.Avancer(500);
    ASSERT_TRUE(BulleMontree());
    EXPECT_EQ(u"Fermer", plateforme::FenetreBulle()->Caption());
    // The hint window is a tool window that does not take the focus.
    QWidget* fenetreBulle = plateforme::FenetreBulle()->Widget();
    EXPECT_TRUE(fenetreBulle->isWindow());
    EXPECT_EQ(Qt::ToolTip, fenetreBulle->windowType());
    EXPECT_EQ(Qt::NoFocus, fenetreBulle->focusPolicy());
    EXPECT_EQ(WS_POPUP | WS_BORDER, plateforme::FenetreBulle()->ParametresCreation().Style);
    EXPECT_TRUE(plateforme::FenetreBulle()->ParametresCreation().ExStyle & WS_EX_TOOLWINDOW);
    // Painted: the frame, then the hint colour inside.
    const QImage image = fenetreBulle->grab().toImage();
    const TColorRef cadre = ColorToRGB(clWindowFrame);
    const TColorRef fond = ColorToRGB(clInfoBk);
    EXPECT_EQ(qRgb(GetRValue(cadre), GetGValue(cadre), GetBValue(cadre)), image.pixel(0, 0));
    EXPECT_EQ(qRgb(GetRValue(fond), GetGValue(fond), GetBValue(fond)), image.pixel(1, 1));
}

TEST(TextesBulles, ShortAndLongParts) {
    const struct {
        String Texte, Court, Long;
    } cas[] = {
        {u"", u"", u""},          {u"Seul", u"Seul", u"Seul"}, {u"Court|Long", u"Court", u"Long"},
        {u"|Long", u"", u"Long"}, {u"Court|", u"Court", u""},  {u"a|b|c", u"a", u"b|c"}};
    for (const auto& c : cas) {
        EXPECT_EQ(c.Court, GetShortHint(c.Texte));
        EXPECT_EQ(c.Long, GetLongHint(c.Texte));
    }
}

} // namespace
