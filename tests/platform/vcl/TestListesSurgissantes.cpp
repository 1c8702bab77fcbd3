// The pop-up list box of the editors' completion: shown beside an edit that has the focus, it
// takes neither the activation nor the focus, so the keys keep going to the edit.

#include "platform/vcl/ListesSurgissantes.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/ZonesListe.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

namespace {

class TListeSurgissanteEssai : public TListBox {
public:
    using TListBox::TListBox;
    using TWinControl::Widget;

protected:
    void CreateWnd() override {
        TListBox::CreateWnd();
        plateforme::RendreListeSurgissante(*this);
    }
};

TEST(ListesSurgissantes, MontreeSansPrendreLeFocusNiLActivation) {
    TApplication* app = Creer<TApplication>(nullptr);
    auto hote = std::make_unique<TWinControl>(nullptr);
    hote->SetBounds(0, 0, 400, 300);
    auto* saisie = new TEdit(nullptr);
    saisie->SetBounds(10, 10, 200, 24);
    saisie->SetParent(hote.get());
    hote->Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hote->Widget()));
    saisie->SetFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QWidget* active = QApplication::activeWindow();

    auto liste = std::make_unique<TListeSurgissanteEssai>(nullptr);
    liste->Items()->Add(u"div");
    liste->SetBounds(20, 40, 120, 80);
    QWidget* w = liste->Widget();
    // A new list is visible: hidden first, so that showing it is a change.
    liste->SetVisible(false);
    liste->SetVisible(true);
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(QApplication::activeWindow(), active);
    // A click on a line selects it and still leaves the edit the focus.
    QListWidget* l = liste->Liste();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
    EXPECT_EQ(liste->ItemIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    liste.reset();
    hote.reset();
    FreeAndNil(app);
}

// The drop-down list: it takes no activation, yet the keys typed on the active window reach
// it; while it shows, a press on another window, the scroll bar, the scrolling and the
// application's deactivation reach it as the system's list would hear them.
class TListeDeroulanteEssai : public TListBox {
public:
    using TListBox::TListBox;
    std::vector<uint32_t> Messages;
    std::vector<TPoint> Pressions;

protected:
    void CreateWnd() override {
        TListBox::CreateWnd();
        plateforme::RendreListeDeroulante(*this,
                                          [this](const TPoint& P) { Pressions.push_back(P); });
    }
    void WndProc(TMessage& AMessage) override {
        switch (AMessage.Msg) {
        case WM_KEYDOWN:
        case WM_ACTIVATEAPP:
        case WM_NCLBUTTONDOWN:
        case WM_VSCROLL:
            Messages.push_back(AMessage.Msg);
            break;
        default:
            break;
        }
        TListBox::WndProc(AMessage);
    }
};

TEST(ListesSurgissantes, DeroulanteAvecLeClavierSansLActivation) {
    TApplication* app = Creer<TApplication>(nullptr);
    auto hote = std::make_unique<TWinControl>(nullptr);
    hote->SetBounds(0, 0, 400, 300);
    hote->Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hote->Widget()));
    QApplication::setActiveWindow(hote->Widget());

    auto liste = std::make_unique<TListeDeroulanteEssai>(nullptr);
    for (int i = 0; i < 30; ++i)
        liste->Items()->Add(u"ligne");
    liste->SetBounds(20, 40, 120, 80);
    QWidget* w = liste->Widget();
    liste->SetVisible(false);
    liste->SetVisible(true);
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(QApplication::activeWindow(), hote->Widget());

    QTest::keyClick(hote->Widget()->windowHandle(), Qt::Key_Down);
    QScrollBar* barre = liste->Liste()->verticalScrollBar();
    QTest::mouseClick(barre, Qt::LeftButton, {}, QPoint(barre->width() / 2, barre->height() - 3));
    QTest::mouseClick(hote->Widget(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(liste->Messages, (std::vector<uint32_t>{WM_KEYDOWN, WM_NCLBUTTONDOWN, WM_VSCROLL}));
    const QPoint ecran = hote->Widget()->mapToGlobal(QPoint(300, 200));
    EXPECT_EQ(liste->Pressions, (std::vector<TPoint>{{ecran.x(), ecran.y()}}));
    liste->Messages.clear();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(liste->Messages, (std::vector<uint32_t>{WM_ACTIVATEAPP}));

    // Hidden, it hears nothing more.
    liste->SetVisible(false);
    liste->Messages.clear();
    QApplication::setActiveWindow(hote->Widget());
    QTest::mouseClick(hote->Widget(), Qt::LeftButton, {}, QPoint(300, 200));
    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(liste->Messages.empty());
    EXPECT_EQ(liste->Pressions.size(), 1u);
    liste.reset();
    hote.reset();
    FreeAndNil(app);
}

} // namespace
