/*
 * Works out where an element's border goes and draws it, then its outline. FinishDraw calls
 * DrawBorders once the content is placed, and DrawBorders asks BorderRects for the rectangles:
 * joined pieces of content for inline elements, a single stored one for blocks. A fieldset draws
 * its own frame, open around its legend. Coordinates are added with saturation so that extreme
 * sizes cannot wrap round.
 */
#include "CommunProduits/Affichage/html/KtHtmlBordures.h"

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/EntiersSatures.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <array>

namespace {

using plateforme::SommeSaturee;

// Null when the element has no document or one of another type; the drawing methods test for it.
THtmlDocument* DocumentDe(const THtmlContent* AHC) {
    return dynamic_cast<THtmlDocument*>(AHC->Document());
}

void Stylo(TCanvas* ACanvas, TColor AColor, TPenStyle AStyle, int AWidth) {
    ACanvas->Pen()->SetColor(AColor);
    ACanvas->Pen()->SetStyle(AStyle);
    ACanvas->Pen()->SetWidth(AWidth);
}

// Left, top, right, bottom, in the order the sides are drawn.
void TracerCotes(THtmlDocument* ADoc, const THtmlContent* AHC, const TRect& ARect) {
    // The right and bottom sides lie outside the rectangle, so the last pixel drawn is one before:
    // a right side of 100 is drawn at 99.
    const int r = SommeSaturee(ARect.Right, -1), b = SommeSaturee(ARect.Bottom, -1);
    struct TCote {
        TypeBorder Cote;
        TPoint De, A;
    };
    const std::array<TCote, 4> cotes = {{{bLeft, {ARect.Left, ARect.Top}, {ARect.Left, b}},
                                         {bTop, {ARect.Left, ARect.Top}, {r, ARect.Top}},
                                         {bRight, {r, b}, {r, ARect.Top}},
                                         {bBottom, {r, b}, {ARect.Left, b}}}};
    for (const TCote& c : cotes) {
        if (AHC->StyleRare().FBorderPixels[c.Cote] <= 0) continue;
        Stylo(ADoc->Canvas(), AHC->StyleRare().FBorderColors[c.Cote],
              AHC->StyleRare().FBorderStyles[c.Cote],
              AHC->RealSize(AHC->StyleRare().FBorderPixels[c.Cote]));
        ADoc->Line(c.De, c.A);
    }
}

bool EstBr(const THtmlContent* AHC) {
    return THtmlDocument::TestInLineType(AHC, {hiBr});
}

} // namespace

// Without borders the pen stays where it is. With them, only an inline element pushes it on, even
// while measuring, so that both passes give the same widths; the drawing itself is skipped when
// measuring.
void THtmlContent::FinishDraw(TRect& ARect, int& AMaxXPos) {
    if (!HasBorders()) return;
    if (FDocument != nullptr && !FDocument->Measuring()) DrawBorders();
    if (dynamic_cast<THtmlInLine*>(this) == nullptr) return;
    ARect.Left = SommeSaturee(ARect.Left, KtHtmlBordures::kEcartApresBordure);
    AMaxXPos = std::max(AMaxXPos, ARect.Left);
}

bool THtmlContent::BorderRects(std::vector<TRect>& ARects) const {
    ARects.clear();
    return false;
}

void THtmlContent::DrawBorders() {
    THtmlDocument* doc = DocumentDe(this);
    std::vector<TRect> rects;
    if (doc == nullptr || doc->Canvas() == nullptr || !BorderRects(rects) || rects.empty()) return;
    TCanvas* canevas = doc->Canvas();
    canevas->Brush()->SetStyle(bsClear);
    for (const TRect& r : rects) {
        // Leaves only this loop: an element without borders can still have an outline below.
        if (KtHTMLUtils::BordersVides(StyleRare().FBorderPixels)) break;
        // Sides that differ are drawn one by one, with square corners. When all are alike the top
        // side's values stand for the four, and only then does the radius apply.
        if (!KtHTMLUtils::BordersEgaux(StyleRare().FBorderPixels, StyleRare().FBorderColors,
                                       StyleRare().FBorderStyles)) {
            TracerCotes(doc, this, r);
            continue;
        }
        Stylo(canevas, StyleRare().FBorderColors[bTop], StyleRare().FBorderStyles[bTop],
              RealSize(StyleRare().FBorderPixels[bTop]));
        if (StyleRare().FBorderRadius != 0)
            doc->RoundRectangle(r, StyleRare().FBorderRadius);
        else
            doc->Rectangle(r);
    }
    if (StyleRare().FOutlineStyles[bTop] == psClear || StyleRare().FOutlinePixels[bTop] == 0 ||
        StyleRare().FOutlineColors[bTop] == clNone)
        return;
    Stylo(canevas, StyleRare().FOutlineColors[bTop], StyleRare().FOutlineStyles[bTop],
          RealSize(StyleRare().FOutlinePixels[bTop]));
    // The pen is centred on its line, so growing by half the width puts the outline just outside
    // the border's rectangle: a width of 4 moves each side out by 2.
    const int d = BornerLongueur(StyleRare().FOutlinePixels[bTop]) / 2;
    for (TRect r : rects) {
        InflateRect(r, d, d);
        doc->Rectangle(r);
    }
}

bool THtmlInLine::BorderRects(std::vector<TRect>& ARects) const {
    ARects.clear();
    // Depth first with a stack of its own: a node's rectangles, then its descendants'.
    std::vector<const THtmlContent*> pile;
    // Pushed in reverse so that they are popped in document order; the joining below compares a
    // rectangle only with the one before it.
    for (auto it = FChildNodes.rbegin(); it != FChildNodes.rend(); ++it)
        pile.push_back(it->get());
    while (!pile.empty()) {
        const THtmlContent* n = pile.back();
        pile.pop_back();
        if (!EstBr(n))
            for (const TRect& r : n->FRects) {
                if (IsRectEmpty(r)) continue;
                // Pieces with the same top are on one line and become one rectangle:
                // (0,10)-(40,30) followed by (40,10)-(90,34) gives (0,10)-(90,34). The left side
                // stays that of the first piece.
                if (!ARects.empty() && ARects.back().Top == r.Top) {
                    ARects.back().Right = std::max(ARects.back().Right, r.Right);
                    ARects.back().Bottom = std::max(ARects.back().Bottom, r.Bottom);
                } else {
                    ARects.push_back(r);
                }
            }
        for (auto it = n->FChildNodes.rbegin(); it != n->FChildNodes.rend(); ++it)
            pile.push_back(it->get());
    }
    // With no piece found among the descendants, the element's own rectangles serve, and failing
    // those the border rectangle noted during layout.
    if (ARects.empty()) ARects.assign(FRects.begin(), FRects.end());
    if (ARects.empty() && EtatMiseEnPage().FDrawBorderRect.Height() > 0)
        ARects = {EtatMiseEnPage().FDrawBorderRect};
    // Half the border plus one pixel, added outside the padding: a border of 2 gives 2, so with a
    // left padding of 4 a left side at 50 moves to 44. The 64-bit type lets the values be negated
    // without overflow.
    const int64_t f = BorderSize() / 2 + 1;
    const int w = EtatMiseEnPage().FBckUpDrawingRect.Width();
    for (TRect& r : ARects) {
        r.Left = SommeSaturee(r.Left, -f, -int64_t{PaddingLeft(w)});
        r.Right = SommeSaturee(r.Right, f, PaddingRight(w));
        r.Top = SommeSaturee(r.Top, -f, -int64_t{PaddingTop()});
        r.Bottom = SommeSaturee(r.Bottom, f, PaddingBottom());
    }
    return !ARects.empty();
}

// The rectangle noted during layout comes first. Failing that, table parts use their first
// rectangle and other blocks their second, which is the one LayoutFieldSet lowers for its legend.
bool THtmlBlock::BorderRects(std::vector<TRect>& ARects) const {
    ARects.clear();
    if (!IsRectEmpty(EtatMiseEnPage().FDrawBorderRect))
        ARects = {EtatMiseEnPage().FDrawBorderRect};
    else if (THtmlDocument::TestBlockType(this, {hbTable, hbTr, hbTd, hbTh}) && !FRects.empty())
        ARects = {FRects[0]};
    else if (FRects.size() >= 2)
        ARects = {FRects[1]};
    return !ARects.empty();
}

void THtmlBlock::DrawBorders() {
    THtmlDocument* doc = DocumentDe(this);
    std::vector<TRect> rects;
    // Everything but a fieldset with a border and both its rectangles takes the general drawing.
    // BorderRects serves here only as a test; the frame itself is read from FRects.
    if (FBlockType != hbFieldSet || BorderSize() <= 0 || doc == nullptr ||
        doc->Canvas() == nullptr || !BorderRects(rects) || FRects.size() < 2) {
        THtmlContent::DrawBorders();
        return;
    }
    TCanvas* canevas = doc->Canvas();
    const TRect cadre = FRects[1];
    const int p = std::min(BorderSize(), doc->ScaledLineSpacing());
    const auto* legende =
        FChildNodes.empty() ? nullptr : dynamic_cast<const THtmlBlock*>(FChildNodes[0].get());
    if (legende != nullptr && legende->FBlockType == hbLegend && !legende->FRects.empty()) {
        const TRect l = legende->FRects[0];
        const int m = l.Top + l.Height() / 2 - p;
        Stylo(canevas, StyleRare().FBorderColors[bTop], psSolid, p);
        // One open line from the legend's left, down round the bottom and up to its right, with a
        // gap of p on each side of the legend. For a legend from 10 to 30 and a p of 1, the top
        // runs at 19.
        const TPoint points[] = {{l.Left - p, m},
                                 {cadre.Left, m},
                                 {cadre.Left, cadre.Bottom},
                                 {cadre.Right, cadre.Bottom},
                                 {cadre.Right, m},
                                 {l.Right + p, m}};
        canevas->Polyline(points);
        Stylo(canevas, doc->BackgroundColor(), psSolid, p);
        const int y = m + p;
        // A line in the background colour just under the top one, on each side of the legend. The
        // max and min keep it from running backwards when the legend is close to the frame's edge.
        doc->Line({cadre.Left + p, y}, {std::max(l.Left - p, cadre.Left + p), y});
        doc->Line({std::min(l.Right + p, cadre.Right - p), y}, {cadre.Right - p, y});
        return;
    }
    // Without a legend that has been placed, the frame is closed and gets the same background line
    // under its whole top.
    canevas->Brush()->SetColor(StyleRare().FBorderColors[bTop]);
    canevas->Brush()->SetStyle(bsSolid);
    canevas->FrameRect(cadre);
    Stylo(canevas, doc->BackgroundColor(), psSolid, p);
    doc->Line({cadre.Left + p, cadre.Top + p}, {cadre.Right - p, cadre.Top + p});
}
