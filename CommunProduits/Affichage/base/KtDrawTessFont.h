#pragma once
// Icon-font glyphs drawn on a canvas: a glyph description laid out in a rectangle with its
// superposed sign, halo, white disc and full-frame glyphs; the same engine measures, lays
// out a button face, fills a shape with a glyph and renders a glyph into a bitmap.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <span>

class TBitmap;
class TKtPngImage;
namespace KtGdiPlus {
struct TFormeAvecTexte;
}

// The face name of the icon font.
inline constexpr const Char* NomPoliceTessFont = u"Tess-Font";

// The layout of one piece of text: the main glyph, the sign or a full-frame glyph.
struct TypeDrawInfo {
    TRect ZoneRect;
    // Offset of the ink box inside the text cell (0 for glyphs).
    TPoint Origin;
    // The text's size (its ink box for plain text).
    TSize Size;
    int32_t FontHeight = 0;
    String FontName;
    TFontStyles FontStyles;
    String Texte;
    bool Detoure = false;
    // TextWidth of Texte at FontHeight.
    int32_t TexteWidth = 0;

    void VAlign(TVerticalAlignment AAlign);
    void HAlign(TAlignment AAlign, TypeTessFontHorsCadre AHorsCadre);
};

// What a button face took: the caption's and the picture's rectangles.
struct TypeContenuBouton {
    TRect RectTexte;
    TRect RectImage;
    bool TexteCoupe = false;
    bool ImageCoupee = false;
};

namespace KtDrawTessFont {

// The face of plain text: "Calibri" for an empty text or one starting with a digit, else
// "Tahoma".
String PoliceTexte(const String& ATexte);
// True when a character is above U+E000.
bool ContientGlyphe(const String& ATexte);

TColor CouleurTessFont(TypeTessFontColor AColor, TypeTessFontState AState);
TypeInfoSuperpositionInternalReserved ResoudreSuperposition(TCanvas& ACanvas,
                                                            const TypeInfoSuperposition& AInfo,
                                                            TypeTessFontState AState);
// True when the sign has a colour of its own.
bool SuperpositionRemplie(const TypeInfoChar& AInfo);

TypeDrawInfo PreparerGlyphe(TCanvas& ACanvas, const String& ATexte, int32_t AW, int32_t AH);
TypeDrawInfo PreparerTexte(TCanvas& ACanvas, const String& ATexte, int32_t AW, int32_t AH);
// The layout of a full-frame glyph drawn scaled by its ratio and centred in ARect (the
// canvas font is changed).
TypeDrawInfo PreparerPleinCadre(TCanvas& ACanvas, const TRect& ARect,
                                const TypeFullFrameSuperpositionInfoChar& AInfo);

// The engine: AHalo clNone draws no halo. Returns the rectangle the glyph takes (widened to
// the sign beside it). The canvas is left as it was found.
TRect DessinerGlypheComplet(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                            TAlignment AAlign, TVerticalAlignment AVAlign,
                            const TypeInfoSuperpositionInternalReserved& ASuperposition,
                            std::span<const TypeFullFrameSuperpositionInfoChar> APleinCadre,
                            TColor AFond, TColor AFondGlyphe, TColor AHalo, bool ARondBlanc,
                            bool AMesureSeule);

TRect DessinerGlyphe(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo,
                     TAlignment AAlign, TVerticalAlignment AVAlign, TColor AFond);
// Aligned left and top; draws nothing.
TRect RectGlyphe(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo);
// A string without sign, halo or full-frame glyphs.
TRect DessinerChaineTessFont(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                             TAlignment AAlign, TVerticalAlignment AVAlign, TColor AFond,
                             TColor AFondGlyphe);

// Fits the text in ATaille with the icon font (bold for plain text); the font's name and
// height are restored, not its style. True when it fits.
bool AjusterGlypheATaille(TCanvas& ACanvas, TSize& ATaille, const String& ATexte);

// The caption's and picture's rectangles of a button face; AMode 0, 1 or 2.
TypeContenuBouton DisposerContenuBouton(TCanvas& ACanvas, const TRect& AFace, const String& ATexte,
                                        const TypeInfoChar& AInfo, const TKtPngImage* AImage,
                                        int32_t AMarge, TSize ATailleTexte, bool ATroisPoints,
                                        bool ALargeurTexteFixe, int32_t AMode,
                                        TAlignment AAlignTexte, TAlignment AAlignImage,
                                        bool AImageDAbord);
TypeContenuBouton DessinerContenuBouton(TCanvas& ACanvas, const TRect& AFace, const String& ATexte,
                                        const TypeInfoChar& AInfo, TKtPngImage* AImage,
                                        int32_t AMarge, TSize ATailleTexte, TColor AFond,
                                        TypeOptionsTexte AOptions, bool ATroisPoints,
                                        bool ALargeurTexteFixe, int32_t AMode,
                                        TAlignment AAlignTexte, TAlignment AAlignImage,
                                        bool AImageDAbord);

KtGdiPlus::TFormeAvecTexte DessinerFormeGlyphe(TCanvas& ACanvas, const TRect& ARect,
                                               const TypeInfoChar& AInfo, TypeCharShape AForme,
                                               const TCtrlColors& ACouleurs,
                                               TypePerimetre APerimetre, bool AMesureSeule,
                                               bool AGdiPlus);

// A new bitmap of ATaille x ATaille filled with AFond, the glyph centred on it, transparent
// in that colour; the caller frees it.
TBitmap* GlypheEnBitmap(const TypeInfoChar& AInfo, int32_t ATaille, TColor AFond);

} // namespace KtDrawTessFont
