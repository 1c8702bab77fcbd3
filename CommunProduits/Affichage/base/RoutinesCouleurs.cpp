/*
 * Converts colours between RGB and an integer hue, lightness and saturation scale, and builds the
 * colour adjustments on that pair. Softening a coloured shade, modulating, darkening and
 * lightening all convert, change fields and convert back; rounding means that a round trip can
 * return a slightly different colour. The contrast functions take another path, from RGB through
 * linearised channels to a luminance.
 */
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"

#include "foundation/declarations/RoutinesPartagees.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kEchelle = 240;
constexpr int32_t kCanal = 255;
// Hue given to greys, which have none: 160. A fixed value lets greys of equal lightness compare
// equal, and HLSVersCouleur ignores it at zero saturation.
constexpr uint16_t kTeinteIndefinie = kEchelle * 2 / 3;

TColorRef EnRGB(TColor AColor) {
    return static_cast<TColorRef>(RoutinesPartagees::CouleurEnRGB(AColor)) & 0xFFFFFFu;
}

// One channel's level for a hue position: it climbs from m1 to m2 over 0..40, holds m2 up to 120,
// falls back to m1 by 160 and stays there. Callers shift the hue by at most 80, so a single wrap
// is enough for hues on the scale. With m1 0, m2 240 and h 20, the result is 120.
int32_t Teinte(int32_t m1, int32_t m2, int32_t h) {
    if (h < 0) h += kEchelle;
    if (h > kEchelle) h -= kEchelle;
    if (h < kEchelle / 6) return m1 + ((m2 - m1) * h + kEchelle / 12) / (kEchelle / 6);
    if (h < kEchelle / 2) return m2;
    if (h < kEchelle * 2 / 3)
        return m1 + ((m2 - m1) * (kEchelle * 2 / 3 - h) + kEchelle / 12) / (kEchelle / 6);
    return m1;
}

uint8_t Canal(int32_t m1, int32_t m2, int32_t h) {
    const int32_t v = (Teinte(m1, m2, h) * kCanal + kEchelle / 2) / kEchelle;
    return static_cast<uint8_t>(std::clamp(v, 0, kCanal));
}

// Undoes the sRGB transfer curve, which is linear near black and a power above, because luminance
// weights apply to linear light.
double Lineariser(uint8_t ACanal) {
    const double v = ACanal / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

} // namespace

bool operator==(const TypeHLS& A, const TypeHLS& B) {
    return A.Teinte == B.Teinte && A.Luminosite == B.Luminosite && A.Saturation == B.Saturation;
}

TypeHLS CouleurVersHLS(TColor AColor) {
    const TColorRef c = EnRGB(AColor);
    const int32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const int32_t max = std::max({r, g, b});
    const int32_t min = std::min({r, g, b});
    const int32_t somme = max + min;
    const int32_t d = max - min;
    TypeHLS hls;
    hls.Luminosite = static_cast<uint16_t>((somme * kEchelle + kCanal) / (2 * kCanal));
    // Greys must leave here: d is zero for them, and the hue divides by it.
    if (max == min) {
        hls.Saturation = 0;
        hls.Teinte = kTeinteIndefinie;
        return hls;
    }
    // The spread is measured against the room left towards black or towards white. Neither divisor
    // can be zero, since max and min differ and somme therefore lies in 1..509.
    if (hls.Luminosite <= kEchelle / 2)
        hls.Saturation = static_cast<uint16_t>((d * kEchelle + somme / 2) / somme);
    else
        hls.Saturation =
            static_cast<uint16_t>((d * kEchelle + (2 * kCanal - somme) / 2) / (2 * kCanal - somme));
    // Distance of each channel from the largest, on 0..40. For (255, 128, 0) they are 0, 20 and
    // 40; red is the largest, so the hue is 40 - 20 = 20.
    const int32_t rd = ((max - r) * (kEchelle / 6) + d / 2) / d;
    const int32_t gd = ((max - g) * (kEchelle / 6) + d / 2) / d;
    const int32_t bd = ((max - b) * (kEchelle / 6) + d / 2) / d;
    int32_t h;
    if (r == max)
        h = bd - gd;
    else if (g == max)
        h = kEchelle / 3 + rd - bd;
    else
        h = kEchelle * 2 / 3 + gd - rd;
    if (h < 0) h += kEchelle;
    if (h > kEchelle) h -= kEchelle;
    hls.Teinte = static_cast<uint16_t>(h);
    return hls;
}

TColor HLSVersCouleur(const TypeHLS& AHLS) {
    const int32_t l = AHLS.Luminosite, s = AHLS.Saturation, t = AHLS.Teinte;
    if (s == 0) {
        const auto v = static_cast<uint8_t>(std::min(l * kCanal / kEchelle, kCanal));
        return static_cast<TColor>(RGB(v, v, v));
    }
    // m2 and m1 are the highest and lowest channel levels. Pure red (hue 0, lightness 120,
    // saturation 240) gives 240 and 0, and the three shifted hues then give 255, 0 and 0.
    const int32_t m2 = l <= kEchelle / 2 ? (l * (kEchelle + s) + kEchelle / 2) / kEchelle
                                         : l + s - (l * s + kEchelle / 2) / kEchelle;
    const int32_t m1 = 2 * l - m2;
    return static_cast<TColor>(
        RGB(Canal(m1, m2, t + kEchelle / 3), Canal(m1, m2, t), Canal(m1, m2, t - kEchelle / 3)));
}

void DecomposerCouleur(TColor AColor, uint8_t& ARouge, uint8_t& AVert, uint8_t& ABleu,
                       bool& AGris) {
    const TColorRef c = EnRGB(AColor);
    ARouge = GetRValue(c);
    AVert = GetGValue(c);
    ABleu = GetBValue(c);
    constexpr int32_t kEcart = 9;
    AGris = std::abs(ARouge - AVert) <= kEcart && std::abs(AVert - ABleu) <= kEcart &&
            std::abs(ARouge - ABleu) <= kEcart;
    if (!AGris) AGris = CouleurVersHLS(AColor).Saturation < 8;
}

TColor CouleurAdoucie(TColor AColor) {
    uint8_t r, g, b;
    bool gris;
    DecomposerCouleur(AColor, r, g, b, gris);
    if (gris) {
        const auto adoucir = [](uint8_t c) {
            // Raised by 50, then held in 180..255: 100 becomes 180, 150 becomes 200 and 230
            // becomes 255.
            return static_cast<uint8_t>(std::clamp(c + 50, 180, 255));
        };
        return static_cast<TColor>(RGB(adoucir(r), adoucir(g), adoucir(b)));
    }
    TypeHLS hls = CouleurVersHLS(AColor);
    // The floor of 60 keeps a visible tint, and raises colours that had less. Pure red goes from
    // saturation 240 to 140 and from lightness 120 to 160.
    hls.Saturation = static_cast<uint16_t>(std::max(hls.Saturation - 100, 60));
    if (hls.Luminosite < 140)
        hls.Luminosite = 160;
    else if (hls.Luminosite < 160)
        hls.Luminosite = 200;
    else
        hls.Luminosite = 220;
    return HLSVersCouleur(hls);
}

TColor ModulerLuminositeSaturation(bool AAppliquer, TColor AColor, int32_t APourcentLuminosite,
                                   int32_t APourcentSaturation) {
    if (!AAppliquer) return AColor;
    TypeHLS hls = CouleurVersHLS(AColor);
    // Kept on the scale whatever the percentages, so the conversion back stays in range.
    hls.Luminosite =
        static_cast<uint16_t>(std::clamp(APourcentLuminosite * hls.Luminosite / 100, 0, kEchelle));
    hls.Saturation =
        static_cast<uint16_t>(std::clamp(APourcentSaturation * hls.Saturation / 100, 0, kEchelle));
    return HLSVersCouleur(hls);
}

TColor AssombrirCouleur(TColor AColor, int32_t N) {
    TypeHLS hls = CouleurVersHLS(AColor);
    // Compared before subtracting, as a negative difference would wrap in the unsigned field.
    hls.Luminosite = static_cast<uint16_t>(N > hls.Luminosite ? 0 : hls.Luminosite - N);
    return HLSVersCouleur(hls);
}

TColor EclaircirCouleur(TColor AColor, int32_t N) {
    TypeHLS hls = CouleurVersHLS(AColor);
    hls.Luminosite = static_cast<uint16_t>(std::clamp(hls.Luminosite + N, 0, kEchelle));
    return HLSVersCouleur(hls);
}

double LuminanceRelative(TColor AColor) {
    const TColorRef c = EnRGB(AColor);
    return 0.2126 * Lineariser(GetRValue(c)) + 0.7152 * Lineariser(GetGValue(c)) +
           0.0722 * Lineariser(GetBValue(c));
}

double RapportContraste(TColor AColor1, TColor AColor2) {
    // The 0.05 terms keep the divisor above zero for black; white against black gives 1.05 / 0.05
    // = 21.
    const double r = (LuminanceRelative(AColor1) + 0.05) / (LuminanceRelative(AColor2) + 0.05);
    return r < 1 ? 1 / r : r;
}

TColor CouleurTexteContrastee(TColor AColor) {
    // White is kept up to a luminance of about 0.183. Mid grey (128, 128, 128) reaches only about
    // 3.95 and gets black.
    return RapportContraste(AColor, clWhite) >= 4.5 ? clWhite : clBlack;
}
