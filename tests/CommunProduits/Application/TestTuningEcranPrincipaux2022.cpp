// The main windows' look of 2022: the band's colours, the tool bar's texts following the
// activation, the strips beside the tool bar on bordered forms only, the rounded buttons'
// height and captions, the drag by the top border panel, and a capture of the whole band.

#include "CommunProduits/Application/TuningEcranPrincipaux2022.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtToolBar.h"
#include "CommunProduits/Application/KtFenetrePrincipaleCommune.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Tool bar that counts the repaint requests, so a test can tell a real change of colour from a
// repeated one.
class TBarreComptee : public TKtToolBar {
    KT_CLASSE(TBarreComptee, TKtToolBar)
public:
    using TKtToolBar::TKtToolBar;
    void Invalidate() override {
        ++Repeintes;
        TKtToolBar::Invalidate();
    }
    int Repeintes = 0;
};

// Plain form that keeps the system commands it receives, which is how a drag is noticed without
// moving a window.
class TFicheEssai : public TForm {
    KT_CLASSE(TFicheEssai, TForm)
public:
    explicit TFicheEssai(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
    std::vector<WPARAM> Commandes;

protected:
    void WndProc(TMessage& AMessage) override {
        if (AMessage.Msg == WM_SYSCOMMAND) Commandes.push_back(AMessage.WParam);
        TForm::WndProc(AMessage);
    }
};

// A main window wearing the look: its window procedure hands every message to it.
class TFenetre2022 : public TKtFenetrePrincipaleCommune {
    KT_CLASSE(TFenetre2022, TKtFenetrePrincipaleCommune)
public:
    explicit TFenetre2022(TComponent* AOwner) : TKtFenetrePrincipaleCommune(AOwner, CreateNew) {
        SetCaption(u"Console d'administration");
        SetBounds(100, 100, 720, 300);
        Bordure = Creer<TBorderPanel>(this);
        Barre = Creer<TKtToolBar>(this);
        Barre->SetParent(this);
        // Asks for a place just under the border panel, so that the alignment to the top stacks
        // the bar second. The extra pixel then disappears: the bar ends at kHauteur, not at
        // kHauteur + 1.
        Barre->SetTop(Bordure->BoundsRect().Bottom + 1);
        for (const char16_t* libelle : {u"Fichier", u"Serveurs", u"Affichage", u"Aide"}) {
            auto* b = Creer<TToolButton>(Barre);
            b->SetCaption(libelle);
            b->SetParent(Barre);
        }
        auto* titre = Creer<TKtPanelTitre>(this);
        titre->SetParent(this);
        titre->SetNiveauTitre(TT_CommandesApplication);
        titre->SetAlign(alTop);
        titre->SetTop(Barre->BoundsRect().Bottom + 1);
        titre->SetHeight(32);
        auto* assistance = Creer<TBoutonSansImageEcranPrincipaux>(titre, u"Assistance", clNone,
                                                                  0x0080FF, 0x404040);
        assistance->SetParent(titre);
        assistance->SetLeft(600);
        assistance->SetTop(2);
        // Comes last because it colours controls that must all exist by then.
        TuningEcranPrincipaux2022::AppliquerCouleursEcranPrincipal(Barre, {Bordure}, {titre},
                                                                   {assistance});
    }
    void TraitementPeriodique() override {}
    TBorderPanel* Bordure = nullptr;
    TKtToolBar* Barre = nullptr;

protected:
    // The base handles the message first and the look second. Barre is still null for a message
    // that arrives while the constructor sets the caption and the bounds.
    void WndProc(TMessage& AMessage) override {
        TKtFenetrePrincipaleCommune::WndProc(AMessage);
        TuningEcranPrincipaux2022::TraiterMessageCadre(this, AMessage, Barre);
    }
};

} // namespace

KT_DEFINIR_CLASSE(TBarreComptee, TKtToolBar)
KT_DEFINIR_CLASSE(TFicheEssai, TForm)
KT_DEFINIR_CLASSE(TFenetre2022, TKtFenetrePrincipaleCommune)

namespace {

using namespace TuningEcranPrincipaux2022;

// Builds the whole band on a plain form: border panel, tool bar, title panel and a rounded button.
// The form does not pass its messages to the look, so the tests call TraiterMessageCadre
// themselves and control exactly what it sees.
class EcranPrincipal2022 : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TFicheEssai>(app_);
        fiche_->SetBounds(100, 100, 640, 240);
        bordure_ = Creer<TBorderPanel>(fiche_);
        barre_ = Creer<TBarreComptee>(fiche_);
        barre_->SetParent(fiche_);
        barre_->SetTop(bordure_->BoundsRect().Bottom + 1);
        for (const char16_t* libelle : {u"Fichier", u"Serveurs", u"Affichage"}) {
            auto* b = Creer<TToolButton>(barre_);
            b->SetCaption(libelle);
            b->SetParent(barre_);
        }
        titre_ = Creer<TKtPanelTitre>(fiche_);
        titre_->SetParent(fiche_);
        titre_->SetNiveauTitre(TT_CommandesApplication);
        titre_->SetAlign(alTop);
        // Same stacking as for the bar: one pixel below the control above, so that the title panel
        // is aligned third.
        titre_->SetTop(barre_->BoundsRect().Bottom + 1);
        titre_->SetHeight(32);
        titre_->SetCaption(u"Serveurs de publication");
        // The last colour is the one the caption is drawn with, as the test of the button checks.
        bouton_ = Creer<TBoutonSansImageEcranPrincipaux>(titre_, u"Assistance", clNone, 0x0080FF,
                                                         0x404040);
        bouton_->SetParent(titre_);
        bouton_->SetLeft(520);
        bouton_->SetTop(2);
        AppliquerCouleursEcranPrincipal(barre_, {bordure_}, {titre_}, {bouton_});
    }
    // The application owns the form, which owns the rest, so one call frees the whole band.
    void TearDown() override { FreeAndNil(app_); }

    TApplication* app_ = nullptr;
    TFicheEssai* fiche_ = nullptr;
    TBorderPanel* bordure_ = nullptr;
    TBarreComptee* barre_ = nullptr;
    TKtPanelTitre* titre_ = nullptr;
    TBoutonSansImageEcranPrincipaux* bouton_ = nullptr;
};

TEST_F(EcranPrincipal2022, LaBandeEntierePrendLaTeinteSombreDeLaBarre) {
    // The expected shade is read from the bar's own colour set, so the test holds for any palette
    // and only requires the band to be uniform.
    const TColor sombre = barre_->JeuxCouleurs.CouleurSombre;
    EXPECT_EQ(sombre, barre_->CouleurFond());
    EXPECT_EQ(sombre, barre_->Color());
    EXPECT_EQ(sombre, bordure_->Color());
    EXPECT_EQ(sombre, titre_->Color());
    EXPECT_EQ(sombre, bouton_->FaceColor());
}

TEST_F(EcranPrincipal2022, LesTextesDeLaBarreSuiventLActivationEtNeRepeignentQuAuChangement) {
    // WParam carries the new state: 1 for active, 0 for inactive.
    TMessage activation{WM_NCACTIVATE, 1, 0, 0};
    TMessage desactivation{WM_NCACTIVATE, 0, 0, 0};
    // Puts the bar in the active state before the counter is reset, so that the next message is a
    // real change whatever the starting state was.
    TraiterMessageCadre(fiche_, activation, barre_);
    barre_->Repeintes = 0;
    TraiterMessageCadre(fiche_, desactivation, barre_);
    EXPECT_EQ(kTexteInactif, barre_->CouleurTexteBoutons());
    EXPECT_EQ(1, barre_->Repeintes);
    // Same state as before, so the count stays at 1. Repainting on each message would make the bar
    // flicker for nothing.
    TraiterMessageCadre(fiche_, desactivation, barre_);
    EXPECT_EQ(1, barre_->Repeintes);
    // The platform's own activation messages count the same.
    TraiterMessageCadre(fiche_, TMessage{CM_ACTIVATE, 0, 0, 0}, barre_);
    EXPECT_EQ(kTexteActif, barre_->CouleurTexteBoutons());
    EXPECT_EQ(2, barre_->Repeintes);
}

TEST_F(EcranPrincipal2022, LesBandesLateralesSeulementSurUneFicheAvecBordure) {
    // Without this the alignment would override the bounds set on the next line, on which the
    // points below depend.
    barre_->SetAlign(alNone);
    // With a height of 29 the bar covers the rows y to y + 28, hence y + 28 as the last painted
    // row and y + 29 as the first one outside.
    barre_->SetBounds(10, 30, 300, 29);
    fiche_->Show();
    // Differs from the bar's colour set below, so a pixel tells whether it was painted.
    const TColor fond = 0x102030;
    barre_->SetCouleurFond(0x00FF00);
    for (const TFormBorderStyle bordure : {bsSizeable, bsNone}) {
        SCOPED_TRACE(static_cast<int>(bordure));
        fiche_->SetBorderStyle(bordure);
        // A new bitmap for each border style, so that strips painted in the first pass cannot show
        // in the second.
        TBitmap fenetre;
        fenetre.SetSize(fiche_->Width(), fiche_->Height());
        fenetre.Canvas()->Brush()->SetColor(fond);
        fenetre.Canvas()->FillRect(TRect{0, 0, fiche_->Width(), fiche_->Height()});
        // WParam carries the canvas to paint on, so the strips land in the bitmap instead of on
        // the screen.
        TMessage peinture{WM_NCPAINT, reinterpret_cast<WPARAM>(fenetre.Canvas()), 0, 0};
        TraiterMessageCadre(fiche_, peinture, barre_);
        const TPoint o = barre_->ClientOrigin();
        // The bitmap starts at the window's outer corner while ClientOrigin is in screen
        // coordinates, so the form's position is subtracted.
        const int32_t x = o.X - fiche_->Left(), y = o.Y - fiche_->Top();
        const int32_t w = fiche_->Width();
        // Without a border there is nothing to cover beside the bar, and the background must stay
        // untouched.
        const TColor attendue = bordure == bsNone ? fond : TColor(0x00FF00);
        for (const TPoint p :
             {TPoint{x - 2, y}, TPoint{x - 1, y + 28}, TPoint{w - 5, y}, TPoint{w - 4, y + 28}})
            EXPECT_EQ(attendue, fenetre.Canvas()->Pixel(p.X, p.Y)) << p.X << "," << p.Y;
        // Nothing outside the strips.
        EXPECT_EQ(fond, fenetre.Canvas()->Pixel(x - 3, y));
        // One row below the bar: the strips stop at its height and do not run down the side of the
        // form.
        EXPECT_EQ(fond, fenetre.Canvas()->Pixel(x - 2, y + 29));
        EXPECT_EQ(fond, fenetre.Canvas()->Pixel(w - 3, y));
    }
}

TEST_F(EcranPrincipal2022, UnBoutonArrondiSurUnPanneauTitreDe32PixelsEnFait28) {
    // The button starts at 2 and is 28 high, so it ends at 30 and leaves 2 pixels free above and
    // below in the 32-pixel panel.
    EXPECT_EQ(28, bouton_->Height());
    EXPECT_EQ(u"Assistance", bouton_->Caption());
    EXPECT_EQ(u"Tahoma", bouton_->Font()->Name());
    EXPECT_TRUE(bouton_->Font()->Style().Contient(fsBold));
    EXPECT_FALSE(bouton_->TabStop());
    EXPECT_EQ(TColor(0x404040), bouton_->CouleurTexteCourante());
}

TEST_F(EcranPrincipal2022, SeulLeBoutonGaucheSurLePanneauDeBordureDeplaceLaFiche) {
    fiche_->Show();
    // The right button goes first, as the list is not cleared in between and must still be empty
    // after it.
    QTest::mousePress(bordure_->Widget(), Qt::RightButton, {}, QPoint(20, 10));
    QTest::mouseRelease(bordure_->Widget(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_TRUE(fiche_->Commandes.empty());
    QTest::mousePress(bordure_->Widget(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseRelease(bordure_->Widget(), Qt::LeftButton, {}, QPoint(20, 10));
    // One command for the press and the release together: the drag starts once.
    EXPECT_EQ(std::vector<WPARAM>{0xF012}, fiche_->Commandes);
}

TEST_F(EcranPrincipal2022, UneFenetrePrincipaleDesactiveeGriseLesTextesDeSaBarre) {
    // Here the messages take the real path, from Perform through the window procedure to the look,
    // where the other tests call the look directly.
    auto* fenetre = Creer<TFenetre2022>(app_);
    fenetre->Show();
    // The border panel, then the tool bar, then the title panel, from the top.
    EXPECT_EQ(0, fenetre->Bordure->Top());
    // Equal to the panel's height, so the two touch without a gap.
    EXPECT_EQ(TBorderPanel::kHauteur, fenetre->Barre->Top());
    fenetre->Perform(CM_ACTIVATE, 0, 0);
    EXPECT_EQ(kTexteActif, fenetre->Barre->CouleurTexteBoutons());
    essais::CapturerEcran("active");
    fenetre->Perform(CM_DEACTIVATE, 0, 0);
    EXPECT_EQ(kTexteInactif, fenetre->Barre->CouleurTexteBoutons());
    essais::CapturerEcran("inactive");
}

} // namespace
