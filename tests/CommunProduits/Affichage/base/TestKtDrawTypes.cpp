// The drawing value types and the rectangle and parity helpers.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"

#include <gtest/gtest.h>

namespace {

// CreateMulti fills the four fields in argument order. CreateOne copies its first colour into the
// first three and puts its second into the last, so (0x123456, clWhite) gives 0x123456 three
// times, then clWhite.
TEST(KtDrawTypes, CouleursDeControleDansLOrdreDesChamps) {
    const TCtrlColors m = TCtrlColors::CreateMulti(1, 2, 3, 4);
    EXPECT_EQ(m, (TCtrlColors{1, 2, 3, 4}));
    const TCtrlColors u = TCtrlColors::CreateOne(0x123456, clWhite);
    EXPECT_EQ(u, (TCtrlColors{0x123456, 0x123456, 0x123456, clWhite}));
}

// A shape goes from empty to filled and back. Initialized() must follow both changes, and Reset
// has to clear the texts and colours as well, or a reused shape would keep the hint of its
// previous use.
TEST(KtDrawTypes, FormeRemiseAZeroPuisRemplie) {
    TShapeInfos s;
    EXPECT_FALSE(s.Initialized());
    s.CreateFull(csHexagon, u"A", TCtrlColors::CreateMulti(1, 2, 3, 4), u"bulle", pSans);
    EXPECT_TRUE(s.Initialized());
    EXPECT_EQ(s.FShape, csHexagon);
    EXPECT_EQ(s.FPerimetre, pSans);
    EXPECT_EQ(s.FText, u"A");
    EXPECT_EQ(s.FHint, u"bulle");
    EXPECT_EQ(s.Colors, (TCtrlColors{1, 2, 3, 4}));
    s.Reset();
    EXPECT_FALSE(s.Initialized());
    EXPECT_EQ(s.FPerimetre, pFin);
    EXPECT_TRUE(s.FText.empty());
    EXPECT_TRUE(s.FHint.empty());
    EXPECT_EQ(s.Colors, TCtrlColors{});
    // The ordinal values are stored in option files and cell pictures.
    EXPECT_EQ(static_cast<int>(csOctogon), 10);
    // Renumbering the enumeration would change the meaning of data already written, so the two
    // constants are pinned by value.
    EXPECT_EQ(static_cast<int>(pSans), 2);
}

TEST(KtDrawTypes, EtatsDeCocheDifferentsSurChacunDesSixOctets) {
    // Pointers to members let one loop reach each flag by name. A flag added to TEtatCoche has to
    // be added here too, or its comparison goes untested.
    bool TEtatCoche::*const champs[] = {&TEtatCoche::Coche,     &TEtatCoche::Indetermine,
                                        &TEtatCoche::Actif,     &TEtatCoche::Survole,
                                        &TEtatCoche::CadreNoir, &TEtatCoche::Rond};
    const TEtatCoche base;
    EXPECT_FALSE(EtatsDessinCocheDifferents(base, base));
    // One flag at a time differs from the base, so a comparison that skips a field fails on that
    // field's turn. Both argument orders are tried because the result must be symmetrical.
    for (bool TEtatCoche::*champ : champs) {
        TEtatCoche autre = base;
        autre.*champ = true;
        EXPECT_TRUE(EtatsDessinCocheDifferents(base, autre));
        EXPECT_TRUE(EtatsDessinCocheDifferents(autre, base));
    }
}

TEST(KtDrawTypes, RectangleAligne) {
    struct Cas {
        int32_t W, H;
        TRect R;
        TAlignment Horz;
        TVerticalAlignment Vert;
        TRect Attendu;
    };
    // In the last case the width gives (20 − 30) / 2 = −5, hence −5 to 25. The height gives 4 − 5
    // = −1, which halves to 0, and the bottom is still 5: vertically the asked height is kept,
    // while an odd horizontal remainder widens the result.
    const Cas cas[] = {
        // 10 centred in 21: margins of 5, one pixel wider than asked.
        {10, 4, {0, 0, 21, 10}, taCenter, taAlignTop, {5, 0, 16, 4}},
        {10, 4, {0, 0, 20, 10}, taCenter, taVerticalCenter, {5, 3, 15, 7}},
        {10, 4, {2, 3, 30, 13}, taLeftJustify, taAlignBottom, {2, 9, 12, 13}},
        {10, 4, {2, 3, 30, 13}, taRightJustify, taAlignTop, {20, 3, 30, 7}},
        // Larger than the rectangle: the margins become negative.
        {30, 5, {0, 0, 20, 4}, taCenter, taVerticalCenter, {-5, 0, 25, 5}},
    };
    for (const Cas& c : cas) {
        const TRect r = KtDrawTypes::RectAligne(c.W, c.H, c.R, c.Horz, c.Vert);
        EXPECT_EQ(r, c.Attendu) << c.W << "x" << c.H << " dans " << c.R.Width();
    }
}

// The picture is reduced to fit but not enlarged: 16 x 16 in 100 x 100 stays 16 x 16, centred at
// (100 − 16) / 2 = 42.
TEST(KtDrawTypes, ImageDansRectangleReduiteEnGardantSesProportions) {
    struct Cas {
        TRect R;
        TSize Image;
        bool Resultat;
        TRect Attendu;
    };
    // For 40 x 20 in a 30 x 10 rectangle, fitting the width gives 30 x 15, still too high, so the
    // height becomes 10 and the width 10 x 40 / 20 = 20, centred from 10 + 5 = 15. When a needed
    // dimension is zero, the result is false and the rectangle has no width: its right edge is
    // brought to its left, top and bottom unchanged.
    const Cas cas[] = {
        {{0, 0, 100, 100}, {16, 16}, true, {42, 42, 58, 58}},
        // Narrower: the width fits, the height follows (truncated).
        {{0, 0, 30, 100}, {40, 20}, true, {0, 42, 30, 57}},
        // Then lower than that: the height fits, the width follows from the image.
        {{10, 10, 40, 20}, {40, 20}, true, {15, 10, 35, 20}},
        {{5, 6, 5, 40}, {16, 16}, false, {5, 6, 5, 40}},
        {{5, 6, 40, 6}, {16, 16}, false, {5, 6, 5, 6}},
        {{5, 6, 40, 50}, {0, 16}, false, {5, 6, 5, 50}},
    };
    for (const Cas& c : cas) {
        // The start value matches no expected rectangle, so a call that returns false without
        // writing its result is caught.
        TRect r{-1, -1, -1, -1};
        EXPECT_EQ(KtDrawTypes::RectTailleDansRect(c.R, c.Image, taCenter, taVerticalCenter, r),
                  c.Resultat);
        EXPECT_EQ(r, c.Attendu) << c.R.Width() << "x" << c.R.Height();
    }
}

TEST(KtDrawTypes, Parite) {
    struct Cas {
        int32_t V;
        bool Haut;
        int32_t Impair, Pair;
    };
    // Haut matters when the value has to change: 4 made odd gives 5 upwards and 3 downwards, while
    // 7 stays 7 either way. The zero and −3 rows check that the direction is kept around and below
    // zero, −3 upwards giving −2.
    const Cas cas[] = {{4, true, 5, 4}, {4, false, 3, 4},  {7, false, 7, 6},
                       {7, true, 7, 8}, {0, false, -1, 0}, {-3, true, -3, -2}};
    for (const Cas& c : cas) {
        EXPECT_EQ(KtDrawTypes::RendreImpair(c.V, c.Haut), c.Impair) << c.V;
        EXPECT_EQ(KtDrawTypes::RendrePair(c.V, c.Haut), c.Pair) << c.V;
        // A value equals its even form exactly when it is already even, so the expected columns
        // also serve to check the two predicates.
        EXPECT_EQ(KtDrawTypes::EstPair(c.V), c.V == c.Pair);
        EXPECT_EQ(KtDrawTypes::EstImpair(c.V), c.V == c.Impair);
    }
}

// A AW x AH picture, red on its left half and blue on its right half, opaque.
void PeindreDeuxMoities(TKtPngImage& AImage, int32_t AW, int32_t AH) {
    // The size comes first because it gives the rows that Scanline hands out below.
    AImage.SetSize(AW, AH);
    for (int32_t y = 0; y < AH; ++y) {
        uint8_t* p = AImage.Scanline(y);
        for (int32_t x = 0; x < AW; ++x) {
            // With a width of 10, columns 0 to 4 are red and 5 to 9 blue. The sharp edge lets a
            // test tell a shifted or mirrored picture from a correct one.
            const bool gauche = x < AW / 2;
            p[3 * x] = gauche ? 0 : 255; // B, G, R
            p[3 * x + 1] = 0;
            p[3 * x + 2] = gauche ? 255 : 0;
        }
    }
}

TEST(KtDrawTypes, PngDansRectanglePlaceSelonLesAlignements) {
    TApplication* app = Creer<TApplication>(nullptr);
    TKtPngImage image;
    PeindreDeuxMoities(image, 10, 6);
    TKtPngImage vide;
    struct Cas {
        const TKtPngImage* Image;
        TRect R;
        TAlignment Horz;
        TVerticalAlignment Vert;
        bool Resultat;
        TRect Attendu;
    };
    // In the narrower case the 5 x 3 result is centred in a height of 28: (28 − 3) div 2 = 12, so
    // the top is 2 + 12 = 14. A null picture, a picture without a size and an empty rectangle
    // share one outcome: false, with a rectangle of no width.
    const Cas cas[] = {
        {&image, {0, 0, 40, 30}, taLeftJustify, taAlignTop, true, {0, 0, 10, 6}},
        {&image, {0, 0, 40, 30}, taRightJustify, taAlignBottom, true, {30, 24, 40, 30}},
        {&image, {0, 0, 40, 30}, taCenter, taVerticalCenter, true, {15, 12, 25, 18}},
        // Narrower: 5 wide, the height follows (Trunc(5 x 6 / 10) = 3).
        {&image, {2, 2, 7, 30}, taLeftJustify, taVerticalCenter, true, {2, 14, 7, 17}},
        // Lower: 3 high, the width follows (Trunc(3 x 10 / 6) = 5).
        {&image, {0, 0, 40, 3}, taRightJustify, taAlignTop, true, {35, 0, 40, 3}},
        {nullptr, {4, 5, 40, 30}, taCenter, taVerticalCenter, false, {4, 5, 4, 30}},
        {&vide, {4, 5, 40, 30}, taCenter, taVerticalCenter, false, {4, 5, 4, 30}},
        {&image, {4, 5, 4, 30}, taCenter, taVerticalCenter, false, {4, 5, 4, 30}},
    };
    for (const Cas& c : cas) {
        TRect r{-1, -1, -1, -1};
        EXPECT_EQ(KtDrawTypes::RectPngDansRect(c.R, c.Image, c.Horz, c.Vert, r), c.Resultat);
        EXPECT_EQ(r, c.Attendu) << c.R.Width() << "x" << c.R.Height();
    }
    FreeAndNil(app);
}

TEST(KtDrawTypes, PngDessineASaTailleOuReduit) {
    TApplication* app = Creer<TApplication>(nullptr);
    TKtPngImage image;
    PeindreDeuxMoities(image, 10, 6);
    TBitmap fond;
    fond.SetPixelFormat(pf32bit);
    fond.SetSize(40, 30);
    TCanvas* c = fond.Canvas();
    // The background is repainted before each drawing, so pixels left by the previous one cannot
    // satisfy the next checks.
    auto effacer = [&] {
        c->Brush()->SetColor(clWhite);
        c->FillRect({0, 0, 40, 30});
    };
    // ColorToRGB brings the pixel to a plain colour value that can be compared with the named
    // constants.
    auto px = [&](int32_t x, int32_t y) { return static_cast<TColor>(ColorToRGB(c->Pixel(x, y))); };

    // 10 centred in 21: the rectangle is 11 wide, the picture keeps its own size.
    effacer();
    TRect r =
        KtDrawTypes::DessinerPngDansRect(*c, {0, 0, 21, 30}, &image, taCenter, taVerticalCenter);
    EXPECT_EQ(r, (TRect{5, 12, 16, 18}));
    EXPECT_EQ(px(5, 12), clRed);
    EXPECT_EQ(px(9, 17), clRed);
    EXPECT_EQ(px(10, 12), clBlue);
    EXPECT_EQ(px(14, 17), clBlue);
    // Column 15 lies inside the returned rectangle, which ends at 16, but beyond the 10 columns
    // drawn from 5. Stretching the picture to the rectangle would colour it.
    EXPECT_EQ(px(15, 14), clWhite);
    EXPECT_EQ(px(4, 14), clWhite);
    EXPECT_EQ(px(7, 11), clWhite);
    EXPECT_EQ(px(7, 18), clWhite);

    // 4 wide: shrunk to 4 x 2, still red then blue.
    effacer();
    r = KtDrawTypes::DessinerPngDansRect(*c, {20, 0, 24, 30}, &image, taLeftJustify, taAlignTop);
    // The height is Trunc(4 x 6 / 10) = 2, so row 2 must stay white.
    EXPECT_EQ(r, (TRect{20, 0, 24, 2}));
    EXPECT_EQ(px(20, 0), clRed);
    EXPECT_EQ(px(23, 1), clBlue);
    EXPECT_EQ(px(24, 0), clWhite);
    EXPECT_EQ(px(20, 2), clWhite);

    // Nothing to draw: the canvas is left alone.
    effacer();
    r = KtDrawTypes::DessinerPngDansRect(*c, {3, 4, 40, 30}, nullptr, taCenter, taVerticalCenter);
    EXPECT_EQ(r, (TRect{3, 4, 3, 30}));
    r = KtDrawTypes::DessinerPngDansRect(*c, {3, 4, 3, 30}, &image, taCenter, taVerticalCenter);
    EXPECT_EQ(r, (TRect{3, 4, 3, 30}));
    // The scan follows both refused drawings, so a mark left by either one is found. Every third
    // pixel is sampled, and ASSERT stops at the first failure instead of reporting the whole
    // surface.
    for (int32_t y = 0; y < 30; y += 3) {
        for (int32_t x = 0; x < 40; x += 3) {
            ASSERT_EQ(px(x, y), clWhite) << x << "," << y;
        }
    }
    FreeAndNil(app);
}

} // namespace
