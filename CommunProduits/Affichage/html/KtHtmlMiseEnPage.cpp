/*
 * Lays out an HTML node tree and paints it on a canvas by moving a pen position through the nodes
 * in document order. Draw resets the pass state, then LayoutChildren, LayoutNode and the block or
 * inline routine of each node call one another down the tree, while NewLine and TestOverflow
 * decide where lines and pages end. The same walk serves for measuring, when doCalcSize is set,
 * and for painting; the measure leaves line records and cuts that a paint relies on. A false
 * result means that no room is left and stops the walk up to a node that clips its content. The
 * line height, current font, brush colour and page counters are fields of the document, so the
 * order of the calls matters and one pass must end before another starts.
 */
#include "CommunProduits/Affichage/html/KtHtmlMiseEnPage.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/EntiersSatures.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

KT_CHAINE_RESSOURCE(RS_ErrorPrintOverflow, u"Dépassement de taille lors de l'impression !");

namespace {

// The end of a page: raised by PageBreak, turned into deNotFinished by Draw. Its own class so
// that the other multi-page errors still reach the caller.
class ENouvellePage : public EMultiPageException {
    KT_EXCEPTION(ENouvellePage, EMultiPageException)
};
KT_DEFINIR_CLASSE(ENouvellePage, EMultiPageException)

constexpr double kMsParJour = 86400000.0;
// Font sizes past this many points are drawn at it.
constexpr int64_t kTaillePoliceMax = 1000;

// Read from the steady clock, so a change of the system time during a pass cannot distort the
// duration. The value has no meaning by itself; the difference of two readings is what counts.
double MaintenantMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The canvas state a pass leaves as it found it.
class TEtatCanevas {
public:
    // Must be built before the first change to the canvas, since it saves what it finds at that
    // moment. The values are copied rather than the font, brush and pen objects, which remain the
    // canvas's own.
    explicit TEtatCanevas(TCanvas* ACanvas) : FCanvas(ACanvas) {
        const TFont* f = ACanvas->Font();
        FCouleurPolice = f->Color();
        FHauteurPolice = f->Height();
        FNomPolice = f->Name();
        FStylesPolice = f->Style();
        FCouleurPinceau = ACanvas->Brush()->Color();
        FStylePinceau = ACanvas->Brush()->Style();
        FCouleurStylo = ACanvas->Pen()->Color();
        FStyleStylo = ACanvas->Pen()->Style();
        FLargeurStylo = ACanvas->Pen()->Width();
    }
    // Runs on early returns and when an exception leaves the pass too. The brush colour is set
    // before its style because in the VCL giving a colour to a clear brush can make it solid; the
    // other order could lose bsClear.
    ~TEtatCanevas() {
        TFont* f = FCanvas->Font();
        f->SetColor(FCouleurPolice);
        f->SetHeight(FHauteurPolice);
        f->SetName(FNomPolice);
        f->SetStyle(FStylesPolice);
        FCanvas->Brush()->SetColor(FCouleurPinceau);
        FCanvas->Brush()->SetStyle(FStylePinceau);
        FCanvas->Pen()->SetColor(FCouleurStylo);
        FCanvas->Pen()->SetStyle(FStyleStylo);
        FCanvas->Pen()->SetWidth(FLargeurStylo);
    }
    // A copy would write the saved values back a second time, perhaps after the canvas had
    // legitimately changed.
    TEtatCanevas(const TEtatCanevas&) = delete;
    TEtatCanevas& operator=(const TEtatCanevas&) = delete;

private:
    TCanvas* FCanvas;
    TColor FCouleurPolice;
    int32_t FHauteurPolice;
    String FNomPolice;
    TFontStyles FStylesPolice;
    TColor FCouleurPinceau;
    TBrushStyle FStylePinceau;
    TColor FCouleurStylo;
    TPenStyle FStyleStylo;
    int32_t FLargeurStylo;
};

bool EstBlocDe(const THtmlContent* AHC, TypeHtmlsBlock ATypes) {
    return THtmlDocument::TestBlockType(AHC, ATypes);
}

TRect PointRect(const TPoint& APoint) {
    return {APoint.X, APoint.Y, APoint.X, APoint.Y};
}

// FinishDraw takes the pen as a rectangle and may move it right.
void TerminerNoeud(THtmlContent* AHC, TPoint& ACurrentPos, int& AMaxXPos) {
    TRect stylo = PointRect(ACurrentPos);
    AHC->FinishDraw(stylo, AMaxXPos);
    // The x is all that comes back to the pen: a change FinishDraw makes to the other sides of the
    // rectangle is dropped.
    ACurrentPos.X = stylo.Left;
}

// A node's routine on the document.
template <typename TNoeud>
bool Appeler(TDocumentHtmlBase* ADocument,
             bool (TDocumentHtmlBase::*ARoutine)(TNoeud*, const TRect&, TPoint&, int&),
             TNoeud* ANoeud, const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos) {
    return (ADocument->*ARoutine)(ANoeud, ARect, ACurrentPos, AMaxXPos);
}

} // namespace

namespace KtHtmlMiseEnPage {

// The enumerator is the index, so its values must stay within 0 to 3 and in the order of the
// table. The pixels are for 96 dpi; LayoutChildren scales them with RealDPISize.
int EspacementLigne96(TypeLineSpacing ASpacing) {
    static constexpr int kPixels[] = {3, 6, 12, 0};
    return kPixels[ASpacing];
}

} // namespace KtHtmlMiseEnPage

// ---------------------------------------------------------------------------------------------
// The pass

TRect THtmlDocument::Draw(TCanvas* ACanvas, const TRect& ARect, TypeDrawOptions AOptions,
                          TypeDrawErrors& AErrors) {
    AErrors = {};
    TRect resultat = ARect;
    // Until something has been laid out the result is a rectangle of no height at the top of
    // ARect. That is what the caller gets for a null canvas or a document that could not be
    // prepared.
    resultat.Bottom = resultat.Top;
    if (ACanvas == nullptr) return resultat;
    const TEtatCanevas etat(ACanvas);
    FCanvas = ACanvas;
    const double debut = MaintenantMs();
    FDrawOptions = AOptions;
    FDestRect = ARect;
    FLoaded = false;
    FPageBreak = false;
    FSizeOverflow = false;
    FContenuOmis = false;
    // Needs FCanvas and FDrawOptions, both set above, and comes before the margin and the font
    // sizes, which depend on the scale.
    ComputeFontRatio();
    if (!DocumentReady()) {
        try {
            PrepareDocument();
        } catch (const Exception&) {
            AErrors.Inclure(deNotFinished);
        }
    }
    // Painted even when the preparation failed, so the area does not keep its former content. It
    // covers the whole of ARect, hence its place before FDestRect is reduced by the margin.
    PaintDocumentBackground(ACanvas, ARect);
    if (!DocumentReady()) return resultat;

    const int marge = DocMargin();
    InflateRect(FDestRect, -marge, -marge);
    FSuggestedCuts.clear();
    // Two entries are created here because UsedRect writes both by index at the end of the pass.
    FRects.assign(2, PointRect(FDestRect.TopLeft()));
    TPoint stylo = FDestRect.TopLeft();
    int maxX = 0;
    ResetLine();
    {
        // Restores the options because BackgroundToPaint adds doCalcSize in the middle of a paint
        // and an exception may leave before PaintBackground takes it off; UsedRect and IsPaintPass
        // read them after this scope. The destructor body runs before the members are destroyed,
        // so FGraphics is null before the graphics object goes.
        struct TNettoyage {
            THtmlDocument* D;
            TypeDrawOptions Options;
            std::unique_ptr<TGraphiquesGdiPlus> Graphiques;
            ~TNettoyage() {
                D->FDrawOptions = Options;
                D->FGraphics = nullptr;
            }
        } nettoyage{this, AOptions, KtGdiPlus::CreerGraphiquesGdiPlus(ACanvas)};
        FGraphics = nettoyage.Graphiques.get();
        // Stays outside the try block: its errors, such as missing page heights or an offset past
        // the limit, are for the caller and must not be reported as an ordinary unfinished page.
        PrepareDraw(stylo);
        try {
            if (!LayoutChildren(this, FDestRect, stylo, maxX)) AErrors.Inclure(deNotFinished);
        } catch (const ENouvellePage&) {
            AErrors.Inclure(deNotFinished);
        } catch (const EContentException&) {
            // A line height asked with no node selected: what was placed stays, the rest is
            // not drawn, and the paint goes on.
            AErrors.Inclure(deNotFinished);
        }
    }
    if (FContenuOmis) AErrors.Inclure(deNotFinished);

    resultat = UsedRect(ARect, stylo, maxX);
    // Kept as a fraction of a day: 43.2 ms divided by 86400000 gives 0.0000005.
    FDrawingTime = (MaintenantMs() - debut) / kMsParJour;
    // A measure leaves it false, and ShowDebugBorders then draws nothing.
    FLoaded = IsPaintPass();
    return resultat;
}

// From ARect's top-left corner to the rightmost x and the content's bottom, plus the margin;
// the document's own rectangles with them.
TRect THtmlDocument::UsedRect(const TRect& ARect, const TPoint& ACurrentPos, int AMaxXPos) {
    // With a margin of 4, ARect (0,0,200,100) and FDestRect (4,4,196,96), take a pen at (50,30), a
    // line height of 16 and a rightmost x of 120. The bottom is 30 + 4 + 16 = 50 and the right
    // 124; FRects[0] becomes (4,4,196,50) and FRects[1] (4,4,124,30). After a page break
    // FCurrentCut can lie below the pen, hence the maximum.
    const int marge = DocMargin();
    TRect r = ARect;
    r.Bottom = std::max(ACurrentPos.Y, FCurrentCut) + marge;
    // The last line holds content: its height counts.
    if (!FDrawOptions.Contient(doMultiPages) && ACurrentPos.X > FDestRect.Left &&
        FCurrContent != nullptr)
        r.Bottom += LineHeight();
    // Zero means that no width was recorded. The pen's x replaces it when the pen has left the
    // margin and the content passes the bottom; otherwise the width counts as empty.
    if (AMaxXPos == 0)
        AMaxXPos = ACurrentPos.X > FDestRect.Left && r.Bottom > FDestRect.Bottom ? ACurrentPos.X
                                                                                 : FDestRect.Left;
    r.Right = AMaxXPos + marge;
    FRects[0] = {FDestRect.Left, FDestRect.Top, FDestRect.Right, r.Bottom};
    FRects[1] = {FDestRect.Left, FDestRect.Top, r.Right, ACurrentPos.Y};
    return r;
}

// The scale is relative to 96 dpi: a printer canvas at 600 dpi gives 6.25, a display at 144 dpi
// gives 1.5. In print mode without a canvas the former ratio stays.
void THtmlDocument::ComputeFontRatio() {
    if (FDrawOptions.Contient(doPrintMode)) {
        if (FCanvas != nullptr)
            FontRatio = static_cast<float>(FCanvas->Font()->PixelsPerInch()) / 96.0f;
        return;
    }
    FontRatio = static_cast<float>(KtControlsUtils::DpiCourant()) / 96.0f;
}

// The theme or white background replaces the document's colour when that is clNone or when the
// caller's brush is clear. SetBrushColor also records the colour, which nodes later copy as the
// one behind them. OnBackgroundReady runs after the fill so that what it draws is not covered, and
// the brush ends clear so that text does not fill its own background.
void THtmlDocument::PaintDocumentBackground(TCanvas* ACanvas, const TRect& ARect) {
    if (!IsPaintPass()) return;
    if (!FDrawOptions.Contient(doDoNotEraseBkg)) {
        TColor c = ColorBack();
        if (c == clNone || ACanvas->Brush()->Style() == bsClear) c = BackgroundColor();
        SetBrushColor(c);
        ACanvas->FillRect(ARect);
    }
    if (OnBackgroundReady) OnBackgroundReady(this, ACanvas, ARect);
    ACanvas->Brush()->SetStyle(bsClear);
}

void THtmlDocument::PrepareDraw(TPoint& ACurrentPos) {
    FCurrentCut = 0;
    FLiIndent = 0;
    FCurrTxtSize = {};
    FCurrContent = nullptr;
    FLastBlock = nullptr;
    FCurrentUlOl = nullptr;
    FCurrInline = nullptr;
    FProfondeur = 0;
    FFullyVisible = true;
    // A node this pass does not reach keeps an empty FRects, and ReDrawNode relies on that to
    // leave it alone.
    for (THtmlContent* n : FFlatChildNodes) {
        n->FRects.clear();
        if (n->FEtatMiseEnPage) n->FEtatMiseEnPage->FDrawBorderRect = {};
        n->FFullyVisible = true;
    }
    // Taken from the canvas the first time and then kept, so a later pass on a canvas with another
    // font still uses these defaults.
    if (FftName.empty()) FftName = FCanvas->Font()->Name();
    if (FftSize == 0) FftSize = FCanvas->Font()->Size();

    // Everything but a multi-page paint starts from a clean page state. FPageSize survives a
    // measure because TestOverflow needs it to suggest cuts, and the measure gets 65535 pixels of
    // height so that the caller's rectangle does not stop it.
    if (!FDrawOptions.Contient(doMultiPages) || !IsPaintPass()) {
        FLastPageY = 0;
        FPageIndex = 0;
        FSumTopPages = 0;
        FMPOptions = {};
        FPagesHeights.clear();
        if (IsPaintPass())
            FPageSize = 0;
        else
            FDestRect.Bottom = FDestRect.Top + 0xFFFF;
        return;
    }
    // No cut has been painted yet, so this is the first page. The page heights must already be
    // there, since TestOverflow takes the limit of each page from them.
    if (FLastPageY < 1) {
        FLastPageY = 0;
        FPageIndex = 0;
        FSumTopPages = FDestRect.Top;
        if (FPagesHeights.empty())
            throw EMultiPageException(u"Il faut d'abord faire appel à GetPagesHeights avant "
                                      u"d'utiliser le mode multi-pages");
        return;
    }
    if (FLastPageY > 65534) throw EContentException(RS_ErrorPrintOverflow.Texte());
    // Later pages start the pen above the page, so that what was already printed falls outside it.
    // With a top of 10 and a first cut at 810, FLastPageY is 810 and the pen starts at 10 + 10 -
    // 810 = -790; the content that stood at 810, 800 pixels below the start, now lands at 10.
    // FSumTopPages then grows by the top, because each later cut is measured from a page that has
    // that offset too.
    ACurrentPos.Y = FDestRect.Top + FSumTopPages - FLastPageY;
    FSumTopPages += FDestRect.Top;
}

// Reads the options at each call: a block that adds doCalcSize during a paint turns everything
// below it into a measure until the option is removed.
bool THtmlDocument::IsPaintPass() const {
    return !FDrawOptions.Contient(doCalcSize);
}

bool THtmlDocument::Measuring() const {
    return FDrawOptions.Contient(doCalcSize);
}

bool THtmlDocument::PrintMode() const {
    return FDrawOptions.Contient(doPrintMode);
}

TSize THtmlDocument::TextExtent(const String& AText) const {
    return FCanvas != nullptr ? FCanvas->TextExtent(AText) : TSize{};
}

// ---------------------------------------------------------------------------------------------
// The walk

bool THtmlDocument::LayoutChildren(THtmlContent* AHC, const TRect& ARect, TPoint& ACurrentPos,
                                   int& AMaxXPos) {
    // Without a single pixel of width nothing can be placed. A node that clips its content reports
    // success, so its siblings go on; another one stops the walk.
    if (ARect.Width() < 1) return AHC->ClipsContent();
    SelectNodeStyle(AHC);
    FIgnoreSpace = true;
    // These metrics come from the document's own font, which SelectNodeStyle has just put on the
    // canvas, and are taken at the root before a child changes it. If an M is 12 wide, inputs get
    // a minimum of 60 and buttons 24.
    if (AHC == this) {
        const TSize m = FCanvas->TextExtent(u"M");
        FDefaultCharHeight = m.cy;
        LineSpacingPx = RealDPISize(KtHtmlMiseEnPage::EspacementLigne96(FLineSpacing));
        FComponentSpace = RealDPISize(3);
        FInputPadding = RealDPISize(1);
        FButtonSpace = m.cy;
        FMinInputWidth = 5 * m.cx;
        FMinButtonWidth = 2 * m.cx;
    }
    bool r = true;
    for (size_t k = 0; k < AHC->FChildNodes.size(); ++k) {
        THtmlContent* enfant = AHC->FChildNodes[k].get();
        r = LayoutNode(enfant, ARect, ACurrentPos, AMaxXPos, false);
        AMaxXPos = std::max(AMaxXPos, ACurrentPos.X);
        if (r) continue;
        // A child that clips may run out of room without harm to what follows. For another child
        // the parent and its ancestors are marked as cut, and the false result travels up the
        // tree.
        if (enfant->ClipsContent()) {
            r = true;
            continue;
        }
        MarkNotFullyVisible(AHC);
        break;
    }
    return r;
}

bool THtmlDocument::LayoutNode(THtmlContent* AHC, const TRect& ARect, TPoint& ACurrentPos,
                               int& AMaxXPos, bool AForRedraw) {
    // Saved before the node changes anything, even for a hidden one, since ReDrawNode must put
    // back the exact line state the node was first drawn with.
    if (IsPaintPass()) {
        TEtatMiseEnPageHtml& etat = AHC->EtatMiseEnPageEcrit();
        etat.FBckUpTopLeftPos = ACurrentPos;
        etat.FBckUpDrawingRect = ARect;
        etat.FBckUpLineSize = FLineSize;
        etat.FBckUpIncreaseLineInputTop = FIncreaseLineInputTop;
        etat.FBckUpIncreaseLineInputBottom = FIncreaseLineInputBottom;
        AHC->FBckUpBrushColor = FBckUpBrushColor;
        etat.FBckUpFirstOfTheLine = FFirstOfTheLine;
    }
    if (AHC->FHidden) return true;
    if (FProfondeur >= kProfondeurMaxMiseEnPage) {
        // Too deep to lay out with a bounded stack: left out, and said so.
        MarkNotFullyVisible(AHC);
        FContenuOmis = true;
        // True rather than false: the siblings that follow are still laid out, and Draw reports
        // the omission through FContenuOmis.
        return true;
    }
    // The level is given back by the destructor because a page break leaves this method by an
    // exception; a plain decrement at the end would be skipped.
    struct TNiveau {
        int& Profondeur;
        explicit TNiveau(int& AProfondeur) : Profondeur(AProfondeur) { ++Profondeur; }
        ~TNiveau() { --Profondeur; }
    } niveau(FProfondeur);
    if (auto* hb = dynamic_cast<THtmlBlock*>(AHC))
        return LayoutBlockNode(hb, ARect, ACurrentPos, AMaxXPos, AForRedraw);
    if (auto* hi = dynamic_cast<THtmlInLine*>(AHC))
        return LayoutInlineNode(hi, ARect, ACurrentPos, AMaxXPos, AForRedraw);
    return true;
}

bool THtmlDocument::LayoutBlockNode(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                                    int& AMaxXPos, bool AForRedraw) {
    // A page break thrown while a block closes its last line leaves this flag set, so it is
    // cleared before the block is laid out again.
    AHB->FEndingBlock = false;
    FIgnoreSpace = true;
    SelectNodeStyle(AHB);
    bool r = true;
    if (TestOverflow(ACurrentPos.Y, ACurrentPos.Y, ARect)) {
        r = false;
    } else if (const auto routine = AHB->DrawFunc(); routine != nullptr) {
        // Must run before FCurrInline is cleared, as it finds the interrupted line through it. A
        // redraw skips it because it would restart the records of a line already in place.
        if (!AForRedraw) PrepareLineRecords(AHB, ARect, ACurrentPos, AMaxXPos);
        FCurrInline = nullptr;
        r = Appeler(this, routine, AHB, ARect, ACurrentPos, AMaxXPos);
    }
    // Recorded even when the block had no room or no routine; BlockBoundary uses it to avoid a
    // double blank line. The style is selected again because the children changed the canvas font,
    // and ResetLine comes last because that selection raises the line size.
    FLastBlock = AHB;
    SelectNodeStyle(AHB);
    ResetLine();
    return r;
}

void THtmlDocument::PrepareLineRecords(THtmlBlock* AHB, const TRect& ARect,
                                       const TPoint& ACurrentPos, int AMaxXPos) {
    // The block whose line this block interrupts.
    THtmlBlock* interrompu = FCurrInline != nullptr && FCurrInline->HasLineAlignment()
                                 ? FCurrInline->ParentBlock()
                                 : nullptr;
    // In a measure an aligned block starts a fresh set of records. A block without alignment that
    // cuts into an aligned line closes that line instead, so that its offset can be known.
    if (!IsPaintPass()) {
        if (AHB->HasLineAlignment()) {
            AHB->StartLines();
            AHB->FBkpLinesRect = ARect;
        } else if (interrompu != nullptr) {
            interrompu->AddLineInfo(FCurrInline, ARect, PointRect(ACurrentPos));
        }
        return;
    }
    if (AHB->HasLineAlignment()) {
        // Where lines break depends on the width, so records measured at the same width are reused
        // from the first one; at another width the block is measured again.
        if (AHB->FLinesInfo && AHB->FBkpLinesRect.Width() == ARect.Width()) {
            AHB->RestoreLineModulos();
            AHB->FLinesIndex = 0;
            AHB->FOffsetNextInline = true;
        } else {
            MeasureAlignedBlock(AHB, ARect, ACurrentPos, AMaxXPos);
        }
    }
    // After the inner block, the interrupted block continues on a new line, so its next inline
    // node must take the offset of the next record.
    if (interrompu != nullptr) interrompu->FOffsetNextInline = true;
}

void THtmlDocument::MeasureAlignedBlock(THtmlBlock* AHB, const TRect& ARect,
                                        const TPoint& ACurrentPos, int AMaxXPos) {
    // The measure leaves the pass as it found it, so that the paint that follows lays the
    // lines out as they were measured. Out of multi-page mode: a measure cuts no page.
    const TypeDrawOptions options = FDrawOptions;
    const int ligne = FLineSize, haut = FIncreaseLineInputTop, bas = FIncreaseLineInputBottom;
    const bool premier = FFirstOfTheLine, ignorer = FIgnoreSpace, texte = FTextHappened;
    const bool debordement = FSizeOverflow;
    THtmlBlock* dernier = FLastBlock;
    FDrawOptions.Inclure(doCalcSize);
    FDrawOptions.Exclure(doMultiPages);
    AHB->StartLines(); // measuring now: the records of another width are dropped
    AHB->FBkpLinesRect = ARect;
    FCurrInline = nullptr;
    // The measure moves copies of the pen and of the rightmost x; the caller's own values are
    // still those of the block's start when the paint begins.
    TPoint stylo = ACurrentPos;
    int maxX = AMaxXPos;
    try {
        Appeler(this, AHB->DrawFunc(), AHB, ARect, stylo, maxX);
    } catch (...) {
        // The block is painted with the records built so far.
    }
    FDrawOptions = options;
    FLineSize = ligne;
    FIncreaseLineInputTop = haut;
    FIncreaseLineInputBottom = bas;
    FFirstOfTheLine = premier;
    FIgnoreSpace = ignorer;
    FTextHappened = texte;
    FSizeOverflow = debordement;
    FLastBlock = dernier;
    // The measure has left the index after the last record. The paint must read them again from
    // the first, in the order in which they were made.
    AHB->FLinesIndex = 0;
    AHB->FWordsCount = 0;
    AHB->FOffsetNextInline = true;
    AHB->RestoreLineModulos();
    // A zero size forces SelectNodeStyle to set the font again, as the measure may have left the
    // canvas with a child's font.
    FCurrTxtSize = {};
    SelectNodeStyle(AHB);
}

bool THtmlDocument::LayoutInlineNode(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                     int& AMaxXPos, bool AForRedraw) {
    FCurrInline = AHI;
    // A line break or a rule does not select its own font before its routine runs, so that font
    // cannot raise the height of the line it ends.
    if (AHI->FInLineType != hiBr && AHI->FInLineType != hiHr) SelectNodeStyle(AHI);
    // The first inline node of an aligned line takes the offset and clears the flag, so the rest
    // of the line is not shifted again: from a left edge of 10, an offset of 40 starts the line at
    // 50. A rule uses up the record without moving the pen.
    if (IsPaintPass() && !AForRedraw && AHI->HasLineAlignment()) {
        THtmlBlock* p = AHI->ParentBlock();
        if (p != nullptr && p->FLinesInfo && !p->FLinesInfo->empty() && p->FOffsetNextInline) {
            const int decalage = p->NextLineInfo().LineOffsetX;
            if (AHI->FInLineType != hiHr) ACurrentPos.X += decalage;
            p->FOffsetNextInline = false;
        }
    }
    if (TestOverflow(ACurrentPos.Y, ACurrentPos.Y, ARect)) return false;
    bool r = true;
    if (const auto routine = AHI->DrawFunc(); routine != nullptr) {
        // Replaces the position saved by LayoutNode with the one after the alignment offset. A
        // redraw does not apply the offset, so it must start from here.
        if (IsPaintPass()) AHI->EtatMiseEnPageEcrit().FBckUpTopLeftPos = ACurrentPos;
        r = Appeler(this, routine, AHI, ARect, ACurrentPos, AMaxXPos);
    }
    TerminerNoeud(AHI, ACurrentPos, AMaxXPos);
    SelectNodeStyle(AHI);
    if (ACurrentPos.X > ARect.Left) FFirstOfTheLine = false;
    return r;
}

// ---------------------------------------------------------------------------------------------
// Styles and lines

void THtmlDocument::SelectNodeStyle(THtmlContent* AHC) {
    FCurrContent = AHC;
    // A node inherits once, the first time it is selected. The walk selects a parent before its
    // children, so the parent's style is already settled by then.
    if (!AHC->FAttrDecoded) {
        AHC->FAttrDecoded = true;
        AHC->InheritStyle();
    }
    TFont* police = FCanvas->Font();
    police->SetColor(AHC->ColorFont());
    AHC->FBckUpBrushColor = FBckUpBrushColor;
    if (AHC == this) {
        FCanvas->Brush()->SetStyle(bsClear);
    } else if (AHC->ColorBack() == clNone) {
        if (ColorBack() != clNone) AHC->FBckUpBrushColor = ColorBack();
        FCanvas->Brush()->SetStyle(bsClear);
    } else {
        SetBrushColor(AHC->ColorBack());
    }
    const int taille = NodeFontSize(AHC);
    // Measuring text is costly, so the font is set and measured when it differs from the canvas's,
    // or when FCurrTxtSize was zeroed to force it.
    if (FCurrTxtSize.cy == 0 || taille != police->Size() || !(AHC->FftStyles == police->Style()) ||
        AHC->FftName != police->Name()) {
        police->SetStyle(AHC->FftStyles);
        police->SetName(AHC->FftName);
        police->SetSize(taille);
        FCurrTxtSize = FCanvas->TextExtent(u" ");
    }
    // The tallest font selected on a line sets its height; ResetLine starts the next one from
    // zero.
    FLineSize = std::max(FLineSize, FCurrTxtSize.cy);
}

// Under doForceFontSize the document's size is used unless the node overrides it. A pixel size
// becomes points: 16 px at 96 pixels per inch gives 16 × 72 / 96 = 12. The node's delta is then
// added; a sum of exactly 0 falls back to the document's size, while -5 becomes 1 and 5000 becomes
// 1000.
int THtmlDocument::NodeFontSize(const THtmlContent* AHC) const {
    int s = FftSize;
    if (AHC->FOverrideFtSize || !FDrawOptions.Contient(doForceFontSize)) {
        if (AHC->FFtUnit == puPx && AHC->FftSize != 0 && FCanvas != nullptr)
            s = std::abs(MulDiv(AHC->FftSize, 72, FCanvas->Font()->PixelsPerInch()));
        else if (AHC->FftSize > 0)
            s = AHC->FftSize;
    }
    // Summed in 64 bits and bounded: the canvas turns the size into a pixel height, which a
    // size read from the document must not overflow.
    int64_t t = int64_t(s) + AHC->FDeltaFtSize;
    if (t == 0) t = FftSize;
    return RealSize(static_cast<int>(std::clamp<int64_t>(t, 1, kTaillePoliceMax)));
}

// A zero line size means that nothing was selected since the last reset, so the current node's
// font supplies it. With no current node it throws, which Draw turns into deNotFinished.
int THtmlDocument::LineHeight() {
    if (FLineSize == 0) {
        if (FCurrContent == nullptr) throw EContentException(u"Null content !");
        SelectNodeStyle(FCurrContent);
    }
    return FLineSize + FIncreaseLineInputTop + FIncreaseLineInputBottom;
}

void THtmlDocument::ResetLine() {
    FLineSize = 0;
    FIncreaseLineInputTop = 0;
    FIncreaseLineInputBottom = 0;
    FFirstOfTheLine = true;
}

// Two inputs on one line that need 2 and 5 extra pixels at the top make it grow by 5, not 7.
void THtmlDocument::GrowLineForInput(int ATop, int ABottom) {
    FIncreaseLineInputTop = std::max(FIncreaseLineInputTop, ATop);
    FIncreaseLineInputBottom = std::max(FIncreaseLineInputBottom, ABottom);
}

void THtmlDocument::SetPenX(TPoint& ACurrentPos, int AX, int& AMaxXPos) {
    ACurrentPos.X = AX;
    AMaxXPos = std::max(AMaxXPos, AX);
}

// Puts back the space lost on the right side of the content: with an outer right of 200, a content
// right of 190 and text ending at 150, the block needs 160.
void THtmlDocument::UpdateMaxX(const TRect& ARect, const TRect& AContentRect, int ARight,
                               int& AMaxXPos) {
    AMaxXPos = std::max(AMaxXPos, ARight + ARect.Right - AContentRect.Right);
}

// Stops below the document, whose own flag is left as it is. PrepareDraw sets the flags to true
// again at the next pass.
void THtmlDocument::MarkNotFullyVisible(THtmlContent* AHC) {
    for (THtmlContent* n = AHC; n != nullptr && n != this; n = n->FParent)
        n->FFullyVisible = false;
}

int THtmlDocument::LineSpacingPixels() const {
    return LineSpacingPx;
}

// Ends the current line and puts the pen at the start of the next. The height must be taken before
// ResetLine clears it. On failure y does not move, so the caller still sees the line that did not
// fit.
bool THtmlDocument::NewLine(const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos) {
    if (FLineSize == 0) FLineSize = FCurrTxtSize.cy;
    const int h = FCurrContent != nullptr
                      ? FCurrContent->CalcLineHeight(LineHeight(), LineSpacingPx)
                      : FLineSize + LineSpacingPx;
    int x = ARect.Left;
    // A measure records the line just ended, while a paint fetches the offset of the line about to
    // start. Both passes must therefore break lines at the same places, or the offsets would go to
    // the wrong lines.
    if (FCurrInline != nullptr && FCurrInline->HasLineAlignment()) {
        if (THtmlBlock* p = FCurrInline->ParentBlock()) {
            if (IsPaintPass())
                x += p->NextLineInfo().LineOffsetX;
            else
                p->AddLineInfo(FCurrInline, ARect, PointRect(ACurrentPos));
        }
    }
    const int bas = plateforme::SommeSaturee(ACurrentPos.Y, h);
    if (TestOverflow(ACurrentPos.Y, bas, ARect)) return false;
    SetPenX(ACurrentPos, x, AMaxXPos);
    // Outside multi-page mode TestOverflow has already refused this case. In multi-page mode it
    // returns false or throws, so the bottom of the rectangle still has to be tested here.
    if (ARect.Bottom < bas) return false;
    ACurrentPos.Y = bas;
    ResetLine();
    FIgnoreSpace = true;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Overflow and pages

bool THtmlDocument::TestOverflow(int ATop, int ABottom, const TRect& ARect) {
    // Without pages the bottom of the given rectangle is the limit, and FSizeOverflow holds the
    // answer of the latest call, which FinishBlockRects reads.
    if (!FDrawOptions.Contient(doMultiPages)) {
        FSizeOverflow = ARect.Bottom < ABottom;
        return FSizeOverflow;
    }
    FSizeOverflow = false;
    if (FPageBreak) return false;
    int page;
    if (!IsPaintPass()) {
        page = FPageSize;
    } else {
        if (FPageIndex < 0 || static_cast<size_t>(FPageIndex) >= FPagesHeights.size())
            throw EMultiPageException(u"Index page incorrect !");
        page = FPagesHeights[static_cast<size_t>(FPageIndex)];
    }
    // Heights count from the top of the drawing area: with a top of 10 and a page of 800, a line
    // ending at 810 fits and one ending at 811 does not.
    if (int64_t{ABottom} - FDestRect.Top <= page) return false;
    // A measure runs on without a break, so its y keeps growing and the next cut is due a full
    // page after the last. With a cut at 790 and a page of 800, bottoms below 1590 pass. The cut
    // is placed at the top of the line, which thus goes whole to the next page.
    if (!IsPaintPass()) {
        if (!FSuggestedCuts.empty() && ABottom < int64_t{FSuggestedCuts.back()} + page)
            return false;
        FSuggestedCuts.push_back(ATop);
    }
    PageBreak(ATop);
    return false;
}

// A measure notes the cut and carries on. A paint adds it to the running offset and moves to the
// next page index, both read by the next Draw, then leaves the walk by the exception. FPageBreak
// prevents a second break until Draw clears it.
void THtmlDocument::PageBreak(int AY) {
    if (!FDrawOptions.Contient(doMultiPages) || FPageBreak) return;
    FCurrentCut = AY;
    if (!IsPaintPass()) return;
    FLastPageY += AY;
    ++FPageIndex;
    FPageBreak = true;
    throw ENouvellePage(u"new page !");
}

// ---------------------------------------------------------------------------------------------
// Colours

void THtmlDocument::SetBrushColor(TColor AColor) {
    // Kept even without a canvas, because nodes copy it as the colour to erase them with.
    FBckUpBrushColor = AColor;
    if (FCanvas == nullptr) return;
    FCanvas->Brush()->SetColor(AColor);
    FCanvas->Brush()->SetStyle(AColor == clNone ? bsClear : bsSolid);
}

TColor THtmlDocument::BackgroundColor() const {
    return FCouleursAuto ? KtJeuxCouleurs::CouleurFond() : clWhite;
}

TColor THtmlDocument::DisabledFrameColor() const {
    return FCouleursAuto ? KtJeuxCouleurs::CouleurGrisMoyen() : TColor(0x808080);
}

// Frame and background exchange the same two greys: in dark mode a light frame surrounds a dark
// grey chip, otherwise a dark frame surrounds a light one.
TColor THtmlDocument::ChipFrameColor() const {
    return FCouleursAuto && KtJeuxCouleurs::ModeSombre() ? TColor(0xC0C0C0) : TColor(0x767679);
}

TColor THtmlDocument::ChipBackgroundColor() const {
    return FCouleursAuto && KtJeuxCouleurs::ModeSombre() ? TColor(0x767679) : TColor(0xC0C0C0);
}

TColor THtmlDocument::DisabledTextColor() const {
    return FCouleursAuto ? KtJeuxCouleurs::CouleurTexte(false) : clGrayText;
}

TColor THtmlDocument::InputTextColor() const {
    return FCouleursAuto && KtJeuxCouleurs::ModeSombre() ? clWhite : TColor(0);
}

TColor THtmlDocument::AdaptColor(TColor AColor) const {
    if (!FCouleursAuto) return AColor;
    // A TColor holds red in its low byte, so 0x0000FF is red and 0xFF0000 blue. These three cases
    // come before the selection test, so such text keeps its own hue in a selected row, in the
    // shade meant for it.
    switch (AColor) {
    case 0x0000FF:
        return KtJeuxCouleurs::CouleurRouge(FSelected);
    case 0x008000:
        return KtJeuxCouleurs::CouleurVerte(FSelected);
    case 0xFF0000:
        return KtJeuxCouleurs::CouleurBleue(FSelected);
    default:
        break;
    }
    if (FSelected) return KtJeuxCouleurs::CouleurTexteSelection();
    if (AColor == 0 || AColor == clNone || AColor == clWindowText)
        return KtJeuxCouleurs::CouleurTexte(true);
    if (AColor == 0xD25214) return KtJeuxCouleurs::CouleurLien();
    if (AColor == clGrayText) return KtJeuxCouleurs::CouleurGrisMoyen();
    return AColor;
}

// ---------------------------------------------------------------------------------------------
// Shapes

bool THtmlDocument::UseGdiPlus() const {
    // FGraphics exists while Draw or ReDrawNode runs; at other times, and when printing, the
    // shapes go through the plain canvas calls.
    return !FDrawOptions.Contient(doPrintMode) && FGraphics != nullptr;
}

void THtmlDocument::Ellipse(const TRect& ARect, uint8_t AAlpha) {
    if (FCanvas == nullptr) return;
    if (!UseGdiPlus()) {
        FCanvas->Ellipse(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
        return;
    }
    // The inside is filled before the outline is traced, or the fill would cover part of the line.
    // AAlpha acts on this fill alone; the plain canvas ellipse above ignores it.
    if (FCanvas->Brush()->Style() != bsClear)
        KtGdiPlus::RemplirEllipseGdiPlus(*FGraphics, FCanvas, ARect, AAlpha);
    if (FCanvas->Pen()->Style() != psClear)
        KtGdiPlus::TracerEllipseGdiPlus(*FGraphics, FCanvas, ARect);
}

void THtmlDocument::Line(const TPoint& APt1, const TPoint& APt2) {
    if (FCanvas == nullptr) return;
    if (UseGdiPlus()) {
        KtGdiPlus::TracerLigneGdiPlus(*FGraphics, FCanvas, APt1, APt2);
        return;
    }
    FCanvas->MoveTo(APt1.X, APt1.Y);
    FCanvas->LineTo(APt2.X, APt2.Y);
}

void THtmlDocument::Rectangle(const TRect& ARect) {
    if (FCanvas != nullptr) FCanvas->Rectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
}

void THtmlDocument::RoundRectangle(const TRect& ARect, int ARadius) {
    if (FCanvas == nullptr) return;
    if (UseGdiPlus()) {
        KtGdiPlus::RectangleArrondiGdiPlus(FCanvas, ARect, 0, 10);
        return;
    }
    FCanvas->RoundRect(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, ARadius, ARadius);
}

// ---------------------------------------------------------------------------------------------
// Repainting one node, debug frames

void THtmlDocument::ReDrawNode(THtmlContent* AHC) {
    // An empty FRects means that the last pass did not place the node, so there is no position to
    // redraw it at. The canvas held in FCanvas must still exist.
    if (AHC == nullptr || FCanvas == nullptr || AHC->FRects.empty()) return;
    const TPoint p = AHC->EtatMiseEnPage().FBckUpTopLeftPos;
    if (p.X < FDestRect.Left || p.X > FDestRect.Right || p.Y < FDestRect.Top ||
        p.Y > FDestRect.Bottom)
        return;
    const TEtatCanevas etat(FCanvas);
    // The line state is put back before SelectNodeStyle, which can raise the line size but not
    // lower it, and the zeroed text size forces the node's font onto the canvas.
    FLineSize = AHC->EtatMiseEnPage().FBckUpLineSize;
    FIncreaseLineInputTop = AHC->EtatMiseEnPage().FBckUpIncreaseLineInputTop;
    FIncreaseLineInputBottom = AHC->EtatMiseEnPage().FBckUpIncreaseLineInputBottom;
    FFirstOfTheLine = AHC->EtatMiseEnPage().FBckUpFirstOfTheLine;
    FCurrTxtSize = {};
    FBckUpBrushColor = AHC->FBckUpBrushColor;
    SelectNodeStyle(AHC);
    const TColor fond = AHC->FBckUpBrushColor;
    if (fond != clNone) {
        FCanvas->Brush()->SetColor(fond);
        FCanvas->Brush()->SetStyle(bsSolid);
        const auto* hi = dynamic_cast<const THtmlInLine*>(AHC);
        // A radio button is erased by its first rectangle, one pixel larger on each side:
        // (10,10,20,20) is cleared as (9,9,21,21). Its other rectangles are left alone.
        if (hi != nullptr && hi->FInLineType == hiInput && hi->FInputAttribute == iaRadio) {
            TRect r = AHC->FRects[0];
            InflateRect(r, 1, 1);
            FCanvas->FillRect(r);
        } else {
            for (const TRect& r : AHC->FRects)
                FCanvas->FillRect(r);
        }
    }
    std::unique_ptr<TGraphiquesGdiPlus> graphiques = KtGdiPlus::CreerGraphiquesGdiPlus(FCanvas);
    FGraphics = graphiques.get();
    TPoint stylo = p;
    int maxX = 0;
    try {
        // The last argument marks a redraw: no line records are started and no alignment offset is
        // added, as the saved position already contains it. The pen and the width are locals, so
        // the layout of the rest does not move.
        LayoutNode(AHC, AHC->EtatMiseEnPage().FBckUpDrawingRect, stylo, maxX, true);
    } catch (const ENouvellePage&) {
    } catch (const EContentException&) {
        // Nothing more of the node is drawn.
    }
    FGraphics = nullptr;
}

void THtmlDocument::ShowDebugBorders(TCanvas* ACanvas, bool ABlocks, bool AInlines) {
    if (ACanvas == nullptr || !FLoaded || !(ABlocks || AInlines)) return;
    TPen* stylo = ACanvas->Pen();
    stylo->SetWidth(1);
    ACanvas->Brush()->SetStyle(bsClear);
    auto encadrer = [ACanvas](const auto& ARects) {
        for (const TRect& r : ARects)
            ACanvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    };
    for (THtmlContent* n : FFlatChildNodes) {
        auto* hb = dynamic_cast<THtmlBlock*>(n);
        if (hb != nullptr && ABlocks) {
            stylo->SetStyle(psSolid);
            stylo->SetWidth(1);
            if (hb->FBlockType == hbTable) {
                static constexpr TColor kCouleurs[] = {clRed, clBlue, clGreen};
                // The table's layout value is the index, so it must stay within 0 to 2.
                stylo->SetColor(kCouleurs[hb->TableLayout()]);
                stylo->SetWidth(2);
            } else {
                stylo->SetColor(EstBlocDe(hb, {hbTd, hbTh}) ? clNavy : clAqua);
            }
            encadrer(hb->FRects);
            // GDI draws dotted pens at a width of one pixel, so the width goes back to 1 before
            // psDot. The dotted frame shows the measured rectangle over the painted one.
            stylo->SetWidth(1);
            stylo->SetColor(clLime);
            stylo->SetStyle(psDot);
            encadrer(hb->EtatMiseEnPage().FCalcRects);
        } else if (hb == nullptr && AInlines) {
            stylo->SetStyle(psSolid);
            stylo->SetColor(clLime);
            encadrer(n->FRects);
        }
    }
    stylo->SetStyle(psSolid);
}

// ---------------------------------------------------------------------------------------------
// Block operations

bool THtmlDocument::StartBlockLine(const TRect& ARect, TPoint& ACurrentPos, int& AMaxXPos) {
    // A pen already at the left edge needs no new line, which keeps nested blocks from opening an
    // empty line each.
    return ACurrentPos.X <= ARect.Left || NewLine(ARect, ACurrentPos, AMaxXPos);
}

bool THtmlDocument::EndBlockLine(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                                 int& AMaxXPos) {
    AHB->FEndingBlock = true;
    const bool r = StartBlockLine(ARect, ACurrentPos, AMaxXPos);
    AHB->FEndingBlock = false;
    return r;
}

// Puts a blank line before and after a block, except in compact mode or inside a paragraph, list
// item or quotation. At the start it is also left out when the previous block was a paragraph or a
// quotation, whose end already left one: two paragraphs in a row are one blank line apart, not
// two.
bool THtmlDocument::BlockBoundary(THtmlBlock* AHB, bool AStart, const TRect& ARect,
                                  TPoint& ACurrentPos, int& AMaxXPos) {
    const bool dansBloc = EstBlocDe(AHB->FParent, {hbP, hbLi, hbBlockquote});
    const bool compact = FDrawOptions.Contient(doCompactMode);
    if (AStart) {
        bool r = StartBlockLine(ARect, ACurrentPos, AMaxXPos);
        if (!r) return false;
        SetBlockRects(AHB, ARect, ACurrentPos);
        if (!EstBlocDe(FLastBlock, {hbP, hbBlockquote}) && !dansBloc && !compact)
            r = NewLine(ARect, ACurrentPos, AMaxXPos);
        return r;
    }
    // In compact mode a block without text takes no line at all; the pen just returns to the left.
    if (!FTextHappened && compact) {
        SetPenX(ACurrentPos, ARect.Left, AMaxXPos);
        return true;
    }
    AHB->FEndingBlock = true;
    bool r = StartBlockLine(ARect, ACurrentPos, AMaxXPos);
    if (r && !dansBloc && !compact) r = NewLine(ARect, ACurrentPos, AMaxXPos);
    AHB->FEndingBlock = false;
    return r;
}

// The first rectangle is the outer one, the second lies inside the margins. Their bottoms are
// provisional until FinishBlockRects knows where the content ends.
void THtmlDocument::SetBlockRects(THtmlBlock* AHB, const TRect& ARect, const TPoint& ACurrentPos) {
    const int w = ARect.Width();
    AHB->FRects = {{ARect.Left, ACurrentPos.Y, ARect.Right, ACurrentPos.Y},
                   {ARect.Left + AHB->MarginLeft(w), ACurrentPos.Y + AHB->MarginTop(),
                    ARect.Right - AHB->MarginRight(w), ACurrentPos.Y}};
    if (!IsPaintPass()) AHB->EtatMiseEnPageEcrit().FCalcRects = {AHB->FRects[0]};
}

void THtmlDocument::FinishBlockRects(THtmlBlock* AHB, const TRect& ARect, const TRect& AContentRect,
                                     TPoint& ACurrentPos, int& AMaxXPos) {
    if (AHB->FRects.size() < 2) SetBlockRects(AHB, ARect, ACurrentPos);
    TRect& externe = AHB->FRects[0];
    TRect& bord = AHB->FRects[1];
    if (AHB->ClipsContent()) {
        externe.Bottom = AContentRect.Bottom;
        bord.Bottom = AContentRect.Bottom;
    } else {
        // A declared height acts as a minimum: with a content top of 100 and a height of 50, a pen
        // at 120 gives a bottom of 150, but a pen at 180 keeps 180. A percentage is taken of the
        // reference node's height, so 50 of 300 asks for 150.
        int demande = 0;
        if (AHB->StyleRare().FHeight > 0)
            demande = BornerLongueur(AHB->RealSize(AHB->StyleRare().FHeight));
        else if (AHB->StyleRare().FRelativeHCHeight != nullptr)
            demande = BornerLongueur(AHB->RealSize(
                BornerLongueur(int64_t{AHB->StyleRare().FHeightPerCent} *
                               AHB->StyleRare().FRelativeHCHeight->StyleRare().FHeight / 100)));
        externe.Bottom = demande > 0 && int64_t{ACurrentPos.Y} - AContentRect.Top < demande
                             ? plateforme::SommeSaturee(AContentRect.Top, demande)
                             : ACurrentPos.Y;
        if (FSizeOverflow && externe.Height() == 0) externe.Bottom = AContentRect.Bottom;
        bord.Bottom =
            plateforme::SommeSaturee(externe.Bottom, AHB->PaddingBottom(), AHB->BorderSize());
        externe.Bottom = plateforme::SommeSaturee(externe.Bottom, AHB->LostBottom());
    }
    const int b = AHB->BorderSize();
    bord.Right = plateforme::SommeSaturee(AContentRect.Right, AHB->PaddingRight(ARect.Width()), b);
    // A pen draws centred on its path, so the frame moves in by half the border: 2 pixels for a
    // width of 4, none for a width of 1.
    InflateRect(bord, -(b / 2), -(b / 2));
    SetPenX(ACurrentPos, ARect.Left, AMaxXPos);
    ACurrentPos.Y = externe.Bottom;
    if (!IsPaintPass() && !AHB->EtatMiseEnPage().FCalcRects.empty())
        AHB->EtatMiseEnPageEcrit().FCalcRects[0] = externe;
}

// The fill needs the block's height, yet must lie under its content. The block is thus first laid
// out as a measure, and PaintBackground then fills it and lays out the children again. When this
// returns true the caller must reach PaintBackground, which restores the painting mode. Coloured
// blocks inside return false during the measure, so walks do not multiply: content under three
// coloured ancestors is walked four times.
bool THtmlDocument::BackgroundToPaint(THtmlBlock* AHB) {
    if (!IsPaintPass() || AHB->ColorBack() == clNone) return false;
    FDrawOptions.Inclure(doCalcSize);
    return true;
}

void THtmlDocument::PaintBackground(THtmlBlock* AHB, const TRect& AContentRect,
                                    size_t AFirstChild) {
    FDrawOptions.Exclure(doCalcSize);
    SetBrushColor(AHB->ColorBack());
    // The rectangle has its final bottom only after FinishBlockRects, which must run first.
    if (AHB->FRects.size() > 1) FCanvas->FillRect(AHB->FRects[1]);
    TPoint stylo = AContentRect.TopLeft();
    int maxX = AContentRect.Right;
    try {
        for (size_t k = AFirstChild; k < AHB->FChildNodes.size(); ++k)
            if (!LayoutNode(AHB->FChildNodes[k].get(), AContentRect, stylo, maxX, false)) break;
    } catch (const Exception&) {
        // The block keeps what was painted over its background.
    }
}

// ---------------------------------------------------------------------------------------------
// Block routines: paragraphs and headings

bool THtmlDocument::LayoutParagraph(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                                    int& AMaxXPos) {
    const bool paragraphe = AHB->FBlockType == hbP;
    if (paragraphe) {
        if (!BlockBoundary(AHB, true, ARect, ACurrentPos, AMaxXPos)) return false;
    } else {
        if (!StartBlockLine(ARect, ACurrentPos, AMaxXPos)) return false;
        SetBlockRects(AHB, ARect, ACurrentPos);
    }
    // Cleared here so that its value after the children tells whether they placed text, which
    // decides how the block is closed.
    FTextHappened = false;
    const TRect c = AHB->CalcContentRect(ARect, ACurrentPos);
    ACurrentPos = c.TopLeft();
    // Tests the declared height before a child is drawn, so that in a multi-page paint a block too
    // tall for the rest of the page moves whole to the next one.
    if (TestOverflow(c.Top,
                     plateforme::SommeSaturee(c.Top, AHB->StyleRare().FHeight, AHB->LostBottom()),
                     ARect))
        return false;
    // The width is collected apart, in the content's coordinates; UpdateMaxX then adds the right
    // side back before it reaches the caller.
    int maxLocal = ARect.Left;
    const bool fond = BackgroundToPaint(AHB);
    AHB->ClearLinesInfo();
    bool r = LayoutChildren(AHB, c, ACurrentPos, maxLocal);
    if (r) {
        UpdateMaxX(ARect, c, maxLocal, AMaxXPos);
        if (ACurrentPos.X <= c.Left) SetPenX(ACurrentPos, ARect.Left, AMaxXPos);
        if (paragraphe)
            r = BlockBoundary(AHB, false, c, ACurrentPos, AMaxXPos);
        else if (FTextHappened)
            r = EndBlockLine(AHB, c, ACurrentPos, AMaxXPos);
    }
    // Runs even when the children failed, so that the part already placed has rectangles.
    FinishBlockRects(AHB, ARect, c, ACurrentPos, AMaxXPos);
    if (fond) PaintBackground(AHB, c, 0);
    TerminerNoeud(AHB, ACurrentPos, AMaxXPos);
    return r;
}

bool THtmlDocument::LayoutHeading(THtmlBlock* AHB, const TRect& ARect, TPoint& ACurrentPos,
                                  int& AMaxXPos) {
    // Called even at the left edge, unlike StartBlockLine: a heading that follows a finished line
    // gets an empty line of its own font's height above it, as LayoutBlockNode has already
    // selected that font.
    if (!NewLine(ARect, ACurrentPos, AMaxXPos)) return false;
    SetBlockRects(AHB, ARect, ACurrentPos);
    const TRect c = AHB->CalcContentRect(ARect, ACurrentPos);
    ACurrentPos = c.TopLeft();
    const bool fond = BackgroundToPaint(AHB);
    AHB->ClearLinesInfo();
    bool r = LayoutChildren(AHB, c, ACurrentPos, AMaxXPos);
    if (r) r = NewLine(c, ACurrentPos, AMaxXPos);
    FinishBlockRects(AHB, ARect, c, ACurrentPos, AMaxXPos);
    if (fond) PaintBackground(AHB, c, 0);
    TerminerNoeud(AHB, ACurrentPos, AMaxXPos);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Inline routines: line breaks and inline boxes

bool THtmlDocument::LayoutBr(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                             int& AMaxXPos) {
    const bool r = NewLine(ARect, ACurrentPos, AMaxXPos);
    // Taken after the new line, so the rectangle lies at the top of the following line and is as
    // high as the line spacing.
    AHI->FRects = {{ARect.Left, ACurrentPos.Y, ARect.Right, ACurrentPos.Y + LineSpacingPx}};
    return r;
}

bool THtmlDocument::LayoutInlineBox(THtmlInLine* AHI, const TRect& ARect, TPoint& ACurrentPos,
                                    int& AMaxXPos) {
    const int w = ARect.Width();
    // Moves the pen past one edge of the box, on a new line when the edge does not fit. In a width
    // of 200, a pen at 195 and an edge of 10 would reach 205, so the pen goes to the next line and
    // stops at 10. At the left edge it does not break, since a new line would give no more room.
    auto ouvrir = [&](int AEspace) {
        if (ACurrentPos.X != ARect.Left && ARect.Right < ACurrentPos.X + AEspace &&
            !NewLine(ARect, ACurrentPos, AMaxXPos))
            return false;
        SetPenX(ACurrentPos, ACurrentPos.X + AEspace, AMaxXPos);
        return true;
    };
    if (!ouvrir(AHI->MarginLeft(w) + AHI->PaddingLeft(w) + AHI->BorderSize())) return false;
    // Taken after the left edge is opened, as that may have changed lines. The rectangle starts
    // without width at the pen.
    if (AHI->HasBorders())
        AHI->EtatMiseEnPageEcrit().FDrawBorderRect = {ACurrentPos.X, ACurrentPos.Y, ACurrentPos.X,
                                                      ACurrentPos.Y + LineHeight()};
    // The children get the whole of ARect, so text that wraps returns to the left of the line and
    // not to the left of the box.
    const bool r = LayoutChildren(AHI, ARect, ACurrentPos, AMaxXPos);
    if (!ouvrir(AHI->MarginRight(w) + AHI->PaddingRight(w) + AHI->BorderSize())) return false;
    return r;
}
