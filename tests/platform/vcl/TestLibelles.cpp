// The label: sized to its caption, drawn with our DrawText at the place its layout says,
// and its accelerator giving the focus to FocusControl.

#include "platform/vcl/Libelles.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace {

class Libelles : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        FFiche = Creer<TForm>(FApplication, CreateNew);
        FFiche->SetBounds(0, 0, 400, 300);
        FFiche->Show();
        FLibelle = new TLabel(FFiche);
        FLibelle->SetParent(FFiche);
        FLibelle->SetLeft(10);
        FLibelle->SetTop(10);
    }
    void TearDown() override {
        FreeAndNil(FFiche);
        FreeAndNil(FApplication);
    }

    // The text's rectangle as DrawText measures it in the label's font.
    TRect Mesure(const String& ATexte, uint32_t AFormat = 0) {
        TRect r{0, 0, 0, 0};
        DrawText(*FLibelle->Canvas(), ATexte, r, DT_CALCRECT | DT_EXPANDTABS | AFormat);
        return r;
    }

    TApplication* FApplication = nullptr;
    TForm* FFiche = nullptr;
    TLabel* FLibelle = nullptr;
};

TEST_F(Libelles, AutoSizeSuitLeTexteEtGardeLeBordDroitAlignéADroite) {
    FLibelle->SetCaption(u"Nom de l'&hôte");
    const TRect r = Mesure(u"Nom de l'&hôte");
    EXPECT_EQ(r.Right, FLibelle->Width());
    EXPECT_EQ(r.Bottom, FLibelle->Height());
    EXPECT_GT(FLibelle->Width(), 20);

    FLibelle->SetAlignment(taRightJustify);
    const int32_t droite = FLibelle->Left() + FLibelle->Width();
    FLibelle->SetCaption(u"Nom");
    EXPECT_EQ(droite, FLibelle->Left() + FLibelle->Width());
    EXPECT_EQ(Mesure(u"Nom").Right, FLibelle->Width());

    // Without AutoSize the bounds stay.
    FLibelle->SetAutoSize(false);
    FLibelle->SetBounds(10, 10, 30, 40);
    FLibelle->SetCaption(u"Un texte bien plus long");
    EXPECT_EQ(30, FLibelle->Width());
    EXPECT_EQ(40, FLibelle->Height());
}

// A label that is not transparent fills its rectangle with its colour first; the vertical
// layout places the line at the top, the middle or the bottom.
TEST_F(Libelles, LaDispositionPlaceLeTexte) {
    FLibelle->SetAutoSize(false);
    FLibelle->SetBounds(0, 0, 200, 60);
    FLibelle->SetCaption(u"Texte");
    const int32_t hauteur = Mesure(u"Texte").Bottom;
    // The class library's label is opaque unless made transparent.
    essais::TCanevasEnregistreur opaque;
    FLibelle->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&opaque)), 0);
    ASSERT_FALSE(opaque.Noms().empty());
    EXPECT_EQ("FillRect", opaque.Noms().front());
    FLibelle->SetTransparent(true);
    struct TCas {
        TTextLayout Disposition;
        int32_t Haut;
    };
    const TCas cas[] = {{tlTop, 0}, {tlCenter, (60 - hauteur) / 2}, {tlBottom, 60 - hauteur}};
    for (const TCas& c : cas) {
        FLibelle->SetLayout(c.Disposition);
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        TCanevasQt cible(&image);
        essais::TCanevasEnregistreur canevas(&cible);
        FLibelle->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
        cible.LibererPeintre();
        // The first and last rows holding ink.
        int32_t premiere = -1, derniere = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    if (premiere < 0) premiere = y;
                    derniere = y;
                    break;
                }
        ASSERT_GE(premiere, 0) << c.Disposition;
        EXPECT_GE(premiere, c.Haut) << c.Disposition;
        EXPECT_LT(derniere, c.Haut + hauteur) << c.Disposition;
        for (const std::string& nom : canevas.Noms())
            EXPECT_NE("FillRect", nom);
    }
}

// The accelerator gives the focus to FocusControl; without ShowAccelChar, or once the
// control is freed, it does nothing.
TEST_F(Libelles, LAccelerateurDonneLeFocusAuControleAssocie) {
    auto* saisie = new TWinControl(FFiche);
    saisie->SetParent(FFiche);
    saisie->SetBounds(100, 10, 100, 20);
    saisie->SetTabStop(true);
    auto* autre = new TWinControl(FFiche);
    autre->SetParent(FFiche);
    autre->SetBounds(100, 40, 100, 20);
    autre->SetTabStop(true);
    FLibelle->SetCaption(u"&Nom");
    FLibelle->SetFocusControl(saisie);

    autre->SetFocus();
    QTest::keyClick(autre->Widget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(saisie, Focus::ControleFocalise());

    autre->SetFocus();
    FLibelle->SetShowAccelChar(false);
    QTest::keyClick(autre->Widget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(autre, Focus::ControleFocalise());

    FLibelle->SetShowAccelChar(true);
    delete saisie;
    EXPECT_EQ(nullptr, FLibelle->FocusControl());
    QTest::keyClick(autre->Widget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(autre, Focus::ControleFocalise());
}

} // namespace
