/*
 * Checks a TColor, whose bytes run 0x00BBGGRR with red lowest, as it is built, split, resolved
 * from a system colour and converted to 0xAARRGGBB, to a QColor and to text. The tests share no
 * state. The two conversion tests walk tables of cases, and the text table is read in both
 * directions.
 */
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/CouleursQt.h"

#include "platform/rtl/Exceptions.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Couleurs, ComposantesBGR) {
    EXPECT_EQ(0x0000FFu, RGB(255, 0, 0));
    // Three different bytes, so that swapped channels show: red 0x12 lands in the low byte and
    // blue 0x56 in the third.
    EXPECT_EQ(0x563412u, RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(0x12, GetRValue(0x563412));
    EXPECT_EQ(0x34, GetGValue(0x563412));
    EXPECT_EQ(0x56, GetBValue(0x563412));
    EXPECT_EQ(static_cast<TColorRef>(clRed), RGB(255, 0, 0));
    EXPECT_EQ(static_cast<TColorRef>(clSkyBlue), RGB(0xA6, 0xCA, 0xF0));
}

TEST(Couleurs, CouleursSystemeResolues) {
    EXPECT_LT(clBtnFace, 0);
    // The high byte 0xFF marks a system colour and makes the signed value negative; the low byte
    // 0x0F is its index.
    EXPECT_EQ(static_cast<TColor>(0xFF00000F), clBtnFace);
    EXPECT_EQ(RGB(240, 240, 240), ColorToRGB(clBtnFace));
    EXPECT_EQ(RGB(255, 255, 255), ColorToRGB(clWindow));
    EXPECT_EQ(RGB(0, 0, 0), ColorToRGB(clWindowText));
    EXPECT_EQ(RGB(0, 120, 215), ColorToRGB(clHighlight));
    EXPECT_EQ(RGB(255, 255, 255), ColorToRGB(clHighlightText));
    EXPECT_EQ(RGB(109, 109, 109), ColorToRGB(clGrayText));
    // Plain colours and the two markers pass through.
    EXPECT_EQ(0x123456u, ColorToRGB(0x123456));
    EXPECT_EQ(static_cast<TColorRef>(clNone), ColorToRGB(clNone));
    EXPECT_EQ(static_cast<TColorRef>(clDefault), ColorToRGB(clDefault));
    // An index beyond the table is black, not a read past it.
    EXPECT_EQ(0u, ColorToRGB(clSystemColor | 0xC8));
}

// To the drawing's 0xAARRGGBB and Qt colours: red moves to the high byte, system colours
// are resolved first.
TEST(Couleurs, CouleursEnArgb) {
    struct Cas {
        TColor Couleur;
        uint8_t Alpha;
        uint32_t Argb;
    };
    // 0x563412 with alpha 0x80 gives 0x80123456. Alpha 0 keeps the colour bytes: clHighlight,
    // resolved to 0, 120, 215, stays 0x000078D7.
    const Cas cas[] = {
        {clRed, 255, 0xFFFF0000u},     {0x563412, 0x80, 0x80123456u}, {clBtnFace, 255, 0xFFF0F0F0u},
        {clHighlight, 0, 0x000078D7u}, {clNone, 255, 0xFFFFFFFFu},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Couleur);
        EXPECT_EQ(c.Argb, plateforme::CouleurArgb(c.Couleur, c.Alpha));
        EXPECT_EQ(c.Argb, plateforme::CouleurQColor(c.Couleur, c.Alpha).rgba());
    }
    // Without an alpha argument the colour is opaque.
    EXPECT_EQ(0xFFFF0000u, plateforme::CouleurArgb(clRed));
}

TEST(Couleurs, TexteDesCouleurs) {
    struct Cas {
        TColor Couleur;
        const char16_t* Texte;
    };
    // A colour without a name is written as $ and eight hex digits in TColor's own byte order,
    // system marker included.
    const Cas cas[] = {
        {clRed, u"clRed"},         {clBtnFace, u"clBtnFace"},
        {clNone, u"clNone"},       {clDefault, u"clDefault"},
        {clGray, u"clGray"},       {0x008CFF, u"$00008CFF"},
        {clSkyBlue, u"clSkyBlue"}, {0xF8F8F8, u"$00F8F8F8"},
        {clWhite, u"clWhite"},     {static_cast<TColor>(0xFF0000C8), u"$FF0000C8"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.Texte, ColorToString(c.Couleur));
        EXPECT_EQ(c.Couleur, StringToColor(c.Texte));
    }
    EXPECT_EQ(clBtnFace, StringToColor(u"CLBTNFACE"));
    EXPECT_EQ(255, StringToColor(u"255"));
    // An unknown name throws; it does not fall back to a default colour.
    EXPECT_THROW(StringToColor(u"clPasUneCouleur"), EConvertError);
}

} // namespace
