// The tab control and the page control: pages and their tabs (captions, hidden tabs, order),
// the active page shown alone in the display rectangle, the user's clicks on Qt's tab bar
// asking OnChanging before OnChange, the program's changes raising neither, pages leaving
// when freed. Offscreen, driven by QTest.

#include "platform/vcl/Onglets.h"

#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ChainesQt.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTabBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

class Onglets : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fenetre = new TWinControl(nullptr);
        Fenetre->SetBounds(0, 0, 400, 300);
        Fenetre->Show();
        Pages = new TPageControl(Fenetre);
        Pages->SetParent(Fenetre);
        Pages->SetBounds(0, 0, 300, 200);
        Pages->SetTabHeight(20);
        for (const char16_t* titre : {u"Mise en page", u"Contenu", u"Options"}) {
            auto* page = new TTabSheet(Fenetre);
            page->SetCaption(titre);
            page->SetPageControl(Pages);
        }
        Pages->OnChanging = [this](TObject*, bool& Accepter) {
            Journal.push_back("changing " + std::to_string(Pages->ActivePageIndex()));
            Accepter = Accepter && AccepterChangement;
        };
        Pages->OnChange = [this](TObject*) {
            Journal.push_back("change " + std::to_string(Pages->ActivePageIndex()));
        };
    }
    void TearDown() override { delete Fenetre; }

    QTabBar* Barre() { return Pages->Widget()->findChild<QTabBar*>(); }
    std::vector<std::string> TextesBarre() {
        std::vector<std::string> textes;
        for (int i = 0; i < Barre()->count(); ++i)
            textes.push_back(Barre()->tabText(i).toStdString());
        return textes;
    }
    void Cliquer(int AOnglet) {
        QTest::mouseClick(Barre(), Qt::LeftButton, {}, Barre()->tabRect(AOnglet).center());
    }

    TWinControl* Fenetre = nullptr;
    TPageControl* Pages = nullptr;
    std::vector<std::string> Journal;
    bool AccepterChangement = true;
};

TEST_F(Onglets, PagesMakeTheTabsAndOnlyTheActivePageShowsInTheDisplayRectangle) {
    EXPECT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(TextesBarre(), (std::vector<std::string>{"Mise en page", "Contenu", "Options"}));
    // The first page made is the one shown.
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    EXPECT_EQ(Barre()->currentIndex(), 0);
    EXPECT_EQ(Barre()->height(), 20);
    const TRect affichage = Pages->DisplayRect();
    EXPECT_EQ(affichage, (TRect{4, 24, 296, 196}));
    for (int32_t i = 0; i < Pages->PageCount(); ++i) {
        SCOPED_TRACE(i);
        TTabSheet* page = Pages->Pages(i);
        EXPECT_EQ(page->BoundsRect(), affichage);
        EXPECT_EQ(page->Visible(), i == 0);
        EXPECT_EQ(page->Widget()->isVisible(), i == 0);
        EXPECT_EQ(page->PageIndex(), i);
    }
    // A page follows the control's size.
    Pages->SetBounds(0, 0, 360, 250);
    EXPECT_EQ(Pages->Pages(2)->BoundsRect(), (TRect{4, 24, 356, 246}));
    EXPECT_EQ(Barre()->width(), 360);
    // The program's change raises no event.
    Pages->SetActivePageIndex(2);
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(2));
    EXPECT_TRUE(Pages->Pages(2)->Visible());
    EXPECT_FALSE(Pages->Pages(0)->Visible());
    EXPECT_EQ(Barre()->currentIndex(), 2);
    EXPECT_EQ(Pages->TabIndex(), 2);
    EXPECT_TRUE(Journal.empty());
    // A caption change renames its tab; a page moved moves its tab.
    Pages->Pages(1)->SetCaption(u"Personnalisation");
    Pages->Pages(2)->SetPageIndex(0);
    EXPECT_EQ(TextesBarre(),
              (std::vector<std::string>{"Options", "Mise en page", "Personnalisation"}));
    EXPECT_EQ(Barre()->currentIndex(), 0);
    EXPECT_EQ(Pages->ActivePageIndex(), 0);
}

TEST_F(Onglets, AClickOnATabAsksOnChangingThenShowsItsPageAndRaisesOnChange) {
    Cliquer(1);
    EXPECT_EQ(Journal, (std::vector<std::string>{"changing 0", "change 1"}));
    EXPECT_EQ(Pages->ActivePageIndex(), 1);
    EXPECT_TRUE(Pages->Pages(1)->Widget()->isVisible());
    EXPECT_FALSE(Pages->Pages(0)->Widget()->isVisible());
    // Refused: the tab and the page stay.
    Journal.clear();
    AccepterChangement = false;
    Cliquer(2);
    EXPECT_EQ(Journal, (std::vector<std::string>{"changing 1"}));
    EXPECT_EQ(Pages->ActivePageIndex(), 1);
    EXPECT_EQ(Barre()->currentIndex(), 1);
    // A click on the selected tab asks nothing.
    Journal.clear();
    AccepterChangement = true;
    Cliquer(1);
    EXPECT_TRUE(Journal.empty());
}

TEST_F(Onglets, HiddenTabsLeaveTheStripButTheirPagesStay) {
    TTabSheet* contenu = Pages->Pages(1);
    TTabSheet* options = Pages->Pages(2);
    contenu->SetTabVisible(false);
    EXPECT_EQ(TextesBarre(), (std::vector<std::string>{"Mise en page", "Options"}));
    EXPECT_EQ(contenu->TabIndex(), -1);
    EXPECT_EQ(options->TabIndex(), 1);
    EXPECT_EQ(Pages->PageCount(), 3);
    // The second tab is now the third page's.
    Cliquer(1);
    EXPECT_EQ(Pages->ActivePage(), options);
    EXPECT_EQ(Pages->IndexOfTabAt(Barre()->tabRect(1).center().x(), 5), 1);
    // The program may still show a page whose tab is hidden: no tab is selected then.
    Pages->SetActivePage(contenu);
    EXPECT_TRUE(contenu->Visible());
    EXPECT_EQ(Pages->TabIndex(), -1);
    contenu->SetTabVisible(true);
    EXPECT_EQ(Barre()->count(), 3);
    EXPECT_EQ(Barre()->currentIndex(), 1);
}

TEST_F(Onglets, NextPageWrapsAndSkipsHiddenTabs) {
    Pages->Pages(1)->SetTabVisible(false);
    struct Cas {
        int32_t Depuis;
        bool Avant, Visibles;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {0, true, true, 2},  {2, true, true, 0},   {0, false, true, 2},
        {0, true, false, 1}, {2, false, false, 1}, {-1, true, true, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.Depuis) + (c.Avant ? " avant" : " arriere") +
                     (c.Visibles ? " visibles" : " toutes"));
        TTabSheet* depuis = c.Depuis < 0 ? nullptr : Pages->Pages(c.Depuis);
        EXPECT_EQ(Pages->FindNextPage(depuis, c.Avant, c.Visibles), Pages->Pages(c.Attendu));
    }
    // As Ctrl+Tab: the events around it.
    Pages->SelectNextPage(true);
    EXPECT_EQ(Pages->ActivePageIndex(), 2);
    EXPECT_EQ(Journal, (std::vector<std::string>{"changing 0", "change 2"}));
}

TEST_F(Onglets, APageFreedOrMovedAwayLeavesItsControl) {
    TTabSheet* premiere = Pages->Pages(0);
    TTabSheet* troisieme = Pages->Pages(2);
    premiere->Free();
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    EXPECT_EQ(TextesBarre(), (std::vector<std::string>{"Contenu", "Options"}));
    // A page given another parent is no longer a page.
    troisieme->SetParent(Fenetre);
    EXPECT_EQ(troisieme->PageControl(), nullptr);
    EXPECT_EQ(Pages->PageCount(), 1);
    EXPECT_EQ(TextesBarre(), (std::vector<std::string>{"Contenu"}));
    // A page of another control cannot be made active here.
    Pages->SetActivePage(troisieme);
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    // The control freed with its pages, then the page left outside.
    Pages->Free();
    troisieme->Free();
}

// Without a set TabHeight the strip takes the height its tabs ask for once they exist, the
// pages sit under it, and the pane's frame is painted around them.
TEST(OngletsHauteurNaturelle, TheStripGrowsWithItsFirstTabAndThePaneIsFramed) {
    plateforme::CreerApplicationQt();
    auto* fenetre = new TWinControl(nullptr);
    fenetre->SetBounds(0, 0, 400, 300);
    auto* pages = new TPageControl(fenetre);
    pages->SetParent(fenetre);
    pages->SetBounds(0, 0, 300, 150);
    fenetre->Show();
    for (const char16_t* titre : {u"Général", u"Sécurité", u"Journal"}) {
        auto* page = new TTabSheet(fenetre);
        page->SetPageControl(pages);
        page->SetCaption(titre);
    }
    pages->SetActivePageIndex(1);
    auto* barre = pages->Widget()->findChild<QTabBar*>();
    ASSERT_NE(barre, nullptr);
    const int32_t hauteur = pages->HauteurOnglets();
    EXPECT_GT(hauteur, 0);
    EXPECT_EQ(barre->height(), hauteur);
    EXPECT_EQ(barre->width(), 300);
    EXPECT_EQ(pages->ActivePage()->BoundsRect(), (TRect{4, hauteur + 4, 296, 146}));

    const QImage image = pages->Widget()->grab().toImage();
    const auto rvb = [&](int x, int y) { return image.pixelColor(x, y).rgb() & 0xFFFFFFu; };
    const auto attendu = [](TColor c) {
        const TColorRef r = ColorToRGB(c);
        return static_cast<uint32_t>(GetRValue(r)) << 16 | GetGValue(r) << 8 | GetBValue(r);
    };
    // The strip shows its captions: not one flat colour.
    bool varie = false;
    for (int x = 0; x < barre->tabRect(1).right() && !varie; ++x)
        for (int y = 0; y < hauteur && !varie; ++y)
            varie = rvb(x, y) != rvb(0, 0);
    EXPECT_TRUE(varie);
    const int milieu = hauteur + 60;
    EXPECT_EQ(rvb(0, milieu), attendu(clBtnHighlight));
    EXPECT_EQ(rvb(299, milieu), attendu(cl3DDkShadow));
    EXPECT_EQ(rvb(298, milieu), attendu(clBtnShadow));
    EXPECT_EQ(rvb(150, 149), attendu(cl3DDkShadow));
    delete fenetre;
}

TEST(OngletsSansPages, TheTabControlShowsItsTabsAndReportsTheUsersChoice) {
    plateforme::CreerApplicationQt();
    auto* fenetre = new TWinControl(nullptr);
    fenetre->SetBounds(0, 0, 300, 200);
    fenetre->Show();
    auto* onglets = new TTabControl(fenetre);
    onglets->SetParent(fenetre);
    onglets->Tabs()->Add(u"Préfixes d'URL réservés");
    onglets->Tabs()->Add(u"Liaisons avec les certificats");
    EXPECT_EQ(onglets->TabIndex(), 0);
    std::vector<int32_t> vus;
    onglets->OnChange = [&](TObject*) { vus.push_back(onglets->TabIndex()); };
    auto* barre = onglets->Widget()->findChild<QTabBar*>();
    ASSERT_NE(barre, nullptr);
    EXPECT_EQ(plateforme::DeQString(barre->tabText(1)), u"Liaisons avec les certificats");
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(1).center());
    EXPECT_EQ(vus, (std::vector<int32_t>{1}));
    // Tabs removed under the selection: it stays within the tabs.
    onglets->Tabs()->Delete(1);
    EXPECT_EQ(onglets->TabIndex(), 0);
    EXPECT_EQ(barre->count(), 1);
    onglets->SetTabIndex(5);
    EXPECT_EQ(onglets->TabIndex(), 0);
    delete fenetre;
}

} // namespace
