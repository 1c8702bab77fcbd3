#pragma once
// Colour arithmetic: hue, lightness and saturation on the 240 scale, darkening and
// lightening, near greys, and the WCAG contrast. Every function accepts system colours,
// which are first turned into RGB.

#include "platform/vcl/Couleurs.h"

#include <cstdint>

// A colour in hue, lightness and saturation, each on 0..240.
struct TypeHLS {
    uint16_t Teinte = 0;
    uint16_t Luminosite = 0;
    uint16_t Saturation = 0;
};
bool operator==(const TypeHLS& A, const TypeHLS& B);

TypeHLS CouleurVersHLS(TColor AColor);
// An RGB value, high byte 0.
TColor HLSVersCouleur(const TypeHLS& AHLS);

// The three channels; AGris when the channels differ pairwise by at most 9 or the
// saturation is below 8.
void DecomposerCouleur(TColor AColor, uint8_t& ARouge, uint8_t& AVert, uint8_t& ABleu, bool& AGris);
// The pale form used for button backgrounds.
TColor CouleurAdoucie(TColor AColor);
// Lightness and saturation scaled by the percentages; AAppliquer false gives AColor back
// untouched (a system colour stays one).
TColor ModulerLuminositeSaturation(bool AAppliquer, TColor AColor, int32_t APourcentLuminosite,
                                   int32_t APourcentSaturation);
// Lightness lowered (not below 0) or raised (not above 240) by N.
TColor AssombrirCouleur(TColor AColor, int32_t N);
TColor EclaircirCouleur(TColor AColor, int32_t N);

// WCAG 2 relative luminance, 0..1.
double LuminanceRelative(TColor AColor);
// At least 1, whatever the order.
double RapportContraste(TColor AColor1, TColor AColor2);
// White when white on AColor reaches a ratio of 4.5, else black.
TColor CouleurTexteContrastee(TColor AColor);
