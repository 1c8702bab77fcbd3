// The pop-up list box of the editors' completion: shown beside an edit that has the focus, it
// takes neither the activation nor the focus, so the keys keep going to the edit.

#include "platform/vcl/ListesSurgissantes.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/ZonesListe.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <memory>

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

} // namespace
