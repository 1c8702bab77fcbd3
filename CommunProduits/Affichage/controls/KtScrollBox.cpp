#include "CommunProduits/Affichage/controls/KtScrollBox.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"

KT_DEFINIR_CLASSE(TKtScrollBox, TScrollBox)
KT_DEFINIR_MESSAGES(TKtScrollBox, KT_MESSAGE(WM_HSCROLL, WMHScroll),
                    KT_MESSAGE(WM_VSCROLL, WMVScroll), KT_MESSAGE(WM_SIZE, WMSize),
                    KT_MESSAGE(WM_TIMER, WMTimer), KT_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged))

namespace {

// The vertical bar moves by this much a wheel notch, whatever its increment.
constexpr int32_t PasMolette = 120;

} // namespace

TKtScrollBox::TKtScrollBox(TComponent* AOwner) : TScrollBox(AOwner) {
    KtControlsUtils::PreparerControle(this, {});
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    SetAutoScroll(true);
    SetBorderStyle(bsNone);
    SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    UseWheelForScrolling = true;
    HorzScrollBar()->SetMargin(0);
    VertScrollBar()->SetMargin(0);
}

TKtScrollBox::~TKtScrollBox() {
    ArreterMinuterie();
}

void TKtScrollBox::CreateWnd() {
    TScrollBox::CreateWnd();
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
}

// --- scroll bars --------------------------------------------------------------------------------

void TKtScrollBox::AdjustClientRect(TRect& ARect) {
    TScrollBox::AdjustClientRect(ARect);
    AjusterBarres();
}

void TKtScrollBox::AlignControls(TControl* AControl, TRect& ARect) {
    TScrollBox::AlignControls(AControl, ARect);
    AjusterBarres();
}

void TKtScrollBox::ChangeScale(int32_t AM, int32_t AD) {
    TScrollBox::ChangeScale(AM, AD);
    AjusterBarres();
}

// Each bar only while the content passes the box; unchanged bars are left alone, as
// showing one realigns the box.
void TKtScrollBox::AjusterBarres() {
    const bool horizontale = Width() < HorzScrollBar()->Range();
    const bool verticale = Height() < VertScrollBar()->Range();
    if (HorzScrollBar()->Visible() != horizontale) HorzScrollBar()->SetVisible(horizontale);
    if (VertScrollBar()->Visible() != verticale) VertScrollBar()->SetVisible(verticale);
}

// --- wheel --------------------------------------------------------------------------------------

bool TKtScrollBox::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) {
    // The screen's own wheel handler first.
    if (TScrollingWinControl::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
    TControlScrollBar* barre = VertScrollBar();
    if (!WheelScrolling || !barre->IsScrollBarVisible()) return false;
    barre->SetPosition(barre->Position() + (AWheelDelta > 0 ? -PasMolette : PasMolette));
    return true;
}

// --- scroll notifications -----------------------------------------------------------------------

void TKtScrollBox::NotifierDefilement(const TScrollEvent& AEvent, TMessage& AMessage) {
    if (!AEvent) return;
    const auto code = static_cast<uint16_t>(AMessage.WParam & 0xFFFF);
    int32_t position = static_cast<int16_t>((AMessage.WParam >> 16) & 0xFFFF);
    AEvent(this, static_cast<TScrollCode>(code), position);
    AMessage.WParam = (AMessage.WParam & 0xFFFF) | (WPARAM(uint16_t(position)) << 16);
}

void TKtScrollBox::WMHScroll(TMessage& AMessage) {
    NotifierDefilement(OnHScroll, AMessage);
    DispatchHerite(TKtScrollBox::ClassInfo(), AMessage);
}

void TKtScrollBox::WMVScroll(TMessage& AMessage) {
    NotifierDefilement(OnVScroll, AMessage);
    DispatchHerite(TKtScrollBox::ClassInfo(), AMessage);
}

// --- after resizing -----------------------------------------------------------------------------

void TKtScrollBox::DoPostResize() {
    if (OnPostResize) OnPostResize(this);
}

void TKtScrollBox::WMSize(TMessage& AMessage) {
    DispatchHerite(TKtScrollBox::ClassInfo(), AMessage);
    if (EnEtat(csLoading)) return;
    // A burst of sizes restarts the same short timer: one notification after it.
    ArreterMinuterie();
    FTimerResize = SetTimer(Handle(), IdMinuteriePostResizeDefilement, 1);
}

void TKtScrollBox::WMTimer(TMessage& AMessage) {
    if (AMessage.WParam == IdMinuteriePostResizeDefilement)
        TerminerPostResize();
    else
        DispatchHerite(TKtScrollBox::ClassInfo(), AMessage);
}

void TKtScrollBox::CMVisibleChanged(TMessage& AMessage) {
    DispatchHerite(TKtScrollBox::ClassInfo(), AMessage);
    if (Visible() && FTimerResize != 0) TerminerPostResize();
}

void TKtScrollBox::TerminerPostResize() {
    ArreterMinuterie();
    DoPostResize();
}

void TKtScrollBox::ArreterMinuterie() {
    if (FTimerResize == 0) return;
    FTimerResize = 0;
    if (HandleAllocated()) KillTimer(Handle(), IdMinuteriePostResizeDefilement);
}

namespace KtScrollBox {

namespace {
int32_t gInitialisations = 0;
}

void Initialiser() {
    if (gInitialisations++ > 0) return;
    TCustomStyleEngine::RegisterStyleHook(TKtScrollBox::ClassInfo(),
                                          ClasseCrochetStyle<TScrollBoxStyleHook>());
}

void Finaliser() {
    if (gInitialisations == 0 || --gInitialisations > 0) return;
    TCustomStyleEngine::UnRegisterStyleHook(TKtScrollBox::ClassInfo(),
                                            ClasseCrochetStyle<TScrollBoxStyleHook>());
}

} // namespace KtScrollBox
