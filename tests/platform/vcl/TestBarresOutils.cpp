// The tool bar: its buttons placed left to right (captions widening them), clicks through
// Qt's mouse reaching the button and its menu item, check buttons, the buttons a main menu
// gives, a button whose item has sub-items dropping them down under itself, and a derived
// bar drawing every button itself with the hot and selected states.

#include "platform/vcl/BarresOutils.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

class BarresOutils : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fenetre = new TWinControl(nullptr);
        Fenetre->SetBounds(0, 0, 400, 200);
        Fenetre->Show();
    }
    void TearDown() override { delete Fenetre; }

    TToolButton* NouveauBouton(TToolBar* ABarre, TToolButtonStyle AStyle = tbsButton) {
        auto* bouton = new TToolButton(ABarre);
        bouton->SetStyle(AStyle);
        bouton->SetParent(ABarre);
        return bouton;
    }
    static void Cliquer(TToolBar* ABarre, TToolButton* ABouton) {
        const TRect r = ABouton->BoundsRect();
        QTest::mouseClick(ABarre->Widget(), Qt::LeftButton, {},
                          QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
    }

    TWinControl* Fenetre = nullptr;
};

TEST_F(BarresOutils, ButtonsArePlacedInOrderAndClicksReachThem) {
    auto* barre = new TToolBar(Fenetre);
    barre->SetParent(Fenetre);
    EXPECT_EQ(barre->Align(), alTop);
    EXPECT_EQ(barre->Width(), 400);
    TToolButton* a = NouveauBouton(barre);
    TToolButton* sep = NouveauBouton(barre, tbsSeparator);
    TToolButton* b = NouveauBouton(barre, tbsCheck);
    EXPECT_EQ(barre->ButtonCount(), 3);
    EXPECT_EQ(b->Index(), 2);
    EXPECT_EQ(a->BoundsRect(), (TRect{0, 0, 23, 22}));
    EXPECT_EQ(sep->BoundsRect(), (TRect{23, 0, 31, 22}));
    EXPECT_EQ(b->BoundsRect(), (TRect{31, 0, 54, 22}));
    std::vector<std::string> clics;
    a->OnClick = [&](TObject*) { clics.push_back("a"); };
    b->OnClick = [&](TObject*) { clics.push_back(b->Down() ? "b bas" : "b haut"); };
    Cliquer(barre, a);
    Cliquer(barre, b);
    Cliquer(barre, b);
    Cliquer(barre, sep);
    EXPECT_EQ(clics, (std::vector<std::string>{"a", "b bas", "b haut"}));
    // Captions widen the buttons that need it; a hidden button takes no room.
    a->SetCaption(u"Configuration");
    barre->SetShowCaptions(true);
    EXPECT_GT(a->Width(), 23);
    EXPECT_EQ(sep->Left(), a->Width());
    sep->SetVisible(false);
    barre->ArrangerBoutons();
    EXPECT_EQ(b->Left(), a->Width());
    a->Free();
    EXPECT_EQ(barre->ButtonCount(), 2);
    EXPECT_EQ(b->Left(), 0);
}

TEST_F(BarresOutils, AMainMenuGivesOneButtonPerTopItem) {
    auto* barre = new TToolBar(Fenetre);
    barre->SetParent(Fenetre);
    auto* menu = new TMainMenu(Fenetre);
    std::vector<std::string> clics;
    for (const char16_t* titre : {u"Fichier", u"Configuration"}) {
        auto* item = new TMenuItem(menu);
        item->Caption = titre;
        item->OnClick = [&clics, item](TObject*) {
            clics.push_back(std::string(item->Caption.begin(), item->Caption.end()));
        };
        menu->Items()->Add(item);
    }
    barre->SetMenu(menu);
    ASSERT_EQ(barre->ButtonCount(), 2);
    EXPECT_TRUE(barre->ShowCaptions());
    EXPECT_EQ(barre->Buttons(0)->Caption(), u"Fichier");
    EXPECT_EQ(barre->Buttons(1)->MenuItem(), menu->Items()->Items(1));
    EXPECT_EQ(barre->Buttons(1)->Left(), barre->Buttons(0)->Width());
    Cliquer(barre, barre->Buttons(1));
    EXPECT_EQ(clics, (std::vector<std::string>{"Configuration"}));
    // Given again (as a window re-attaches it), the buttons are made anew; taken away, gone.
    barre->SetMenu(nullptr);
    EXPECT_EQ(barre->ButtonCount(), 0);
    barre->SetMenu(menu);
    EXPECT_EQ(barre->ButtonCount(), 2);
    // A hidden item's button is hidden and takes no room; the bar follows the items once
    // told, keeping the buttons of the items that stayed.
    menu->Items()->Items(0)->Visible = false;
    auto* aide = new TMenuItem(menu);
    aide->Caption = u"Aide";
    menu->Items()->Add(aide);
    barre->SynchroniserMenu();
    ASSERT_EQ(barre->ButtonCount(), 3);
    EXPECT_FALSE(barre->Buttons(0)->Visible());
    EXPECT_EQ(barre->Buttons(1)->Left(), 0);
    EXPECT_EQ(barre->Buttons(2)->Caption(), u"Aide");
    TToolButton* premier = barre->Buttons(0);
    menu->Items()->Items(0)->Visible = true;
    menu->Items()->Items(1)->Caption = u"Réglages";
    barre->SynchroniserMenu();
    EXPECT_EQ(barre->Buttons(0), premier);
    EXPECT_TRUE(premier->Visible());
    EXPECT_EQ(barre->Buttons(1)->Caption(), u"Réglages");
    EXPECT_EQ(barre->Buttons(1)->Left(), premier->Width());
    menu->Free();
    EXPECT_EQ(barre->Menu(), nullptr);
    EXPECT_EQ(barre->ButtonCount(), 0);
}

TEST_F(BarresOutils, AnItemWithSubItemsDropsThemDownUnderTheButton) {
    std::unique_ptr<TApplication> application;
    if (!Application) application.reset(Creer<TApplication>(nullptr));
    auto* barre = new TToolBar(Fenetre);
    barre->SetParent(Fenetre);
    auto* menu = new TPopupMenu(Fenetre);
    std::vector<std::string> journal;
    const auto item = [&](TMenuItem* AParent, const char* ACaption) {
        auto* i = new TMenuItem(menu);
        i->Caption = plateforme::DeUtf8(ACaption);
        i->OnClick = [&journal, ACaption](TObject*) {
            journal.push_back(std::string("clic ") + ACaption +
                              (plateforme::MenuOuvert() ? " menu ouvert" : ""));
        };
        AParent->Add(i);
        return i;
    };
    TMenuItem* fichier = item(menu->Items(), "Fichier");
    item(fichier, "Ouvrir");
    TMenuItem* fermer = item(fichier, "Fermer");
    NouveauBouton(barre); // the dropping button is not the first
    TToolButton* bouton = NouveauBouton(barre);
    bouton->SetMenuItem(fichier);
    int clicsBouton = 0;
    bouton->OnClick = [&](TObject*) { ++clicsBouton; };

    QPoint coin;
    bool enfonce = false;
    plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
        coin = AQMenu->geometry().topLeft();
        enfonce = bouton->Enfonce();
        for (QAction* a : AQMenu->actions())
            if (plateforme::ElementDeLAction(a) == fermer)
                QTest::mouseClick(AQMenu, Qt::LeftButton, {}, AQMenu->actionGeometry(a).center());
    });
    Cliquer(barre, bouton);
    plateforme::DefinirSurMenuAffiche({});
    const TPoint attendu = barre->ClientToScreen(TPoint{bouton->Left(), bouton->Height()});
    EXPECT_EQ(QPoint(attendu.X, attendu.Y), coin);
    EXPECT_TRUE(enfonce);
    EXPECT_FALSE(bouton->Enfonce());
    // The item's own click when it dropped down; the sub-item's once the menu is gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"clic Fichier"}));
    Application->ProcessMessages();
    EXPECT_EQ(journal, (std::vector<std::string>{"clic Fichier", "clic Fermer"}));
    EXPECT_EQ(clicsBouton, 0);

    // Emptied, the item is a plain one again: the click runs it.
    journal.clear();
    fichier->Clear();
    Cliquer(barre, bouton);
    EXPECT_EQ(journal, (std::vector<std::string>{"clic Fichier"}));
    EXPECT_EQ(clicsBouton, 1);
}

// As a skinned bar: every button drawn flat by the bar itself, in its colours by state.
class TBarrePlate : public TToolBar {
public:
    using TToolBar::TToolBar;
    std::vector<std::pair<std::string, TCustomDrawState>> Dessins;

protected:
    bool IsCustomDrawn(TCustomDrawTarget, TCustomDrawStage) override { return true; }
    bool CustomDraw(const TRect&, TCustomDrawStage) override { return true; }
    bool CustomDrawButton(TToolButton* AButton, TCustomDrawState AState, TCustomDrawStage,
                          TTBCustomDrawFlags& AFlags) override {
        AFlags = {tbNoOffset};
        const String& c = AButton->Caption();
        Dessins.emplace_back(std::string(c.begin(), c.end()), AState);
        Canvas()->Brush()->SetColor(AState.Contient(cdsHot) ? TColor(0x776E6B) : clWhite);
        Canvas()->FillRect({AButton->Left(), 0, AButton->Left() + AButton->Width(), Height()});
        return true;
    }
};

TEST_F(BarresOutils, ADerivedBarDrawsEachButtonWithItsState) {
    auto* barre = new TBarrePlate(Fenetre);
    barre->SetParent(Fenetre);
    barre->SetShowCaptions(true);
    TToolButton* a = NouveauBouton(barre);
    a->SetCaption(u"A");
    TToolButton* b = NouveauBouton(barre);
    b->SetCaption(u"B");
    b->SetEnabled(false);
    QImage image = barre->Widget()->grab().toImage();
    ASSERT_EQ(barre->Dessins.size(), 2u);
    EXPECT_EQ(barre->Dessins[0], (std::pair<std::string, TCustomDrawState>{"A", {}}));
    EXPECT_EQ(barre->Dessins[1], (std::pair<std::string, TCustomDrawState>{"B", {cdsDisabled}}));
    EXPECT_EQ(image.pixel(2, 25) & 0xFFFFFF, 0xFFFFFFu);
    // Hovered: hot, and drawn in the dark colour down to the bar's bottom.
    const QPoint centre(a->Width() / 2, 10);
    QTest::mouseMove(barre->Widget(), centre);
    barre->Dessins.clear();
    image = barre->Widget()->grab().toImage();
    ASSERT_FALSE(barre->Dessins.empty());
    EXPECT_EQ(barre->Dessins[0].second, (TCustomDrawState{cdsHot}));
    EXPECT_EQ(image.pixel(2, 25) & 0xFFFFFF, 0x6B6E77u);
    // Held down: hot and selected.
    QTest::mousePress(barre->Widget(), Qt::LeftButton, {}, centre);
    barre->Dessins.clear();
    barre->Widget()->grab();
    ASSERT_FALSE(barre->Dessins.empty());
    EXPECT_EQ(barre->Dessins[0].second, (TCustomDrawState{cdsHot, cdsSelected}));
    QTest::mouseRelease(barre->Widget(), Qt::LeftButton, {}, centre);
}

} // namespace
