// The toolkit's push button (its size from its caption at 96 and 144 dpi, its alignment
// groups), scroll bar (the beginning and end of a scroll on the test's clock, the refused
// change), value panel (its input rectangle, its fixed height, its paint) and track bar.

#include "CommunProduits/Affichage/controls/KtStdCtrls.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/CouleursQt.h"
#include "platform/vcl/Themes.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Exercises the controls inside one parent window, created afresh for each test and freed through
// this deleter, which takes the controls it owns along. A second fixture builds on the first,
// shows the window and logs the start and end of a scroll as words in a string, so one comparison
// checks both their number and their order. Tests that depend on time create the test clock before
// the first action and move it by hand. The style test also changes registrations shared by the
// whole program, and leaves its calls to start and stop balanced.
struct TLiberer {
    void operator()(TObject* AObjet) const { AObjet->Free(); }
};

class KtStdCtrls : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fenetre.reset(Creer<TWinControl>(nullptr));
        Fenetre->SetBounds(0, 0, 400, 200);
    }
    // Creates a control owned by the window and places it without touching its size, so the tests
    // can check the size it gives itself. A test may free it earlier, as the alignment groups do;
    // otherwise it goes with the window.
    template <class C>
    C* Nouveau(int32_t ALeft, int32_t ATop) {
        C* controle = Creer<C>(Fenetre.get());
        controle->SetParent(Fenetre.get());
        controle->SetLeft(ALeft);
        controle->SetTop(ATop);
        return controle;
    }

    std::unique_ptr<TWinControl, TLiberer> Fenetre;
};

// --- the button ---

TEST_F(KtStdCtrls, LeBoutonGardeSaTailleMinimaleA96EtA144Dpi) {
    // At 144 dpi the sizes grow by half: 22 becomes 33, and 69 becomes 103.5, for which 103 is
    // expected.
    TKtButton* bouton = Nouveau<TKtButton>(10, 10);
    bouton->SetCaption(u"OK");
    EXPECT_EQ(69, bouton->Width());
    EXPECT_EQ(22, bouton->Height());
    EXPECT_TRUE(bouton->StyleElements == KtJeuxCouleurs::StyleElementsFondBordure);
    EXPECT_EQ(u"Arial", bouton->Font()->Name());
    EXPECT_FALSE(bouton->ParentFont());

    bouton->ChangeScale(144, 96);
    EXPECT_EQ(144, bouton->CurrentPPI());
    EXPECT_EQ(103, bouton->Width());
    EXPECT_EQ(33, bouton->Height());
}

TEST_F(KtStdCtrls, UneLongueLegendeElargitLeBoutonDeSesMarges) {
    TKtButton* bouton = Nouveau<TKtButton>(200, 10);
    const String legende = u"Enregistrer les modifications de la fiche";
    bouton->SetCaption(legende);
    // Measures with the button's own font, so the expected width follows the font really
    // installed: 30 pixels of margins in total plus the text.
    auto canevas = plateforme::CanevasDeMesure();
    canevas->SetFont(bouton->Font());
    EXPECT_EQ(30 + canevas->TextWidth(legende), bouton->Width());
    // The button starts at 200 with its minimum width of 69, so its right edge is 269 and the
    // growth goes to the left.
    EXPECT_EQ(269, bouton->BoundsRect().Right) << "right-aligned: the right edge stays";
    // From here the shorter caption must leave the width computed for the long one.
    bouton->SetAutoSize(false);
    bouton->SetCaption(u"OK");
    EXPECT_EQ(30 + canevas->TextWidth(legende), bouton->Width()) << "no sizing without AutoSize";
}

TEST_F(KtStdCtrls, LesGroupesDAlignementGardentSixPixelsEntreLesBoutons) {
    struct Cas {
        TLeftRight Alignement;
        // Index of the button that receives the long caption.
        int32_t Allonge;
    };
    // Right-aligned, the left button grows; left-aligned, the middle one.
    for (const Cas& c : {Cas{taRightJustify, 0}, Cas{taLeftJustify, 1}}) {
        SCOPED_TRACE(c.Allonge);
        std::vector<TKtButton*> boutons;
        for (int32_t i = 0; i < 3; ++i) {
            // Steps of 75 for buttons 69 wide leave the 6 pixels the group must keep.
            boutons.push_back(Nouveau<TKtButton>(100 + 75 * i, 150));
            boutons.back()->SetCaption(u"OK");
            boutons.back()->SetGroupeAlignementIndex(1);
        }
        // Set on one button, the alignment must reach the whole group, which the loop below
        // checks.
        boutons[0]->SetGroupeAlignement(c.Alignement);
        for (TKtButton* b : boutons)
            EXPECT_EQ(c.Alignement, b->GroupeAlignement());
        // Read after the alignment is set and before the caption changes, so they hold the group's
        // edges just before the growth.
        const int32_t gauche = boutons[0]->Left();
        const int32_t droite = boutons[2]->BoundsRect().Right;
        boutons[c.Allonge]->SetCaption(u"Enregistrer et fermer la fiche");
        EXPECT_GT(boutons[c.Allonge]->Width(), 69);
        // Both gaps are checked: a button that grows must push its neighbours on the side away
        // from the fixed edge.
        for (int32_t i = 0; i < 2; ++i)
            EXPECT_EQ(6, boutons[i + 1]->Left() - boutons[i]->BoundsRect().Right) << i;
        if (c.Alignement == taRightJustify)
            EXPECT_EQ(droite, boutons[2]->BoundsRect().Right);
        else
            EXPECT_EQ(gauche, boutons[0]->Left());
        // The next round builds its own group 1 in the same window; buttons left over from this
        // one would still belong to it.
        for (TKtButton* b : boutons)
            b->Free();
    }
}

// The starts and stops of the unit are counted: the first start registers the hooks, further ones
// just raise the count. The leading :: in the calls is needed because the fixture class bears the
// same name as the namespace and would be found first.
TEST_F(KtStdCtrls, LesStylesDuBoutonDeLaBarreEtDeLaGlissiereSontEnregistresUneFois) {
    // Gives the class of the hook registered for a control class, or null when there is none.
    const auto crochet = [](TClass AClasse) {
        return TCustomStyleEngine::FindStyleHook(AClasse).Classe;
    };
    // From a clean engine, the unit's start is the module's own (counted once already).
    ::KtStdCtrls::Finaliser();
    // Comes after the stop has brought the count back to zero; otherwise the next start would find
    // the unit already started and register nothing in the emptied engine.
    plateforme::ReinitialiserStyles();
    EXPECT_EQ(nullptr, crochet(TKtButton::ClassInfo()));
    ::KtStdCtrls::Initialiser();
    EXPECT_EQ(TButtonStyleHook::ClassInfo(), crochet(TKtButton::ClassInfo()));
    EXPECT_EQ(TStyleHook::ClassInfo(), crochet(TKtScrollBar::ClassInfo()));
    EXPECT_EQ(TTrackBarStyleHook::ClassInfo(), crochet(TKtTrackBar::ClassInfo()));
    // A second start registers nothing again (the engine would refuse it); its end keeps
    // the hooks of the first.
    EXPECT_NO_THROW(::KtStdCtrls::Initialiser());
    ::KtStdCtrls::Finaliser();
    // One start is still outstanding, so the hooks stay, and the count ends where it was before
    // the test.
    EXPECT_EQ(TButtonStyleHook::ClassInfo(), crochet(TKtButton::ClassInfo()));
}

// --- the scroll bar ---

QPoint Centre(QScrollBar* ABarre, QStyle::SubControl APartie) {
    QStyleOptionSlider o;
    o.initFrom(ABarre);
    o.subControls = QStyle::SC_All;
    o.orientation = ABarre->orientation();
    o.state |= QStyle::State_Horizontal;
    o.minimum = ABarre->minimum();
    o.maximum = ABarre->maximum();
    o.sliderPosition = ABarre->sliderPosition();
    o.sliderValue = ABarre->value();
    o.singleStep = ABarre->singleStep();
    o.pageStep = ABarre->pageStep();
    return ABarre->style()->subControlRect(QStyle::CC_ScrollBar, &o, APartie, ABarre).center();
}

class KtScrollBar : public KtStdCtrls {
protected:
    // The base SetUp must come first, since it creates the window. The window is shown so that the
    // mouse events reach a bar that has its real geometry.
    void SetUp() override {
        KtStdCtrls::SetUp();
        Fenetre->Show();
        Barre = Nouveau<TKtScrollBar>(10, 10);
        Barre->SetBounds(10, 10, 200, 17);
        Barre->OnBeginScroll = [this](TObject*) { Evenements += "debut "; };
        Barre->OnEndScroll = [this](TObject*) { Evenements += "fin "; };
    }
    // Shares its name with Qt's namespace without clashing: a name followed by :: is looked up
    // among namespaces and types, not functions.
    QScrollBar* Qt() { return static_cast<QScrollBar*>(Barre->Widget()); }

    TKtScrollBar* Barre = nullptr;
    std::string Evenements;
};

TEST_F(KtScrollBar, LesDefautsDeCreation) {
    // A fresh bar, because the fixture has already resized its own.
    TKtScrollBar* barre = Nouveau<TKtScrollBar>(0, 0);
    EXPECT_EQ(60, barre->Width());
    EXPECT_EQ(20, barre->Height());
    EXPECT_FALSE(barre->DoubleBuffered);
    EXPECT_TRUE(barre->StyleElements == KtJeuxCouleurs::StyleElementsAucun);
    EXPECT_FALSE(barre->EnDefilement());
}

// Press, drag and release form one scroll: the two moves must not start it again, and the release
// ends it without waiting for the timer.
TEST_F(KtScrollBar, TirerLePouceCommenceUneFoisEtFinitAuCodeDeFin) {
    essais::THorlogeEssai horloge;
    int scrolls = 0;
    Barre->OnScroll = [&](TObject*, TScrollCode, int32_t&) { ++scrolls; };
    const QPoint pouce = Centre(Qt(), QStyle::SC_ScrollBarSlider);
    QTest::mousePress(Qt(), Qt::LeftButton, {}, pouce);
    QTest::mouseMove(Qt(), pouce + QPoint(20, 0));
    QTest::mouseMove(Qt(), pouce + QPoint(60, 0));
    EXPECT_EQ("debut ", Evenements);
    EXPECT_TRUE(Barre->EnDefilement());
    QTest::mouseRelease(Qt(), Qt::LeftButton, {}, pouce + QPoint(60, 0));
    EXPECT_EQ("debut fin ", Evenements);
    EXPECT_GE(scrolls, 3) << "the bar's own scroll event sees every code";
    // Well past the 250 ms wait: a timer left running would add a second "fin" here.
    horloge.Avancer(1000);
    EXPECT_EQ("debut fin ", Evenements);
}

TEST_F(KtScrollBar, UnClicSurUneFlecheCommenceAuPasEtFinitAuRelachement) {
    essais::THorlogeEssai horloge;
    // Press and release on the arrow give a single step, hence position 1, and the end comes with
    // the release.
    QTest::mouseClick(Qt(), Qt::LeftButton, {}, Centre(Qt(), QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ("debut fin ", Evenements);
    EXPECT_EQ(1, Barre->Position());
    horloge.Avancer(1000);
    EXPECT_EQ("debut fin ", Evenements) << "the timer went with the end";
}

// Steps sent without an end code are closed by a timer that each step starts again. They follow
// one another every 200 ms, less than the wait of 250, so the three form a single scroll.
TEST_F(KtScrollBar, DesPasSansCodeDeFinFinissent250MsApresLeDernier) {
    essais::THorlogeEssai horloge;
    for (int32_t pas = 1; pas <= 3; ++pas) {
        SCOPED_TRACE(pas);
        // The middle step is a page, to show that it keeps the same scroll going as a line does.
        Barre->ActionUtilisateur(pas == 2 ? scPageDown : scLineDown, 0);
        EXPECT_EQ("debut ", Evenements);
        horloge.Avancer(200);
        EXPECT_EQ("debut ", Evenements);
    }
    // With the 200 ms already spent since the last step, this makes 249; the next millisecond
    // reaches 250.
    horloge.Avancer(49);
    EXPECT_EQ("debut ", Evenements);
    horloge.Avancer(1);
    EXPECT_EQ("debut fin ", Evenements);
    EXPECT_FALSE(Barre->EnDefilement());
    // A lone step ends as well.
    Barre->ActionUtilisateur(scLineUp, 0);
    horloge.Avancer(250);
    EXPECT_EQ("debut fin debut fin ", Evenements);
}

// OnBeforeChange is asked first and receives true, so a handler that leaves the flag alone accepts
// the change. Setting it to false keeps OnChange from being called.
TEST_F(KtScrollBar, OnBeforeChangeAFauxGardeOnChangeMuet) {
    int changements = 0;
    bool accepter = false;
    Barre->OnChange = [&](TObject*) { ++changements; };
    Barre->OnBeforeChange = [&](TObject* ASender, bool& AAccept) {
        EXPECT_EQ(Barre, ASender);
        EXPECT_TRUE(AAccept);
        AAccept = accepter;
    };
    Barre->SetPosition(10);
    EXPECT_EQ(0, changements);
    accepter = true;
    Barre->SetPosition(20);
    EXPECT_EQ(1, changements);
    // accepter is still true here, so the silence comes from the method itself and not from a
    // refusal.
    Barre->SetPositionSansEvenement(30);
    EXPECT_EQ(1, changements);
    EXPECT_EQ(30, Barre->Position());
    EXPECT_TRUE(Barre->OnChange) << "restored";
}

TEST_F(KtScrollBar, SetParametresReduitLaPlageSousLaPageDAvant) {
    // The arguments are minimum, maximum, position and page, four integers that are easily
    // swapped.
    Barre->SetParametres(0, 100, 50, 40);
    EXPECT_EQ(40, Barre->PageSize());
    // The new maximum of 20 lies below the page of 40 still in force, so the call has to bring
    // range and page down together; each value must land as asked.
    Barre->SetParametres(0, 20, 5, 10);
    EXPECT_EQ(0, Barre->Min());
    EXPECT_EQ(20, Barre->Max());
    EXPECT_EQ(5, Barre->Position());
    EXPECT_EQ(10, Barre->PageSize());
}

// --- the value panel and the track bar ---

TEST_F(KtStdCtrls, LePanneauValeurDonneSonRectangleDeSaisieEtGardeSaHauteur) {
    TKtPanelEdit* panneau = Nouveau<TKtPanelEdit>(10, 10);
    EXPECT_EQ(60, panneau->Width());
    EXPECT_EQ(20, panneau->Height());
    EXPECT_EQ(clWhite, panneau->Color());
    EXPECT_EQ(taLeftJustify, panneau->Alignment());
    EXPECT_TRUE(panneau->Font()->Style() == TFontStyles{fsBold});
    // Asks for a height of 45 on purpose: the width is taken and the height must fall back to 20.
    panneau->SetBounds(10, 10, 120, 45);
    EXPECT_EQ(120, panneau->Width());
    EXPECT_EQ(20, panneau->Height()) << "its sizing keeps the height of a line";

    // The screens reach the rectangle through the panel's interface, as the input does.
    int clics = 0;
    panneau->OnClick = [&](TObject*) { ++clics; };
    Fenetre->Show();
    // A click inside the value area must reach the panel's own OnClick, as the screens rely on it.
    QTest::mouseClick(panneau->Widget(), Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(1, clics);
    auto* facade = plateforme::InterfaceDeclaree<IControleFacadeEdition>(panneau);
    ASSERT_NE(nullptr, facade);
    TRect r;
    facade->GetRectEdition(r, 0);
    auto canevas = plateforme::CanevasDeMesure();
    canevas->SetFont(panneau->Font());
    // The text height depends on the font, so it is measured. With a height of 15, for example,
    // the rectangle would run from 2 to 17, the half pixel being dropped, and from 3 to 120 - 3 =
    // 117 across.
    const int32_t h = canevas->TextHeight(u"0");
    EXPECT_EQ(Rect(3, (20 - h) / 2, 117, (20 - h) / 2 + h), r);
}

TEST_F(KtStdCtrls, LePanneauValeurSePeintCommeUneSaisie) {
    TKtPanelEdit* panneau = Nouveau<TKtPanelEdit>(10, 10);
    panneau->SetBounds(10, 10, 120, 20);
    panneau->SetCaption(u"12:30");
    // Enabled and disabled go through the same checks, with the background colour expected to
    // follow the state.
    for (const bool actif : {true, false}) {
        SCOPED_TRACE(actif);
        panneau->SetEnabled(actif);
        // Converted to opaque RGB so that the pixels compare equal to QColor::rgb(), which gives
        // full opacity as well.
        const QImage image =
            panneau->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(plateforme::CouleurQColor(KtJeuxCouleurs::CouleurTexteSecondaire()).rgb(),
                  image.pixel(0, 0))
            << "the frame";
        EXPECT_EQ(plateforme::CouleurQColor(KtJeuxCouleurs::CouleurFondSaisie(!actif)).rgb(),
                  image.pixel(110, 10))
            << "the field's background";
        // Counts pixels that differ from the background taken at (110, 10), where the short
        // caption does not reach, whether darker or not. The scan starts at 2 to leave the frame
        // out.
        int sombres = 0;
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 50; ++x)
                sombres += image.pixel(x, y) != image.pixel(110, 10);
        EXPECT_GT(sombres, 10) << "the caption on the left";
    }
}

// Font and style elements must be the button's, while the starting size is that of the scroll bar
// and the panel, 60 by 20.
TEST_F(KtStdCtrls, LaGlissiereEstPrepareeCommeLesBoutons) {
    TKtTrackBar* glissiere = Nouveau<TKtTrackBar>(0, 0);
    EXPECT_EQ(60, glissiere->Width());
    EXPECT_EQ(20, glissiere->Height());
    EXPECT_TRUE(glissiere->StyleElements == KtJeuxCouleurs::StyleElementsFondBordure);
    EXPECT_EQ(u"Arial", glissiere->Font()->Name());
}

// The controls together, for the eye.
TEST_F(KtStdCtrls, Capture) {
    // Makes no check of its own: it lays the controls out side by side and saves the picture.
    Fenetre->SetBounds(0, 0, 420, 200);
    Fenetre->SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    // Read in step with noms, and the loop below runs to a fixed 6: a style added here needs a
    // caption there and a new bound.
    const TypeLblStyle styles[] = {lDefault,         lHyperText, lBaseConnaissance,
                                   LMainInformation, lDark,      lWarning};
    const Char* noms[] = {
        u"Par défaut", u"Lien",     u"Base de connaissance", u"Information principale",
        u"Sombre",     u"Attention"};
    for (int32_t i = 0; i < 6; ++i) {
        auto* label = Creer<TKtLabel>(Fenetre.get());
        label->SetParent(Fenetre.get());
        label->SetLblStyle(styles[i]);
        label->SetCaption(noms[i]);
        label->SetLeft(10);
        label->SetTop(10 + 18 * i);
    }
    TKtPanelEdit* panneau = Nouveau<TKtPanelEdit>(200, 10);
    panneau->SetWidth(120);
    panneau->SetCaption(u"08:30");
    TKtScrollBar* barre = Nouveau<TKtScrollBar>(200, 40);
    barre->SetWidth(200);
    barre->SetParametres(0, 100, 30, 20);
    TKtTrackBar* glissiere = Nouveau<TKtTrackBar>(200, 70);
    glissiere->SetBounds(200, 70, 200, 30);
    for (int32_t i = 0; i < 3; ++i) {
        TKtButton* b = Nouveau<TKtButton>(170 + 75 * i, 165);
        // The long caption on the first button shows a group adjusting itself; all three join
        // group 1 after their captions are set.
        b->SetCaption(i == 0 ? u"Enregistrer et fermer" : i == 1 ? u"Annuler" : u"OK");
        b->SetGroupeAlignementIndex(1);
    }
    Fenetre->Show();
    essais::CapturerEcran("controles");
}

} // namespace
