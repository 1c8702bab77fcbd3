/*
 * Paints one cell record in layers, from back to front: state or custom colour, total look,
 * hatching, picture elements, then the text or picture of the record's kind. DessinerInfosCell
 * runs these steps in order and calls itself for the parts of a split cell. DessinerElement paints
 * one element and returns the rectangle it used, from which the caller works out the space left.
 * Brush and font settings stay on the grid's canvas between steps, so a step can depend on what an
 * earlier one left there. On a virtual canvas the fills are skipped and the text goes to the
 * export.
 */
#include "lists/grid/PeintreInfosCell.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "foundation/values/OutilsAdresseMail.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/grid/PeintresCellules.h"
#include "lists/grid/PeintresCumuls.h"
#include "lists/grid/PeintresHtml.h"
#include "lists/grid/PeintresImages.h"
#include "lists/grid/StructPaintListe.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

namespace {

// Values that show nothing when they are 0: their hint would float over an empty cell.
bool ValeurNulleSansHint(const TypeInfosCell& C) {
    // Both value fields must be 0: an amount held in FCurrency alone still keeps its hint.
    return (C.FDrawCell == dwNombre || C.FDrawCell == dwDuree || C.FDrawCell == dwValTexte) &&
           C.FValue == 0 && C.FCurrency.Valeur == 0;
}

} // namespace

TPeintreInfosCell::TPeintreInfosCell(TPeintresCellules& APeintres, TPeintresImages& AImages,
                                     TPeintresCumuls& ACumuls, TPeintresHtml& AHtml,
                                     IGrillePeintre& AGrille, IGrilleImages& AGrilleImages,
                                     IGrilleCumuls& AGrilleCumuls)
    : FPeintres(APeintres), FImages(AImages), FCumuls(ACumuls), FHtml(AHtml), FGrille(AGrille),
      FGrilleImages(AGrilleImages), FGrilleCumuls(AGrilleCumuls) {}

// Cuts ARect down to APart pixels on the side given by AAlign, then hands that slot to the painter
// of the element's kind. A centred element gets the whole of ARect, and a negative share gives an
// empty slot. The caller relies on the width of the result to place the next element.
TRect TPeintreInfosCell::DessinerElement(const TElementInfo& AElement, const TRect& ARect,
                                         TAlignment AAlign, TListOrmelDrawState AEtat, TColor AFond,
                                         int32_t APart, int32_t ACote) {
    const TVerticalAlignment valign = AElement.FVAlign;
    // The slot the element may take, from its side.
    TRect place = ARect;
    if (AAlign == taLeftJustify)
        place.Right = std::min(ARect.Right, ARect.Left + std::max(0, APart));
    else if (AAlign == taRightJustify)
        place.Left = std::max(ARect.Left, ARect.Right - std::max(0, APart));
    TRect r;
    switch (AElement.FKind) {
    case pkEmpty:
        // Nothing is drawn, but the width of one square is reported, so the element works as a
        // spacer.
        return TRect{place.Left, place.Top, place.Left + ACote, place.Bottom};
    case pkTess:
        return FImages.DrawTessFontType(place, AElement.FInfoChar, AEtat, AAlign, valign, AFond);
    case pkShapeEF:
        return FImages.DrawShapeTessFont(place, AElement.FInfoChar, AElement.FInfoShape, AAlign,
                                         valign);
    case pkShapeTxt:
        r = FImages.DrawShapeText(place, AElement.FInfoShape.FText, AElement.FInfoShape,
                                  AElement.FInfoShape.Colors, AElement.FInfoShape.FPerimetre,
                                  AAlign, valign);
        FPeintres.AjouterZoneHint(AElement.FInfoShape.FHint, r, true);
        return r;
    case pkPng:
        r = FImages
                .DessinerImageEtTexte(place, FGrilleImages.ImageNommee(AElement.FText),
                                      TypeInfoChar{}, TShapeInfos{}, AAlign, valign, AEtat, {},
                                      taLeftJustify, {}, clNone, bsClear, false)
                .RectImage;
        FPeintres.AjouterZoneHint(AElement.FHintPng, r, true);
        return r;
    case pkDrawCtrl: {
        TDrawControl* controle = AElement.FDrawCtrl;
        // The zero width means that the missing control costs the row only its gap.
        if (!controle || FPeintres.EstVirtuel())
            return TRect{place.Left, place.Top, place.Left, place.Bottom};
        // A control that sizes itself gets no more than its share of the cell.
        const int32_t largeur =
            controle->AutoSize
                ? std::min({controle->LargeurSouhaitee(), std::max(0, APart), place.Width()})
                : controle->GetLargeur();
        int32_t hauteur = controle->GetHauteur();
        // A control without a height of its own takes that of the grid's inner square; the next
        // step still caps it to the slot.
        if (hauteur <= 0) hauteur = FGrilleImages.CarreInterieur(place, valign).Height();
        r = KtDrawTypes::RectAligne(largeur, std::min(hauteur, place.Height()), place, AAlign,
                                    valign);
        TCanvas* canvas = FGrille.GetCanvas();
        // The control receives the canvas, the cell's back, its size and its position before it
        // draws. Its client colour is replaced only when it does not force one.
        controle->SetCanvas(canvas, canvas);
        controle->Colors.FBackgroundColor = AFond;
        if (!controle->CouleurClientForcee) controle->Colors.FClientColor = AFond;
        controle->SetVisible(true);
        controle->SetLargeur(r.Width());
        controle->SetHauteur(r.Height());
        controle->Position = r.TopLeft();
        // Drawn into the pass's bitmap: the grid's "may draw now" answers no during a pass,
        // which only keeps a control from drawing on the window by itself.
        controle->DessinerZoneClient();
        controle->SetSurvol(controle->Etats.Contient(edcModeSurvol), controle->TailleCar);
        FPeintres.AjouterZoneHint(controle->GetHint(), r, true);
        return r;
    }
    }
    // Reached by a kind the switch does not handle: no drawing and no width used.
    return TRect{place.Left, place.Top, place.Left, place.Bottom};
}

void TPeintreInfosCell::DessinerInfosCell(TypeInfosCell& C, TListOrmelDrawState AEtat,
                                          bool ACumulEditable) {
    const TRect cellule = C.FCellRect;
    const bool virtuel = FPeintres.EstVirtuel();
    TCanvas& canvas = *FGrille.GetCanvas();

    // 1. Split cells: the sub-cells, each painted in turn.
    if (C.FDrawCell == dwSplittedCell) {
        if (!C.FSplittedCells.empty()) {
            // The layout has to come before the loop, because each recursive call paints in the
            // FCellRect of its own sub-cell.
            StructPaintListe::DisposerCelluleComposite(C, cellule, &canvas,
                                                       FPeintres.MargeCellule());
            for (TypeInfosCell& sous : C.FSplittedCells)
                DessinerInfosCell(sous, AEtat, ACumulEditable);
        }
        // The hint of the split cell covers all its parts and is registered after theirs.
        FPeintres.AjouterZoneHint(C.FHint, cellule, false);
        return;
    }
    // 2. A text of its own for the CSV export.
    if (virtuel && !C.CustomExportCSV.empty()) {
        auto* e = dynamic_cast<TCanvasExportCSV*>(&canvas);
        // Only the CSV mode takes the custom text. The measuring modes go on with the record's
        // normal content.
        if (e && e->ModeExport() == meCSV) {
            TRect r{cellule.Left, cellule.Top, cellule.Left, cellule.Top};
            FPeintres.AjouterTexteExport(r, 0, C.CustomExportCSV, C.FFontStyle, C.FFontColor,
                                         TColor(0xFFFFFF));
            return;
        }
    }
    // 3.
    if (AEtat.Contient(gdDeactivate)) {
        // This return comes after the export test, so a deactivated cell still exports its custom
        // text, but it shows neither its content nor its hint.
        FPeintres.DrawDeactivatedCell(cellule);
        return;
    }
    // 4, 5. Back and look.
    TFontStyles style = C.FFontStyle;
    TColor police = C.FFontColor;
    TColor fond;
    if (ACumulEditable) {
        style.Inclure(fsBold);
        // The grouping line has already painted its back, and its colour is read from the brush.
        // The brush must therefore still hold that colour on entry.
        fond = canvas.Brush()->Color();
        if (police == 0) police = CouleurTexteContrastee(fond);
    } else {
        // A custom colour of 0 means that none was given, so black cannot be asked for as a back
        // this way.
        fond = C.FCustomBkgColor != 0 ? C.FCustomBkgColor : FPeintres.CouleurFondEtat(AEtat);
        if (!virtuel) {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(fond);
            canvas.FillRect(cellule);
            // The empty text makes this call paint only the look of an input field. The text
            // itself comes in step 10, where the clear brush leaves the field visible.
            if (AEtat.Contient(gdFixed) && !AEtat.Contient(gdNotEditable))
                FPeintres.DessinerCelluleSaisissable(cellule, {}, AEtat, fond, C.FTxtHAlign, police,
                                                     style);
        }
    }
    // 6. Totals.
    if (C.FLookCell == lcTotal) {
        // The record's own colours win over those of the total style; each is replaced only when
        // it is 0. The fill below then covers the one made in the previous step.
        const TCouleursTotal total = FCumuls.CouleursTotal(AEtat, C.FTotalStyle);
        if (police == 0) police = total.Police;
        if (C.FCustomBkgColor == 0) fond = total.Fond;
        if (!virtuel) {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(fond);
            canvas.FillRect(cellule);
        }
    }
    // 7. Hatching.
    if (C.BrushHatch != cbhNot && !virtuel) {
        canvas.Pen()->SetColor(C.HatchColor);
        canvas.Brush()->SetColor(C.HatchColor);
        canvas.Brush()->SetStyle(C.BrushHatch == cbhBDiagonal ? bsBDiagonal : bsDiagCross);
        canvas.Rectangle(cellule);
        // A solid brush in the back colour is put back, so that the hatching does not carry over
        // into later fills.
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(fond);
    }

    // 8. Picture elements, from both sides, or centred as a group.
    TRect reste = cellule;
    const size_t gauche = C.FLeftElementInfos.size();
    const size_t droite = C.FRightElementInfos.size();
    const size_t centre = C.FCenterElementInfos.size();
    // A control that is the record's whole content counts as one element. Without this its share
    // would stay 0 and a left or right aligned one would get an empty slot.
    const bool controleSeul = C.FDrawCell == dwDrawCtrl && gauche + droite + centre == 0;
    const int32_t n = int32_t(gauche + droite + centre) + (controleSeul ? 1 : 0);
    int32_t part = 0;
    const int32_t cote = FGrilleImages.CarreInterieur(cellule, taAlignTop).Width();
    if (n > 0) {
        const int32_t s = FPeintres.EspaceElements();
        // n elements need n + 1 gaps. In a cell 100 wide with 3 elements and gaps of 4, each share
        // is (100 - 16) / 3 = 28.
        part = (cellule.Width() - (n + 1) * s) / n;
        for (const TElementInfo& e : C.FLeftElementInfos) {
            const TRect zone{reste.Left + s, reste.Top, reste.Right, reste.Bottom};
            const TRect r = DessinerElement(e, zone, taLeftJustify, AEtat, fond, part, cote);
            // The left edge moves past the gap and the width really used, not the full share: an
            // element 16 wide with a gap of 4 moves it by 20. It stops at the right edge, so the
            // remaining space is never negative.
            reste.Left = std::min(reste.Right, reste.Left + r.Width() + s);
        }
        // The list is read from the outside in: its first element ends up nearest the right edge.
        for (const TElementInfo& e : C.FRightElementInfos) {
            const TRect zone{reste.Left, reste.Top, reste.Right - s, reste.Bottom};
            const TRect r = DessinerElement(e, zone, taRightJustify, AEtat, fond, part, cote);
            reste.Right = std::max(reste.Left, reste.Right - r.Width() - s);
        }
        if (centre > 0) {
            const int32_t c = int32_t(centre);
            // Each centred element takes one square. In a cell 100 wide, 2 squares of 16 and a gap
            // of 4 start at 32 and 52 from the left edge.
            int32_t x = cellule.Left + (cellule.Width() - c * cote - (c - 1) * s) / 2;
            for (const TElementInfo& e : C.FCenterElementInfos) {
                DessinerElement(e, TRect{x, cellule.Top, x + cote, cellule.Bottom}, taCenter, AEtat,
                                fond, cote, cote);
                x += cote + s;
            }
            // A record with centred elements ends here: its text and its own hint are not used,
            // only the hints of the elements.
            return;
        }
    }

    // 9. The record's font.
    TFont* f = canvas.Font();
    f->SetName(String(KtJeuxCouleurs::PolicesParType[C.FontName]));
    // The painters below measure and draw with this font, so it must be set before them. A zoom
    // level of 1 leaves the size of the scheme unchanged.
    f->SetSize(KtJeuxCouleurs::TaillePolice(KtJeuxCouleurs::GetNiveauTaillePolice(), C.FontName) +
               FGrilleCumuls.NiveauZoom() - 1);

    // 10. By kind.
    const bool avecHint = C.FDrawCell != dwDefault && !ValeurNulleSansHint(C);
    switch (C.FDrawCell) {
    // These kinds add nothing over the back and the elements. Split cells have already returned in
    // step 1.
    case dwDefault:
    case dwPeriode:
    case dwCustom:
    case dwSplittedCell:
        break;
    case dwImage: {
        const TImageEtTexte r = FImages.DrawPicCell(reste, FGrilleImages.ImageNommee(C.FNomRes),
                                                    AEtat, C.FSinglePicHAlign, C.FVAlign, C.FTexte,
                                                    C.FTxtHAlign, style, police, bsClear);
        FPeintres.AjouterZoneHint(C.FSingleElementInfo.FHintPng, r.RectImage, true);
        break;
    }
    case dwShapeTxt:
        FImages.DrawShapeCell(reste, C.FSingleElementInfo.FInfoShape, AEtat, C.FSinglePicHAlign,
                              C.FVAlign, C.FTexte, C.FTxtHAlign, style, police, bsClear);
        break;
    case dwTessFont:
        FImages.DrawTessFontCell(reste, C.FSingleElementInfo.FInfoChar, AEtat, C.FSinglePicHAlign,
                                 C.FVAlign, C.FTexte, C.FTxtHAlign, style, police, bsClear);
        break;
    case dwHtml:
        // A document already held by the record is painted as it is; otherwise the painter starts
        // from the text.
        if (C.FHtmlDoc)
            FHtml.DrawStdHTMLCache(reste, C.FHtmlDoc, AEtat, nullptr, 1);
        else
            FHtml.DrawStdHTML(reste, C.FTexte, AEtat, 1);
        break;
    case dwCoche:
        FImages.DrawStdCoche(reste, C.FTypeCoche, C.FCocheFille);
        break;
    case dwDrawCtrl: {
        const TAlignment a = C.FSinglePicHAlign;
        const int32_t s = FPeintres.EspaceElements();
        // The gap is left only on the side the control is aligned to; a centred one has the whole
        // remaining width.
        const TRect zone{reste.Left + (a == taLeftJustify ? s : 0), reste.Top,
                         reste.Right - (a == taRightJustify ? s : 0), reste.Bottom};
        DessinerElement(C.FSingleElementInfo, zone, a, AEtat, fond, part, cote);
        break;
    }
    case dwMail:
        // An address that is not well formed turns red, in the shade suited to a selected or
        // unselected cell, and is then drawn like any other text.
        if (!TOutilsAdresseMail::SontCorrectementFormees(C.FTexte))
            police = KtJeuxCouleurs::CouleurRouge(AEtat.Contient(gdSelected));
        [[fallthrough]];
    default: {
        String construit;
        const String* texte = C.TexteDirect();
        // The text is built only when the record has none to lend. The local string keeps it alive
        // while the pointer is in use.
        if (!texte) texte = &(construit = C.ToString(iceDefault));
        // The clear brush matters: a filled one would cover the total look, the hatching and the
        // elements.
        FPeintres.DrawStdCell(reste, *texte, AEtat, C.FTxtHAlign, style, police, bsClear,
                              C.FVAlign);
        break;
    }
    }

    // 11, 12.
    f->SetName(u"Arial");
    // The whole-cell hint is registered after those of the pictures drawn in it.
    if (avecHint) FPeintres.AjouterZoneHint(C.FHint, cellule, false);
}
