/*
 * Converts $AARRGGBB colours to and from text, to and from the $BBGGRR form, and from hue,
 * saturation and lightness. Both text directions scan the same constant table from its first
 * entry; it holds only $RRGGBB, so a name stands for an opaque colour. AlphaColorToString and
 * StringToAlphaColor try that table through the two lookups and fall back to a numeric form when
 * no name fits. No mutable state is kept here, so the functions need no particular order of calls.
 */
#include "platform/vcl/CouleursAlpha.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <array>
#include <cmath>

namespace plateforme {

namespace {

// Sorted by name; gray and grey spellings both present.
constexpr TNomCouleurAlpha kNoms[] = {
    {u"Aliceblue", 0xF0F8FF},
    {u"Antiquewhite", 0xFAEBD7},
    {u"Aqua", 0x00FFFF},
    {u"Aquamarine", 0x7FFFD4},
    {u"Azure", 0xF0FFFF},
    {u"Beige", 0xF5F5DC},
    {u"Bisque", 0xFFE4C4},
    {u"Black", 0x000000},
    {u"Blanchedalmond", 0xFFEBCD},
    {u"Blue", 0x0000FF},
    {u"Blueviolet", 0x8A2BE2},
    {u"Brown", 0xA52A2A},
    {u"Burlywood", 0xDEB887},
    {u"Cadetblue", 0x5F9EA0},
    {u"Chartreuse", 0x7FFF00},
    {u"Chocolate", 0xD2691E},
    {u"Coral", 0xFF7F50},
    {u"Cornflowerblue", 0x6495ED},
    {u"Cornsilk", 0xFFF8DC},
    {u"Crimson", 0xDC143C},
    {u"Cyan", 0x00FFFF},
    {u"Darkblue", 0x00008B},
    {u"Darkcyan", 0x008B8B},
    {u"Darkgoldenrod", 0xB8860B},
    {u"Darkgray", 0xA9A9A9},
    {u"Darkgreen", 0x006400},
    {u"Darkgrey", 0xA9A9A9},
    {u"Darkkhaki", 0xBDB76B},
    {u"Darkmagenta", 0x8B008B},
    {u"Darkolivegreen", 0x556B2F},
    {u"Darkorange", 0xFF8C00},
    {u"Darkorchid", 0x9932CC},
    {u"Darkred", 0x8B0000},
    {u"Darksalmon", 0xE9967A},
    {u"Darkseagreen", 0x8FBC8F},
    {u"Darkslateblue", 0x483D8B},
    {u"Darkslategray", 0x2F4F4F},
    {u"Darkslategrey", 0x2F4F4F},
    {u"Darkturquoise", 0x00CED1},
    {u"Darkviolet", 0x9400D3},
    {u"Deeppink", 0xFF1493},
    {u"Deepskyblue", 0x00BFFF},
    {u"Dimgray", 0x696969},
    {u"Dimgrey", 0x696969},
    {u"Dodgerblue", 0x1E90FF},
    {u"Firebrick", 0xB22222},
    {u"Floralwhite", 0xFFFAF0},
    {u"Forestgreen", 0x228B22},
    {u"Fuchsia", 0xFF00FF},
    {u"Gainsboro", 0xDCDCDC},
    {u"Ghostwhite", 0xF8F8FF},
    {u"Gold", 0xFFD700},
    {u"Goldenrod", 0xDAA520},
    {u"Gray", 0x808080},
    {u"Green", 0x008000},
    {u"Greenyellow", 0xADFF2F},
    {u"Grey", 0x808080},
    {u"Honeydew", 0xF0FFF0},
    {u"Hotpink", 0xFF69B4},
    {u"Indianred", 0xCD5C5C},
    {u"Indigo", 0x4B0082},
    {u"Ivory", 0xFFFFF0},
    {u"Khaki", 0xF0E68C},
    {u"Lavender", 0xE6E6FA},
    {u"Lavenderblush", 0xFFF0F5},
    {u"Lawngreen", 0x7CFC00},
    {u"Lemonchiffon", 0xFFFACD},
    {u"Lightblue", 0xADD8E6},
    {u"Lightcoral", 0xF08080},
    {u"Lightcyan", 0xE0FFFF},
    {u"Lightgoldenrodyellow", 0xFAFAD2},
    {u"Lightgray", 0xD3D3D3},
    {u"Lightgreen", 0x90EE90},
    {u"Lightgrey", 0xD3D3D3},
    {u"Lightpink", 0xFFB6C1},
    {u"Lightsalmon", 0xFFA07A},
    {u"Lightseagreen", 0x20B2AA},
    {u"Lightskyblue", 0x87CEFA},
    {u"Lightslategray", 0x778899},
    {u"Lightslategrey", 0x778899},
    {u"Lightsteelblue", 0xB0C4DE},
    {u"Lightyellow", 0xFFFFE0},
    {u"Lime", 0x00FF00},
    {u"Limegreen", 0x32CD32},
    {u"Linen", 0xFAF0E6},
    {u"Magenta", 0xFF00FF},
    {u"Maroon", 0x800000},
    {u"Mediumaquamarine", 0x66CDAA},
    {u"Mediumblue", 0x0000CD},
    {u"Mediumorchid", 0xBA55D3},
    {u"Mediumpurple", 0x9370DB},
    {u"Mediumseagreen", 0x3CB371},
    {u"Mediumslateblue", 0x7B68EE},
    {u"Mediumspringgreen", 0x00FA9A},
    {u"Mediumturquoise", 0x48D1CC},
    {u"Mediumvioletred", 0xC71585},
    {u"Midnightblue", 0x191970},
    {u"Mintcream", 0xF5FFFA},
    {u"Mistyrose", 0xFFE4E1},
    {u"Moccasin", 0xFFE4B5},
    {u"Navajowhite", 0xFFDEAD},
    {u"Navy", 0x000080},
    {u"Oldlace", 0xFDF5E6},
    {u"Olive", 0x808000},
    {u"Olivedrab", 0x6B8E23},
    {u"Orange", 0xFFA500},
    {u"Orangered", 0xFF4500},
    {u"Orchid", 0xDA70D6},
    {u"Palegoldenrod", 0xEEE8AA},
    {u"Palegreen", 0x98FB98},
    {u"Paleturquoise", 0xAFEEEE},
    {u"Palevioletred", 0xDB7093},
    {u"Papayawhip", 0xFFEFD5},
    {u"Peachpuff", 0xFFDAB9},
    {u"Peru", 0xCD853F},
    {u"Pink", 0xFFC0CB},
    {u"Plum", 0xDDA0DD},
    {u"Powderblue", 0xB0E0E6},
    {u"Purple", 0x800080},
    {u"Red", 0xFF0000},
    {u"Rosybrown", 0xBC8F8F},
    {u"Royalblue", 0x4169E1},
    {u"Saddlebrown", 0x8B4513},
    {u"Salmon", 0xFA8072},
    {u"Sandybrown", 0xF4A460},
    {u"Seagreen", 0x2E8B57},
    {u"Seashell", 0xFFF5EE},
    {u"Sienna", 0xA0522D},
    {u"Silver", 0xC0C0C0},
    {u"Skyblue", 0x87CEEB},
    {u"Slateblue", 0x6A5ACD},
    {u"Slategray", 0x708090},
    {u"Slategrey", 0x708090},
    {u"Snow", 0xFFFAFA},
    {u"Springgreen", 0x00FF7F},
    {u"Steelblue", 0x4682B4},
    {u"Tan", 0xD2B48C},
    {u"Teal", 0x008080},
    {u"Thistle", 0xD8BFD8},
    {u"Tomato", 0xFF6347},
    {u"Turquoise", 0x40E0D0},
    {u"Violet", 0xEE82EE},
    {u"Wheat", 0xF5DEB3},
    {u"White", 0xFFFFFF},
    {u"Whitesmoke", 0xF5F5F5},
    {u"Yellow", 0xFFFF00},
    {u"Yellowgreen", 0x9ACD32},
};

// Folds case for ASCII letters only; other characters must be identical. The length test comes
// first, so B can be indexed with A's positions.
bool MemeNom(std::u16string_view A, std::u16string_view B) {
    if (A.size() != B.size()) {
        return false;
    }
    for (size_t i = 0; i < A.size(); ++i) {
        auto bas = [](Char c) { return (c >= u'A' && c <= u'Z') ? Char(c + 32) : c; };
        if (bas(A[i]) != bas(B[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// Hands out the static table itself: the caller frees nothing, and must stop at ANombre because no
// end marker follows the last entry.
const TNomCouleurAlpha* NomsCouleursAlpha(size_t& ANombre) {
    ANombre = std::size(kNoms);
    return kNoms;
}

bool NomCouleurAlpha(TAlphaColor AColor, String& ANom) {
    // All eight alpha bits must be set: 0x80FF0000 gets no name although its low bytes are those
    // of "Red". ANom is left untouched on failure.
    if ((AColor & kAlphaOpaque) != kAlphaOpaque) {
        return false;
    }
    for (const auto& n : kNoms) {
        // The first match wins, so table order decides between synonyms: 0xFFFF00FF gives
        // "Fuchsia", not "Magenta".
        if (n.RGB == (AColor & 0xFFFFFFu)) {
            ANom = n.Nom;
            return true;
        }
    }
    return false;
}

// Two passes: the text as given, then without its prefix. "claRed" misses in the first, becomes
// "Red" and gives 0xFFFF0000. AColor is written only on a match.
bool CouleurAlphaDeNom(const String& ANom, TAlphaColor& AColor) {
    std::u16string_view nom(ANom);
    for (int essai = 0; essai < 2; ++essai) {
        for (const auto& n : kNoms) {
            if (MemeNom(nom, n.Nom)) {
                AColor = kAlphaOpaque | n.RGB;
                return true;
            }
        }
        if (essai == 0) {
            // A bare "cla" has no name left after the prefix, so it fails here, as does text with
            // no prefix, sparing the second scan.
            if (nom.size() <= 3 || !MemeNom(nom.substr(0, 3), u"cla")) {
                return false;
            }
            nom.remove_prefix(3);
        }
    }
    return false;
}

String AlphaColorToString(TAlphaColor AColor) {
    String nom;
    if (NomCouleurAlpha(AColor, nom)) {
        return nom;
    }
    // An opaque colour without a name drops its alpha digits: 0xFF001234 gives "#001234", while
    // 0x80001234 keeps all eight.
    if ((AColor & kAlphaOpaque) == kAlphaOpaque) {
        return Format(u"#%.6x", {int32_t(AColor & 0xFFFFFFu)});
    }
    return Format(u"#%.8x", {int32_t(AColor)});
}

TAlphaColor StringToAlphaColor(const String& ATexte) {
    // Must precede the look at texte[0], which needs at least one character.
    if (ATexte.empty()) {
        return kAlphaOpaque;
    }
    String texte = ATexte;
    // The marker is swapped for "$", StrToInt's hexadecimal sign, and the name table is skipped:
    // "#7F102030" gives 0x7F102030. Only a lower-case "x" counts.
    if (texte[0] == u'#' || texte[0] == u'x') {
        texte[0] = u'$';
    } else {
        TAlphaColor nommee = 0;
        if (CouleurAlphaDeNom(texte, nommee)) {
            return nommee;
        }
    }
    // Unknown names also end here, where StrToInt rejects them. A number supplies all 32 bits,
    // alpha included: "255" gives 0x000000FF.
    return static_cast<TAlphaColor>(StrToInt(texte));
}

// 0xFFFF8000 becomes 0x0080FF. The top byte stays zero, so the result is never negative and
// ColorToRGB won't take it for a system colour.
TColor AlphaColorToColor(TAlphaColor AColor) {
    const uint32_t r = (AColor >> 16) & 0xFF, g = (AColor >> 8) & 0xFF, b = AColor & 0xFF;
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// Green keeps its place while red and blue trade theirs: 0x0080FF gives 0xFFFF8000. The top byte
// of AColor is ignored.
TAlphaColor ColorToAlphaColor(TColor AColor) {
    const uint32_t c = static_cast<uint32_t>(AColor);
    return kAlphaOpaque | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The hue is a fraction of a turn: 1/3 with full saturation and lightness 0.5 lands on sector 2
// and gives 0xFF00FF00.
TAlphaColor HSLtoRGB(double AH, double AS, double AL) {
    auto borne = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : v); };
    const double s = borne(AS), l = borne(AL);
    // fmod keeps the sign of its argument, hence the correction below: -0.25 becomes 0.75.
    double h = std::fmod(AH, 1.0);
    if (h < 0) {
        h += 1.0;
    }
    // The sector of the hue, rounded so that 60 degrees falls on a sector edge exactly.
    const double h6 = std::round(h * 6.0 * 1e9) / 1e9;
    // c is the spread between the strongest and weakest channel, zero at lightness 0 or 1. x is
    // the middle channel, rising in even sectors and falling in odd ones; m lifts all three to the
    // wanted lightness.
    const double c = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
    const double x = c * (1.0 - std::fabs(std::fmod(h6, 2.0) - 1.0));
    const double m = l - c / 2.0;
    double r = 0, g = 0, b = 0;
    // A hue just under 1 can round to exactly 6.0; the modulo brings it back to sector 0.
    switch (static_cast<int>(h6) % 6) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    // Rounds to nearest: a grey of lightness 0.5 gives 127.5, hence 128 in each channel.
    auto octet = [m](double v) {
        return static_cast<uint32_t>(std::lround((v + m) * 255.0)) & 0xFF;
    };
    return kAlphaOpaque | (octet(r) << 16) | (octet(g) << 8) | octet(b);
}

} // namespace plateforme
