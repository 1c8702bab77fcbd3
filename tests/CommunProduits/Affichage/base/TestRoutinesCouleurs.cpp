/*
 * Checks the colour arithmetic against tables of expected results, from the conversion between a
 * TColor and hue, lightness and saturation up to the choice of a readable text colour. The
 * conversion tests come first because the darkening, softening and modulating results further down
 * rest on the same scale and the same integer rounding. System colours must be resolved to RGB
 * before any calculation. The tests share no state and can run in any order.
 */
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"

#include "foundation/declarations/RoutinesPartagees.h"

#include <gtest/gtest.h>

namespace {

// Hls holds hue, lightness and saturation in that order, with 240 as full lightness or saturation;
// colours are $00BBGGRR, so 0x0000FF is red.
struct CasHLS {
    TColor Couleur;
    TypeHLS Hls;
    // The colour the HLS value converts back to (integer rounding may move a channel).
    TColor Retour;
};

// Greys have no hue of their own and get 160, the same as pure blue; only the saturation of 0
// tells them apart.
TEST(RoutinesCouleurs, CouleursVersHLSEtRetour) {
    const CasHLS cas[] = {
        {0xFFFFFF, {160, 240, 0}, 0xFFFFFF},   {0x000000, {160, 0, 0}, 0x000000},
        {0x0000FF, {0, 120, 240}, 0x0000FF},   {0x00FF00, {80, 120, 240}, 0x00FF00},
        {0xFF0000, {160, 120, 240}, 0xFF0000}, {0xFF00FF, {200, 120, 240}, 0xFF00FF},
        {0x00A5FF, {26, 120, 240}, 0x00A6FF},  {0x776E6B, {150, 106, 13}, 0x776D6A},
        {0xE47501, {140, 108, 238}, 0xE47301}, {0x5F33B9, {227, 111, 136}, 0x5F33B9},
        {0x279FD3, {28, 118, 165}, 0x279FD3},  {0x808080, {160, 120, 0}, 0x7F7F7F},
    };
    for (const CasHLS& c : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Couleur);
        const TypeHLS hls = CouleurVersHLS(c.Couleur);
        EXPECT_EQ(hls.Teinte, c.Hls.Teinte);
        EXPECT_EQ(hls.Luminosite, c.Hls.Luminosite);
        EXPECT_EQ(hls.Saturation, c.Hls.Saturation);
        // Converts back the computed value, not the table's. 0x808080 has lightness 120, and 120 *
        // 255 / 240 = 127.5 is cut to 0x7F.
        EXPECT_EQ(HLSVersCouleur(hls), c.Retour);
    }
}

// With saturation 0 the hue is ignored, so hue 7 at lightness 240 is still white. Lightness 239
// gives 239 * 255 / 240 = 253.9, cut to 0xFD.
TEST(RoutinesCouleurs, HLSVersCouleurs) {
    const std::pair<TypeHLS, TColor> cas[] = {
        {{0, 60, 120}, 0x202060},  {{200, 180, 100}, 0xDAA5DA}, {{40, 120, 240}, 0x00FFFF},
        {{160, 240, 0}, 0xFFFFFF}, {{7, 240, 0}, 0xFFFFFF},     {{0, 120, 0}, 0x7F7F7F},
        {{0, 1, 0}, 0x010101},     {{0, 239, 0}, 0xFDFDFD},
    };
    for (const auto& [hls, couleur] : cas) {
        SCOPED_TRACE(testing::Message()
                     << hls.Teinte << ' ' << hls.Luminosite << ' ' << hls.Saturation);
        EXPECT_EQ(HLSVersCouleur(hls), couleur);
    }
}

TEST(RoutinesCouleurs, LesCouleursSystemeSontResoluesAvantLeCalcul) {
    for (TColor systeme : {clWindowText, clWindow, clBtnFace, clHighlight}) {
        SCOPED_TRACE(testing::Message() << std::hex << systeme);
        // A system colour constant carries an index, not channels, so the expected values come
        // from its resolved RGB form, whatever the current theme.
        const TColor rgb = RoutinesPartagees::CouleurEnRGB(systeme);
        EXPECT_EQ(CouleurVersHLS(systeme), CouleurVersHLS(rgb));
        EXPECT_DOUBLE_EQ(LuminanceRelative(systeme), LuminanceRelative(rgb));
        // Nothing of the system colour's high byte leaks into a computed colour.
        EXPECT_EQ(AssombrirCouleur(systeme, 0) & 0xFF000000, 0);
    }
}

// Amounts are lightness units, not percentages: red is at 120, so darkening by 60 leaves 60, and
// 500 stops at 0. An amount of 0 still goes through the conversion and its rounding.
TEST(RoutinesCouleurs, AssombrirEtEclaircirRestentSurLEchelle) {
    EXPECT_EQ(AssombrirCouleur(0x0000FF, 500), 0x000000);
    EXPECT_EQ(AssombrirCouleur(0x0000FF, 120), 0x000000);
    EXPECT_EQ(CouleurVersHLS(AssombrirCouleur(0x0000FF, 60)).Luminosite, 60);
    EXPECT_EQ(EclaircirCouleur(0x0000FF, 500), 0xFFFFFF);
    EXPECT_EQ(CouleurVersHLS(EclaircirCouleur(0x0000FF, 60)).Luminosite, 180);
    EXPECT_EQ(EclaircirCouleur(0x808080, 0), 0x7F7F7F);
}

TEST(RoutinesCouleurs, DecomposerReconnaitLesGrisProches) {
    struct Cas {
        TColor Couleur;
        uint8_t R, G, B;
        bool Gris;
    };
    const Cas cas[] = {
        {0x776E6B, 0x6B, 0x6E, 0x77, false}, // differences up to 12, saturation 13
        {0x807F79, 0x79, 0x7F, 0x80, true},  // differences at most 9
        {0x80807F, 0x7F, 0x80, 0x80, true},  {0x0000FF, 0xFF, 0x00, 0x00, false},
        {0x8A8080, 0x80, 0x80, 0x8A, false}, // difference 10, saturation 10
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Couleur);
        uint8_t r = 1, g = 1, b = 1;
        // The outputs start at values that no case expects, so a result left unwritten fails the
        // test.
        bool gris = !c.Gris;
        DecomposerCouleur(c.Couleur, r, g, b, gris);
        EXPECT_EQ(r, c.R);
        EXPECT_EQ(g, c.G);
        EXPECT_EQ(b, c.B);
        EXPECT_EQ(gris, c.Gris);
    }
}

TEST(RoutinesCouleurs, CouleurAdoucie) {
    const std::pair<TColor, TColor> cas[] = {
        // A near grey: each channel + 50, kept within 180..255.
        {0x000000, 0xB4B4B4},
        {0x808080, 0xB4B4B4},
        {0xA0A0A0, 0xD2D2D2},
        {0xF0F0F0, 0xFFFFFF},
        {0x9D9A96, 0xCFCCC8},
        // Any other colour: saturation - 100 (not below 60); lightness 160 below 140, 200 from
        // 140 to 159, 220 from 160.
        {0x0000FF, 0x7878DC}, // lightness 120, saturation 240
        {0x8080FF, 0xDDDDF7}, // lightness 180
        {0xB57332, 0xBFAA95}, // saturation 136 gives the floor of 60
        {0x5F33B9, 0xA395BF},
    };
    // Grey 0xA0 takes the channel path: 160 + 50 = 210, or 0xD2. Red goes through HLS: {0, 120,
    // 240} becomes {0, 160, 140}, which converts to 0x7878DC.
    for (const auto& [couleur, adoucie] : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << couleur);
        EXPECT_EQ(CouleurAdoucie(couleur), adoucie);
    }
}

TEST(RoutinesCouleurs, ModulerLuminositeSaturation) {
    // Not applied: the value itself comes back, even a system colour.
    EXPECT_EQ(ModulerLuminositeSaturation(false, clBtnFace, 41, 83), clBtnFace);
    EXPECT_EQ(ModulerLuminositeSaturation(true, 0x0000FF, 100, 100), 0x0000FF);
    // Lightness 120 is halved to 60 and saturation 240 to 120, the triple {0, 60, 120} that
    // converts to 0x202060.
    EXPECT_EQ(ModulerLuminositeSaturation(true, 0x0000FF, 50, 50), 0x202060);
    // The drawing zones' darkening of a brush colour.
    EXPECT_EQ(ModulerLuminositeSaturation(true, 0xB57332, 41, 83), 0x452F18);
    EXPECT_EQ(ModulerLuminositeSaturation(true, 0x0000FF, 0, 100), 0x000000);
    // Percentages beyond 100 stay on the scale: no channel spills into the next.
    EXPECT_EQ(ModulerLuminositeSaturation(true, 0x0000FF, 400, 400), 0xFFFFFF);
}

TEST(RoutinesCouleurs, ContrasteWcag) {
    EXPECT_DOUBLE_EQ(LuminanceRelative(0xFFFFFF), 1.0);
    EXPECT_DOUBLE_EQ(LuminanceRelative(0x000000), 0.0);
    // (1.0 + 0.05) / (0.0 + 0.05) = 21, the highest ratio possible; the lighter colour is the
    // numerator whichever argument it is.
    EXPECT_NEAR(RapportContraste(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(RapportContraste(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(RapportContraste(0x776E6B, 0x776E6B), 1.0);
    // The channel weights: green counts most, blue least ($00BBGGRR order).
    EXPECT_NEAR(LuminanceRelative(0x0000FF), 0.2126, 1e-12);
    EXPECT_NEAR(LuminanceRelative(0x00FF00), 0.7152, 1e-12);
    EXPECT_NEAR(LuminanceRelative(0xFF0000), 0.0722, 1e-12);
}

TEST(RoutinesCouleurs, CouleurTexteContrasteeEtSonRapport) {
    struct Cas {
        TColor Fond;
        double RapportAvecBlanc;
        TColor Texte;
    };
    // White is kept once it reaches a ratio of about 4.5, even where black would contrast more:
    // 0x767676 has 4.54 with white and about 4.6 with black, yet gets white. One step lighter,
    // 0x777777 falls to 4.48 and gets black.
    const Cas cas[] = {
        {0x776E6B, 5.09, clWhite}, {0x808080, 3.95, clBlack}, {0xE2E2E2, 1.3, clBlack},
        {0x000000, 21.0, clWhite}, {0xFFFFFF, 1.0, clBlack},  {0x767676, 4.54, clWhite},
        {0x777777, 4.48, clBlack},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Fond);
        EXPECT_NEAR(RapportContraste(c.Fond, clWhite), c.RapportAvecBlanc, 0.01);
        EXPECT_EQ(CouleurTexteContrastee(c.Fond), c.Texte);
    }
    // A system colour is resolved first: the default window text is black.
    EXPECT_EQ(CouleurTexteContrastee(clWindowText), clWhite);
}

} // namespace
