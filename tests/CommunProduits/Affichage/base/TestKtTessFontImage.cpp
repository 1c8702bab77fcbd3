/*
 * Checks a control that paints one font glyph in a centred or aligned square, through its
 * properties and through the pixels it produces. The fixture installs the glyph font, then creates
 * a 40 by 24 control and a 32-bit bitmap of the same size. Peindre whitens the bitmap and has the
 * control paint on it; Px and Encre then read the result back. The bitmap keeps its last picture,
 * so a test that changes a property has to call Peindre again before it looks at pixels.
 */
#include "CommunProduits/Affichage/base/KtTessFontImage.h"

#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

class ImageTessFont : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        // Installed for the test only: the process's fonts are as found afterwards.
        FPolice = InstallerPoliceTessFont();
        ASSERT_NE(FPolice, nullptr);
        FImage = Creer<TKtTessFontImage>(nullptr);
        FImage->SetBounds(0, 0, 40, 24);
        FEcran.SetPixelFormat(pf32bit);
        FEcran.SetSize(40, 24);
    }
    void TearDown() override {
        FreeAndNil(FImage);
        // GoogleTest runs TearDown even when an assertion in SetUp has failed, so the font handle
        // may still be null here.
        if (FPolice) RemoveFontMemResourceEx(FPolice);
        FreeAndNil(FApplication);
    }
    void Peindre() {
        FEcran.Canvas()->Brush()->SetColor(clWhite);
        FEcran.Canvas()->FillRect({0, 0, 40, 24});
        // The canvas pointer travels in WPARAM, so the control paints into the bitmap and needs no
        // window on screen.
        FImage->Perform(WM_PAINT, reinterpret_cast<WPARAM>(FEcran.Canvas()), 0);
    }
    TColor Px(int x, int y) {
        return static_cast<TColor>(ColorToRGB(FEcran.Canvas()->Pixel(x, y)));
    }
    // Pixels unlike the background, and their box.
    int Encre(TColor AFond, TRect& ABoite) {
        int n = 0;
        // The box starts inside out so that the first differing pixel sets all four sides. Right
        // and Bottom are exclusive: a single pixel at (5, 6) gives {5, 6, 6, 7}. When nothing
        // differs the result is 0 and the box stays inverted.
        ABoite = TRect{40, 24, 0, 0};
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x)
                if (Px(x, y) != AFond) {
                    ++n;
                    ABoite.Left = std::min(ABoite.Left, x);
                    ABoite.Top = std::min(ABoite.Top, y);
                    ABoite.Right = std::max(ABoite.Right, x + 1);
                    ABoite.Bottom = std::max(ABoite.Bottom, y + 1);
                }
        return n;
    }
    TApplication* FApplication = nullptr;
    void* FPolice = nullptr;
    TKtTessFontImage* FImage = nullptr;
    TBitmap FEcran;
};

TEST_F(ImageTessFont, ValeursInitiales) {
    const TypeInfoChar& info = FImage->InfoChar();
    EXPECT_EQ(C_icon_bug, info.FCodeChar);
    EXPECT_EQ(clNone, info.FontColor);
    EXPECT_EQ(efsNormal, info.PictoState);
    EXPECT_EQ(rNormal, info.FRatio);
    EXPECT_FALSE(FImage->Encadre());
    EXPECT_EQ(0, FImage->GlyphSize());
    EXPECT_EQ(taVerticalCenter, FImage->VerticalAlignment());
}

TEST_F(ImageTessFont, CarreDuGlyphe) {
    struct Cas {
        int32_t W, H;
        uint16_t Taille;
        TVerticalAlignment V;
        TRect Attendu;
    };
    // A size of 0 takes the shorter side of the control: 40 by 24 gives a square of 24, with (40 -
    // 24) / 2 = 8 pixels free at left and right. With size 16 the left edge is (40 - 16) / 2 = 12,
    // and the alignment moves the top alone: 0, 8 or 4.
    const Cas cas[] = {
        {40, 24, 0, taVerticalCenter, {8, 0, 32, 24}},
        {24, 40, 0, taVerticalCenter, {0, 8, 24, 32}},
        {40, 24, 16, taAlignTop, {12, 0, 28, 16}},
        {40, 24, 16, taAlignBottom, {12, 8, 28, 24}},
        {40, 24, 16, taVerticalCenter, {12, 4, 28, 20}},
    };
    for (const Cas& c : cas) {
        FImage->SetBounds(0, 0, c.W, c.H);
        FImage->SetGlyphSize(c.Taille);
        FImage->SetVerticalAlignment(c.V);
        const TRect r = FImage->RectCarreGlyphe();
        EXPECT_EQ(c.Attendu, r) << c.W << "x" << c.H << " taille " << c.Taille << " : " << r.Left
                                << "," << r.Top << "," << r.Right << "," << r.Bottom;
    }
}

TEST_F(ImageTessFont, PeintLeGlypheDansSonCarre) {
    FImage->SetGlyphe(C_icon_bookmark, clRed);
    Peindre();
    TRect boite;
    // The corner pixel serves as the background colour because it lies outside the glyph's square,
    // which spans x from 8 to 32.
    EXPECT_GT(Encre(Px(0, 0), boite), 20);
    EXPECT_TRUE(TRect(8, 0, 32, 24).Contains(boite))
        << boite.Left << "," << boite.Top << "," << boite.Right << "," << boite.Bottom;
    EXPECT_EQ(clRed, Px(20, 8));
}

TEST_F(ImageTessFont, EncadreSurLeFondDuPanneau) {
    FImage->SetGlyphe(C_icon_bookmark, clRed);
    FImage->SetEncadre(true);
    Peindre();
    EXPECT_EQ(KtJeuxCouleurs::CouleurTrait(), Px(0, 0));
    EXPECT_EQ(KtJeuxCouleurs::CouleurTrait(), Px(39, 23));
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondPanneau(), Px(2, 2));
}

TEST_F(ImageTessFont, DesactiveLeSigneEnGris) {
    TypeInfoChar info;
    info.CreateFull(C_icon_bookmark, fsCheckAll, taAlignBottom, fcNone, efsNormal);
    // The main glyph is black so that the green counted below can come from the added sign alone.
    info.FontColor = clBlack;
    FImage->SetInfoChar(info);
    const TColor vert = KtJeuxCouleurs::CouleurVerte(false);
    // Counts pixels within 30 of the wanted colour on every channel, since smoothed edges seldom
    // hit the exact shade.
    const auto compter = [&](TColor ACouleur) {
        int n = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x) {
                const TColor p = Px(x, y);
                if (std::abs(GetRValue(p) - GetRValue(ACouleur)) < 30 &&
                    std::abs(GetGValue(p) - GetGValue(ACouleur)) < 30 &&
                    std::abs(GetBValue(p) - GetBValue(ACouleur)) < 30)
                    ++n;
            }
        return n;
    };
    Peindre();
    EXPECT_GT(compter(vert), 3);
    FImage->SetEnabled(false);
    Peindre();
    EXPECT_EQ(0, compter(vert));
    EXPECT_GT(compter(KtJeuxCouleurs::CouleurPictogramme(false)), 3);
    // The stored description keeps its state.
    EXPECT_EQ(efsNormal, FImage->InfoChar().PictoState);
}

TEST_F(ImageTessFont, MiseAEchelleDeLaTaille) {
    FImage->SetGlyphSize(16);
    FImage->ScaleBy(3, 2);
    // 16 * 3 / 2 = 24, whereas 0 must stay 0 because it means a size taken from the control's
    // bounds.
    EXPECT_EQ(24, FImage->GlyphSize());
    FImage->SetGlyphSize(0);
    FImage->ScaleBy(3, 2);
    EXPECT_EQ(0, FImage->GlyphSize());
}

} // namespace
