/*
 * Gives a frame its caption painting, its delayed resize event and its scroll handling. A WM_SIZE
 * starts a short wait kept in FMinuteriePostResize; the timer, or the frame becoming visible
 * first, ends it in TerminerPostResize, which calls DoPostResize. Painting goes through
 * PaintWindow, which lends its canvas to FCanvas for the length of Paint. Layout, client-rectangle
 * and scale changes each finish by setting both bars again. The messages handled here are also
 * passed to the inherited handling, save the frame's own timer.
 */
#include "CommunProduits/Affichage/base/KtFrame.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/RessourcesFiches.h"

namespace {

constexpr uintptr_t kMinuteriePostResize = 1;

// The frame bases are designed empty: a frame class without a resource of its own reads
// only this one.
void RessourceKtCustomFrame(TKtCustomFrame&) {}

} // namespace

KT_DEFINIR_CLASSE(TKtCustomFrame, TCustomFrame)
KT_DEFINIR_CLASSE(TKtFrame, TKtCustomFrame)
KT_DEFINIR_MESSAGES(TKtCustomFrame, KT_MESSAGE(WM_SIZE, WMSize), KT_MESSAGE(WM_TIMER, WMTimer),
                    KT_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged),
                    KT_MESSAGE(WM_HSCROLL, WMHScroll), KT_MESSAGE(WM_VSCROLL, WMVScroll))
KT_RESSOURCE_FICHE(TKtCustomFrame, RessourceKtCustomFrame)

TKtCustomFrame::TKtCustomFrame(TComponent* AOwner) : TCustomFrame(AOwner) {
    KtControlsUtils::PreparerControle(this, KtJeuxCouleurs::StyleElementsFondBordure);
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    SetParentBackground(false);
    SetParentColor(false);
    SetColor(KtJeuxCouleurs::CouleurFondPanneau());
}

TKtCustomFrame::~TKtCustomFrame() = default;

void TKtCustomFrame::SetShowCaption(const String& AValue) {
    FShowCaption = AValue;
    Invalidate();
}

void TKtCustomFrame::SetShowCaptionFormat(TypePCaptionFormat AValue) {
    FShowCaptionFormat = AValue;
    Invalidate();
}

void TKtCustomFrame::SetShowCaptionHAlign(TAlignment AValue) {
    FShowCaptionHAlign = AValue;
    Invalidate();
}

void TKtCustomFrame::SetShowCaptionVAlign(TVerticalAlignment AValue) {
    FShowCaptionVAlign = AValue;
    Invalidate();
}

void TKtCustomFrame::DoPostResize() {
    if (OnPostResize) OnPostResize(this);
    if (!FShowCaption.empty()) Invalidate();
}

void TKtCustomFrame::Paint() {
    if (FShowCaption.empty()) {
        // Without a caption nothing is drawn, so the rectangle of an earlier caption is emptied
        // here.
        FRectCaption = TRect();
        return;
    }
    KtShowCaption::DessinerCaption(*FCanvas, Color(), ClientRect(), FShowCaption,
                                   FShowCaptionHAlign, FShowCaptionVAlign, FShowCaptionFormat,
                                   FRectCaption);
}

void TKtCustomFrame::PaintWindow(TCanvas& ACanvas) {
    ACanvas.SetFont(Font());
    ACanvas.SetBrush(Brush());
    // FCanvas is set only while this local object lives, and Paint dereferences it, so the object
    // has to exist before the call.
    const TCanevasPeinture peinture(FCanvas, ACanvas);
    Paint();
}

// --- size and scroll bars -----------------------------------------------------------------

void TKtCustomFrame::WMSize(TMessage& AMessage) {
    DispatchHerite(TKtCustomFrame::ClassInfo(), AMessage);
    // A size set while the frame is being loaded starts no wait, but the inherited handling above
    // has already seen it.
    if (EnEtat(csLoading)) return;
    if (FMinuteriePostResize != 0) KillTimer(Handle(), kMinuteriePostResize);
    FMinuteriePostResize = SetTimer(Handle(), kMinuteriePostResize, 1);
}

void TKtCustomFrame::WMTimer(TMessage& AMessage) {
    if (AMessage.WParam == kMinuteriePostResize)
        TerminerPostResize();
    else
        DispatchHerite(TKtCustomFrame::ClassInfo(), AMessage);
}

void TKtCustomFrame::CMVisibleChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomFrame::ClassInfo(), AMessage);
    // A resize still waiting is finished at once when the frame becomes visible, instead of at the
    // next timer message.
    if (Visible() && FMinuteriePostResize != 0) TerminerPostResize();
}

void TKtCustomFrame::TerminerPostResize() {
    // A window timer repeats, so it is killed here. The field returns to 0 before DoPostResize, so
    // that a handler that resizes the frame can start a new wait whose identifier is not wiped
    // afterwards.
    KillTimer(Handle(), kMinuteriePostResize);
    FMinuteriePostResize = 0;
    DoPostResize();
}

namespace {

// Only a change is applied: the bars' update realigns, which comes back here.
void MontrerBarre(TControlScrollBar* ABarre, bool AVisible) {
    if (ABarre->Visible() != AVisible) ABarre->SetVisible(AVisible);
}

} // namespace

void TKtCustomFrame::AjusterBarres() {
    if (EnEtat(csDesigning)) return;
    // With a range of 500, a width of 480 shows the bar and a width of 500 hides it.
    MontrerBarre(HorzScrollBar(), Width() < HorzScrollBar()->Range());
    MontrerBarre(VertScrollBar(), Height() < VertScrollBar()->Range());
}

void TKtCustomFrame::AdjustClientRect(TRect& ARect) {
    TCustomFrame::AdjustClientRect(ARect);
    AjusterBarres();
}

void TKtCustomFrame::AlignControls(TControl* AControl, TRect& ARect) {
    TCustomFrame::AlignControls(AControl, ARect);
    AjusterBarres();
}

void TKtCustomFrame::ChangeScale(int32_t AM, int32_t AD) {
    TCustomFrame::ChangeScale(AM, AD);
    AjusterBarres();
}

// --- scrolling --------------------------------------------------------------------------------

void TKtCustomFrame::Defiler(TMessage& AMessage, const TEvenementDefilement& AEvenement) {
    if (AEvenement) {
        const auto code = static_cast<int32_t>(AMessage.WParam & 0xFFFF);
        // The high word is read as signed: 0xFFFF gives -1. The handler receives the code by value
        // and the position by reference; the position is written back in 16 bits, so 70000 would
        // arrive as 4464.
        int32_t position = static_cast<int16_t>((AMessage.WParam >> 16) & 0xFFFF);
        AEvenement(this, code, position);
        AMessage.WParam = static_cast<WPARAM>(static_cast<uint32_t>(code & 0xFFFF) |
                                              (static_cast<uint32_t>(position & 0xFFFF) << 16));
    }
    DispatchHerite(TKtCustomFrame::ClassInfo(), AMessage);
}

void TKtCustomFrame::WMHScroll(TMessage& AMessage) {
    Defiler(AMessage, OnDefilementHorizontal);
}

void TKtCustomFrame::WMVScroll(TMessage& AMessage) {
    Defiler(AMessage, OnDefilementVertical);
}
