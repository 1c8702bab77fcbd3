// The thread hooks over Qt's input: a mouse hook sees a click before the control and may
// swallow it (as an in-place input ends on a click elsewhere), the hooks chain newest first,
// and the message hook sees the keyboard and mouse messages with their positions.

#include "platform/vcl/CrochetsSysteme.h"

#include "platform/rtl/Synchro.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <thread>
#include <vector>

namespace {

class CrochetsSysteme : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fenetre_ = Creer<TWinControl>(nullptr);
        fenetre_->SetBounds(100, 100, 400, 200);
        saisie_ = Enfant(10);
        autre_ = Enfant(200);
        fenetre_->Show();
    }
    void TearDown() override {
        for (HHOOK h : crochets_)
            UnhookWindowsHookEx(h);
        fenetre_->Free();
        app_->Free();
    }

    TWinControl* Enfant(int32_t AGauche) {
        auto* c = Creer<TWinControl>(fenetre_);
        c->SetParent(fenetre_);
        c->SetBounds(AGauche, 10, 150, 100);
        c->OnMouseDown = [this, c](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
            appuis_.push_back(c);
        };
        return c;
    }
    HHOOK Crocher(int32_t AGenre, HOOKPROC AProc) {
        HHOOK h =
            SetWindowsHookEx(AGenre, std::move(AProc), nullptr, plateforme::IdThreadPrincipal());
        if (h) crochets_.push_back(h);
        return h;
    }
    static void Cliquer(TWinControl* AControle, Qt::MouseButton ABouton = Qt::LeftButton) {
        QTest::mouseClick(AControle->Widget(), ABouton, Qt::NoModifier, QPoint(20, 30));
    }

    TApplication* app_ = nullptr;
    TWinControl* fenetre_ = nullptr;
    TWinControl* saisie_ = nullptr;
    TWinControl* autre_ = nullptr;
    std::vector<TWinControl*> appuis_;
    std::vector<HHOOK> crochets_;
};

// The hook of an in-place input: a click on any other control is swallowed and ends the
// input; a click on the input passes on to the next hook and to the control.
TEST_F(CrochetsSysteme, UnCrochetSourisAvaleLesClicsAilleurs) {
    struct TVu {
        WPARAM Message;
        HWND Fenetre;
        TPoint Point;
    };
    std::vector<TVu> vus;
    bool saisieTerminee = false;
    HHOOK h = nullptr;
    h = Crocher(WH_MOUSE, [&](int32_t ACode, WPARAM AW, LPARAM AL) -> LRESULT {
        const auto* infos = reinterpret_cast<const MOUSEHOOKSTRUCT*>(AL);
        if (ACode == HC_ACTION && AW != WM_MOUSEMOVE && AW != WM_LBUTTONUP)
            vus.push_back({AW, infos->hwnd, infos->pt});
        if (ACode == HC_ACTION && (AW == WM_LBUTTONDOWN || AW == WM_RBUTTONDOWN) &&
            infos->hwnd != saisie_->Handle()) {
            saisieTerminee = true;
            return 1;
        }
        return CallNextHookEx(h, ACode, AW, AL);
    });
    ASSERT_NE(nullptr, h);

    Cliquer(saisie_);
    EXPECT_FALSE(saisieTerminee);
    EXPECT_EQ(std::vector<TWinControl*>{saisie_}, appuis_);
    Cliquer(autre_, Qt::RightButton);
    EXPECT_TRUE(saisieTerminee);
    EXPECT_EQ(std::vector<TWinControl*>{saisie_}, appuis_); // the click never arrived

    // The right button's release is seen too: the system shows it to the hook as well.
    ASSERT_EQ(3u, vus.size());
    EXPECT_EQ(WPARAM(WM_LBUTTONDOWN), vus[0].Message);
    EXPECT_EQ(saisie_->Handle(), vus[0].Fenetre);
    EXPECT_EQ(saisie_->ClientToScreen({20, 30}), vus[0].Point);
    EXPECT_EQ(WPARAM(WM_RBUTTONDOWN), vus[1].Message);
    EXPECT_EQ(autre_->Handle(), vus[1].Fenetre);
    EXPECT_EQ(WPARAM(WM_RBUTTONUP), vus[2].Message);

    // A popup of Qt's own over the control (a menu, a combo box's list) is a window of its
    // own: no control of ours, so the hook lets the click through.
    QWidget liste(autre_->Widget(), Qt::Popup);
    liste.setGeometry(300, 300, 80, 60);
    liste.show();
    QTest::mouseClick(&liste, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    liste.hide();
    ASSERT_EQ(4u, vus.size());
    EXPECT_EQ(WPARAM(WM_LBUTTONDOWN), vus[3].Message);
    EXPECT_EQ(nullptr, vus[3].Fenetre);
    EXPECT_EQ((TPoint{305, 305}), vus[3].Point);

    // Once the hook is gone, clicks arrive again.
    ASSERT_TRUE(UnhookWindowsHookEx(h));
    crochets_.clear();
    EXPECT_FALSE(UnhookWindowsHookEx(h));
    Cliquer(autre_);
    EXPECT_EQ((std::vector<TWinControl*>{saisie_, autre_}), appuis_);
}

// The newest hook runs first; CallNextHookEx gives the older one's answer; a hook that
// removes itself while it runs does not break the chain.
TEST_F(CrochetsSysteme, LesCrochetsSEnchainentDuPlusRecentAuPlusAncien) {
    std::vector<int> ordre;
    HHOOK ancien = nullptr;
    HHOOK recent = nullptr;
    ancien = Crocher(WH_MOUSE, [&](int32_t ACode, WPARAM AW, LPARAM AL) -> LRESULT {
        if (AW == WM_LBUTTONDOWN) ordre.push_back(1);
        return AW == WM_LBUTTONDOWN ? 1 : CallNextHookEx(ancien, ACode, AW, AL);
    });
    recent = Crocher(WH_MOUSE, [&](int32_t ACode, WPARAM AW, LPARAM AL) -> LRESULT {
        if (AW != WM_LBUTTONDOWN) return CallNextHookEx(recent, ACode, AW, AL);
        ordre.push_back(2);
        const LRESULT r = CallNextHookEx(recent, ACode, AW, AL);
        UnhookWindowsHookEx(recent);
        return r;
    });
    Cliquer(autre_);
    EXPECT_EQ((std::vector<int>{2, 1}), ordre);
    EXPECT_TRUE(appuis_.empty()); // the older hook's answer swallowed it
    Cliquer(autre_);
    EXPECT_EQ((std::vector<int>{2, 1, 1}), ordre);
    EXPECT_EQ(0, CallNextHookEx(nullptr, HC_ACTION, 0, 0));
}

// The message hook sees each input message as it is taken: the keys with their virtual
// codes, the mouse with its point in the control's client coordinates. It cannot swallow.
TEST_F(CrochetsSysteme, LeCrochetDesMessagesVoitLesEntrees) {
    std::vector<TMsg> messages;
    HHOOK h = nullptr;
    h = Crocher(WH_GETMESSAGE, [&](int32_t ACode, WPARAM AW, LPARAM AL) -> LRESULT {
        if (ACode == HC_ACTION && AW == PM_REMOVE) messages.push_back(*reinterpret_cast<TMsg*>(AL));
        return CallNextHookEx(h, ACode, AW, AL) + 1;
    });
    ASSERT_NE(nullptr, h);
    saisie_->SetFocus();
    QTest::keyClick(saisie_->Widget(), Qt::Key_K);
    QTest::mouseMove(autre_->Widget(), QPoint(40, 25));
    Cliquer(autre_);

    const auto trouve = [&](uint32_t AMessage) {
        for (const TMsg& m : messages)
            if (m.message == AMessage) return m;
        return TMsg{};
    };
    const TMsg touche = trouve(WM_KEYDOWN);
    EXPECT_EQ(saisie_->Handle(), touche.hwnd);
    EXPECT_EQ(WPARAM('K'), touche.wParam);
    EXPECT_EQ(saisie_->Handle(), trouve(WM_KEYUP).hwnd);
    const TMsg deplacement = trouve(WM_MOUSEMOVE);
    EXPECT_EQ(autre_->Handle(), deplacement.hwnd);
    EXPECT_EQ(PointVersLParam(40, 25), deplacement.lParam);
    const TMsg appui = trouve(WM_LBUTTONDOWN);
    EXPECT_EQ(autre_->Handle(), appui.hwnd);
    EXPECT_EQ(PointVersLParam(20, 30), appui.lParam);
    EXPECT_NE(0u, appui.wParam & MK_LBUTTON);
    EXPECT_EQ(std::vector<TWinControl*>{autre_}, appuis_);

    // Over a window of Qt's own (a menu): no control, the point in that window's own client
    // coordinates, so that two moves over it differ as the system's do.
    QWidget liste(nullptr, Qt::Popup);
    liste.setGeometry(300, 300, 80, 60);
    liste.show();
    messages.clear();
    QTest::mouseMove(&liste, QPoint(7, 9));
    const TMsg surListe = trouve(WM_MOUSEMOVE);
    EXPECT_EQ(nullptr, surListe.hwnd);
    EXPECT_EQ(PointVersLParam(7, 9), surListe.lParam);
    liste.hide();
}

// The application is active while one of its windows is the active one.
TEST_F(CrochetsSysteme, LApplicationEstActiveAvecUneDeSesFenetres) {
    QApplication::setActiveWindow(fenetre_->Widget());
    EXPECT_TRUE(ApplicationActive());
    QApplication::setActiveWindow(nullptr);
    EXPECT_FALSE(ApplicationActive());
}

TEST_F(CrochetsSysteme, SeulsLesCrochetsDuFilPrincipalSontPris) {
    const auto proc = [](int32_t, WPARAM, LPARAM) -> LRESULT { return 0; };
    EXPECT_EQ(nullptr, SetWindowsHookEx(13 /* WH_KEYBOARD_LL */, proc, nullptr, 0));
    EXPECT_EQ(nullptr,
              SetWindowsHookEx(WH_MOUSE, proc, nullptr, plateforme::IdThreadPrincipal() + 1));
    EXPECT_EQ(nullptr, SetWindowsHookEx(WH_MOUSE, nullptr, nullptr, 0));
    HHOOK autreFil = reinterpret_cast<HHOOK>(1);
    std::thread([&] { autreFil = SetWindowsHookEx(WH_MOUSE, proc, nullptr, 0); }).join();
    EXPECT_EQ(nullptr, autreFil);
    HHOOK h = Crocher(WH_MOUSE, proc);
    EXPECT_NE(nullptr, h);
}

} // namespace
