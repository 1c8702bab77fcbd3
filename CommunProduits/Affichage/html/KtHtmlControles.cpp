/*
 * Lays out and draws the block and inline elements of an HTML page that are not plain text: rules,
 * form inputs, selects, text areas, images and font glyphs. The same methods serve for measuring
 * and for painting: they move the pen and reserve room in both cases, and draw only when
 * IsPaintPass() is true, so both passes must take the same decisions. A layout method returning
 * false tells its caller that the element could not be placed. Size computations that need no
 * document sit in free functions at the top. The methods share the canvas pen, brush and font as
 * well as the current line's metrics, so the order in which these are set, saved and restored
 * matters.
 */
#include "CommunProduits/Affichage/html/KtHtmlControles.h"

#include "CommunProduits/Affichage/base/KtDraw6Etats.h"
#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesWic.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>
#include <cstdint>

namespace KtHtmlControles {

// Finds the left and right ends of a rule. Without margins a rule of known width is centred: area
// 0 to 200 and width 100 give 50 to 150. A width of zero or less means no width was asked for, and
// the rule then fills the area between its margins. With both a width and a margin, a positive
// left margin anchors the rule on the left and the right margin is ignored; otherwise the rule
// hangs from the right edge.
void EtendueRegle(int AGauche, int ADroite, int ALargeur, int AMargeGauche, int AMargeDroite,
                  int& AX1, int& AX2) {
    if (AMargeGauche == 0 && AMargeDroite == 0) {
        AX1 = ALargeur > 0 ? AGauche + (ADroite - AGauche - ALargeur) / 2 : AGauche;
        AX2 = ALargeur > 0 ? AX1 + ALargeur : ADroite;
    } else if (ALargeur <= 0) {
        AX1 = AGauche + AMargeGauche;
        AX2 = ADroite - AMargeDroite;
    } else if (AMargeGauche > 0) {
        AX1 = AGauche + AMargeGauche;
        AX2 = AX1 + ALargeur;
    } else {
        AX2 = ADroite - AMargeDroite;
        AX1 = AX2 - ALargeur;
    }
}

// Completes a requested size from the image's own proportions, where zero or less means not
// requested. A 400 x 200 image asked for at width 100 becomes 100 x 50. When both sides are given
// they win, even if this distorts the image.
TSize TailleImage(TSize AImage, int ALargeur, int AHauteur) {
    if (ALargeur > 0 && AHauteur > 0) return {ALargeur, AHauteur};
    // Must come before the divisions below: an image without a width or height has no proportions
    // to keep, so the request goes back as it came, zeros included.
    if (AImage.cx <= 0 || AImage.cy <= 0) return {ALargeur, AHauteur};
    // The product is taken in 64 bits because two large pixel counts multiplied together can
    // exceed an int before the division brings them down again.
    if (ALargeur > 0)
        return {ALargeur, static_cast<int>(int64_t(AImage.cy) * ALargeur / AImage.cx)};
    if (AHauteur > 0)
        return {static_cast<int>(int64_t(AImage.cx) * AHauteur / AImage.cy), AHauteur};
    return AImage;
}

// Shrinks a size to the width left once the margins are taken off, keeping proportions; it never
// enlarges. For 800 x 200 with margins of 20 in a zone of 420, the room is 400 and the result 400
// x 100. Both sides stay at 1 or more after shrinking, so a very flat image does not vanish and
// margins wider than the zone do not give a negative width.
TSize TailleImageDansZone(TSize ATaille, int AMarges, int ALargeurZone) {
    const int place = ALargeurZone - AMarges;
    if (ATaille.cx <= place || ATaille.cx <= 0) return ATaille;
    const int w = std::max(place, 1);
    const int h = static_cast<int>(int64_t(ATaille.cy) * w / ATaille.cx);
    return {w, std::max(h, 1)};
}

} // namespace KtHtmlControles

namespace {

// Separates the inputs drawn as a mark of fixed size from those whose box is measured from a text;
// LayoutInput picks its placing method on this.
bool EstCoche(TypeInputAttribute AType) {
    return AType == iaCheckbox || AType == iaRadio || AType == iaToggleSwitch;
}

// Takes the first image present in the order PNG, JPEG, bitmap, WIC, and gives null when the node
// has none. The node keeps ownership, so the pointer must not be deleted or kept beyond the node's
// life.
TGraphic* ImageDuNoeud(const THtmlInLine* AHI) {
    if (AHI->InlineRare().FPng != nullptr) return AHI->InlineRare().FPng;
    if (AHI->InlineRare().FJpg) return AHI->InlineRare().FJpg.get();
    if (AHI->InlineRare().FBmp) return AHI->InlineRare().FBmp.get();
    return AHI->InlineRare().FWicImg.get();
}

} // namespace

// The line as an input found it, given back before it forces a line break.
struct THtmlDocument::TLigneSaisie {
    // Copies of FLineSize, FIncreaseLineInputTop and FIncreaseLineInputBottom, in that order,
    // which the aggregate initialisation in LayoutInput relies on.
    int LineSize, Haut, Bas;
};

// ---------------------------------------------------------------------------------------------
// Rules

bool THtmlDocument::LayoutHr(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                             int& AMaxXPos) {
    if (!StartBlockLine(ARect, ACurrentPos, AMaxXPos) || !NewLine(ARect, ACurrentPos, AMaxXPos))
        return false;
    SelectNodeStyle(AHI);
    TRect l = ARect;
    // The band of the rule starts one line height above the pen, and the pen is finally set to its
    // bottom. With the pen at 100, a line height and FLineSize of 20 and margins of 5 and 5, the
    // band runs from 80 to 110, the margins being the part below the old pen position.
    l.Top = ACurrentPos.Y - LineHeight();
    if (TestOverflow(ACurrentPos.Y, ACurrentPos.Y + AHI->MarginTop() + AHI->MarginBottom(), ARect))
        return false;
    const TSize demande = AHI->CalcRequestedSize(ARect, false);
    l.Bottom =
        l.Top + (demande.cy > 0 ? demande.cy : FLineSize) + AHI->MarginTop() + AHI->MarginBottom();
    if (IsPaintPass()) {
        AHI->FRects = {l};
        const int w = ARect.Width();
        int x1 = 0, x2 = 0;
        KtHtmlControles::EtendueRegle(ARect.Left, ARect.Right, demande.cx, AHI->MarginLeft(w),
                                      AHI->MarginRight(w), x1, x2);
        DrawRule(AHI, x1, x2, l.Top + l.Height() / 2);
    }
    ACurrentPos.Y = l.Bottom;
    return true;
}

// Draws an engraved rule from two strokes one scaled pixel apart: the upper one in the frame
// colour, the lower one light except for its first pixel, which keeps the frame colour to close
// the left end. The last LineTo starts where the previous one stopped, so the order of the calls
// shapes the drawing. The colour is put back at the end, while the pen's width and style stay as
// set here.
void THtmlDocument::DrawRule(THtmlInLine* AHI, int AX1, int AX2, int AY) {
    TPen* stylo = FCanvas->Pen();
    const TColor ancienne = stylo->Color();
    const int pw = AHI->RealDPISize(1);
    stylo->SetWidth(pw);
    stylo->SetStyle(psSolid);
    stylo->SetColor(AHI->ColorFrame());
    FCanvas->MoveTo(AX1, AY);
    FCanvas->LineTo(AX2, AY);
    FCanvas->MoveTo(AX1, AY + pw);
    FCanvas->LineTo(AX1 + 1, AY + pw);
    stylo->SetColor(cl3DLight);
    FCanvas->LineTo(AX2, AY + pw);
    stylo->SetColor(ancienne);
}

// ---------------------------------------------------------------------------------------------
// Inputs

TSize THtmlDocument::InputSize(THtmlInLine* AHI, const TRect& ARect, const String& AText) {
    const TSize demande = AHI->CalcRequestedSize(ARect, false);
    const TSize m = FCanvas->TextExtent(u"M");
    const int h = demande.cy > 0 ? demande.cy : m.cy + 2 * FInputPadding;
    // A size attribute from outside is kept within what a pixel count can hold.
    const int64_t parTaille =
        std::min<int64_t>(int64_t(m.cx) * AHI->InlineRare().FInputSize, 1 << 24);
    int w = demande.cx > 0                     ? demande.cx
            : AHI->InlineRare().FInputSize > 0 ? static_cast<int>(parTaille)
            : AText.empty()                    ? 0
                                               : FCanvas->TextExtent(AText).cx;
    // The width reserved for the graphic is kept on the node because PaintButtonInput needs the
    // same figure to split the button between graphic and text. It is cleared first so that a node
    // which has lost its graphic does not keep an old width.
    AHI->InlineRareEcrit().FInputGraphicWidth = 0;
    if (AHI->InlineRare().FPng != nullptr) {
        TRect place = ARect;
        place.Bottom = place.Top + h - 2 * FInputPadding;
        TRect image;
        AHI->InlineRareEcrit().FInputGraphicWidth =
            KtDrawTypes::RectPngDansRect(place, AHI->InlineRare().FPng, taLeftJustify, taAlignTop,
                                         image)
                ? image.Width()
                : h;
    } else if (AHI->InlineRare().FTessCode != 0) {
        AHI->InlineRareEcrit().FInputGraphicWidth = h - 2 * FInputPadding;
    }
    if (AHI->InlineRare().FInputGraphicWidth > 0)
        w += AHI->InlineRare().FInputGraphicWidth + (AText.empty() ? 0 : FComponentSpace);
    switch (AHI->FInputAttribute) {
    case iaHidden:
        break;
    case iaChips:
        w = std::max(w + h, FMinButtonWidth);
        break;
    case iaSubmit:
    case iaButton:
    case iaFlat:
        // A button without text may be as narrow as it is high, so one that holds just an icon
        // comes out at least square; FMinButtonWidth applies only once there is a caption.
        w = AText.empty() ? std::max(w, h) : std::max(w + 2 * FComponentSpace, FMinButtonWidth);
        break;
    default:
        w = std::max(w + 2 * FComponentSpace, FMinInputWidth);
        break;
    }
    return {w, h};
}

void THtmlDocument::DrawInputText(THtmlInLine* AHI, const TRect& ARect, const String& AText) {
    (void)AHI;
    if (AText.empty()) return;
    TRect r = ARect;
    OffsetRect(r, FComponentSpace, (ARect.Height() - FCanvas->TextHeight(AText)) / 2);
    FCanvas->Brush()->SetStyle(bsClear);
    // The text is already centred vertically by the offset above: a text 16 high in a box of 24
    // starts 4 lower. DT_NOPREFIX keeps an ampersand as a visible character instead of turning it
    // into an underline, and a text too long for the box ends in an ellipsis.
    DrawText(*FCanvas, AText, r, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Checks whether AX still lies within the area and opens a new line if not. False means carry on,
// either because there was room or because a new line is ready; the pen may therefore have moved,
// and any rectangle computed earlier has to be computed again. True means give up: the node has
// been marked as not fully visible and the caller returns false.
bool THtmlDocument::BreakIfNoRoom(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                  int& AMaxXPos, const TLigneSaisie& ALigne, int AX) {
    if (AX <= ARect.Right) return false;
    // The line being left gets back the metrics it had before this input, otherwise it would stay
    // taller for an element that ends up on the next one. This has to precede NewLine; the growth
    // is then applied again to the new line.
    FLineSize = ALigne.LineSize;
    FIncreaseLineInputTop = ALigne.Haut;
    FIncreaseLineInputBottom = ALigne.Bas;
    if (NewLine(ARect, ACurrentPos, AMaxXPos) && AHI->FOverflowAttribute != oaHidden) {
        const int pw = AHI->RealDPISize(1);
        GrowLineForInput(AHI->PaddingTop() + pw, AHI->PaddingBottom() + pw);
        return false;
    }
    MarkNotFullyVisible(AHI);
    return true;
}

// Places an input in three steps: leading space, the box or mark itself, trailing space. Each step
// may break the line, hence the pen is moved only after its check. A hidden input succeeds without
// taking any room.
bool THtmlDocument::LayoutInput(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                int& AMaxXPos) {
    if (AHI->FInputAttribute == iaHidden) return true;
    // Must be taken before GrowLineForInput, since it is what BreakIfNoRoom puts back.
    const TLigneSaisie ligne{FLineSize, FIncreaseLineInputTop, FIncreaseLineInputBottom};
    const int pw = std::min(LineSpacingPx, AHI->RealDPISize(1));
    FCanvas->Pen()->SetWidth(pw);
    GrowLineForInput(AHI->PaddingTop() + pw, AHI->PaddingBottom() + pw);
    if (TestOverflow(ACurrentPos.Y, ACurrentPos.Y + LineHeight(), ARect)) return false;
    const int w = ARect.Width();
    const int avant = AHI->MarginLeft(w) + (ACurrentPos.X > ARect.Left ? FComponentSpace : 0);
    if (BreakIfNoRoom(AHI, ARect, ACurrentPos, AMaxXPos, ligne, ACurrentPos.X + avant))
        return false;
    SetPenX(ACurrentPos, ACurrentPos.X + avant, AMaxXPos);
    // Default colours for the frame and text; the painting methods called below may replace them,
    // for instance when the mouse is over the input.
    FCanvas->Pen()->SetColor(AHI->Disabled() ? DisabledFrameColor()
                                             : KtJeuxCouleurs::GrisNeutres[7]);
    FCanvas->Font()->SetColor(AHI->Disabled() ? DisabledTextColor() : AHI->ColorFont());
    TRect q;
    const bool place = EstCoche(AHI->FInputAttribute)
                           ? PlaceCheckInput(AHI, ARect, ACurrentPos, AMaxXPos, ligne, q)
                           : PlaceBoxInput(AHI, ARect, ACurrentPos, AMaxXPos, ligne, pw, q);
    if (!place) return false;
    SetPenX(ACurrentPos, q.Right, AMaxXPos);
    TRect interieur = q;
    InflateRect(interieur, -FComponentSpace, -(FInputPadding + pw));
    // The outer frame comes first, then the inside without spacing, padding and pen width. Both
    // are stored on the measuring pass too.
    AHI->FRects = {q, interieur};
    const int apres = FComponentSpace + AHI->MarginRight(w);
    if (BreakIfNoRoom(AHI, ARect, ACurrentPos, AMaxXPos, ligne, ACurrentPos.X + apres))
        return false;
    SetPenX(ACurrentPos, ACurrentPos.X + apres, AMaxXPos);
    return true;
}

bool THtmlDocument::PlaceCheckInput(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                    int& AMaxXPos, const TLigneSaisie& ALigne, TRect& AQ) {
    const TypeInputAttribute genre = AHI->FInputAttribute;
    TSize t{AHI->RealDPISize(11), AHI->RealDPISize(11)};
    if (genre == iaRadio) t = {AHI->RealDPISize(13), AHI->RealDPISize(13)};
    if (genre == iaToggleSwitch) t = {2 * FDefaultCharHeight, FDefaultCharHeight};
    if (BreakIfNoRoom(AHI, ARect, ACurrentPos, AMaxXPos, ALigne, ACurrentPos.X + t.cx))
        return false;
    // Centres the mark on the height of a default character rather than on the whole line, so it
    // lines up with neighbouring text: a mark 11 high beside a character height of 17 starts 3
    // lower.
    const int y = ACurrentPos.Y + (FDefaultCharHeight - t.cy) / 2;
    AQ = {ACurrentPos.X, y, ACurrentPos.X + t.cx, y + t.cy};
    // AQ must be filled before this exit, because LayoutInput moves the pen to its right edge on
    // both passes.
    if (!IsPaintPass()) return true;
    TEtatCoche etat;
    etat.Coche = AHI->Checked();
    etat.Actif = !AHI->Disabled();
    etat.Survole = AHI->Over;
    FCanvas->Brush()->SetStyle(bsClear);
    const bool gdiPlus = UseGdiPlus();
    if (genre == iaCheckbox && gdiPlus)
        KtGdiPlus::DessinerCaseACocherGdiPlus(*FGraphics, FCanvas, AQ, etat);
    else if (genre == iaCheckbox)
        KtDrawFunctions::DessinerCaseACocher(FCanvas, AQ.Left, AQ.Top, t.cx, etat);
    else if (genre == iaRadio && gdiPlus)
        KtGdiPlus::DessinerBoutonRadioGdiPlus(*FGraphics, FCanvas, AQ, etat);
    else if (genre == iaRadio)
        KtDrawFunctions::DessinerBoutonRadio(FCanvas, AQ.Left, AQ.Top, t.cx, etat);
    else if (gdiPlus)
        KtGdiPlus::DessinerInterrupteurGdiPlus(*FGraphics, FCanvas, AQ, etat, AHI->RealSize(1));
    return true;
}

bool THtmlDocument::PlaceBoxInput(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                  int& AMaxXPos, const TLigneSaisie& ALigne, int APenWidth,
                                  TRect& AQ) {
    FCanvas->Brush()->SetStyle(bsClear);
    String v = AHI->Value();
    // A negative MaxLength means no limit, while zero empties the text. The cut is made before
    // measuring, so the box is sized for what will be shown.
    if (AHI->MaxLength() >= 0 && v.size() > static_cast<size_t>(AHI->MaxLength()))
        v.resize(static_cast<size_t>(AHI->MaxLength()));
    const TSize t = InputSize(AHI, ARect, v);
    // Computes the box from the current pen and line, and can be run again after a line break
    // since it captures both by reference. For a size of 100 x 20 at (10, 50), paddings of 2 and
    // 2, line increases of 3 and 3 and a pen width of 1, the box is first 10, 50, 110, 74, moves
    // down by 1, then grows to 9, 50, 111, 76.
    auto placer = [&] {
        if (LineHeight() < t.cy) {
            FLineSize = t.cy;
            if (TestOverflow(ACurrentPos.Y, ACurrentPos.Y + LineHeight(), ARect)) return false;
        }
        const int pt = AHI->PaddingTop(), pb = AHI->PaddingBottom();
        AQ = {ACurrentPos.X, ACurrentPos.Y, ACurrentPos.X + t.cx, ACurrentPos.Y + t.cy + pt + pb};
        OffsetRect(AQ, 0, (FIncreaseLineInputTop + FIncreaseLineInputBottom - pt - pb) / 2);
        InflateRect(AQ, APenWidth, APenWidth);
        return true;
    };
    if (!placer()) return false;
    if (ARect.Right < AQ.Right) {
        // A break is tried only when something precedes the input on the line; at the left edge a
        // new line would offer no more width. The second placer() is needed because BreakIfNoRoom
        // has moved the pen and restored the old line size. A box that is still too wide is cut at
        // the right edge of the area.
        if (ACurrentPos.X != ARect.Left &&
            (BreakIfNoRoom(AHI, ARect, ACurrentPos, AMaxXPos, ALigne, AQ.Right) || !placer()))
            return false;
        AQ.Right = std::min(AQ.Right, ARect.Right);
    }
    FTextHappened = true;
    if (IsPaintPass()) PaintBoxInput(AHI, AQ, v);
    return true;
}

void THtmlDocument::PaintBoxInput(THtmlInLine* AHI, const TRect& AQ, const String& AValue) {
    const bool chaud = AHI->Over;
    switch (AHI->FInputAttribute) {
    case iaText:
        SetBrushColor(AHI->ColorBack() != clNone ? AHI->ColorBack() : BackgroundColor());
        if (chaud) FCanvas->Pen()->SetColor(KtJeuxCouleurs::CouleurSelection());
        FCanvas->Rectangle(AQ);
        DrawInputText(AHI, AQ, AValue);
        break;
    case iaChips:
        SetBrushColor(AHI->ColorBack() != clNone ? AHI->ColorBack() : ChipBackgroundColor());
        FCanvas->Pen()->SetColor(ChipFrameColor());
        // The outline of a chip shows only under the mouse. The style goes back to solid
        // afterwards, as the pen is shared and a later element would otherwise draw without a
        // frame.
        FCanvas->Pen()->SetStyle(chaud ? psSolid : psClear);
        if (UseGdiPlus())
            KtGdiPlus::DessinerPiluleTexteGdiPlus(*FGraphics, FCanvas, AQ, AValue,
                                                  AHI->InlineRare().FPng,
                                                  AHI->FHAlign == haRight ? 0 : 1);
        FCanvas->Pen()->SetStyle(psSolid);
        break;
    default:
        PaintButtonInput(AHI, AQ, AValue);
        break;
    }
}

// Paints the background for the button's state, then text and graphic. Disabled outranks pressed,
// and pressed outranks hover. If a node has both a PNG and a glyph code, the PNG is drawn.
void THtmlDocument::PaintButtonInput(THtmlInLine* AHI, const TRect& AQ, const String& AValue) {
    const bool chaud = AHI->Over;
    EnumFBITypeImage etat = FBITI_Normal;
    if (AHI->Disabled())
        etat = FBITI_Disabled;
    else if (AHI->Down() && chaud)
        etat = FBITI_DownMouseOn;
    else if (AHI->Down())
        etat = FBITI_Click;
    else if (chaud)
        etat = FBITI_MouseOn;
    const bool cadre = AHI->HasBorders() || AHI->BorderSize() > 0;
    KtDraw6Etats::DessinerFondEtat(FCanvas, AQ, etat, cadre, AValue.empty());
    FCanvas->Brush()->SetStyle(bsClear);
    const bool glyphe = AHI->InlineRare().FTessCode != 0;
    if (AHI->InlineRare().FPng == nullptr && !glyphe) {
        DessinerTexteDansRect(*FCanvas, AQ, AValue, taCenter, otLigneUnique, clNone);
        return;
    }
    TRect graphique = AQ;
    TRect texte = AQ;
    // Without a caption the graphic gets the whole button less its padding. With one, haRight puts
    // the graphic at the left and the text after it, and other alignments put it at the right. For
    // a button from 0 to 120, a space of 4 and a graphic of 16, the latter gives a graphic from
    // 100 to 116 and leaves 0 to 100 for the text.
    if (AValue.empty()) {
        const int retrait = FInputPadding + (cadre ? 1 : 0);
        InflateRect(graphique, -retrait, -retrait);
    } else if (AHI->FHAlign == haRight) {
        graphique.Left = AQ.Left + FComponentSpace;
        graphique.Right = graphique.Left + AHI->InlineRare().FInputGraphicWidth;
        texte.Left = graphique.Right;
    } else {
        graphique.Right = AQ.Right - FComponentSpace;
        graphique.Left = graphique.Right - AHI->InlineRare().FInputGraphicWidth;
        texte.Right = graphique.Left;
    }
    if (!AValue.empty())
        DessinerTexteDansRect(*FCanvas, texte, AValue, taCenter, otLigneUnique, clNone);
    if (AHI->InlineRare().FPng != nullptr) {
        KtDrawTypes::DessinerPngDansRect(*FCanvas, graphique, AHI->InlineRare().FPng, taCenter,
                                         taVerticalCenter);
        return;
    }
    const TypeInfoChar info = AHI->InfoChar(false);
    if (info.Initialized())
        KtDrawTessFont::DessinerGlyphe(*FCanvas, graphique, info, taCenter, taVerticalCenter,
                                       AHI->ColorBack());
}

// ---------------------------------------------------------------------------------------------
// Selects and text areas

bool THtmlDocument::LayoutSelect(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                 int& AMaxXPos) {
    const int px = AHI->RealDPISize(1);
    SetPenX(ACurrentPos, ACurrentPos.X + FComponentSpace, AMaxXPos);
    GrowLineForInput(AHI->PaddingTop() + px, AHI->PaddingBottom() + px);
    if (TestOverflow(ACurrentPos.Y, ACurrentPos.Y + LineHeight() + 2 * px, ARect)) return false;
    int tw = 0;
    // The width follows the widest option and not the selected one, so the box keeps its size when
    // the choice changes. Children that are not THtmlInLine are passed over.
    for (const auto& enfant : AHI->FChildNodes)
        if (auto* option = dynamic_cast<THtmlInLine*>(enfant.get()))
            tw = std::max(tw, FCanvas->TextExtent(option->ClearText()).cx);
    const int th = FCanvas->TextHeight(u"M");
    const int bouton = th + 2 * px;
    const int w = ARect.Width();
    const int ml = AHI->MarginLeft(w), mr = AHI->MarginRight(w);
    // The text part is its widest option plus one text height of slack, limited by what the area
    // leaves beside the button. With an area of 300, FComponentSpace 4, a text height of 16, a
    // pixel of 1 and no margins, the button is 18 and options 80 wide give min(274, 96) = 96.
    const int largeurTexte = std::min(w - 2 * FComponentSpace - bouton, tw + th + ml + mr) - mr;
    TRect q;
    auto placer = [&] {
        const int x1 = ACurrentPos.X + ml;
        q = {x1 - px, ACurrentPos.Y - px, x1 + largeurTexte + bouton, ACurrentPos.Y + th + 2 * px};
    };
    placer();
    if (ARect.Right < q.Right) {
        if (ACurrentPos.X != ARect.Left) {
            if (!NewLine(ARect, ACurrentPos, AMaxXPos)) return false;
            placer();
        }
        q.Right = std::min(q.Right, ARect.Right);
    }
    // The button keeps its width at the right and the text part absorbs any cut. The max stops the
    // text part from getting a negative width when the box is narrower than the button.
    const TRect partieTexte{q.Left, q.Top, std::max(q.Left, q.Right - bouton), q.Bottom};
    const TRect partieBouton{partieTexte.Right, q.Top, q.Right, q.Bottom};
    AHI->FRects = {partieTexte, partieBouton};
    SetPenX(ACurrentPos, partieBouton.Right + FComponentSpace + mr, AMaxXPos);
    if (IsPaintPass()) PaintSelect(AHI, q, partieTexte, partieBouton, th);
    return true;
}

void THtmlDocument::PaintSelect(THtmlInLine* AHI, const TRect& AQ, const TRect& ATexte,
                                const TRect& ABouton, int ATextHeight) {
    // Kept so that the brush colour can be restored at the end; the fills below change it several
    // times.
    const TColor pinceau = FCanvas->Brush()->Color();
    const int px = AHI->RealDPISize(1);
    const bool chaud = AHI->Over;
    FCanvas->Pen()->SetWidth(px);
    SetBrushColor(BackgroundColor());
    FCanvas->Font()->SetColor(InputTextColor());
    FCanvas->Pen()->SetColor(chaud ? KtJeuxCouleurs::CouleurSelection()
                                   : KtJeuxCouleurs::GrisNeutres[7]);
    FCanvas->Rectangle(AQ);
    FCanvas->Brush()->SetStyle(bsClear);
    const bool enLigne =
        !AHI->FChildNodes.empty() && dynamic_cast<THtmlInLine*>(AHI->FChildNodes.front().get());
    if (!AHI->ClearText().empty() || enLigne) DrawInputText(AHI, ATexte, AHI->ClearText());
    FTextHappened = true;
    const int s2 = AHI->RealDPISize(2);
    // The inset applies to three sides only; the left side stays flush with the text part. Under
    // the mouse the face is filled as two halves, light above and darker below, and the triangle
    // is centred in it either way.
    TRect b = ABouton;
    b.Top += s2;
    b.Right -= s2;
    b.Bottom -= s2;
    if (chaud) {
        SetBrushColor(KtJeuxCouleurs::GrisNeutres[0]);
        FCanvas->FillRect({b.Left, b.Top, b.Right, b.Top + b.Height() / 2});
        SetBrushColor(KtJeuxCouleurs::GrisNeutres[3]);
        FCanvas->FillRect({b.Left, b.Top + b.Height() / 2, b.Right, b.Bottom});
        FCanvas->FrameRect(b);
    }
    const int taille = ATextHeight / 3;
    const TSize t = KtDrawFunctions::TailleTriangle(taille, 3);
    const TColor gris = KtJeuxCouleurs::GrisNeutres[8];
    KtDrawFunctions::DessinerTriangle(FCanvas, b.Left + (b.Width() - t.cx - px) / 2,
                                      b.Top + (b.Height() - t.cy + px) / 2, taille, 3, gris, gris);
    FCanvas->Brush()->SetColor(pinceau);
}

bool THtmlDocument::LayoutTextArea(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                   int& AMaxXPos) {
    TColor fond = AHI->ColorBack() != clNone ? AHI->ColorBack() : BackgroundColor();
    if (AHI->Disabled()) {
        FCanvas->Pen()->SetColor(DisabledFrameColor());
        FCanvas->Font()->SetColor(DisabledTextColor());
        fond = TColor(0xF5F5F5);
    } else {
        FCanvas->Pen()->SetColor(AHI->Over ? KtJeuxCouleurs::CouleurSelection()
                                           : KtJeuxCouleurs::GrisNeutres[7]);
        FCanvas->Font()->SetColor(InputTextColor());
    }
    SetBrushColor(fond);
    const TSize t = AHI->CalcRequestedSize(ARect, true);
    if (ACurrentPos.X != ARect.Left && !NewLine(ARect, ACurrentPos, AMaxXPos)) return false;
    if (TestOverflow(ACurrentPos.Y, ACurrentPos.Y + t.cy, ARect)) return false;
    const TPoint debut = ACurrentPos;
    const TRect q = AHI->CalcContentRect(ARect, ACurrentPos);
    if (IsPaintPass()) {
        FCanvas->Rectangle(q);
        AHI->FRects = {q};
    }
    TRect interieur = q;
    InflateRect(interieur, -AHI->RealDPISize(6), -AHI->RealDPISize(3));
    // The node takes over the colours just chosen for its state before its children are laid out.
    // This is why the canvas colours are settled at the top of the method, ahead of any measuring.
    AHI->SetColorBack(FCanvas->Brush()->Color());
    AHI->SetColorFont(FCanvas->Font()->Color());
    // The content runs on its own pen and maximum, starting at the inner corner, so that its lines
    // do not disturb the outer pen. UpdateMaxX then carries the extent reached back to the caller.
    TPoint stylo = interieur.TopLeft();
    int maxLocal = interieur.Left;
    LayoutChildren(AHI, interieur, stylo, maxLocal);
    UpdateMaxX(ARect, interieur, maxLocal, AMaxXPos);
    SetPenX(ACurrentPos, debut.X + t.cx, AMaxXPos);
    // The area takes at least its requested height and more if the content went further: starting
    // at 100 with a height of 60, content ending at 180 puts the pen at 180.
    ACurrentPos.Y = std::max(debut.Y + t.cy, stylo.Y);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Images and glyphs

bool THtmlDocument::LayoutImage(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                int& AMaxXPos) {
    TGraphic* image = ImageDuNoeud(AHI);
    // A missing or empty image takes no room and is no reason to stop, so the layout goes on with
    // the next element.
    if (image == nullptr || image->Empty()) return true;
    const TSize propre{image->Width(), image->Height()};
    TSize taille;
    if (AHI->StyleRare().FWidth > 0 || AHI->StyleRare().FHeight > 0) {
        // Only the sides set by the style are scaled and passed on; a zero lets TailleImage derive
        // the other one from the proportions.
        taille = KtHtmlControles::TailleImage(
            propre, AHI->StyleRare().FWidth > 0 ? AHI->RealSize(AHI->StyleRare().FWidth) : 0,
            AHI->StyleRare().FHeight > 0 ? AHI->RealSize(AHI->StyleRare().FHeight) : 0);
    } else {
        const bool ecran = AHI->InlineRare().FPng != nullptr && AHI->InlineRare().FPng->Upscaled();
        taille = ecran ? TSize{AHI->RealSize(propre.cx), AHI->RealSize(propre.cy)}
                       : TSize{AHI->RealDPISize(propre.cx), AHI->RealDPISize(propre.cy)};
    }
    const int w = ARect.Width();
    const int margesX = AHI->MarginLeft(w) + AHI->MarginRight(w);
    const int margesY = AHI->MarginTop() + AHI->MarginBottom();
    // Wider than the area: shrunk to its width, so the rest of the document still shows.
    taille = KtHtmlControles::TailleImageDansZone(taille, margesX, w);
    const TSize externe{taille.cx + margesX, taille.cy + margesY};
    // Reached only when the margins alone leave no room, since the image was just shrunk. Margins
    // of 50 and 50 in an area of 80 give an image 1 wide and a total of 101, so the image is
    // skipped and the layout continues.
    if (externe.cx > w) return true;
    if (ACurrentPos.X != ARect.Left && ARect.Right < ACurrentPos.X + externe.cx &&
        !NewLine(ARect, ACurrentPos, AMaxXPos))
        return false;
    if (TestOverflow(ACurrentPos.Y, ACurrentPos.Y + externe.cy, ARect)) return false;
    if (IsPaintPass()) {
        const int x = ACurrentPos.X + AHI->MarginLeft(w), y = ACurrentPos.Y + AHI->MarginTop();
        const TRect r{x, y, x + taille.cx, y + taille.cy};
        AHI->FRects = {r};
        try {
            if (taille == propre)
                FCanvas->Draw(x, y, image);
            else
                FCanvas->StretchDraw(r, image);
        } catch (const Exception&) {
            // The room stays reserved.
        }
    }
    SetPenX(ACurrentPos, ACurrentPos.X + externe.cx, AMaxXPos);
    // The line becomes at least as high as the image with its margins, so the next line starts
    // below it.
    FLineSize = std::max(FLineSize, externe.cy);
    FTextHappened = true;
    return true;
}

bool THtmlDocument::LayoutTessFont(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                   int& AMaxXPos) {
    // The size is measured from the canvas font, so without a canvas handle the glyph is passed
    // over and takes no room.
    if (!FCanvas->HandleAllocated()) return true;
    const int t = FCanvas->TextHeight(u"M");
    const int w = ARect.Width();
    // The glyph sits in a square whose side is the height of M, with margin, padding and border on
    // both sides. For a height of 16 with 2, 1 and 1 per side, s1 is 4 and the total 24. A total
    // wider than the whole area fails at once, as a new line would not help.
    const int s1 = AHI->MarginLeft(w) + AHI->PaddingLeft(w) + AHI->BorderSize();
    const int total = t + s1 + AHI->MarginRight(w) + AHI->PaddingRight(w) + AHI->BorderSize();
    if (total > w) return false;
    if (ACurrentPos.X != ARect.Left && ARect.Right < ACurrentPos.X + total &&
        !NewLine(ARect, ACurrentPos, AMaxXPos))
        return false;
    if (TestOverflow(ACurrentPos.Y, ACurrentPos.Y + t, ARect)) return false;
    FTextHappened = true;
    const TRect r{ACurrentPos.X + s1, ACurrentPos.Y, ACurrentPos.X + s1 + t, ACurrentPos.Y + t};
    AHI->FRects = {r};
    if (IsPaintPass())
        KtDrawTessFont::DessinerGlyphe(*FCanvas, r, AHI->InfoChar(false), taLeftJustify, taAlignTop,
                                       AHI->ColorBack());
    SetPenX(ACurrentPos, ACurrentPos.X + total, AMaxXPos);
    return true;
}
