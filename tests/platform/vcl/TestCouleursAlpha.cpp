/*
 * Checks the conversions of a TAlphaColor, a 0xAARRGGBB value, to and from text and TColor, and
 * from HSL. The named colours are held against a list that Python's webcolors package writes to a
 * file and NomsWebcolors reads back into a map; the comparison runs in both directions. The other
 * tests rely on fixed values and need no outside program.
 */
#include "platform/vcl/CouleursAlpha.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

using namespace plateforme;

namespace {

// Changes ASCII letters only, 'A' (65) to 'a' (97); other bytes stay as they are. The argument is
// a copy, so the caller's string is kept.
std::string Minuscules(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c + 32);
        }
    }
    return s;
}

// Python's webcolors (CSS3 names, which carry the X11 colours the CSS adopted): name -> RRGGBB.
std::map<std::string, uint32_t> NomsWebcolors() {
    const std::string d = essais::SousDossierEssai("webcolors");
    // EXPECT and not ASSERT, because an ASSERT macro can't be used in a function that returns a
    // value. The script drops the leading # of each value, so a line reads "red ff0000".
    EXPECT_TRUE(
        essais::ExecuterPython(d, "import webcolors\n"
                                  "with open('noms.txt', 'w') as f:\n"
                                  "    for n, h in sorted(webcolors.CSS3_NAMES_TO_HEX.items()):\n"
                                  "        f.write('%s %s\\n' % (n, h[1:]))\n"));
    std::istringstream lignes(essais::LireFichier(d + "/noms.txt"));
    std::map<std::string, uint32_t> r;
    std::string nom, hexa;
    while (lignes >> nom >> hexa) {
        r[nom] = uint32_t(std::stoul(hexa, nullptr, 16));
    }
    return r;
}

} // namespace

TEST(CouleursAlpha, LesNomsSontCeuxDeWebcolorsDansLesDeuxSens) {
    const auto reference = NomsWebcolors();
    // With an empty reference the loop below would pass without checking a single name.
    ASSERT_FALSE(reference.empty());
    // Every reference name reads as its value, bare, with "cla", in any case.
    for (const auto& [nom, rgb] : reference) {
        SCOPED_TRACE(nom);
        const String n = DeUtf8(nom);
        // The reference values carry no alpha, so the opaque one is added before comparing.
        EXPECT_EQ(kAlphaOpaque | rgb, StringToAlphaColor(n));
        EXPECT_EQ(kAlphaOpaque | rgb, StringToAlphaColor(u"cla" + n));
        EXPECT_EQ(kAlphaOpaque | rgb, StringToAlphaColor(MajusculesAscii(n)));
        // Every reference value is written as a name the reference gives that value.
        const std::string ecrit = Minuscules(EnUtf8(AlphaColorToString(kAlphaOpaque | rgb)));
        // Has to stop the test here, since at() throws on a missing key.
        ASSERT_TRUE(reference.contains(ecrit)) << ecrit;
        // CSS gives some values two names, such as aqua and cyan, so the name written may differ
        // from nom and only its value is compared.
        EXPECT_EQ(rgb, reference.at(ecrit)) << ecrit;
    }
    // And the table holds no name the reference lacks.
    size_t nombre = 0;
    const TNomCouleurAlpha* noms = NomsCouleursAlpha(nombre);
    // Equal counts catch a repeated entry, which the lookups below would accept.
    EXPECT_EQ(reference.size(), nombre);
    for (size_t i = 0; i < nombre; ++i) {
        const std::string nom = Minuscules(EnUtf8(noms[i].Nom));
        ASSERT_TRUE(reference.contains(nom)) << nom;
        EXPECT_EQ(reference.at(nom), noms[i].RGB) << nom;
    }
}

// A name stands for an opaque colour only: 0xFFFF0000 is Red, while 0x80FF0000 is written with its
// alpha as #80FF0000. Opaque colours without a name take six digits.
TEST(CouleursAlpha, TexteDesCouleursSansNom) {
    struct Cas {
        TAlphaColor couleur;
        const char16_t* attendu;
    } cas[] = {
        {0xFFFF0000u, u"Red"},     {0xFF000000u, u"Black"},     {0xFF00FFFFu, u"Aqua"},
        {0xFFFF00FFu, u"Fuchsia"}, {0xFF808080u, u"Gray"},      {0xFF123456u, u"#123456"},
        {0xFF0A0B0Cu, u"#0A0B0C"}, {0x80FF0000u, u"#80FF0000"}, {0x00000000u, u"#00000000"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(String(c.attendu), AlphaColorToString(c.couleur)) << EnUtf8(c.attendu);
    }
}

TEST(CouleursAlpha, LectureDesFormes) {
    // Hex digits are read as a plain number and no alpha is added: #00FF00 gives alpha 0, and #FFF
    // is 0x00000FFF, not the CSS short form of white. Empty text is opaque black, and -1 wraps to
    // 0xFFFFFFFF.
    struct Cas {
        const char16_t* texte;
        TAlphaColor attendu;
    } cas[] = {
        {u"", 0xFF000000u},       {u"#00FF00", 0x0000FF00u},   {u"x102030", 0x00102030u},
        {u"#FFF", 0x00000FFFu},   {u"#FF102030", 0xFF102030u}, {u"red", 0xFFFF0000u},
        {u"claRED", 0xFFFF0000u}, {u"255", 0x000000FFu},       {u"$10", 0x00000010u},
        {u"-1", 0xFFFFFFFFu},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.attendu, StringToAlphaColor(c.texte)) << EnUtf8(c.texte);
    }
    // A prefix with nothing after it is refused, as are stray letters after digits and a leading
    // space, which is not trimmed.
    for (const char16_t* faux : {u"#", u"#GG0000", u"rouge", u"cla", u"12abc", u"x", u" red"}) {
        EXPECT_THROW(StringToAlphaColor(faux), EConvertError) << EnUtf8(faux);
    }
}

TEST(CouleursAlpha, EchangeRougeBleuAvecTColor) {
    EXPECT_EQ(clRed, AlphaColorToColor(0xFFFF0000u));
    EXPECT_EQ(clBlue, AlphaColorToColor(0x000000FFu));
    // The alpha 0x7F is lost on the way to TColor, and the way back below gives an opaque colour.
    EXPECT_EQ(TColor(0x563412), AlphaColorToColor(0x7F123456u));
    EXPECT_EQ(0xFF123456u, ColorToAlphaColor(TColor(0x563412)));
}

TEST(CouleursAlpha, ConversionHsl) {
    // Hue is a fraction of a turn, so 1.0 is red again. For 200/360, 0.5, 0.75 the channels span
    // 0.625 to 0.875: red 159 (0x9F), blue 223 (0xDF), and green two thirds of the way up, 202
    // (0xCA).
    struct Cas {
        double h, s, l;
        TAlphaColor attendu;
    } cas[] = {
        {0, 1, 0.5, 0xFFFF0000u},
        {120 / 360.0, 1, 0.5, 0xFF00FF00u},
        {240 / 360.0, 1, 0.5, 0xFF0000FFu},
        {0, 0, 0, 0xFF000000u},
        {0, 0, 1, 0xFFFFFFFFu},
        {0, 0, 0.5, 0xFF808080u},
        {60 / 360.0, 1, 0.25, 0xFF808000u},
        {1.0, 1, 0.5, 0xFFFF0000u},
        {30 / 360.0, 1, 0.5, 0xFFFF8000u},
        {200 / 360.0, 0.5, 0.75, 0xFF9FCADFu},
        // Out of range saturation and lightness are clamped.
        {0, 3, 0.5, 0xFFFF0000u},
        {0, 1, 9, 0xFFFFFFFFu},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.attendu, HSLtoRGB(c.h, c.s, c.l)) << c.h << " " << c.s << " " << c.l;
    }
}
