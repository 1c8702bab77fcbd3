/*
 * Paints the cells that hold a picture, a glyph, a shape or a check box, alone or beside a text.
 * The picture, glyph and shape cells, and the check boxes through them, all reach
 * DessinerImageEtTexte, which finds the picture's width, shares the cell between picture and text,
 * and leaves the drawing to the text painter and to DessinerImageSeule. On an export canvas the
 * same layout is used, but a glyph or a shape is replaced by its caption. The two composite-cell
 * methods at the end work apart from that path: they place and draw their shape themselves and do
 * nothing in export.
 */
#include "lists/grid/PeintresImages.h"

#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/grid/PeintresCellules.h"

#include "platform/rtl/RessourcesIncluses.h"

#include <algorithm>

// The check-box pictures, and the state marks alone, that the image cache gives by name, linked
// into the program as its resources (drawn by scripts/images-coches.py).
#define KT_IMAGES_COCHES(X)                                                                        \
    X(1, "CocheVerteAvecCadre")                                                                    \
    X(2, "CocheVerteAvecCadrePetit")                                                               \
    X(3, "CocheGriseAvecCadre")                                                                    \
    X(4, "CocheGriseAvecCadrePetit")                                                               \
    X(5, "CocheVideAvecCadre")                                                                     \
    X(6, "CocheVideAvecCadrePetit")                                                                \
    X(7, "CocheCocheeInactiveAvecCadre")                                                           \
    X(8, "CocheCocheeInactiveAvecCadrePetit")                                                      \
    X(9, "CocheCocheeGriseInactiveAvecCadre")                                                      \
    X(10, "CocheCocheeGriseInactiveAvecCadrePetit")                                                \
    X(11, "cocheInactiveAvecCadre")                                                                \
    X(12, "CocheInactiveAvecCadrePetit")                                                           \
    X(13, "CocheVerte")                                                                            \
    X(14, "CocheGrise")                                                                            \
    X(15, "CocheCroixRouge")                                                                       \
    X(16, "VerrouJaune")
// Makes one resource per entry of the list. The number gives the resource its own identifier, so
// it must be unique, and the name serves both as resource name and as file name: "CocheVerte" is
// read from "/CocheVerte.png" under the image folder. The empty u"" literal joined to the name
// makes it a UTF-16 string.
#define KT_INCLURE_IMAGE_COCHE(Numero, Nom)                                                        \
    KT_RESSOURCE_INCLUSE(coche_##Numero, u"" Nom, RT_RCDATA, KT_DOSSIER_IMAGES "/" Nom ".png")
KT_IMAGES_COCHES(KT_INCLURE_IMAGE_COCHE)

namespace {

TRect RectVideAGauche(const TRect& ARect) {
    return TRect{ARect.Left, ARect.Top, ARect.Left, ARect.Bottom};
}

// Light greys vanish on the light cells: they get a grey outline.
constexpr TColor CouleurDetourageClair = 0xDCDBD9;

// All three tests must hold: the saturation limit leaves out light but strongly coloured tints,
// and the contrast test keeps only colours on which black text reads.
bool EstGrisTresClair(TColor AColor) {
    const TypeHLS hls = CouleurVersHLS(AColor);
    return hls.Luminosite > 220 && hls.Saturation < 40 &&
           CouleurTexteContrastee(AColor) == TColor(0x000000);
}

} // namespace

TPeintresImages::TPeintresImages(TPeintresCellules& APeintres, IGrillePeintre& AGrille,
                                 IGrilleImages& AImages)
    : FPeintres(APeintres), FGrille(AGrille), FImages(AImages) {}

// ---------------------------------------------------------------------------------------------
// Check boxes

String TPeintresImages::NomImageCoche(TypeCocheSelec ACoche, bool APetit) {
    // The name is built from the large picture's, with "Petit" added for the small one:
    // csCocheVerteAvecCadre gives "CocheVerteAvecCadre" or "CocheVerteAvecCadrePetit". The results
    // have to match the names in the resource list above to the letter.
    String nom;
    switch (ACoche) {
    case csPasDeCoche:
        // The empty name becomes a null picture in ImageCoche, and the cell is then painted
        // without a box.
        return {};
    case csCocheVerteAvecCadre:
        nom = u"CocheVerteAvecCadre";
        break;
    case csCocheGriseAvecCadre:
        nom = u"CocheGriseAvecCadre";
        break;
    case csCocheVideAvecCadre:
        nom = u"CocheVideAvecCadre";
        break;
    case csCocheVerteInactiveAvecCadre:
        nom = u"CocheCocheeInactiveAvecCadre";
        break;
    case csCocheGriseInactiveAvecCadre:
        nom = u"CocheCocheeGriseInactiveAvecCadre";
        break;
    case csCocheVideInactiveAvecCadre:
        // The resource names differ in case between the two sizes.
        return APetit ? u"CocheInactiveAvecCadrePetit" : u"cocheInactiveAvecCadre";
    }
    return APetit ? nom + u"Petit" : nom;
}

TGraphic* TPeintresImages::ImageCoche(TypeCocheSelec ACoche, bool APetit) {
    const String nom = NomImageCoche(ACoche, APetit);
    return nom.empty() ? nullptr : FImages.ImageNommee(nom);
}

TRect TPeintresImages::DrawStdCocheTitle(const TRect& ARect, TypeCocheSelec ACoche) {
    // The picture below is drawn with a clear brush, which leaves the back alone, so a cell
    // starting within the first column gets the plain back colour here when the grid shows
    // selection boxes. An export canvas is not filled.
    if (FImages.AvecCocheSelection() && ARect.Left < FImages.BordDroitPremiereColonne() &&
        !FPeintres.EstVirtuel()) {
        TCanvas& canvas = *FGrille.GetCanvas();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FPeintres.FCouleurFond);
        canvas.FillRect(ARect);
    }
    return DrawPicCell(ARect, ImageCoche(ACoche, false), TListOrmelDrawState{}, taCenter,
                       taVerticalCenter, {}, taLeftJustify, {}, clNone, bsClear)
        .RectImage;
}

TRect TPeintresImages::DrawStdCoche(const TRect& ARect, TypeCocheSelec ACoche, bool ACocheFille) {
    // Same fill as for the title's box. It covers the whole cell, although the box itself only
    // uses a strip at its top.
    if (FImages.AvecCocheSelection() && ARect.Left < FImages.BordDroitPremiereColonne() &&
        !FPeintres.EstVirtuel()) {
        TCanvas& canvas = *FGrille.GetCanvas();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FPeintres.FCouleurFond);
        canvas.FillRect(ARect);
    }
    // The box stays at the top of a tall row: it is centred in a strip as high as the inner
    // square, not in the whole cell. With a row of 60 and a square of 18, its middle falls at 9
    // instead of 30.
    const TRect boite = FImages.CarreInterieur(ARect, taAlignTop);
    const TRect haut{ARect.Left, ARect.Top, ARect.Right, ARect.Top + boite.Height()};
    return DrawPicCell(haut, ImageCoche(ACoche, ACocheFille), TListOrmelDrawState{}, taCenter,
                       taVerticalCenter, {}, taLeftJustify, {}, clNone, bsClear)
        .RectImage;
}

// ---------------------------------------------------------------------------------------------
// Glyphs

void TPeintresImages::AppliquerDetourage(TypeInfoChar& AGlyphe, TColor AFond) {
    // White as the contrasting text colour means a dark back: the glyph gets a white outline and a
    // white disc beneath. On a light back only a very light grey glyph is outlined, and clNone is
    // tested first because it is no real colour to convert. The glyph received is modified, so
    // callers pass a copy.
    if (CouleurTexteContrastee(AFond) == TColor(0xFFFFFF)) {
        AGlyphe.DetourageForce = true;
        AGlyphe.DetourageColor = 0xFFFFFF;
        AGlyphe.AvecRondBlancDessous = true;
    } else if (AGlyphe.FontColor != clNone && EstGrisTresClair(AGlyphe.FontColor)) {
        // Only where black text reads: on a dark back the white halo and disc already set
        // the glyph off.
        AGlyphe.DetourageForce = true;
        AGlyphe.DetourageColor = CouleurDetourageClair;
    }
}

// Draws a glyph in the square that fits the cell and returns the room it took. An uninitialised
// glyph draws nothing but still returns its square, while an export canvas gets a zero width.
// ABackColor clNone takes the back of the cell's state.
TRect TPeintresImages::DrawTessFontType(const TRect& ARect, const TypeInfoChar& AGlyphe,
                                        TListOrmelDrawState AEtat, TAlignment AHAlign,
                                        TVerticalAlignment AVAlign, TColor ABackColor) {
    if (FPeintres.EstVirtuel()) return RectVideAGauche(ARect);
    // A copy, because the colour and outline set below depend on the state and back of this paint
    // only.
    TypeInfoChar glyphe = AGlyphe;
    TListOrmelDrawState sansSelection = AEtat;
    sansSelection.Exclure(gdSelected);
    // The glyph keeps its unselected colour even in a selected cell, whereas the back just below
    // is that of the real state; the outline is then chosen from that back.
    glyphe.FontColor = FPeintres.CouleurPoliceEtat(sansSelection, glyphe.FontColor);
    const TColor fond = ABackColor == clNone ? FPeintres.CouleurFondEtat(AEtat) : ABackColor;

    const int32_t cote = FImages.CarreInterieur(ARect, AVAlign).Height();
    const TRect place = KtDrawTypes::RectAligne(cote, cote, ARect, AHAlign, AVAlign);
    if (!glyphe.Initialized()) return place;

    AppliquerDetourage(glyphe, fond);
    TCanvas& canvas = *FGrille.GetCanvas();
    const TRect resultat =
        KtDrawTessFont::DessinerGlyphe(canvas, place, glyphe, AHAlign, AVAlign, fond);
    // A selected glyph with a back colour of its own is framed. The clear brush keeps the frame
    // from covering the glyph. Rectangle leaves out its right and bottom edges, so a square from
    // 10 to 26 is framed on pixels 9 and 26, just outside it.
    if (AEtat.Contient(gdSelected) && glyphe.BkgColor != clNone) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.Pen()->SetColor(clHighlightText);
        canvas.Pen()->SetWidth(1);
        canvas.Rectangle(place.Left - 1, place.Top - 1, place.Right + 1, place.Bottom + 1);
    }
    FPeintres.AjouterZoneHint(glyphe.HintTessFont, resultat, true);
    return resultat;
}

// ---------------------------------------------------------------------------------------------
// Picture and text

TImageEtTexte TPeintresImages::DrawPicCell(const TRect& ARect, TGraphic* AImage,
                                           TListOrmelDrawState AEtat, TAlignment APicHAlign,
                                           TVerticalAlignment APicVAlign, const String& ATexte,
                                           TAlignment ATxtAlign, TFontStyles AStyle,
                                           TColor AFontColor, TBrushStyle ABrushStyle) {
    // The empty glyph and shape leave the picture as the only candidate; if it is null too,
    // DessinerImageEtTexte paints an ordinary text cell.
    return DessinerImageEtTexte(ARect, AImage, TypeInfoChar{}, TShapeInfos{}, APicHAlign,
                                APicVAlign, AEtat, ATexte, ATxtAlign, AStyle, AFontColor,
                                ABrushStyle, true);
}

TImageEtTexte TPeintresImages::DrawTessFontCell(const TRect& ARect, const TypeInfoChar& AGlyphe,
                                                TListOrmelDrawState AEtat, TAlignment APicHAlign,
                                                TVerticalAlignment APicVAlign, const String& ATexte,
                                                TAlignment ATxtAlign, TFontStyles AStyle,
                                                TColor AFontColor, TBrushStyle ABrushStyle) {
    // The null picture matters: a picture would take precedence over the glyph.
    return DessinerImageEtTexte(ARect, nullptr, AGlyphe, TShapeInfos{}, APicHAlign, APicVAlign,
                                AEtat, ATexte, ATxtAlign, AStyle, AFontColor, ABrushStyle, true);
}

TImageEtTexte TPeintresImages::DrawShapeCell(const TRect& ARect, const TShapeInfos& AForme,
                                             TListOrmelDrawState AEtat, TAlignment APicHAlign,
                                             TVerticalAlignment APicVAlign, const String& ATexte,
                                             TAlignment ATxtAlign, TFontStyles AStyle,
                                             TColor AFontColor, TBrushStyle ABrushStyle) {
    // A shape is considered only when there is neither a picture nor a glyph, so both are passed
    // empty.
    return DessinerImageEtTexte(ARect, nullptr, TypeInfoChar{}, AForme, APicHAlign, APicVAlign,
                                AEtat, ATexte, ATxtAlign, AStyle, AFontColor, ABrushStyle, true);
}

// Puts a picture on a shaded cell. Without a picture the shade painter writes the text itself;
// with one, it paints the shade with no text, and picture and text then go over it with a clear
// brush that does not cover it.
TImageEtTexte TPeintresImages::DrawPicShadeCell(const TRect& ARect, TGraphic* AImage,
                                                TAlignment APicHAlign,
                                                TVerticalAlignment APicVAlign,
                                                TListOrmelDrawState AEtat, TAlignment ATxtAlign,
                                                TFontStyles AStyle, int32_t AMarge,
                                                const String& ATexte) {
    if (!AImage) {
        TImageEtTexte r;
        r.RectImage = RectVideAGauche(ARect);
        r.RectTexte = FPeintres.DrawShadeCell(ARect, ATexte, AEtat, ATxtAlign, AStyle, AMarge);
        return r;
    }
    FPeintres.DrawShadeCell(ARect, {}, AEtat, ATxtAlign, AStyle, AMarge);
    return DrawPicCell(ARect, AImage, AEtat, APicHAlign, APicVAlign, ATexte, ATxtAlign, AStyle,
                       FPeintres.Couleur(TPeintresCellules::ccPoliceOmbre), bsClear);
}

// The inner square less one zoomed pixel above and below: a square of 20 with DpiZoom(1) at 2
// gives 16. Measuring and drawing both use this height, which keeps the measured width valid for
// the shape drawn.
int32_t TPeintresImages::HauteurForme(const TRect& ACellule, TVerticalAlignment AVAlign) {
    return FImages.CarreInterieur(ACellule, AVAlign).Height() - 2 * FPeintres.DpiZoom(1);
}

// Width the shape needs for its text at a given height. The rectangle is made very wide so that it
// does not limit the result; the first flag, false wherever a shape is really drawn, asks for the
// measure.
int32_t TPeintresImages::LargeurFormeMesuree(const TShapeInfos& AForme, int32_t AHauteur) {
    TCanvas& canvas = *FGrille.GetCanvas();
    const auto mesure = KtGdiPlus::DessinerFormeAvecTexte(
        &canvas, AForme.FShape, TRect{0, 0, 100000, AHauteur}, AForme.Colors, AForme.FText,
        AForme.FPerimetre, true, true);
    return mesure.RectForme.Width();
}

// Draws the one element that is set, in the order picture, glyph, shape, and returns where it
// landed. ALargeur is used for shapes only: a picture brings its own size and a glyph takes a
// square.
TRect TPeintresImages::DessinerImageSeule(const TRect& ARect, TGraphic* AImage,
                                          const TypeInfoChar& AGlyphe, const TShapeInfos& AForme,
                                          int32_t ALargeur, TAlignment AHAlign,
                                          TVerticalAlignment AVAlign, TListOrmelDrawState AEtat) {
    TCanvas& canvas = *FGrille.GetCanvas();
    if (AImage) {
        if (auto* png = dynamic_cast<TKtPngImage*>(AImage))
            return KtDrawTypes::DessinerPngDansRect(canvas, ARect, png, AHAlign, AVAlign);
        // Pictures other than PNG are stretched into the rectangle computed from their size. When
        // none can be found, nothing is drawn and the zero width says so.
        TRect r;
        if (!KtDrawTypes::RectTailleDansRect(ARect, TSize{AImage->Width(), AImage->Height()},
                                             AHAlign, AVAlign, r))
            return RectVideAGauche(ARect);
        canvas.StretchDraw(r, AImage);
        return r;
    }
    if (AGlyphe.Initialized())
        return DrawTessFontType(ARect, AGlyphe, AEtat, AHAlign, AVAlign, clNone);
    // The width was measured at the height HauteurForme gives, so the shape is placed with that
    // same height.
    const TRect r =
        KtDrawTypes::RectAligne(ALargeur, HauteurForme(ARect, AVAlign), ARect, AHAlign, AVAlign);
    KtGdiPlus::DessinerFormeAvecTexte(&canvas, AForme.FShape, r, AForme.Colors, AForme.FText,
                                      AForme.FPerimetre, false, true);
    return r;
}

// Lays out and paints a picture, glyph or shape with its text. It decides which element counts,
// finds its width wp and the text's width wt, splits the cell according to APicHAlign, then either
// exports or draws. Without a text the element has the whole cell, and RectTexte keeps its zero
// width.
TImageEtTexte TPeintresImages::DessinerImageEtTexte(
    const TRect& ARect, TGraphic* AImage, const TypeInfoChar& AGlyphe, const TShapeInfos& AForme,
    TAlignment APicHAlign, TVerticalAlignment APicVAlign, TListOrmelDrawState AEtat,
    const String& ATexte, TAlignment ATxtAlign, TFontStyles AStyle, TColor AFontColor,
    TBrushStyle ABrushStyle, bool AAvecMarge) {
    TImageEtTexte res;
    res.RectTexte = RectVideAGauche(ARect);
    res.RectImage = RectVideAGauche(ARect);
    // At most one element is kept: a picture hides a glyph, and either hides a shape.
    const bool glyphe = !AImage && AGlyphe.Initialized();
    const bool forme = !AImage && !glyphe && AForme.Initialized();
    if (!AImage && !glyphe && !forme) {
        res.RectTexte = FPeintres.DrawStdCell(ARect, ATexte, AEtat, ATxtAlign, AStyle, AFontColor,
                                              ABrushStyle, taVerticalCenter);
        return res;
    }
    const bool virtuel = FPeintres.EstVirtuel();
    // AAvecMarge false removes the outer margins only; the gap s between element and text remains.
    const int32_t m = AAvecMarge ? FPeintres.MargeCellule() : 0;
    const int32_t s = FPeintres.EspaceElements();
    TCanvas& canvas = *FGrille.GetCanvas();

    // A clear brush means the caller has already painted the back, as DrawPicShadeCell does, and
    // filling here would erase it.
    if (!virtuel && ABrushStyle != bsClear) FPeintres.FillStdCell(ARect, AEtat);
    // The font style has to be set before the text is measured, since bold changes its width.
    canvas.Font()->SetStyle(AStyle);
    canvas.Font()->SetColor(AFontColor);
    canvas.Brush()->SetStyle(ABrushStyle);
    int32_t wt = ATexte.empty() ? 0 : canvas.TextWidth(ATexte);

    TRect zone = ARect;
    zone.Top += 1;
    zone.Bottom -= 1;
    const int32_t largeur = ARect.Width();
    const int32_t hauteur = ARect.Height();
    int32_t wp = 0;
    if (AImage) {
        wp = AImage->Width();
        // A picture taller than the cell is counted at its reduced width: 32 by 64 in a cell 16
        // high gives 32 * 16 / 64 = 8. The product is made in 64 bits so that it cannot overflow,
        // and a smaller picture is not enlarged.
        if (AImage->Height() > hauteur && hauteur > 0)
            wp = int32_t(int64_t(wp) * hauteur / AImage->Height());
    } else if (glyphe)
        wp = std::min(2 * s + canvas.TextHeight(u"0"), zone.Height());
    else {
        const int32_t hf = HauteurForme(ARect, APicVAlign);
        wp = LargeurFormeMesuree(AForme, hf);
        // Only the rectangular shapes may grow with their text. Another shape is held to its
        // height: measured at 40 for a height of 18, it takes 18.
        if (AForme.FShape != csRect && AForme.FShape != csRoundRect) wp = std::min(wp, hf);
    }

    TRect rectImage = zone;
    bool texteDAbord = false;
    if (!ATexte.empty()) {
        // Compresse tells the caller that the two do not fit side by side. In a cell of 100 with m
        // = 3 and s = 4, a text of 80 and a picture of 30 need 120. The picture then keeps at most
        // two thirds of the cell, here 66, so that some room is left for the text.
        if (largeur < wt + wp + 2 * m + s) {
            res.Compresse = true;
            wp = std::min(wp, largeur * 2 / 3);
        }
        TRect rectTexte = ARect;
        TAlignment alignTexte = ATxtAlign;
        if (APicHAlign == taLeftJustify) {
            rectImage.Left = ARect.Left + m;
            rectImage.Right = rectImage.Left + wp;
            rectTexte.Left = rectImage.Right + s;
            rectTexte.Right = ARect.Right - m;
        } else if (APicHAlign == taRightJustify) {
            // The element takes its place from the right edge and the text gets what remains
            // before it, which also makes the text come first in an export.
            rectImage.Right = ARect.Right - m;
            rectImage.Left = rectImage.Right - wp;
            rectTexte.Left = ARect.Left + m;
            rectTexte.Right = rectImage.Left - s;
            texteDAbord = true;
        } else {
            // Centres element and text as one block. In a cell of 100 with wt = 40, wp = 16, m = 3
            // and s = 4, the text may use 74 and keeps 40, and x0 is (100 - 40 - 16 - 4) / 2 = 20.
            wt = std::min(wt, largeur - wp - 2 * m - s);
            const int32_t x0 = ARect.Left + (largeur - wt - wp - s) / 2;
            // Element first: with the numbers above it runs from 20 to 36. The text area goes from
            // 40 to the right margin and is aligned left, so the text stays against the element.
            if (ATxtAlign == taRightJustify) {
                rectImage.Left = x0;
                rectImage.Right = x0 + wp;
                rectTexte.Left = rectImage.Right + s;
                rectTexte.Right = ARect.Right - m;
                alignTexte = taLeftJustify;
            } else {
                // Text first: its area runs from 3 to 60 and is aligned right, against the element
                // placed from 64 to 80.
                rectTexte.Left = ARect.Left + m;
                rectTexte.Right = x0 + wt;
                rectImage.Left = x0 + wt + s;
                rectImage.Right = rectImage.Left + wp;
                alignTexte = taRightJustify;
                texteDAbord = true;
            }
        }
        if (virtuel) {
            TListOrmelDrawState sansSelection = AEtat;
            sansSelection.Exclure(gdSelected);
            const TColor fond = FPeintres.CouleurFondEtat(sansSelection);
            // Text and element are handed to the export canvas in the order they are read, so a
            // text lying to the left goes out before the element. The back passed is that of the
            // unselected state.
            if (texteDAbord) {
                TRect r = ARect;
                FPeintres.AjouterTexteExport(r, m, ATexte, AStyle, AFontColor, fond);
                res.RectTexte = r;
            }
            res.RectImage = rectImage;
            // Export of the picture itself below, then the text that follows it.
            if (AImage)
                canvas.StretchDraw(rectImage, AImage);
            else
                AjouterImageExport(rectImage,
                                   glyphe ? AGlyphe.HintTessFont
                                          : (!AForme.FText.empty() ? AForme.FText : AForme.FHint));
            if (!texteDAbord) {
                // The text's area already starts after the element and the gap, hence an indent of
                // 0.
                TRect r{rectImage.Right + s, ARect.Top, ARect.Right, ARect.Bottom};
                FPeintres.AjouterTexteExport(r, 0, ATexte, AStyle, AFontColor, fond);
                res.RectTexte = r;
            }
            return res;
        }
        // The fixed cell's look is painted first over the whole cell, with no text, because the
        // text and the element are then placed on top of it.
        if (AEtat.Contient(gdFixed) && !AEtat.Contient(gdNotEditable))
            FPeintres.DrawFixedCell(ARect, {}, AEtat, ATxtAlign, AStyle, AFontColor, ABrushStyle,
                                    APicVAlign);
        res.RectTexte = FPeintres.DrawStdCell(rectTexte, ATexte, AEtat, alignTexte, AStyle,
                                              AFontColor, ABrushStyle, APicVAlign, 0);
        // The rectangle is already exactly wp wide and in its final place, so only the vertical
        // alignment still has an effect.
        res.RectImage = DessinerImageSeule(rectImage, AImage, AGlyphe, AForme, wp, taLeftJustify,
                                           APicVAlign, AEtat);
    } else {
        wp = std::min(wp, largeur);
        // The margin gives way before the element is narrowed. In a cell of 20 with m = 3, an
        // element of 16 gets (20 - 16) / 2 = 2 on each side, one of 10 gets the full 3, and one as
        // wide as the cell gets 0.
        const int32_t retrait = std::max(0, std::min(m, (largeur - wp) / 2));
        rectImage =
            TRect{ARect.Left + retrait, ARect.Top + 1, ARect.Right - retrait, ARect.Bottom - 1};
        if (virtuel) {
            // The export gets the element's place within the inset area, at its width wp and the
            // area's full height, as no painter computes a rectangle for it here.
            res.RectImage =
                KtDrawTypes::RectAligne(wp, rectImage.Height(), rectImage, APicHAlign, APicVAlign);
            if (AImage)
                canvas.StretchDraw(res.RectImage, AImage);
            else
                AjouterImageExport(res.RectImage,
                                   glyphe ? AGlyphe.HintTessFont
                                          : (!AForme.FText.empty() ? AForme.FText : AForme.FHint));
            return res;
        }
        res.RectImage = DessinerImageSeule(rectImage, AImage, AGlyphe, AForme, wp, APicHAlign,
                                           APicVAlign, AEtat);
    }
    // A glyph registers its own hint in DrawTessFontType, so only a shape's is added here. The
    // zone is the area reserved for the shape, which can be larger than the shape drawn.
    if (forme) FPeintres.AjouterZoneHint(AForme.FHint, rectImage, true);
    return res;
}

// Exports a glyph or a shape as its caption, in black on white. While cell information is being
// computed the element's rectangle is reported as well. A size computation, or an element without
// caption, adds no text.
void TPeintresImages::AjouterImageExport(const TRect& ARect, const String& AHint) {
    auto* e = dynamic_cast<TCanvasExportCSV*>(FGrille.GetCanvas());
    if (FPeintres.EstCalculInfosCellule() && e) e->UpdateRect(ARect);
    if (FPeintres.EstCalculTaille() || AHint.empty()) return;
    TRect r = ARect;
    FPeintres.AjouterTexteExport(r, 0, AHint, {}, TColor(0x000000), TColor(0xFFFFFF));
}

// ---------------------------------------------------------------------------------------------
// Composite-cell elements

TRect TPeintresImages::DrawShapeTessFont(const TRect& ARect, const TypeInfoChar& AGlyphe,
                                         const TShapeInfos& AForme, TAlignment AHAlign,
                                         TVerticalAlignment AVAlign) {
    if (FPeintres.EstVirtuel()) return RectVideAGauche(ARect);
    const int32_t b = FPeintres.DpiZoom(1);
    const int32_t m = FPeintres.MargeCellule();
    const int32_t h = HauteurForme(ARect, AVAlign);
    // The shape is widened by one square per character of the glyph, with at least one: two
    // characters at a height of 16 give 32.
    const int32_t n = std::max<int32_t>(1, int32_t(AGlyphe.CharsString().size()));
    TRect r = KtDrawTypes::RectAligne(h * n, h, ARect, AHAlign, AVAlign);
    // Against a side, the shape is moved inwards by the cell margin less one zoomed pixel: with m
    // = 3 and b = 1, by 2. A centred shape stays where it is.
    if (AHAlign == taLeftJustify) r.Offset(m - b, 0);
    if (AHAlign == taRightJustify) r.Offset(-(m - b), 0);
    KtDrawTessFont::DessinerFormeGlyphe(*FGrille.GetCanvas(), r, AGlyphe, AForme.FShape,
                                        AForme.Colors, AForme.FPerimetre, false, true);
    // Both hints cover the same rectangle, the glyph's being registered before the shape's.
    FPeintres.AjouterZoneHint(AGlyphe.HintTessFont, r, true);
    FPeintres.AjouterZoneHint(AForme.FHint, r, true);
    return r;
}

// Draws a text inside a shape. Only the kind of shape is taken from AForme; the text, colours and
// perimeter drawn are those passed beside it.
TRect TPeintresImages::DrawShapeText(const TRect& ARect, const String& ATexte,
                                     const TShapeInfos& AForme, const TCtrlColors& ACouleurs,
                                     TypePerimetre APerimetre, TAlignment AHAlign,
                                     TVerticalAlignment AVAlign) {
    if (FPeintres.EstVirtuel()) return RectVideAGauche(ARect);
    const int32_t b = FPeintres.DpiZoom(1);
    const int32_t m = FPeintres.MargeCellule();
    const int32_t h = HauteurForme(ARect, AVAlign);
    // A square is enough for a single character and for shapes that are not rectangular. Only a
    // rectangle or rounded rectangle with a longer text is measured.
    int32_t w = h;
    if ((AForme.FShape == csRect || AForme.FShape == csRoundRect) && ATexte.size() > 1) {
        // The measure is made on a copy carrying the text, colours and perimeter that will be
        // drawn, since those in AForme could give another width.
        TShapeInfos mesure = AForme;
        mesure.FText = ATexte;
        mesure.Colors = ACouleurs;
        mesure.FPerimetre = APerimetre;
        w = LargeurFormeMesuree(mesure, h);
    }
    TRect r = KtDrawTypes::RectAligne(w, h, ARect, AHAlign, AVAlign);
    if (AHAlign == taLeftJustify) r.Offset(m - b, 0);
    if (AHAlign == taRightJustify) r.Offset(-(m - b), 0);
    // A shape wider than the cell can start before its left edge, notably after the inward move of
    // a right-aligned one. It is brought back to that edge so that the beginning of the text
    // shows, and what does not fit runs over on the right.
    if (r.Left < ARect.Left) r.Offset(ARect.Left - r.Left, 0);
    KtGdiPlus::DessinerFormeAvecTexte(FGrille.GetCanvas(), AForme.FShape, r, ACouleurs, ATexte,
                                      APerimetre, false, true);
    return r;
}
