/*
 * Lays out and paints lists, block quotes, captions and fieldsets. Each routine moves the shared
 * pen through the block's children, widens the running maximum X and returns false when the layout
 * could not be completed. LayoutList sets up the list state (depth, counter, marker room) that
 * LayoutListItem and DrawListMarker read, and puts the enclosing list's state back when it ends.
 * The same code serves for measuring and for painting: markers and fieldset borders are drawn in
 * the paint pass only.
 */
#include "CommunProduits/Affichage/html/KtHtmlBlocs.h"

#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "foundation/values/Numerotation.h"
#include "platform/rtl/EntiersSatures.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>
#include <cmath>

namespace KtHtmlBlocs {

namespace {

bool Majuscules(TypeOlAttribute AStyle) {
    return AStyle == ABCUpper || AStyle == RomanUpper;
}

TypeNumerotation Numerotation(TypeOlAttribute AStyle) {
    switch (AStyle) {
    case ABCUpper:
    case ABCLower:
        return nABC;
    case RomanUpper:
    case RomanLower:
        return NRoman;
    default:
        return n123;
    }
}

// Works on its own copy and touches only the letters a to z, which is enough for Roman and
// alphabetic numbers; digits pass through unchanged.
String Casse(String ATexte, bool AMajuscules) {
    for (Char& c : ATexte) {
        if (AMajuscules && c >= u'a' && c <= u'z') c = Char(c - u'a' + u'A');
        if (!AMajuscules && c >= u'A' && c <= u'Z') c = Char(c - u'A' + u'a');
    }
    return ATexte;
}

} // namespace

String TexteLargeurNumeros(TypeOlAttribute AStyle, int ANombre) {
    return Casse(TNumerotation::IntToTypeNumerotation(ANombre, Numerotation(AStyle)),
                 Majuscules(AStyle));
}

String TexteNumero(TypeOlAttribute AStyle, int ANumero) {
    return TexteLargeurNumeros(AStyle, ANumero) + u".";
}

TypeUlAttribute StylePuce(TypeUlAttribute AStyleListe, int AProfondeur) {
    if (AStyleListe != ulNone) return AStyleListe;
    static constexpr TypeUlAttribute kParProfondeur[] = {Disc, Square, Circle, Dash, Arrow};
    // In C++ the remainder of a negative number is negative, hence the added 5, which keeps the
    // index within 0 to 4. Depth 1 gives 0 (disc), depth 6 gives 0 again, and depth 0 gives 4
    // (arrow).
    const int k = ((AProfondeur - 1) % 5 + 5) % 5;
    return kParProfondeur[k];
}

int EcartPuce(int ADefaultCharHeight) {
    // A height of 16 gives 5, kept as it is; 20 gives 6, raised to 7. Heights under 3 give 1, so
    // the bullet's size never falls to zero for them. An odd size has a middle pixel to centre on.
    const int g = ADefaultCharHeight / 3;
    return g % 2 == 0 ? g + 1 : g;
}

} // namespace KtHtmlBlocs

namespace {

bool EstBloc(const THtmlContent* AHC, TypeHtmlsBlock ATypes) {
    return THtmlDocument::TestBlockType(AHC, ATypes);
}

// FinishDraw takes the pen as a rectangle and may move it right.
void TerminerBloc(THtmlContent* AHC, TPoint& ACurrentPos, int& AMaxXPos) {
    // An empty rectangle at the pen. Only its left side is read back, the one side that FinishDraw
    // moves.
    TRect stylo{ACurrentPos.X, ACurrentPos.Y, ACurrentPos.X, ACurrentPos.Y};
    AHC->FinishDraw(stylo, AMaxXPos);
    ACurrentPos.X = stylo.Left;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Block quotes and captions

bool THtmlDocument::LayoutBlockquote(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                                     int& AMaxXPos) {
    if (!BlockBoundary(AHB, true, ARect, ACurrentPos, AMaxXPos)) return false;
    const int h = LineHeight();
    SetPenX(ACurrentPos, ARect.Left + 3 * h, AMaxXPos);
    int maxLocal = ACurrentPos.X;
    const TSize demande = AHB->CalcRequestedSize(ARect, true);
    // The quote is set in by three line heights on both sides: with a left edge at 0, a requested
    // width of 500 and a line height of 20, the content runs from 60 to 440.
    const TRect c{ACurrentPos.X, ACurrentPos.Y, ARect.Left + demande.cx - 3 * h,
                  ACurrentPos.Y + demande.cy};
    const bool fond = BackgroundToPaint(AHB);
    AHB->ClearLinesInfo();
    bool r = LayoutChildren(AHB, c, ACurrentPos, maxLocal);
    // The closing boundary is handled only when the children all fitted, but the rectangles below
    // are completed either way, so a part already placed keeps its bounds.
    if (r) r = BlockBoundary(AHB, false, ARect, ACurrentPos, AMaxXPos);
    UpdateMaxX(ARect, c, maxLocal, AMaxXPos);
    FinishBlockRects(AHB, ARect, c, ACurrentPos, AMaxXPos);
    if (fond) PaintBackground(AHB, c, 0);
    TerminerBloc(AHB, ACurrentPos, AMaxXPos);
    return r;
}

bool THtmlDocument::LayoutCaption(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                                  int& AMaxXPos) {
    // Cleared first so that the test after the children speaks of this caption alone: one without
    // text does not end a line.
    FTextHappened = false;
    SetBlockRects(AHB, ARect, ACurrentPos);
    AHB->ClearLinesInfo();
    bool r = LayoutChildren(AHB, ARect, ACurrentPos, AMaxXPos);
    if (r && FTextHappened) r = EndBlockLine(AHB, ARect, ACurrentPos, AMaxXPos);
    FinishBlockRects(AHB, ARect, ARect, ACurrentPos, AMaxXPos);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Lists

int THtmlDocument::ListMarkerRoom(THtmlBlock* AHB) {
    if (AHB->FBlockType != hbOl) return KtHtmlBlocs::EcartPuce(FDefaultCharHeight);
    int n = 0;
    // Only direct children count; the items of nested lists belong to those lists' own markers.
    for (const auto& enfant : AHB->FChildNodes)
        if (EstBloc(enfant.get(), {hbLi})) ++n;
    const TypeOlAttribute style = AHB->FOlAttribute;
    // Measured on the number of items, not on the widest marker. Among ten Roman items "viii" is
    // wider than "x", hence the doubling. A width of 7 gives 10 after the factor 1.5 and the
    // truncation; in Roman style it gives 21.
    int largeur = FCanvas->TextExtent(KtHtmlBlocs::TexteLargeurNumeros(style, n)).cx;
    if (style == RomanUpper || style == RomanLower) largeur *= 2;
    return static_cast<int>(std::trunc(largeur * 1.5));
}

bool THtmlDocument::LayoutList(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                               int& AMaxXPos) {
    // The enclosing list's state comes back whatever this one returns.
    struct TEtatListe {
        THtmlDocument* D;
        int Indent, Counter, LeftSpace;
        THtmlBlock* Liste;
        bool Ol;
        ~TEtatListe() {
            D->FLiIndent = Indent;
            D->FLiCounter = Counter;
            D->FLiLeftSpace = LeftSpace;
            D->FCurrentUlOl = Liste;
            D->FOlSequence = Ol;
        }
    } etat{this, FLiIndent, FLiCounter, FLiLeftSpace, FCurrentUlOl, FOlSequence};
    // The outer values were copied just above, before this increment. A nested list therefore
    // counts from 1 at its own depth, and the outer list then goes on from its own number.
    ++FLiIndent;
    if (!StartBlockLine(ARect, ACurrentPos, AMaxXPos)) return false;
    SetBlockRects(AHB, ARect, ACurrentPos);
    FOlSequence = AHB->FBlockType == hbOl;
    FLiCounter = 0;
    FCurrentUlOl = AHB;
    FLiLeftSpace = ListMarkerRoom(AHB);
    TRect c = AHB->CalcContentRect(ARect, ACurrentPos);
    // Checked before any child is placed: the list needs its declared height or one line,
    // whichever is greater, plus what is lost at its bottom. With no declared height, a line of 20
    // and 5 lost, 25 must fit. The sums saturate so that a huge height cannot wrap round and seem
    // to fit.
    if (TestOverflow(c.Top,
                     plateforme::SommeSaturee(c.Top,
                                              std::max(AHB->StyleRare().FHeight, LineHeight()),
                                              AHB->LostBottom()),
                     ARect))
        return false;
    c.Left += FDefaultCharHeight;
    ACurrentPos = c.TopLeft();
    const bool fond = BackgroundToPaint(AHB);
    AHB->ClearLinesInfo();
    const bool r = LayoutChildren(AHB, c, ACurrentPos, AMaxXPos);
    FinishBlockRects(AHB, ARect, c, ACurrentPos, AMaxXPos);
    if (fond) PaintBackground(AHB, c, 0);
    TerminerBloc(AHB, ACurrentPos, AMaxXPos);
    return r;
}

bool THtmlDocument::LayoutListItem(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                                   int& AMaxXPos) {
    const TRect c = AHB->CalcContentRect(ARect, ACurrentPos);
    const int t = c.Top;
    // An item whose first line does not fit is refused before the counter moves, so it does not
    // use up a number.
    if (TestOverflow(t, t + LineHeight(), ARect)) return false;
    const int g = KtHtmlBlocs::EcartPuce(FDefaultCharHeight);
    // Right edge of the marker; the text starts one gap further. With a character height of 16 the
    // gap is 5: a bullet ends 5 after the content's left edge and its text starts at 10. In an
    // ordered list with a marker room of 24, the number ends at 29 and the text starts at 34.
    int m = c.Left + FLiLeftSpace;
    if (FOlSequence) {
        m += g;
        ++FLiCounter;
    }
    // Kept before the children are laid out, since an item nested among them outside any list of
    // its own would advance the counter.
    const int numero = FLiCounter;
    TRect l = c;
    l.Left = m + g;
    ACurrentPos = l.TopLeft();
    const int hauteurLigne = LineHeight();
    // One line high for now; the bottom is corrected once the children have moved the pen.
    AHB->FRects = {{l.Left, t, l.Right, t + hauteurLigne}};
    AHB->ClearLinesInfo();
    bool r = LayoutChildren(AHB, l, ACurrentPos, AMaxXPos);
    // An empty item still takes a line, which leaves room for its marker. Otherwise a line is
    // ended only if one is open: not after a nested list, nor when the pen is already back at the
    // text's left edge.
    const bool enfants = !AHB->FChildNodes.empty();
    if ((!enfants ||
         (!EstBloc(AHB->FChildNodes.back().get(), {hbUl, hbOl}) && ACurrentPos.X != l.Left)) &&
        !NewLine(ARect, ACurrentPos, AMaxXPos))
        return false;
    AHB->FRects[0].Bottom = ACurrentPos.Y;
    // Uses the top and line height taken before the children, so the marker stays level with the
    // item's first line however tall the item grew.
    if (IsPaintPass()) DrawListMarker(AHB, m, t, hauteurLigne, numero);
    const int bas = plateforme::SommeSaturee(ACurrentPos.Y, AHB->MarginBottom());
    if (TestOverflow(ACurrentPos.Y, bas, ARect)) return false;
    ACurrentPos.Y = bas;
    SetPenX(ACurrentPos, ARect.Left, AMaxXPos);
    return r;
}

void THtmlDocument::DrawListMarker(THtmlBlock* AHB, int AMarkerRight, int ATop, int ALineHeight,
                                   int ANumero) {
    if (FOlSequence) {
        SelectNodeStyle(AHB);
        const String texte = KtHtmlBlocs::TexteNumero(AHB->FOlAttribute, ANumero);
        // One pixel wider than the text on the left: a text of 12 ending at 29 gets a box from 16
        // to 29.
        TRect r{AMarkerRight - FCanvas->TextExtent(texte).cx - 1, ATop, AMarkerRight,
                ATop + ALineHeight};
        FCanvas->Brush()->SetStyle(bsClear);
        DrawText(*FCanvas, texte, r, DT_RIGHT | DT_NOPREFIX | DT_SINGLELINE);
        return;
    }
    // The style is taken from the item's first direct text that has been placed; if there is none,
    // the style already selected stays.
    for (const auto& enfant : AHB->FChildNodes) {
        if (TestInLineType(enfant.get(), {hiText}) && !enfant->FRects.empty()) {
            SelectNodeStyle(enfant.get());
            break;
        }
    }
    const TColor ancienPinceau = FCanvas->Brush()->Color();
    TColor couleur = AHB->ColorFont();
    if (couleur == clNone) couleur = KtJeuxCouleurs::GrisNeutres[8];
    const int g = KtHtmlBlocs::EcartPuce(FDefaultCharHeight);
    const int m = AMarkerRight;
    // Centres the bullet in the first line: for a line of 20 and a bullet of 5 it lies from 7 to
    // 12 below the top.
    const int haut = ATop + (ALineHeight - g) / 2;
    const TRect boite{m - g, haut, m, haut + g};
    TCanvas* c = FCanvas;
    c->Pen()->SetWidth(RealDPISize(1));
    c->Pen()->SetColor(couleur);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetColor(couleur);
    c->Brush()->SetStyle(bsSolid);
    // The style comes from the list, not the item. Without a current list, or when the list has no
    // style of its own, the depth decides.
    const TypeUlAttribute style = KtHtmlBlocs::StylePuce(
        FCurrentUlOl != nullptr ? FCurrentUlOl->FUlAttribute : ulNone, FLiIndent);
    switch (style) {
    case Disc:
        Ellipse(boite, 255);
        break;
    case Square:
        c->Rectangle(boite);
        break;
    case Circle:
        c->Brush()->SetStyle(bsClear);
        Ellipse(boite, 255);
        break;
    case Dash:
        KtDrawFunctions::DessinerPuce(c, m - g, ATop + ALineHeight / 2, g, tkLine, clBlack,
                                      clWhite);
        break;
    default:
        // The arrow does not use the box above: it is half a line high and starts a quarter of the
        // way down.
        KtDrawFunctions::DessinerPuce(c, m - FDefaultCharHeight / 2, ATop + ALineHeight / 4,
                                      ALineHeight / 2, tkArrow, clBlack, clWhite);
        break;
    }
    c->Brush()->SetColor(ancienPinceau);
}

// ---------------------------------------------------------------------------------------------
// Fieldsets

bool THtmlDocument::LayoutFieldSet(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                                   int& AMaxXPos) {
    if (!StartBlockLine(ARect, ACurrentPos, AMaxXPos)) return false;
    SetBlockRects(AHB, ARect, ACurrentPos);
    const TypeDrawOptions options = FDrawOptions;
    THtmlBlock* legende = nullptr;
    // A legend counts only as the first child; elsewhere it is laid out with the other children.
    if (!AHB->FChildNodes.empty() && EstBloc(AHB->FChildNodes.front().get(), {hbLegend}))
        legende = static_cast<THtmlBlock*>(AHB->FChildNodes.front().get());
    int maxLocal = ARect.Left;
    TRect c = AHB->CalcContentRect(ARect, ACurrentPos);
    TRect a;
    int y0 = ACurrentPos.Y;
    if (legende != nullptr) {
        a = {c.Left + FButtonSpace, AHB->FRects[0].Top, c.Right - FButtonSpace, ARect.Bottom};
        // The legend is first laid out just for its size, with page breaking off. The saved
        // options are put back straight after, before either way out.
        FDrawOptions.Inclure(doCalcSize);
        FDrawOptions.Exclure(doMultiPages);
        TPoint stylo = a.TopLeft();
        int maxLegende = 0;
        bool mesuree = false;
        try {
            mesuree = LayoutParagraph(legende, a, stylo, maxLegende);
        } catch (const Exception&) {
            // Measured as far as it went.
        }
        FDrawOptions = options;
        // Reached both when the layout returned false and when it threw: the fieldset is then left
        // for after a page break.
        if (!mesuree) {
            PageBreak(ACurrentPos.Y);
            return false;
        }
        a.Bottom = stylo.Y;
        a.Right = maxLegende;
        // The content moves down by the legend's height, and the frame's top by half of it, so
        // that the line passes through the middle of the legend. With a top of 100 and a legend of
        // 20, the content is tested from 120 and the frame starts at 110.
        const int lh = a.Height();
        y0 = AHB->FRects[1].Top + lh;
        AHB->FRects[1].Top = y0 - lh / 2;
        OffsetRect(c, 0, lh);
    }
    if (TestOverflow(y0, plateforme::SommeSaturee(y0, AHB->StyleRare().FHeight, AHB->LostBottom()),
                     ARect))
        return false;
    ACurrentPos = c.TopLeft();
    const bool fond = BackgroundToPaint(AHB);
    AHB->ClearLinesInfo();
    const size_t premier = legende != nullptr ? 1 : 0;
    bool r = true;
    for (size_t k = premier; k < AHB->FChildNodes.size(); ++k) {
        r = LayoutNode(AHB->FChildNodes[k].get(), c, ACurrentPos, maxLocal, false);
        UpdateMaxX(ARect, c, maxLocal, AMaxXPos);
        if (!r) FDrawOptions = options;
    }
    if (r) {
        // A pen with nothing beside it goes back to the block's left edge before the line is
        // ended.
        if (ACurrentPos.X <= c.Left) SetPenX(ACurrentPos, ARect.Left, AMaxXPos);
        r = EndBlockLine(AHB, ARect, ACurrentPos, AMaxXPos);
    }
    FinishBlockRects(AHB, ARect, c, ACurrentPos, AMaxXPos);
    // Starts from the same child as the loop above, so the legend is left out here too.
    if (fond) PaintBackground(AHB, c, premier);
    if (IsPaintPass()) {
        // The second layout of the legend is the one that paints it, in the rectangle measured
        // before. It comes after the background, which would otherwise cover it.
        if (legende != nullptr) {
            TPoint stylo = a.TopLeft();
            int maxLegende = 0;
            LayoutParagraph(legende, a, stylo, maxLegende);
            const int w = a.Width();
            // The space the legend really takes, without its side margins. DrawBorders reads it to
            // leave a gap in the frame, so it must be set before that call.
            legende->FRects = {{a.Left + legende->MarginLeft(w), a.Top,
                                maxLegende - legende->MarginRight(w), stylo.Y}};
        }
        AHB->DrawBorders();
    }
    return r;
}
