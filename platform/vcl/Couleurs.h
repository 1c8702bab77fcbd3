#pragma once
// The class library's colours: $00BBGGRR values, the named constants, and the negative
// system colours (the high byte $FF, the low byte a system colour index) that ColorToRGB
// resolves from a table of ours standing for the system's default scheme.

#include "platform/rtl/Chaines.h"

#include <cstdint>

using TColor = int32_t;
using TColorRef = uint32_t;

// Builds and splits $00BBGGRR values.
constexpr TColorRef RGB(uint8_t R, uint8_t G, uint8_t B) {
    return static_cast<TColorRef>(R) | (static_cast<TColorRef>(G) << 8) |
           (static_cast<TColorRef>(B) << 16);
}
constexpr uint8_t GetRValue(TColorRef C) {
    return static_cast<uint8_t>(C & 0xFF);
}
constexpr uint8_t GetGValue(TColorRef C) {
    return static_cast<uint8_t>((C >> 8) & 0xFF);
}
constexpr uint8_t GetBValue(TColorRef C) {
    return static_cast<uint8_t>((C >> 16) & 0xFF);
}

// System colour indexes, as the system numbers them.
constexpr int32_t COLOR_SCROLLBAR = 0;
constexpr int32_t COLOR_BACKGROUND = 1;
constexpr int32_t COLOR_ACTIVECAPTION = 2;
constexpr int32_t COLOR_INACTIVECAPTION = 3;
constexpr int32_t COLOR_MENU = 4;
constexpr int32_t COLOR_WINDOW = 5;
constexpr int32_t COLOR_WINDOWFRAME = 6;
constexpr int32_t COLOR_MENUTEXT = 7;
constexpr int32_t COLOR_WINDOWTEXT = 8;
constexpr int32_t COLOR_CAPTIONTEXT = 9;
constexpr int32_t COLOR_ACTIVEBORDER = 10;
constexpr int32_t COLOR_INACTIVEBORDER = 11;
constexpr int32_t COLOR_APPWORKSPACE = 12;
constexpr int32_t COLOR_HIGHLIGHT = 13;
constexpr int32_t COLOR_HIGHLIGHTTEXT = 14;
constexpr int32_t COLOR_BTNFACE = 15;
constexpr int32_t COLOR_BTNSHADOW = 16;
constexpr int32_t COLOR_GRAYTEXT = 17;
constexpr int32_t COLOR_BTNTEXT = 18;
constexpr int32_t COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int32_t COLOR_BTNHIGHLIGHT = 20;
constexpr int32_t COLOR_3DDKSHADOW = 21;
constexpr int32_t COLOR_3DLIGHT = 22;
constexpr int32_t COLOR_INFOTEXT = 23;
constexpr int32_t COLOR_INFOBK = 24;
constexpr int32_t COLOR_HOTLIGHT = 26;
constexpr int32_t COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int32_t COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int32_t COLOR_MENUHILIGHT = 29;
constexpr int32_t COLOR_MENUBAR = 30;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);

constexpr TColor clScrollBar = clSystemColor | COLOR_SCROLLBAR;
constexpr TColor clBackground = clSystemColor | COLOR_BACKGROUND;
constexpr TColor clActiveCaption = clSystemColor | COLOR_ACTIVECAPTION;
constexpr TColor clInactiveCaption = clSystemColor | COLOR_INACTIVECAPTION;
constexpr TColor clMenu = clSystemColor | COLOR_MENU;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clWindowFrame = clSystemColor | COLOR_WINDOWFRAME;
constexpr TColor clMenuText = clSystemColor | COLOR_MENUTEXT;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clCaptionText = clSystemColor | COLOR_CAPTIONTEXT;
constexpr TColor clActiveBorder = clSystemColor | COLOR_ACTIVEBORDER;
constexpr TColor clInactiveBorder = clSystemColor | COLOR_INACTIVEBORDER;
constexpr TColor clAppWorkSpace = clSystemColor | COLOR_APPWORKSPACE;
constexpr TColor clHighlight = clSystemColor | COLOR_HIGHLIGHT;
constexpr TColor clHighlightText = clSystemColor | COLOR_HIGHLIGHTTEXT;
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clBtnShadow = clSystemColor | COLOR_BTNSHADOW;
constexpr TColor clGrayText = clSystemColor | COLOR_GRAYTEXT;
constexpr TColor clBtnText = clSystemColor | COLOR_BTNTEXT;
constexpr TColor clInactiveCaptionText = clSystemColor | COLOR_INACTIVECAPTIONTEXT;
constexpr TColor clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT;
constexpr TColor cl3DDkShadow = clSystemColor | COLOR_3DDKSHADOW;
constexpr TColor cl3DLight = clSystemColor | COLOR_3DLIGHT;
constexpr TColor clInfoText = clSystemColor | COLOR_INFOTEXT;
constexpr TColor clInfoBk = clSystemColor | COLOR_INFOBK;
constexpr TColor clHotLight = clSystemColor | COLOR_HOTLIGHT;
constexpr TColor clGradientActiveCaption = clSystemColor | COLOR_GRADIENTACTIVECAPTION;
constexpr TColor clGradientInactiveCaption = clSystemColor | COLOR_GRADIENTINACTIVECAPTION;
constexpr TColor clMenuHighlight = clSystemColor | COLOR_MENUHILIGHT;
constexpr TColor clMenuBar = clSystemColor | COLOR_MENUBAR;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clWebAliceBlue = 0xFFF8F0;
constexpr TColor clAliceBlue = clWebAliceBlue;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The system colour of an index (our fixed default scheme); black for an unknown index.
TColorRef GetSysColor(int32_t AIndex);
// A system colour becomes its $00BBGGRR value; any other value is returned as it is.
// Within a plateforme::TPeintureSelonStyle that follows the style, the active style's.
TColorRef ColorToRGB(TColor AColor);

namespace plateforme {
// The active custom style's colour of a system colour index: false when the style leaves it
// to the fixed scheme. Installed by the themes while a custom style is active, null otherwise.
using TCouleurStyle = bool (*)(int32_t AIndex, TColorRef& ARgb);
void DefinirCouleurStyle(TCouleurStyle ACouleur);
// While alive, system colours are painted as the active style paints them (ASuivre: the
// control being painted asks for the style's colours) or as the fixed scheme (ASuivre false);
// the innermost one decides. Outside any, the fixed scheme.
class TPeintureSelonStyle {
public:
    explicit TPeintureSelonStyle(bool ASuivre);
    ~TPeintureSelonStyle();
    TPeintureSelonStyle(const TPeintureSelonStyle&) = delete;
    TPeintureSelonStyle& operator=(const TPeintureSelonStyle&) = delete;

private:
    bool FAncien;
};

// The one conversion of a colour to the drawing's: system colours resolved (ColorToRGB),
// then 0xAARRGGBB with AAlpha, the layout of a QRgb (the Qt colour: CouleursQt.h).
uint32_t CouleurArgb(TColor AColor, uint8_t AAlpha = 255);
} // namespace plateforme

// The constant's name ("clRed", "clBtnFace") when the value has one, else "$" and eight
// upper-case hexadecimal digits.
String ColorToString(TColor AColor);
// A constant's name (case ignored) or a number in the run time's integer syntax ("$FF",
// "255"); EConvertError otherwise.
TColor StringToColor(const String& ATexte);
bool ColorToIdent(TColor AColor, String& AIdent);
bool IdentToColor(const String& AIdent, TColor& AColor);
