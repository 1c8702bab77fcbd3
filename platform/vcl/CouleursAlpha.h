#pragma once
// The class library's alpha colours ($AARRGGBB): the named-colour table (the CSS colour names,
// taken from the X11 ones), their text form both ways, and the HSL conversion.

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

using TAlphaColor = uint32_t;

namespace plateforme {

constexpr TAlphaColor kAlphaOpaque = 0xFF000000u;

// The name of an opaque colour of the table (first of the table for a value with several,
// "Aqua" before "Cyan"), without the "cla" prefix; false for a colour without one.
bool NomCouleurAlpha(TAlphaColor AColor, String& ANom);
// A name of the table, with or without the "cla" prefix, case ignored.
bool CouleurAlphaDeNom(const String& ANom, TAlphaColor& AColor);
// The name of an opaque named colour, else "#" and RRGGBB (AARRGGBB when not opaque).
String AlphaColorToString(TAlphaColor AColor);
// Empty is black; "#" or "x" first reads the rest as hexadecimal AARRGGBB bits (three digits
// are not expanded); then a name of the table; then an integer. EConvertError otherwise.
TAlphaColor StringToAlphaColor(const String& ATexte);
// $BBGGRR with red and blue exchanged, alpha cleared, and back (opaque).
TColor AlphaColorToColor(TAlphaColor AColor);
TAlphaColor ColorToAlphaColor(TColor AColor);
// H, S and L in [0, 1] (H wraps around); the opaque colour.
TAlphaColor HSLtoRGB(double AH, double AS, double AL);

// The whole table, in its order, for those that list the names.
struct TNomCouleurAlpha {
    const Char* Nom;
    uint32_t RGB; // $RRGGBB
};
const TNomCouleurAlpha* NomsCouleursAlpha(size_t& ANombre);

} // namespace plateforme
