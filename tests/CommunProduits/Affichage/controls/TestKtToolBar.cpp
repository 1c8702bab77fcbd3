// The tool bar's buttons drawn flat in its colour set: the face and caption colours of each
// state, and the bar's own colour taken by its buttons.

#include "CommunProduits/Affichage/controls/KtToolBar.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// TColor holds red in its low byte and QRgb holds blue there, so the bytes are swapped: 0x0000FF,
// pure red, becomes 0xFFFF0000. qRgb also sets the alpha to 0xFF, which the comparisons with RGB32
// pixels need.
QRgb Rgb(TColor C) {
    return qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

class ToolBar : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        fiche_ = Creer<TForm>(nullptr, CreateNew);
        fiche_->SetBounds(100, 100, 400, 120);
        barre_ = Creer<TKtToolBar>(fiche_);
        barre_->SetParent(fiche_);
        // Four buttons give the state test one for each case: 0 at rest, 1 hovered, 2 down, 3
        // disabled.
        for (const char16_t* titre : {u"Fichier", u"Édition", u"Affichage", u"Aide"}) {
            auto* bouton = Creer<TToolButton>(barre_);
            bouton->SetParent(barre_);
            bouton->SetText(titre);
        }
        fiche_->Show();
    }
    void TearDown() override { fiche_->Free(); }
    TToolButton* Bouton(int32_t AIndex) { return barre_->Buttons(AIndex); }
    // A pixel of the button's face, near its left edge (away from the caption).
    QRgb Face(int32_t AIndex) {
        // Each call paints the bar afresh, so a state set just before is seen. RGB32 forces an
        // opaque alpha, letting pixels compare equal to Rgb().
        const QImage image =
            barre_->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return image.pixel(Bouton(AIndex)->Left() + 1, barre_->Height() / 2);
    }

    TForm* fiche_ = nullptr;
    TKtToolBar* barre_ = nullptr;
};

TEST_F(ToolBar, CouleursDesEtatsDesBoutons) {
    const TJeuxCouleurs& jeu = barre_->JeuxCouleurs;
    EXPECT_EQ(jeu.CouleurFoncee, KtJeuxCouleurs::JeuCouleursNeutre().CouleurFoncee);
    EXPECT_EQ(barre_->CouleurTexteBoutons(), clBlack);
    EXPECT_EQ(barre_->CouleurFond(), KtJeuxCouleurs::CouleurFondPanneau());
    // The hover comes from a message, so the result does not depend on where the real pointer is.
    Bouton(1)->Perform(CM_MOUSEENTER, 0, 0);
    Bouton(2)->SetStyle(tbsCheck);
    Bouton(2)->SetDown(true);
    Bouton(3)->SetEnabled(false);
    essais::CapturerEcran("etats");
    // Hovered and down share the dark colour, resting and disabled the panel background; the face
    // alone cannot tell either pair apart.
    EXPECT_EQ(Face(0), Rgb(KtJeuxCouleurs::CouleurFondPanneau()));
    EXPECT_EQ(Face(1), Rgb(jeu.CouleurFoncee));
    EXPECT_EQ(Face(2), Rgb(jeu.CouleurFoncee));
    EXPECT_EQ(Face(3), Rgb(KtJeuxCouleurs::CouleurFondPanneau()));
}

TEST_F(ToolBar, LaBarreSombreDonneSaCouleurAuxBoutons) {
    const TColor sombre = barre_->JeuxCouleurs.CouleurSombre;
    barre_->SetCouleurFond(sombre);
    barre_->SetCouleurTexteBoutons(0xFFFFFF);
    EXPECT_EQ(barre_->Color(), sombre);
    essais::CapturerEcran("sombre");
    EXPECT_EQ(Face(0), Rgb(sombre));
    // Beyond the last button, the bar's own colour.
    const QImage image = barre_->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // This holds only while the four captions leave the bar's right end free; a wider set of
    // buttons would put a face under this pixel.
    EXPECT_EQ(image.pixel(barre_->Width() - 2, 2), Rgb(sombre));
}

} // namespace
