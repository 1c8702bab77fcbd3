/*
 * Checks the fill colour, cut-corner outline and text colour that a six-state background gets in
 * the light and dark themes. The fixture owns a 30 x 20 bitmap, and the tests draw on its canvas,
 * then read back single pixels and the font colour. The theme is a program-wide setting rather
 * than an argument, so a test sets it before each call whose result depends on it, and the fixture
 * puts the old value back afterwards.
 */
#include "CommunProduits/Affichage/base/KtDraw6Etats.h"
#include "platform/vcl/Images.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor Blanc = 0xFFFFFF;

class FondSixEtats : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before a test can change it: the setting outlives the fixture, and without the
        // restore in TearDown a dark theme would leak into later tests of the same process.
        FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
        Effacer();
    }
    void TearDown() override { Sombre(FAncien); }
    void Sombre(bool A) { OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = A; }
    // Only pixels and the brush are reset here; the pen and font keep what the previous drawing
    // left, so a test that depends on the pen must set it itself.
    void Effacer() {
        FImage.SetPixelFormat(pf32bit);
        FImage.SetSize(30, 20);
        C()->Brush()->SetColor(Blanc);
        C()->FillRect({0, 0, 30, 20});
    }
    TCanvas* C() { return FImage.Canvas(); }
    // ColorToRGB turns the pixel into a plain RGB value, so it compares directly with the
    // hexadecimal literals.
    TColor Px(int x, int y) { return static_cast<TColor>(ColorToRGB(C()->Pixel(x, y))); }
    TBitmap FImage;
    bool FAncien = false;
};

TEST_F(FondSixEtats, CouleursDesEtatsDansLesDeuxThemes) {
    struct Cas {
        EnumFBITypeImage Etat;
        TColor Clair, Sombre;
    };
    // The value 9 stands for a state outside the named ones and must give the same colours as
    // FBITI_Normal.
    const Cas cas[] = {
        {FBITI_Normal, 0xF8F8F8, 0x000000},        {FBITI_Disabled, 0xEDEDED, 0xEDEDED},
        {FBITI_Click, 0x776E6B, 0x776E6B},         {FBITI_Down, 0x776E6B, 0x776E6B},
        {FBITI_MouseOn, 0xE2E2E2, 0x776E6B},       {FBITI_DownMouseOn, 0x4B4B4B, 0x4B4B4B},
        {EnumFBITypeImage(9), 0xF8F8F8, 0x000000},
    };
    for (const Cas& c : cas) {
        Sombre(false);
        EXPECT_EQ(c.Clair, KtDraw6Etats::CouleurFondEtat(c.Etat)) << int(c.Etat);
        Sombre(true);
        EXPECT_EQ(c.Sombre, KtDraw6Etats::CouleurFondEtat(c.Etat)) << int(c.Etat);
    }
}

TEST_F(FondSixEtats, CadreAuxCoinsCoupes) {
    const auto p = KtDraw6Etats::PointsCadreEtat({0, 0, 30, 20});
    // Right and bottom are exclusive, so the outline runs to 29 and 19, and each corner is cut by
    // 2 pixels. The ninth point repeats the first to close the polyline.
    const TPoint attendus[] = {{2, 0},  {27, 0}, {29, 2}, {29, 17}, {27, 19},
                               {2, 19}, {0, 17}, {0, 2},  {2, 0}};
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(attendus[i], p[i]) << i;
    }
}

TEST_F(FondSixEtats, FondsCadresEtCouleursDuTexte) {
    struct Cas {
        bool Sombre;
        EnumFBITypeImage Etat;
        bool Cadre, IconeSeule;
        TColor Fond; // given fill colour
        TColor Stylo, Pinceau, Texte;
    };
    const TColor canevas = 0x123456;
    // A given fill replaces only the normal state's colour: under the mouse, 0x00FF00 still yields
    // 0xE2E2E2. Where Stylo is canevas in a framed row, the outline keeps the canvas's own pen
    // colour.
    const Cas cas[] = {
        {false, FBITI_Normal, false, false, clNone, canevas, 0xF8F8F8, 0x4B4B4B},
        {false, FBITI_Normal, false, false, 0x00FF00, canevas, 0x00FF00, 0x4B4B4B},
        {false, FBITI_MouseOn, false, false, 0x00FF00, canevas, 0xE2E2E2, 0x4B4B4B},
        {false, FBITI_Normal, true, false, clNone, 0x776E6B, 0xEDEDED, 0x4B4B4B},
        {false, FBITI_Normal, true, false, 0x00FF00, 0x776E6B, 0x00FF00, 0x4B4B4B},
        {false, FBITI_Disabled, true, false, clNone, 0xDCDBD9, 0xF6F6F6, 0xC5C5C5},
        {false, FBITI_Down, true, false, clNone, 0x000000, 0xC5C5C5, 0xFFFFFF},
        {false, FBITI_Down, true, true, clNone, canevas, 0x776E6B, 0xFFFFFF},
        {false, FBITI_MouseOn, true, false, clNone, 0x4B4B4B, 0xE2E2E2, 0x4B4B4B},
        {false, FBITI_DownMouseOn, true, false, clNone, 0x4B4B4B, 0xE2E2E2, 0xFFFFFF},
        {true, FBITI_Click, true, false, clNone, 0xF8F8F8, 0x776E6B, 0xFFFFFF},
        {true, FBITI_MouseOn, true, false, clNone, 0xE2E2E2, 0x776E6B, 0xFFFFFF},
        // The dark theme's white text on the panel's black, not on a light grey.
        {true, FBITI_Normal, true, false, clNone, 0xFFFFFF, 0x000000, 0xFFFFFF},
        {true, FBITI_Normal, false, true, clNone, canevas, 0x000000, 0xFFFFFF},
        {true, FBITI_Normal, true, false, 0x00FF00, 0xFFFFFF, 0x00FF00, 0xFFFFFF},
        {true, FBITI_Disabled, true, false, clNone, 0xFFFFFF, 0xEDEDED, 0x776E6B},
    };
    for (size_t i = 0; i < std::size(cas); ++i) {
        const Cas& c = cas[i];
        Sombre(c.Sombre);
        Effacer();
        // No expected fill or text uses this colour, so finding it on the edge shows the pen was
        // left as it was.
        C()->Pen()->SetColor(canevas);
        KtDraw6Etats::DessinerFondEtat(C(), {0, 0, 30, 20}, c.Etat, c.Cadre, c.IconeSeule, c.Fond);
        EXPECT_EQ(c.Pinceau, Px(15, 10)) << i;
        EXPECT_EQ(c.Texte, C()->Font()->Color()) << i;
        if (c.Cadre) {
            EXPECT_EQ(c.Stylo, Px(15, 0)) << i;
            EXPECT_EQ(c.Stylo, Px(29, 10)) << i;
            EXPECT_EQ(Blanc, Px(0, 0)) << i; // corners cut
            EXPECT_EQ(Blanc, Px(29, 19)) << i;
        } else {
            // Without a frame the fill reaches the corners, which a framed background leaves
            // white.
            EXPECT_EQ(c.Pinceau, Px(0, 0)) << i;
        }
    }
    // Given colours: the text, the pressed text and the frame.
    Sombre(false);
    KtDraw6Etats::DessinerFondEtat(C(), {0, 0, 30, 20}, FBITI_Normal, true, false, clNone, 0x0000FF,
                                   clNone, 0xFF0000);
    EXPECT_EQ(TColor(0x0000FF), C()->Font()->Color());
    EXPECT_EQ(TColor(0xFF0000), Px(15, 0));
    // The normal text colour is clNone here, so the font can only take 0x00FFFF from the pressed
    // text argument.
    KtDraw6Etats::DessinerFondEtat(C(), {0, 0, 30, 20}, FBITI_Click, false, false, clNone, clNone,
                                   0x00FFFF);
    EXPECT_EQ(TColor(0x00FFFF), C()->Font()->Color());
}

} // namespace
