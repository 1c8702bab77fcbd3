#pragma once
// The grid's picture cells: a graphic, an icon-font glyph or a shape, alone or beside a text,
// and the check boxes, which are pictures of the image cache chosen by their state. They
// draw through the text painters and share their colours, metrics and hint zones.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Canevas.h"

#include <cstdint>

class IGrillePeintre;
class TGraphic;
class TPeintresCellules;

// What the picture painters ask of their grid beyond the text painters' questions.
class IGrilleImages {
public:
    virtual ~IGrilleImages() = default;
    // The element box of a cell for a vertical alignment: its height and vertical offset.
    virtual TRect CarreInterieur(const TRect& ACellule, TVerticalAlignment AVAlign) = 0;
    virtual bool AvecCocheSelection() = 0;
    // The right edge of the first column on screen.
    virtual int32_t BordDroitPremiereColonne() = 0;
    // A picture of the image cache by its name (the cache keeps it).
    virtual TGraphic* ImageNommee(const String& ANom) = 0;
};

// What a picture cell took: the text's and the picture's rectangles, and whether the cell
// was too narrow for both at their natural widths (the picture was then narrowed).
struct TImageEtTexte {
    TRect RectTexte;
    TRect RectImage;
    bool Compresse = false;
};

class TPeintresImages {
public:
    TPeintresImages(TPeintresCellules& APeintres, IGrillePeintre& AGrille, IGrilleImages& AImages);

    // The cache name of a check state's picture ("" for csPasDeCoche).
    static String NomImageCoche(TypeCocheSelec ACoche, bool APetit);
    // That picture from the cache, or none.
    TGraphic* ImageCoche(TypeCocheSelec ACoche, bool APetit);

    TRect DrawStdCocheTitle(const TRect& ARect, TypeCocheSelec ACoche);
    TRect DrawStdCoche(const TRect& ARect, TypeCocheSelec ACoche, bool ACocheFille);

    // The outline a glyph gets on a back colour: white with a white disc where white text
    // reads best, else a grey one for a very light grey glyph.
    static void AppliquerDetourage(TypeInfoChar& AGlyphe, TColor AFond);
    // ABackColor clNone: the state's.
    TRect DrawTessFontType(const TRect& ARect, const TypeInfoChar& AGlyphe,
                           TListOrmelDrawState AEtat, TAlignment AHAlign,
                           TVerticalAlignment AVAlign, TColor ABackColor = clNone);

    TImageEtTexte DrawPicCell(const TRect& ARect, TGraphic* AImage, TListOrmelDrawState AEtat,
                              TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                              const String& ATexte, TAlignment ATxtAlign, TFontStyles AStyle,
                              TColor AFontColor, TBrushStyle ABrushStyle);
    TImageEtTexte DrawTessFontCell(const TRect& ARect, const TypeInfoChar& AGlyphe,
                                   TListOrmelDrawState AEtat, TAlignment APicHAlign,
                                   TVerticalAlignment APicVAlign, const String& ATexte,
                                   TAlignment ATxtAlign, TFontStyles AStyle, TColor AFontColor,
                                   TBrushStyle ABrushStyle);
    TImageEtTexte DrawShapeCell(const TRect& ARect, const TShapeInfos& AForme,
                                TListOrmelDrawState AEtat, TAlignment APicHAlign,
                                TVerticalAlignment APicVAlign, const String& ATexte,
                                TAlignment ATxtAlign, TFontStyles AStyle, TColor AFontColor,
                                TBrushStyle ABrushStyle);
    TImageEtTexte DrawPicShadeCell(const TRect& ARect, TGraphic* AImage, TAlignment APicHAlign,
                                   TVerticalAlignment APicVAlign, TListOrmelDrawState AEtat,
                                   TAlignment ATxtAlign, TFontStyles AStyle, int32_t AMarge,
                                   const String& ATexte);
    // Elements of composite cells.
    TRect DrawShapeTessFont(const TRect& ARect, const TypeInfoChar& AGlyphe,
                            const TShapeInfos& AForme, TAlignment AHAlign,
                            TVerticalAlignment AVAlign);
    TRect DrawShapeText(const TRect& ARect, const String& ATexte, const TShapeInfos& AForme,
                        const TCtrlColors& ACouleurs, TypePerimetre APerimetre, TAlignment AHAlign,
                        TVerticalAlignment AVAlign);

    // The layout the three picture cells share: one of AImage, AGlyphe and AForme is set.
    TImageEtTexte DessinerImageEtTexte(const TRect& ARect, TGraphic* AImage,
                                       const TypeInfoChar& AGlyphe, const TShapeInfos& AForme,
                                       TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                                       TListOrmelDrawState AEtat, const String& ATexte,
                                       TAlignment ATxtAlign, TFontStyles AStyle, TColor AFontColor,
                                       TBrushStyle ABrushStyle, bool AAvecMarge);

    // A shape's height in a cell (the element box less a pixel each side), its width measured
    // with its text, and one picture alone placed in ARect by its alignments (a shape
    // ALargeur wide).
    int32_t HauteurForme(const TRect& ACellule, TVerticalAlignment AVAlign);
    int32_t LargeurFormeMesuree(const TShapeInfos& AForme, int32_t AHauteur);
    TRect DessinerImageSeule(const TRect& ARect, TGraphic* AImage, const TypeInfoChar& AGlyphe,
                             const TShapeInfos& AForme, int32_t ALargeur, TAlignment AHAlign,
                             TVerticalAlignment AVAlign, TListOrmelDrawState AEtat);

private:
    // A glyph's or shape's place on the export canvas, and its hint handed over.
    void AjouterImageExport(const TRect& ARect, const String& AHint);

    TPeintresCellules& FPeintres;
    IGrillePeintre& FGrille;
    IGrilleImages& FImages;
};
