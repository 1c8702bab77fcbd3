// The drawing value types and the rectangle and parity helpers.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(KtDrawTypes, CouleursDeControleDansLOrdreDesChamps) {
    const TCtrlColors m = TCtrlColors::CreateMulti(1, 2, 3, 4);
    EXPECT_EQ(m, (TCtrlColors{1, 2, 3, 4}));
    const TCtrlColors u = TCtrlColors::CreateOne(0x123456, clWhite);
    EXPECT_EQ(u, (TCtrlColors{0x123456, 0x123456, 0x123456, clWhite}));
}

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
    EXPECT_EQ(static_cast<int>(pSans), 2);
}

TEST(KtDrawTypes, EtatsDeCocheDifferentsSurChacunDesSixOctets) {
    bool TEtatCoche::*const champs[] = {&TEtatCoche::Coche,     &TEtatCoche::Indetermine,
                                        &TEtatCoche::Actif,     &TEtatCoche::Survole,
                                        &TEtatCoche::CadreNoir, &TEtatCoche::Rond};
    const TEtatCoche base;
    EXPECT_FALSE(EtatsDessinCocheDifferents(base, base));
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

TEST(KtDrawTypes, ImageDansRectangleReduiteEnGardantSesProportions) {
    struct Cas {
        TRect R;
        TSize Image;
        bool Resultat;
        TRect Attendu;
    };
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
    const Cas cas[] = {{4, true, 5, 4}, {4, false, 3, 4},  {7, false, 7, 6},
                       {7, true, 7, 8}, {0, false, -1, 0}, {-3, true, -3, -2}};
    for (const Cas& c : cas) {
        EXPECT_EQ(KtDrawTypes::RendreImpair(c.V, c.Haut), c.Impair) << c.V;
        EXPECT_EQ(KtDrawTypes::RendrePair(c.V, c.Haut), c.Pair) << c.V;
        EXPECT_EQ(KtDrawTypes::EstPair(c.V), c.V == c.Pair);
        EXPECT_EQ(KtDrawTypes::EstImpair(c.V), c.V == c.Impair);
    }
}

} // namespace
