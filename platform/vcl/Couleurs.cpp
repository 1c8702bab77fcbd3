#include "platform/vcl/Couleurs.h"

#include "platform/rtl/Conversions.h"

#include <array>
#include <iterator>

namespace {

// Our default scheme, one entry per system colour index (25 is unused by the system).
constexpr std::array<TColorRef, 31> kCouleursSysteme{
    RGB(200, 200, 200), // scroll bar
    RGB(0, 0, 0),       // background
    RGB(153, 180, 209), // active caption
    RGB(191, 205, 219), // inactive caption
    RGB(240, 240, 240), // menu
    RGB(255, 255, 255), // window
    RGB(100, 100, 100), // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(0, 0, 0),       // caption text
    RGB(180, 180, 180), // active border
    RGB(244, 247, 252), // inactive border
    RGB(171, 171, 171), // application workspace
    RGB(0, 120, 215),   // highlight
    RGB(255, 255, 255), // highlight text
    RGB(240, 240, 240), // button face
    RGB(160, 160, 160), // button shadow
    RGB(109, 109, 109), // grey text
    RGB(0, 0, 0),       // button text
    RGB(0, 0, 0),       // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(105, 105, 105), // 3D dark shadow
    RGB(227, 227, 227), // 3D light
    RGB(0, 0, 0),       // info text
    RGB(255, 255, 225), // info background
    RGB(0, 0, 0),       // unused
    RGB(0, 102, 204),   // hot light
    RGB(185, 209, 234), // gradient active caption
    RGB(215, 228, 242), // gradient inactive caption
    RGB(51, 153, 255),  // menu highlight
    RGB(240, 240, 240), // menu bar
};

struct TNomCouleur {
    TColor Valeur;
    const char16_t* Nom;
};

// Searched in this order: the first name of a value is its text form.
constexpr TNomCouleur kNomsCouleurs[] = {
    {clBlack, u"clBlack"},
    {clMaroon, u"clMaroon"},
    {clGreen, u"clGreen"},
    {clOlive, u"clOlive"},
    {clNavy, u"clNavy"},
    {clPurple, u"clPurple"},
    {clTeal, u"clTeal"},
    {clGray, u"clGray"},
    {clSilver, u"clSilver"},
    {clRed, u"clRed"},
    {clLime, u"clLime"},
    {clYellow, u"clYellow"},
    {clBlue, u"clBlue"},
    {clFuchsia, u"clFuchsia"},
    {clAqua, u"clAqua"},
    {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"},
    {clSkyBlue, u"clSkyBlue"},
    {clCream, u"clCream"},
    {clMedGray, u"clMedGray"},
    {clActiveBorder, u"clActiveBorder"},
    {clActiveCaption, u"clActiveCaption"},
    {clAppWorkSpace, u"clAppWorkSpace"},
    {clBackground, u"clBackground"},
    {clBtnFace, u"clBtnFace"},
    {clBtnHighlight, u"clBtnHighlight"},
    {clBtnShadow, u"clBtnShadow"},
    {clBtnText, u"clBtnText"},
    {clCaptionText, u"clCaptionText"},
    {clDefault, u"clDefault"},
    {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"},
    {clGrayText, u"clGrayText"},
    {clHighlight, u"clHighlight"},
    {clHighlightText, u"clHighlightText"},
    {clHotLight, u"clHotLight"},
    {clInactiveBorder, u"clInactiveBorder"},
    {clInactiveCaption, u"clInactiveCaption"},
    {clInactiveCaptionText, u"clInactiveCaptionText"},
    {clInfoBk, u"clInfoBk"},
    {clInfoText, u"clInfoText"},
    {clMenu, u"clMenu"},
    {clMenuBar, u"clMenuBar"},
    {clMenuHighlight, u"clMenuHighlight"},
    {clMenuText, u"clMenuText"},
    {clNone, u"clNone"},
    {clScrollBar, u"clScrollBar"},
    {cl3DDkShadow, u"cl3DDkShadow"},
    {cl3DLight, u"cl3DLight"},
    {clWindow, u"clWindow"},
    {clWindowFrame, u"clWindowFrame"},
    {clWindowText, u"clWindowText"},
    {clWebAliceBlue, u"clWebAliceBlue"},
};

} // namespace

TColorRef GetSysColor(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= static_cast<int32_t>(kCouleursSysteme.size())) return 0;
    return kCouleursSysteme[static_cast<size_t>(AIndex)];
}

namespace {
// The unit's state: who gives the active style's colours, and whether the scope being painted
// follows the style (painting happens on the main thread: one flag).
struct TEtatCouleurs {
    plateforme::TCouleurStyle CouleurStyle = nullptr;
    bool SelonStyle = false;
};

TEtatCouleurs& Etat() {
    static TEtatCouleurs etat;
    return etat;
}
} // namespace

namespace plateforme {
void DefinirCouleurStyle(TCouleurStyle ACouleur) {
    Etat().CouleurStyle = ACouleur;
}
TPeintureSelonStyle::TPeintureSelonStyle(bool ASuivre) : FAncien(Etat().SelonStyle) {
    Etat().SelonStyle = ASuivre;
}
TPeintureSelonStyle::~TPeintureSelonStyle() {
    Etat().SelonStyle = FAncien;
}
} // namespace plateforme

TColorRef ColorToRGB(TColor AColor) {
    if (AColor < 0) {
        TColorRef rgb = 0;
        const TEtatCouleurs& etat = Etat();
        if (etat.SelonStyle && etat.CouleurStyle && etat.CouleurStyle(AColor & 0xFF, rgb))
            return rgb;
        return GetSysColor(AColor & 0xFF);
    }
    return static_cast<TColorRef>(AColor);
}

bool ColorToIdent(TColor AColor, String& AIdent) {
    for (const TNomCouleur& n : kNomsCouleurs)
        if (n.Valeur == AColor) {
            AIdent = n.Nom;
            return true;
        }
    return false;
}

bool IdentToColor(const String& AIdent, TColor& AColor) {
    for (const TNomCouleur& n : kNomsCouleurs)
        if (plateforme::EgalSansCasseAscii(AIdent, n.Nom)) {
            AColor = n.Valeur;
            return true;
        }
    return false;
}

String ColorToString(TColor AColor) {
    String nom;
    if (ColorToIdent(AColor, nom)) return nom;
    return u"$" + IntToHex(static_cast<uint32_t>(AColor), 8);
}

TColor StringToColor(const String& ATexte) {
    TColor c = 0;
    if (IdentToColor(ATexte, c)) return c;
    return StrToInt(ATexte);
}

namespace plateforme {

uint32_t CouleurArgb(TColor AColor, uint8_t AAlpha) {
    const TColorRef c = ColorToRGB(AColor);
    return (static_cast<uint32_t>(AAlpha) << 24) | (static_cast<uint32_t>(GetRValue(c)) << 16) |
           (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

} // namespace plateforme
