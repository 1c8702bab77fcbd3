#pragma once
// The grid's painters of the cells that are not plain data: the grouping lines in the colour
// of their level, the totals in their fixed greys, and the title cells of the fixed rows with
// their long and short captions and an optional picture, glyph or shape. They draw through
// the text and picture painters and share their colours, metrics and export short-circuit.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "lists/data/TypesListeKorva.h"
#include "lists/grid/PeintresImages.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Canevas.h"

#include <cstdint>

class IGrillePeintre;
class TGraphic;
class TPeintresCellules;
struct TypeInfosCell;

// What these painters ask of their grid beyond the text and picture painters' questions.
class IGrilleCumuls {
public:
    virtual ~IGrilleCumuls() = default;
    // The list's number of grouping levels.
    virtual int32_t NombreNiveauxCumul() = 0;
    // The grid's zoom level (1 = normal): the title font is the toolkit's size + level - 1.
    virtual int32_t NiveauZoom() = 0;
};

// A total's colours.
struct TCouleursTotal {
    TColor Fond = clNone;
    TColor Police = clNone;
};

class TPeintresCumuls {
public:
    TPeintresCumuls(TPeintresCellules& APeintres, TPeintresImages& AImages, IGrillePeintre& AGrille,
                    IGrilleCumuls& ACumuls);

    // Grouping lines. ANombre is the number of levels, -1 for the list's.
    static bool NiveauCumulColore(int32_t ANiveau, int32_t ANombre);
    TColor CouleurFondCumul(TListOrmelDrawState AEtat, int32_t ANiveau, int32_t ANombre = -1);
    TColor CouleurPoliceCumul(TListOrmelDrawState AEtat, int32_t ANiveau, int32_t ANombre = -1);
    // AFontColor 0: the colour contrasting with the line's back.
    TRect DrawStdCumul(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                       int32_t ANiveau, int32_t ANombre, TAlignment AHAlign, TFontStyles AStyle,
                       TColor AFontColor = 0);
    TImageEtTexte DrawPicCumul(const TRect& ARect, TGraphic* AImage, TAlignment APicHAlign,
                               TVerticalAlignment APicVAlign, TListOrmelDrawState AEtat,
                               const String& ATexte, int32_t ANiveau, int32_t ANombre,
                               TAlignment ATxtAlign);
    TRect DrawEditableCumul(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                            TAlignment AHAlign, int32_t ANiveau, int32_t ANombre,
                            TFontStyles AStyle);
    TImageEtTexte DrawPicEditableCumul(const TRect& ARect, TGraphic* AImage, TAlignment APicHAlign,
                                       TVerticalAlignment APicVAlign, TListOrmelDrawState AEtat,
                                       const String& ATexte, TAlignment AHAlign, int32_t ANiveau,
                                       int32_t ANombre, TFontStyles AStyle);

    // Totals.
    TCouleursTotal CouleursTotal(TListOrmelDrawState AEtat, TypeTotalStyle AStyle) const;
    // Fills a cell of the total look with its back; false (nothing drawn) for another look.
    bool RemplirFondCumul(const TypeInfosCell& ACellule, const TRect& ARect,
                          TListOrmelDrawState AEtat);
    // AFontColor clNone: the total's.
    TRect DrawTotalCell(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                        TAlignment AHAlign, TypeTotalStyle ATotal, TFontStyles AStyle,
                        TColor AFontColor = clNone, TVerticalAlignment AVAlign = taVerticalCenter);
    // AFontColor clNone: the state's.
    TRect DrawEditableTotalCell(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                                TAlignment AHAlign, TypeTotalStyle ATotal, TFontStyles AStyle,
                                TColor AFontColor = clNone);

    // Titles.
    TColor CouleurFondTitre() const;
    TColor CouleurPoliceTitre() const;
    TColor CouleurCadre() const;
    // The title font on the canvas: bold, the toolkit's size at the grid's zoom.
    void AppliquerPoliceTitre();
    // ACadre clNone: no frame; APolice, AFond clNone: the title's colours.
    TRect DrawTitleExt(const TRect& ARect, const String& ATexte, TColor ACadre, TAlignment AHAlign,
                       TVerticalAlignment AVAlign, bool ACouleursPerso, TColor APolice,
                       TColor AFond, TFontStyles AStyle);
    // Centred; the short caption (when given) when the long one does not fit.
    TRect DrawTitle(const TRect& ARect, const String& ALong, const String& ACourt,
                    bool ACouleursPerso, TColor ACadre, TColor APolice, TColor AFond,
                    TFontStyles AStyle);
    TImageEtTexte DrawPicTitle(const TRect& ARect, TGraphic* AImage, TPicTextPosition APosition,
                               const String& ALong, const String& ACourt);
    TImageEtTexte DrawTessFontTitle(const TRect& ARect, const TypeInfoChar& AGlyphe,
                                    TPicTextPosition APosition, const String& ALong,
                                    const String& ACourt);
    TImageEtTexte DrawShapeTitle(const TRect& ARect, const TShapeInfos& AForme,
                                 TPicTextPosition APosition, const String& ALong,
                                 const String& ACourt);
    // The layout the three picture titles share: one of AImage, AGlyphe and AForme is set.
    TImageEtTexte DessinerTitreImage(const TRect& ARect, TGraphic* AImage,
                                     const TypeInfoChar& AGlyphe, const TShapeInfos& AForme,
                                     TPicTextPosition APosition, const String& ALong,
                                     const String& ACourt);

private:
    // The picture of a title aligned in ARect (a glyph on the title's back).
    TRect DessinerImageTitre(const TRect& ARect, TGraphic* AImage, const TypeInfoChar& AGlyphe,
                             const TShapeInfos& AForme, TAlignment AHAlign);
    TCanvas& Canvas();

    TPeintresCellules& FPeintres;
    TPeintresImages& FImages;
    IGrillePeintre& FGrille;
    IGrilleCumuls& FCumuls;
};
