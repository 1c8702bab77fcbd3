/*
 * Implements scrolling containers, the forms and frames built on them, and the link between a form
 * and its Qt window. A container derives ranges from its children, turns them into bars that take
 * part of its border, and scrolls by moving the children; guards are needed because these steps
 * can start alignment or sizing again. A form adds resource reading, window flags, an owner
 * window, first placement, activation and a modal loop. The forms share one registry of living
 * forms and the active one. Window settings wait until a peer exists, so showing a form makes the
 * peer and then applies them.
 */
#include "platform/vcl/Fiches.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/EcranFiches.h"
#include "platform/vcl/EcransVirtuels.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/PileFenetres.h"
#include "platform/vcl/RessourcesFiches.h"
#include "platform/vcl/Themes.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <utility>

KT_DEFINIR_CLASSE(TControlScrollBar, TPersistent)
KT_DEFINIR_CLASSE(TScrollingWinControl, TWinControl)
KT_DEFINIR_CLASSE(TCustomForm, TScrollingWinControl)
KT_DEFINIR_CLASSE(TForm, TCustomForm)
KT_DEFINIR_CLASSE(TCustomFrame, TScrollingWinControl)
KT_DEFINIR_CLASSE(TFrame, TCustomFrame)

KT_DEFINIR_MESSAGES(TScrollingWinControl, KT_MESSAGE(WM_HSCROLL, WMHScroll),
                    KT_MESSAGE(WM_VSCROLL, WMVScroll), KT_MESSAGE(WM_SIZE, WMSizeDefilement),
                    KT_MESSAGE(WM_NCPAINT, WMNCPaintDefilement))
KT_DEFINIR_MESSAGES(TCustomForm, KT_MESSAGE(WM_CLOSE, WMClose),
                    KT_MESSAGE(WM_SYSCOMMAND, WMSysCommand), KT_MESSAGE(CM_ACTIVATE, CMActivate),
                    KT_MESSAGE(CM_DEACTIVATE, CMDeactivate),
                    KT_MESSAGE(CM_SHOWINGCHANGED, CMShowingChangedForme),
                    KT_MESSAGE(CM_RELEASE, CMRelease), KT_MESSAGE(CM_DIALOGKEY, CMDialogKey),
                    KT_MESSAGE(CM_DIALOGCHAR, CMDialogChar))

const Char* const RS_CannotShowModal = u"Impossible de rendre modale une fenêtre visible";

namespace {

// Windows' MulDiv: the product rounded half away from zero.
int32_t MulDiv(int32_t ANombre, int32_t AMultiplicateur, int32_t ADiviseur) {
    // The product is taken in 64 bits, and half the divisor is added before dividing. 5 * 1 / 2
    // gives (5 + 1) / 2 = 3, and -5 gives -3. A zero divisor answers -1, as the Windows function
    // does.
    if (ADiviseur == 0) return -1;
    const int64_t produit = int64_t(ANombre) * AMultiplicateur;
    const int64_t demi = std::abs(int64_t(ADiviseur)) / 2;
    const int64_t r = (produit >= 0) == (ADiviseur > 0)
                          ? (std::abs(produit) + demi) / std::abs(int64_t(ADiviseur))
                          : -((std::abs(produit) + demi) / std::abs(int64_t(ADiviseur)));
    return static_cast<int32_t>(r);
}

// The screen sharing the largest area with the rectangle; else the nearest; 0 without any.
int32_t EcranDe(const TRect& ARect) {
    const int32_t n = plateforme::NombreEcrans();
    int32_t meilleur = 0;
    // Starts below zero so that the first screen is taken even without overlap. The sides are
    // clamped at 0, so a rectangle off all screens ends with area 0 and goes on to the search by
    // distance.
    int64_t aire = -1;
    for (int32_t i = 0; i < n; ++i) {
        const TRect e = plateforme::LimitesEcran(i);
        const int64_t l =
            std::max(0, std::min(e.Right, ARect.Right) - std::max(e.Left, ARect.Left));
        const int64_t h =
            std::max(0, std::min(e.Bottom, ARect.Bottom) - std::max(e.Top, ARect.Top));
        if (l * h > aire) {
            aire = l * h;
            meilleur = i;
        }
    }
    if (aire > 0 || n == 0) return meilleur;
    const TPoint c = ARect.CenterPoint();
    // Compares squared distances between centres, which needs no root. On a tie the screen with
    // the lower index stays.
    int64_t distance = INT64_MAX;
    for (int32_t i = 0; i < n; ++i) {
        const TPoint ce = plateforme::LimitesEcran(i).CenterPoint();
        const int64_t dx = ce.X - c.X, dy = ce.Y - c.Y;
        if (dx * dx + dy * dy < distance) {
            distance = dx * dx + dy * dy;
            meilleur = i;
        }
    }
    return meilleur;
}

// The forms of the process and the active one, with or without a screen: process-wide, as
// the forms' windows are.
struct TRegistreFiches {
    std::vector<TCustomForm*> Formes;
    // Null while no form is active. CMActivate and CMDeactivate keep it in step with each form's
    // FActive, and the form's destructor clears it.
    TCustomForm* Active = nullptr;
};

TRegistreFiches& Registre() {
    static TRegistreFiches registre;
    return registre;
}

TCustomForm* FormePrincipale() {
    // The cast is unchecked: the application's main form must be a TCustomForm. Callers must
    // expect null, both without an application and before a main form is set.
    if (!Application || !Application->MainForm()) return nullptr;
    return static_cast<TCustomForm*>(Application->MainForm());
}

// Initialiser hands this to the focus unit as a plain function pointer. Null, or a control that is
// not a form, answers false.
bool ApercuClavierFiche(TWinControl* AFiche) {
    return AFiche && AFiche->InheritsFrom(TCustomForm::ClassInfo()) &&
           static_cast<TCustomForm*>(AFiche)->KeyPreview;
}

// The screen's answer comes first; the registry serves when the screen has none.
TCustomForm* FormeActiveCourante() {
    if (TCustomForm* active = plateforme::FicheActiveEcran()) return active;
    return Registre().Active;
}

// Still alive: a form may be freed while another one's modal loop runs.
bool FormeExiste(const TCustomForm* AForme) {
    // Compares addresses without dereferencing, so a pointer to a freed form may be passed.
    // ShowModal depends on that before it touches the form it brings back.
    return std::find(Registre().Formes.begin(), Registre().Formes.end(), AForme) !=
           Registre().Formes.end();
}

} // namespace

// --- animation ----------------------------------------------------------------------------------

bool AnimateWindow(HWND AFenetre, uint32_t /*ADuree*/, uint32_t ADrapeaux) {
    TWinControl* controle = FindControl(AFenetre);
    if (!controle) return false;
    if ((ADrapeaux & AW_BLEND) && (ADrapeaux & AW_CENTER)) return false;
    QWidget* w = controle->Widget();
    const bool cacher = (ADrapeaux & AW_HIDE) != 0;
    // Fails when there is nothing to change: hiding needs a visible window, showing needs a hidden
    // one.
    if (cacher != w->isVisible()) return false;
    // No animation offscreen: the end state at once.
    w->setVisible(!cacher);
    return true;
}

// --- TControlScrollBar --------------------------------------------------------------------------

TControlScrollBar::TControlScrollBar(TScrollingWinControl* AControl, TScrollBarKind AKind)
    : FControl(AControl), FKind(AKind) {}

int32_t TControlScrollBar::Size() const {
    // The thickness of the bar, at the control's own resolution rather than the screen's: a width
    // for the vertical bar, a height for the horizontal one.
    return GetSystemMetricsForDpi(FKind == sbVertical ? SM_CXVSCROLL : SM_CYHSCROLL,
                                  static_cast<uint32_t>(FControl->CurrentPPI()));
}

// The page: the client length along this bar. With AControlSB the client size is taken as it
// stands. Otherwise it is corrected to what it would be with the other bar present (AAssumeSB) or
// absent. With a 17-pixel horizontal bar, a client height of 300 without it gives 283 when it is
// assumed, and a height of 283 with it gives 300 when it is not.
int32_t TControlScrollBar::ControlSize(bool AControlSB, bool AAssumeSB) const {
    const TControlScrollBar* autre =
        FKind == sbVertical ? FControl->HorzScrollBar() : FControl->VertScrollBar();
    int32_t ajustement = 0;
    if (!AControlSB) {
        if (AAssumeSB && !autre->FAffichee)
            ajustement = -autre->Size();
        else if (!AAssumeSB && autre->FAffichee)
            ajustement = autre->Size();
    }
    return (FKind == sbVertical ? FControl->ClientHeight() : FControl->ClientWidth()) + ajustement;
}

bool TControlScrollBar::NeedsScrollBarVisible() const {
    // Asks whether the content would overflow even with the other bar gone, so the answer does not
    // depend on which bars are shown at the moment.
    return FRange > ControlSize(false, false);
}

// FCalcRange is the furthest scroll position: a range of 500 over a page of 300 gives 200. An
// invisible bar gets 0, which also brings the content back to its start.
void TControlScrollBar::Update(bool AControlSB, bool AAssumeSB) {
    FCalcRange = 0;
    if (FVisible) FCalcRange = std::max(0, FRange - ControlSize(AControlSB, AAssumeSB));
    // The window shows the bar while its range passes the page.
    const bool affichee = FVisible && FCalcRange > 0;
    if (affichee != FAffichee) {
        FAffichee = affichee;
        FControl->AppliquerBarres();
    }
    // Clamps the position again to the new FCalcRange. If the range shrank so that 250 became 200,
    // the children move back by 50 and no blank strip stays at the end.
    SetPosition(FPosition);
}

TRect TControlScrollBar::RectangleBarre() const {
    // The rectangle is in window coordinates, not client ones: the bar starts where the right or
    // bottom inset begins and runs outward. Along its length it stops at the insets, which leaves
    // the corner between two bars uncovered.
    if (!FAffichee) return {};
    const TRect e = FControl->Encart();
    const int32_t l = FControl->Width(), h = FControl->Height();
    if (FKind == sbVertical) return Rect(l - e.Right, e.Top, l - e.Right + Size(), h - e.Bottom);
    return Rect(e.Left, h - e.Bottom, l - e.Right, h - e.Bottom + Size());
}

TRect TControlScrollBar::RectanglePouce() const {
    const TRect barre = RectangleBarre();
    if (barre.IsEmpty() || FRange <= 0) return {};
    // Between the two arrow buttons, as long as the page is of the range.
    const int32_t epaisseur = Size();
    const int32_t longueur = (FKind == sbVertical ? barre.Height() : barre.Width()) - 2 * epaisseur;
    if (longueur <= 0) return {};
    const int32_t page = ControlSize(true, false);
    // A 300-pixel bar with 17-pixel buttons leaves a 266-pixel track; a page of 300 in a range of
    // 600 gives a thumb of 133. The minimum is 8 pixels, lowered to the track length when that is
    // shorter, since std::clamp needs its low bound not above the high one.
    const int32_t pouce =
        std::clamp(MulDiv(longueur, page, FRange), std::min(8, longueur), longueur);
    // The thumb travels over what it leaves free of the track. Continuing the example, position
    // 150 of 300 gives 17 + 67 = 84 from the start of the bar.
    const int32_t debut =
        epaisseur + (FCalcRange > 0 ? MulDiv(longueur - pouce, FPosition, FCalcRange) : 0);
    if (FKind == sbVertical)
        return Rect(barre.Left, barre.Top + debut, barre.Right, barre.Top + debut + pouce);
    return Rect(barre.Left + debut, barre.Top, barre.Left + debut + pouce, barre.Bottom);
}

void TControlScrollBar::SetPosition(int32_t AValue) {
    // While the properties are being read, the range may not be known yet, so the value is kept
    // unclamped and no child moves. A later Update puts it in bounds.
    if (FControl->EnEtat(csReading)) {
        FPosition = AValue;
        return;
    }
    AValue = std::clamp(AValue, 0, FCalcRange);
    if (AValue == FPosition) return;
    const int32_t ancienne = FPosition;
    // Stored before the children move, because AdjustClientRect and CalcAutoRange read it if the
    // move starts an alignment. Going from 0 to 40 shifts the children by -40.
    FPosition = AValue;
    if (FKind == sbHorizontal)
        FControl->ScrollBy(ancienne - AValue, 0);
    else
        FControl->ScrollBy(0, ancienne - AValue);
}

void TControlScrollBar::SetRange(int32_t AValue) {
    // An explicit range ends automatic scrolling, or the next alignment would compute over it. The
    // field is written directly because SetAutoScroll(false) would first reset both ranges to 0.
    // Internal callers use DoSetRange, which leaves the mode alone.
    FControl->FAutoScroll = false;
    DoSetRange(AValue);
}

void TControlScrollBar::DoSetRange(int32_t AValue) {
    FRange = std::max(0, AValue);
    FControl->UpdateScrollBars();
}

void TControlScrollBar::SetMargin(int32_t AValue) {
    FMargin = AValue;
    if (FControl->AutoScroll()) FControl->Realign();
}

void TControlScrollBar::SetVisible(bool AValue) {
    FVisible = AValue;
    FControl->UpdateScrollBars();
}

// Finds the extent from children whose place does not depend on the far edge: those aligned or
// anchored to the near side alone. Children aligned to the far side add their size on top. The
// others, such as those filling the client area or anchored to both sides, follow the client size
// and would feed the range back into itself.
void TControlScrollBar::CalcAutoRange() {
    if (!FControl->FAutoScroll) return;
    int32_t etendue = 0;
    int32_t marge = 0;
    for (int32_t i = 0; i < FControl->ControlCount(); ++i) {
        TControl* c = FControl->Controls(i);
        if (!c->Visible()) continue;
        const bool marges = c->AlignWithMargins();
        if (FKind == sbHorizontal) {
            const int32_t apres = marges ? c->Margins()->Right() : 0;
            if (c->Align() == alLeft ||
                (c->Align() == alNone &&
                 (c->Anchors() * TAnchors{akLeft, akRight}) == TAnchors{akLeft}))
                etendue = std::max(etendue, FPosition + c->Left() + c->Width() + apres);
            else if (c->Align() == alRight)
                marge += c->Width() + (marges ? c->Margins()->Left() + apres : 0);
        } else {
            const int32_t apres = marges ? c->Margins()->Bottom() : 0;
            if (c->Align() == alTop ||
                (c->Align() == alNone &&
                 (c->Anchors() * TAnchors{akTop, akBottom}) == TAnchors{akTop}))
                etendue = std::max(etendue, FPosition + c->Top() + c->Height() + apres);
            else if (c->Align() == alBottom)
                marge += c->Height() + (marges ? c->Margins()->Top() + apres : 0);
        }
    }
    DoSetRange(etendue + marge + FMargin);
}

void TControlScrollBar::ScrollMessage(TMessage& AMessage) {
    const uint16_t code = static_cast<uint16_t>(AMessage.WParam & 0xFFFF);
    const int32_t pos = static_cast<int16_t>((AMessage.WParam >> 16) & 0xFFFF);
    // The steps need no bounds check, as SetPosition clamps them: a line up from 5 with an
    // increment of 8 stops at 0. Other codes, such as the end of scrolling, change nothing.
    switch (code) {
    case SB_LINEUP:
        SetPosition(FPosition - FIncrement);
        break;
    case SB_LINEDOWN:
        SetPosition(FPosition + FIncrement);
        break;
    case SB_PAGEUP:
        SetPosition(FPosition - ControlSize(true, false));
        break;
    case SB_PAGEDOWN:
        SetPosition(FPosition + ControlSize(true, false));
        break;
    case SB_THUMBPOSITION:
        SetPosition(pos);
        break;
    case SB_THUMBTRACK:
        // Without Tracking the content stays still during the drag and jumps once, on
        // SB_THUMBPOSITION.
        if (Tracking) SetPosition(pos);
        break;
    case SB_TOP:
        SetPosition(0);
        break;
    case SB_BOTTOM:
        SetPosition(FCalcRange);
        break;
    default:
        break;
    }
}

// --- TScrollingWinControl -----------------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner), FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)), FAutoScroll(true) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::EraseBackground(TCanvas& ACanvas) {
    // The guard has to live until the inherited painting is over, hence a named local rather than
    // a temporary.
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TWinControl::EraseBackground(ACanvas);
}

void TScrollingWinControl::SetAutoScroll(bool AValue) {
    if (FAutoScroll == AValue) return;
    FAutoScroll = AValue;
    if (AValue)
        CalcAutoRange();
    else {
        // A range of 0 hides the bars and scrolls back to the start. DoSetRange is enough here
        // because FAutoScroll is already false.
        FHorzScrollBar->DoSetRange(0);
        FVertScrollBar->DoSetRange(0);
    }
}

void TScrollingWinControl::DisableAutoRange() {
    ++FAutoRangeCount;
}

void TScrollingWinControl::EnableAutoRange() {
    // Calls nest: only the one that brings the count to 0 computes the range, once for all the
    // changes made meanwhile. An unmatched call is ignored.
    if (FAutoRangeCount > 0 && --FAutoRangeCount == 0) CalcAutoRange();
}

void TScrollingWinControl::CalcAutoRange() {
    if (FAutoRangeCount > 0) return;
    FHorzScrollBar->CalcAutoRange();
    FVertScrollBar->CalcAutoRange();
}

void TScrollingWinControl::UpdateScrollBars() {
    // Showing or hiding a bar changes the client size, and WMSizeDefilement then calls back here.
    // The flag stops that recursion, and both exits must clear it or the bars would never be
    // updated again.
    if (FUpdatingScrollBars) return;
    FUpdatingScrollBars = true;
    try {
        // The bar that must show is placed first, the other knowing it will be there.
        if (FVertScrollBar->NeedsScrollBarVisible()) {
            // With a client of 300 by 200, 17-pixel bars, a vertical range of 400 and a horizontal
            // one of 290, the vertical bar is needed. The width left is 283, so the horizontal bar
            // is needed too, by 7. The vertical bar then measures the height as it now stands,
            // 183, and can scroll by 217.
            FHorzScrollBar->Update(false, true);
            FVertScrollBar->Update(true, false);
        } else if (FHorzScrollBar->NeedsScrollBarVisible()) {
            FVertScrollBar->Update(false, true);
            FHorzScrollBar->Update(true, false);
        } else {
            // Neither range overflows by itself, so no bar has to make room for the other and both
            // updates end with the bars hidden.
            FVertScrollBar->Update(false, false);
            FHorzScrollBar->Update(true, false);
        }
    } catch (...) {
        FUpdatingScrollBars = false;
        throw;
    }
    FUpdatingScrollBars = false;
}

void TScrollingWinControl::AppliquerBarres() {
    TRect inset = BordureNonCliente();
    // Our own part of the inset is the bars; the rest is kept.
    inset.Right += (FVertScrollBar->FAffichee ? FVertScrollBar->Size() : 0) - FInsetBarres.cx;
    inset.Bottom += (FHorzScrollBar->FAffichee ? FHorzScrollBar->Size() : 0) - FInsetBarres.cy;
    // Remembers what the bars took, so that the next call can subtract it. A border of 2 becomes
    // 19 with a 17-pixel bar, and returns to 19 - 17 = 2 when the bar goes. It is written before
    // the border changes, in case that change leads back here.
    FInsetBarres = {FVertScrollBar->FAffichee ? FVertScrollBar->Size() : 0,
                    FHorzScrollBar->FAffichee ? FHorzScrollBar->Size() : 0};
    if (inset == BordureNonCliente()) return;
    SetBordureNonCliente(inset);
    // Within an alignment pass the realignment the border asks for is held: the pass
    // does it once it is over.
    if (FProfondeurAlignement > 0) FRealignerApres = true;
}

void TScrollingWinControl::ScrollBy(int32_t ADeltaX, int32_t ADeltaY) {
    if (ADeltaX == 0 && ADeltaY == 0) return;
    // Without this, each SetBounds could start an alignment that moves siblings not shifted yet.
    // All children are shifted, aligned ones included; AdjustClientRect offsets the alignment area
    // by the same position. The bars' positions are not touched here: SetPosition has already
    // stored its own.
    DisableAlign();
    try {
        for (int32_t i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            c->SetBounds(c->Left() + ADeltaX, c->Top() + ADeltaY, c->Width(), c->Height());
        }
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
    Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* AControl) {
    if (!AControl || !ContainsControl(AControl)) return;
    // The control's rectangle in this client area.
    TRect r = Bounds(0, 0, AControl->Width(), AControl->Height());
    // Climbs to this control, adding each parent's offset. A child's place is relative to its
    // parent's client area, so the border of each parent in between is added too; this control's
    // own border is not, as the result is wanted in its client area.
    for (TControl* c = AControl; c && c != this; c = c->Parent()) {
        OffsetRect(r, c->Left(), c->Top());
        if (c->Parent() && c->Parent() != this) {
            const TRect inset = c->Parent()->BordureNonCliente();
            OffsetRect(r, inset.Left, inset.Top);
        }
    }
    r.Left -= FHorzScrollBar->Margin();
    r.Right += FHorzScrollBar->Margin();
    r.Top -= FVertScrollBar->Margin();
    r.Bottom += FVertScrollBar->Margin();
    // A near edge out of view wins over the far one. With a client width of 300, a rectangle from
    // 350 to 450 scrolls by 150. One from 50 to 450 is wider than the client: its right edge is
    // cut to 350, so it scrolls by 50 and its left edge shows.
    if (r.Left < 0)
        FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + r.Left);
    else if (r.Right > ClientWidth()) {
        if (r.Width() > ClientWidth()) r.Right = r.Left + ClientWidth();
        FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + r.Right - ClientWidth());
    }
    if (r.Top < 0)
        FVertScrollBar->SetPosition(FVertScrollBar->Position() + r.Top);
    else if (r.Bottom > ClientHeight()) {
        if (r.Height() > ClientHeight()) r.Bottom = r.Top + ClientHeight();
        FVertScrollBar->SetPosition(FVertScrollBar->Position() + r.Bottom - ClientHeight());
    }
}

void TScrollingWinControl::AdjustClientRect(TRect& ARect) {
    // Aligned children are laid out over the whole scrolled surface, not only the visible part. At
    // position 40, with a range of 600 and a client width of 300, the area runs from -40 to 560.
    ARect = Bounds(-FHorzScrollBar->Position(), -FVertScrollBar->Position(),
                   std::max(FHorzScrollBar->Range(), ClientWidth()),
                   std::max(ClientHeight(), FVertScrollBar->Range()));
    TWinControl::AdjustClientRect(ARect);
}

void TScrollingWinControl::AlignControls(TControl* AControl, TRect& ARect) {
    ++FProfondeurAlignement;
    try {
        // Comes before the inherited pass, which reads the ranges through AdjustClientRect. It can
        // also show or hide a bar, in which case AppliquerBarres sees the depth counter and sets
        // FRealignerApres.
        CalcAutoRange();
        TWinControl::AlignControls(AControl, ARect);
        // The bars came or went during the pass: once more with the new client size; the
        // bars then settle (a second change is the other bar, after which none can come).
        for (int32_t passe = 0; passe < 2 && FRealignerApres && FProfondeurAlignement == 1;
             ++passe) {
            FRealignerApres = false;
            ARect = ClientRect();
            CalcAutoRange();
            TWinControl::AlignControls(AControl, ARect);
        }
    } catch (...) {
        --FProfondeurAlignement;
        FRealignerApres = false;
        throw;
    }
    --FProfondeurAlignement;
    FRealignerApres = false;
}

void TScrollingWinControl::ChangeScale(int32_t AM, int32_t AD) {
    if (AM != AD && !EnEtat(csLoading)) {
        // Back to the start first, so that the children are scaled from their unscrolled places.
        // An automatic range is not scaled, as it is computed from the children; a fixed range of
        // 600 becomes 900 from 96 to 144 pixels per inch.
        FHorzScrollBar->SetPosition(0);
        FVertScrollBar->SetPosition(0);
        if (!FAutoScroll) {
            FHorzScrollBar->FRange = MulDiv(FHorzScrollBar->FRange, AM, AD);
            FVertScrollBar->FRange = MulDiv(FVertScrollBar->FRange, AM, AD);
        }
    }
    TWinControl::ChangeScale(AM, AD);
    // The ranges were written straight into their fields, so the bars learn of them here, once the
    // size is scaled as well.
    UpdateScrollBars();
}

void TScrollingWinControl::WMHScroll(TMessage& AMessage) {
    // A zero LParam means the window's own bar. Otherwise the message comes from a scroll bar
    // control placed on this one and goes on to the inherited handling.
    if (AMessage.LParam == 0 && FHorzScrollBar->Visible())
        FHorzScrollBar->ScrollMessage(AMessage);
    else
        DispatchHerite(TScrollingWinControl::ClassInfo(), AMessage);
}

void TScrollingWinControl::WMVScroll(TMessage& AMessage) {
    if (AMessage.LParam == 0 && FVertScrollBar->Visible())
        FVertScrollBar->ScrollMessage(AMessage);
    else
        DispatchHerite(TScrollingWinControl::ClassInfo(), AMessage);
}

void TScrollingWinControl::WMNCPaintDefilement(TMessage& AMessage) {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    DispatchHerite(TScrollingWinControl::ClassInfo(), AMessage);
    // Here WParam carries a canvas pointer, not a region handle. The inherited handling runs
    // first, so the bars are painted over whatever it drew; without a canvas there is nothing more
    // to do.
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!canevas) return;
    for (const TControlScrollBar* b : {FHorzScrollBar.get(), FVertScrollBar.get()}) {
        const TRect barre = b->RectangleBarre();
        if (barre.IsEmpty()) continue;
        canevas->Brush()->SetColor(clScrollBar);
        canevas->FillRect(barre);
        // The arrow buttons at both ends, then the thumb.
        const int32_t e = b->Size();
        const TRect debut = b->Kind() == sbVertical
                                ? Rect(barre.Left, barre.Top, barre.Right, barre.Top + e)
                                : Rect(barre.Left, barre.Top, barre.Left + e, barre.Bottom);
        const TRect fin = b->Kind() == sbVertical
                              ? Rect(barre.Left, barre.Bottom - e, barre.Right, barre.Bottom)
                              : Rect(barre.Right - e, barre.Top, barre.Right, barre.Bottom);
        canevas->Brush()->SetColor(clBtnFace);
        for (const TRect& r : {debut, fin, b->RectanglePouce()}) {
            if (r.IsEmpty()) continue;
            canevas->FillRect(r);
            canevas->Pen()->SetColor(clBtnShadow);
            // A clear brush makes Rectangle draw the outline alone and keep the fill just painted.
            // The solid style has to come back for the next FillRect.
            canevas->Brush()->SetStyle(bsClear);
            canevas->Rectangle(r);
            canevas->Brush()->SetStyle(bsSolid);
        }
    }
    // The corner between two shown bars.
    if (FHorzScrollBar->IsScrollBarVisible() && FVertScrollBar->IsScrollBarVisible()) {
        const TRect v = FVertScrollBar->RectangleBarre(), h = FHorzScrollBar->RectangleBarre();
        canevas->Brush()->SetColor(clBtnFace);
        canevas->FillRect(Rect(v.Left, h.Top, v.Right, h.Bottom));
    }
}

void TScrollingWinControl::WMSizeDefilement(TMessage& AMessage) {
    // The inherited handling goes first so that the bars are measured against the new size, after
    // the children have followed it.
    DispatchHerite(TScrollingWinControl::ClassInfo(), AMessage);
    UpdateScrollBars();
}

// --- TCustomForm --------------------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    Initialiser();
}

TCustomForm::TCustomForm(TComponent* AOwner, TCreationNouvelle, int32_t /*ADummy*/)
    : TScrollingWinControl(AOwner) {
    // Makes AfterConstruction skip the form resource, so that a form built in code starts empty.
    FLireRessource = false;
    Initialiser();
}

void TCustomForm::Initialiser() {
    ControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                 csDoubleClicks,    csPannable,     csGestures};
    // These fields are written directly rather than through their setters, so that no peer,
    // notification or placement is set off while the object is still being built.
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    FColor = clBtnFace;
    FPosition = poDefaultPosOnly;
    // Without a screen the answer is 0, and the inherited resolution stays.
    if (const int32_t ppp = plateforme::PixelsParPouceEcran()) FCurrentPPI = ppp;
    Focus::DefinirApercuClavier(&ApercuClavierFiche);
    // From here on the form can be found by others. The destructor must undo both registrations,
    // the registry's and the screen's.
    Registre().Formes.push_back(this);
    plateforme::AjouterFicheEcran(this);
}

TCustomForm::~TCustomForm() {
    // Done again although BeforeDestruction did it, because the destroy event may have tied
    // another form to this one since.
    DetacherFormesPopup();
    SetPopupParent(nullptr);
    if (Registre().Active == this) Registre().Active = nullptr;
    std::erase(Registre().Formes, this);
    plateforme::RetirerFicheEcran(this);
}

void TCustomForm::AfterConstruction() {
    // TForm itself has no resource to read. The create event comes after the reading, so its
    // handler finds the components in place, and a handler named in the resource is already
    // connected.
    if (FLireRessource && ClassType() != TForm::ClassInfo() && !EnEtat(csDesigning))
        InitialiserRessource();
    DoCreate();
    TScrollingWinControl::AfterConstruction();
}

void TCustomForm::InitialiserRessource() {
    // The state marks the form as being created for as long as the resource is read. It is removed
    // on failure too, before the exception goes on.
    FFormState.Inclure(fsCreating);
    try {
        plateforme::LireRessourceFiche(this, TForm::ClassInfo());
    } catch (...) {
        FFormState.Exclure(fsCreating);
        throw;
    }
    FFormState.Exclure(fsCreating);
}

void TCustomForm::BeforeDestruction() {
    // The destroy event sees the form whole; the Qt windows that stay above it are
    // detached first, so that their peers outlive it.
    DetacherFormesPopup();
    DoDestroy();
    TScrollingWinControl::BeforeDestruction();
}

void TCustomForm::DetacherFormesPopup() {
    // Walks a copy, so that a change to the registry during the calls cannot invalidate the loop.
    // Clearing the popup parent covers explicit owners; the two assignments after it also release
    // forms whose owner was chosen by pmAuto or by ShowModal.
    for (TCustomForm* f : std::vector<TCustomForm*>(Registre().Formes))
        if (f != this && f->FProprietaire == this) {
            if (f->FPopupParent == this) f->SetPopupParent(nullptr);
            f->FProprietaire = nullptr;
            f->AppliquerProprietaire();
        }
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& AAction) {
    if (OnClose) OnClose(this, AAction);
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

// --- window look ---

void TCustomForm::SetBorderStyle(TFormBorderStyle AValue) {
    if (FBorderStyle == AValue) return;
    FBorderStyle = AValue;
    AppliquerDrapeauxFenetre();
}

void TCustomForm::SetBorderIcons(TBorderIcons AValue) {
    if (FBorderIcons == AValue) return;
    FBorderIcons = AValue;
    AppliquerDrapeauxFenetre();
}

void TCustomForm::SetFormStyle(TFormStyle AValue) {
    if (FFormStyle == AValue) return;
    FFormStyle = AValue;
    AppliquerDrapeauxFenetre();
}

void TCustomForm::CreateParams(TCreateParams& AParams) {
    TScrollingWinControl::CreateParams(AParams);
    // A form placed inside a parent stays an ordinary child window: the border, icons and owner
    // below concern top-level windows only.
    if (Parent()) return;
    AParams.Style &= ~(WS_CHILD | WS_TABSTOP);
    // Asks HandleAllocated first because Handle would otherwise create the owner's window just to
    // name it.
    if (FProprietaire && FProprietaire->HandleAllocated())
        AParams.WndParent = FProprietaire->Handle();
    TBorderIcons icones = FBorderIcons;
    switch (FBorderStyle) {
    case bsNone:
        AParams.Style |= WS_POPUP;
        icones = {};
        break;
    case bsSingle:
    case bsToolWindow:
        AParams.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        AParams.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        AParams.Style |= WS_POPUP | WS_CAPTION;
        AParams.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        // Set intersection: a dialog asking for system menu, minimise and maximise keeps the
        // system menu alone.
        icones = icones * TBorderIcons{biSystemMenu, biHelp};
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) {
        AParams.ExStyle |= WS_EX_TOOLWINDOW;
        icones = icones * TBorderIcons{biSystemMenu};
    }
    if (icones.Contient(biSystemMenu)) AParams.Style |= WS_SYSMENU;
    if (icones.Contient(biMinimize)) AParams.Style |= WS_MINIMIZEBOX;
    if (icones.Contient(biMaximize)) AParams.Style |= WS_MAXIMIZEBOX;
    // The system shows no help button next to a minimise or maximise box, so the style is left out
    // when either is present.
    if (icones.Contient(biHelp) && !icones.Contient(biMinimize) && !icones.Contient(biMaximize))
        AParams.ExStyle |= WS_EX_CONTEXTHELP;
    if (FFormStyle == fsStayOnTop) AParams.ExStyle |= WS_EX_TOPMOST;
}

void TCustomForm::AppliquerDrapeauxFenetre() {
    // Without a peer nothing is lost: VisibleChanging calls this again once it has made one.
    if (!WidgetAllocated() || Parent()) return;
    QWidget* w = Widget();
    // Read again: the properties may have changed since the peer was made (the class
    // library re-creates the window).
    TCreateParams p;
    CreateParams(p);
    Qt::WindowFlags drapeaux = Qt::Window | Qt::CustomizeWindowHint;
    if (p.ExStyle & WS_EX_TOOLWINDOW)
        drapeaux = Qt::Tool | Qt::CustomizeWindowHint;
    else if (p.ExStyle & WS_EX_DLGMODALFRAME)
        drapeaux = Qt::Dialog | Qt::CustomizeWindowHint;
    // WS_CAPTION is made of two bits, one of them WS_BORDER. Comparing with the whole mask keeps a
    // border alone from passing for a title bar.
    if ((p.Style & WS_CAPTION) == WS_CAPTION)
        drapeaux |= Qt::WindowTitleHint;
    else
        drapeaux |= Qt::FramelessWindowHint;
    if (p.Style & WS_SYSMENU) drapeaux |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (p.Style & WS_MINIMIZEBOX) drapeaux |= Qt::WindowMinimizeButtonHint;
    if (p.Style & WS_MAXIMIZEBOX) drapeaux |= Qt::WindowMaximizeButtonHint;
    if (p.ExStyle & WS_EX_CONTEXTHELP) drapeaux |= Qt::WindowContextHelpButtonHint;
    if (p.ExStyle & WS_EX_TOPMOST) drapeaux |= Qt::WindowStaysOnTopHint;
    if (p.ExStyle & WS_EX_NOACTIVATE) drapeaux |= Qt::WindowDoesNotAcceptFocus;
    // An unchanged set must stop here, because setWindowFlags would hide the window even then and
    // make it flicker.
    if (w->windowFlags() == drapeaux) return;
    // Qt hides a window whose flags change: shown again as it was.
    const bool visible = w->isVisible();
    w->setWindowFlags(drapeaux);
    // Qt may make a new native window for the new flags, so the owner is set again before the
    // window is shown.
    AppliquerProprietaire();
    if (visible) w->show();
}

void TCustomForm::SetWindowState(TWindowState AValue) {
    if (FWindowState == AValue) return;
    const TWindowState ancien = FWindowState;
    FWindowState = AValue;
    if (AValue == wsMaximized) {
        // Saved only when coming from the normal state. Going from minimised to maximised
        // therefore keeps the bounds saved earlier.
        if (ancien == wsNormal) FLimitesNormales = BoundsRect();
        const TRect zone = plateforme::NombreEcrans() > 0
                               ? plateforme::ZoneTravailEcran(EcranDe(BoundsRect()))
                               : BoundsRect();
        SetBounds(zone.Left, zone.Top, zone.Width(), zone.Height());
    } else if (AValue == wsNormal && ancien == wsMaximized && !FLimitesNormales.IsEmpty()) {
        SetBounds(FLimitesNormales.Left, FLimitesNormales.Top, FLimitesNormales.Width(),
                  FLimitesNormales.Height());
    }
    if (WidgetAllocated() && !Parent()) {
        QWidget* w = Widget();
        // Only the two bits handled here are replaced; others, such as full screen, stay as Qt has
        // them.
        Qt::WindowStates etats = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (AValue == wsMinimized) etats |= Qt::WindowMinimized;
        if (AValue == wsMaximized) etats |= Qt::WindowMaximized;
        w->setWindowState(etats);
    }
}

void TCustomForm::SetAlphaBlend(bool AValue) {
    FAlphaBlend = AValue;
    AppliquerOpacite();
}

void TCustomForm::SetAlphaBlendValue(uint8_t AValue) {
    FAlphaBlendValue = AValue;
    AppliquerOpacite();
}

void TCustomForm::AppliquerOpacite() {
    if (!WidgetAllocated() || Parent()) return;
    // Qt takes a fraction: a value of 128 gives about 0.5. With blending off the window is fully
    // opaque, whatever the stored value.
    Widget()->setWindowOpacity(FAlphaBlend ? FAlphaBlendValue / 255.0 : 1.0);
}

// --- placement ---

void TCustomForm::SetPosition(TPosition AValue) {
    // Only recorded. PlacerPremierAffichage reads it at the first showing, so a later change does
    // not move the form.
    FPosition = AValue;
}

TMonitor* TCustomForm::Monitor() const {
    return plateforme::MoniteurEcranDe(BoundsRect());
}

void TCustomForm::CentrerSur(const TRect& AZone) {
    // In a zone 1920 by 1040 at the origin, a form of 800 by 600 lands at 560, 220. A form larger
    // than the zone sticks out equally on both sides.
    SetBounds(AZone.Left + (AZone.Width() - Width()) / 2,
              AZone.Top + (AZone.Height() - Height()) / 2, Width(), Height());
}

// Works in a fixed order: choose the monitor, scale the form to its resolution, then place it.
// Centring before scaling would use the wrong size.
void TCustomForm::PlacerPremierAffichage() {
    if (plateforme::NombreEcrans() == 0) return;
    const int32_t ecranActuel = EcranDe(BoundsRect());
    TCustomForm* principale = FormePrincipale();
    if (principale == this) principale = nullptr;
    int32_t ecran = ecranActuel;
    switch (FDefaultMonitor) {
    case dmPrimary:
        ecran = 0;
        break;
    case dmMainForm:
        if (principale) ecran = EcranDe(principale->BoundsRect());
        break;
    case dmActiveForm: {
        TCustomForm* active = FormeActiveCourante();
        // With no other active form, the form stays on the monitor it is on.
        if (active && active != this) ecran = EcranDe(active->BoundsRect());
        break;
    }
    case dmDesktop:
        break;
    }
    // A form designed at another resolution takes its monitor's.
    const int32_t ppp = plateforme::PixelsParPouceEcran(ecran);
    if (ppp != CurrentPPI()) {
        // Scaled before the new resolution is stored, since the old one is the divisor: from 96 to
        // 144, a width of 800 becomes 1200.
        ChangeScale(ppp, CurrentPPI());
        SetCurrentPPI(ppp);
    }
    const TRect zone = plateforme::ZoneTravailEcran(ecran);
    TCustomForm* cible = nullptr;
    switch (FPosition) {
    case poScreenCenter:
        CentrerSur(zone);
        return;
    case poDesktopCenter: {
        // Builds the rectangle enclosing all screens, so on a desktop of two screens the form may
        // straddle them.
        TRect bureau = plateforme::LimitesEcran(0);
        for (int32_t i = 1; i < plateforme::NombreEcrans(); ++i) {
            const TRect e = plateforme::LimitesEcran(i);
            bureau = Rect(std::min(bureau.Left, e.Left), std::min(bureau.Top, e.Top),
                          std::max(bureau.Right, e.Right), std::max(bureau.Bottom, e.Bottom));
        }
        CentrerSur(bureau);
        return;
    }
    case poOwnerFormCenter:
        if (Owner() && Owner()->InheritsFrom(TCustomForm::ClassInfo()))
            cible = static_cast<TCustomForm*>(Owner());
        // An owner that is not a form leaves cible null, and the main form takes its place. A
        // target that is missing or hidden gives way to the centre of the monitor.
        [[fallthrough]];
    case poMainFormCenter:
        if (!cible) cible = principale;
        if (cible && cible->Visible())
            CentrerSur(cible->BoundsRect());
        else
            CentrerSur(zone);
        return;
    default:
        break;
    }
    // Designed or default place: moved to the chosen monitor when it is another one.
    if (ecran != ecranActuel) CentrerSur(zone);
}

void TCustomForm::SetPopupParent(TCustomForm* AValue) {
    // A form cannot stay above itself, so that counts as no parent.
    if (AValue == this) AValue = nullptr;
    if (AValue == FPopupParent) return;
    if (FPopupParent) FPopupParent->RemoveFreeNotification(this);
    FPopupParent = AValue;
    if (AValue) {
        // Free notification tells this form when the parent is destroyed, so that Notification can
        // drop the pointers. The old parent's link is removed first, and choosing a parent
        // switches the mode to explicit.
        AValue->FreeNotification(this);
        FPopupMode = pmExplicit;
    }
    if (FPopupMode == pmExplicit) {
        FProprietaire = AValue;
        AppliquerProprietaire();
    }
}

void TCustomForm::SetPopupMode(TPopupMode AValue) {
    if (AValue == FPopupMode) return;
    FPopupMode = AValue;
    if (AValue != pmExplicit && FPopupParent) {
        FPopupParent->RemoveFreeNotification(this);
        FPopupParent = nullptr;
    }
    // pmAuto has no owner yet at this point: VisibleChanging picks one at each showing.
    FProprietaire = AValue == pmExplicit ? FPopupParent : nullptr;
    AppliquerProprietaire();
}

void TCustomForm::AppliquerProprietaire() {
    if (!WidgetAllocated() || Parent()) return;
    QWidget* w = Widget();
    // Called for its effect: it forces the native window into being, without which windowHandle
    // may be null. The same is done for the owner below.
    w->winId();
    QWindow* fenetre = w->windowHandle();
    if (!fenetre) return;
    QWindow* parent = nullptr;
    if (FProprietaire && FProprietaire->WidgetAllocated()) {
        QWidget* p = FProprietaire->Widget();
        p->winId();
        parent = p->windowHandle();
    }
    // A transient parent keeps this window above the other without making it a Qt child, so
    // destroying the owner does not destroy this form's widget. A null parent removes the link.
    fenetre->setTransientParent(parent);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation AOperation) {
    TScrollingWinControl::Notification(AComponent, AOperation);
    if (AOperation != opRemove) return;
    if (AComponent == FPopupParent) {
        FPopupParent = nullptr;
        if (FProprietaire == AComponent) FProprietaire = nullptr;
        AppliquerProprietaire();
    }
    // Otherwise the next showing would give the focus to a destroyed control.
    if (AComponent == FActiveControl) FActiveControl = nullptr;
}

TWinControl* TCustomForm::ActiveControl() const {
    // The control that really has the focus comes first; the recorded one serves when there is
    // none, as before the form is shown.
    TWinControl* c = Focus::ControleActif(const_cast<TCustomForm*>(this));
    return c ? c : FActiveControl;
}

void TCustomForm::SetActiveControl(TWinControl* AControl) {
    if (AControl == FActiveControl) return;
    // Free notification is asked only of controls this form does not own, since an owner is told
    // of the removal of its components anyway.
    if (FActiveControl && FActiveControl->Owner() != this)
        FActiveControl->RemoveFreeNotification(this);
    FActiveControl = AControl;
    if (AControl && AControl->Owner() != this) AControl->FreeNotification(this);
    // On a form not yet shown the choice is only recorded, and CMShowingChangedForme gives the
    // focus later.
    if (AControl && Showing() && AControl->CanFocus()) AControl->SetFocus();
}

// --- showing ---

void TCustomForm::SetParent(TWinControl* AParent) {
    TScrollingWinControl::SetParent(AParent);
    if (!AParent) {
        // Both calls do nothing while a parent is set, so a form that becomes a top-level window
        // again has to catch up here.
        AppliquerDrapeauxFenetre();
        AppliquerProprietaire();
    }
}

void TCustomForm::VisibleChanging() {
    TScrollingWinControl::VisibleChanging();
    // Runs before FVisible changes: if it is still true, the form is about to hide and needs no
    // preparation.
    if (FVisible || Parent()) return;
    // About to be shown: the window's look, its owner and, the first time, its place.
    if (FPopupMode == pmAuto) {
        TCustomForm* active = FormeActiveCourante();
        FProprietaire = active && active != this ? active : FormePrincipale();
        if (FProprietaire == this) FProprietaire = nullptr;
    }
    if (!FPlacee && !EnEtat(csDesigning)) {
        // Set before the placing, so that a showing started from within it does not place the form
        // twice.
        FPlacee = true;
        PlacerPremierAffichage();
    }
    // Called to create the peer, without which the three calls below would return at once. The
    // placing came before it, so the window is made at its final bounds.
    Widget();
    AppliquerDrapeauxFenetre();
    AppliquerProprietaire();
    AppliquerOpacite();
}

void TCustomForm::CMShowingChangedForme(TMessage& AMessage) {
    FFormState.Inclure(fsShowing);
    try {
        // The event runs before the inherited handling, so a show handler can still arrange the
        // form beforehand.
        if (Showing())
            DoShow();
        else
            DoHide();
        DispatchHerite(TCustomForm::ClassInfo(), AMessage);
    } catch (...) {
        FFormState.Exclure(fsShowing);
        throw;
    }
    FFormState.Exclure(fsShowing);
    // Asked again, as a handler may have changed the visibility meanwhile. A form that went hidden
    // while active is deactivated here, so the registry does not keep a hidden form as the active
    // one.
    if (Showing()) {
        FFormState.Inclure(fsVisible);
        if (FActiveControl && FActiveControl->CanFocus()) FActiveControl->SetFocus();
    } else {
        FFormState.Exclure(fsVisible);
        if (FActive) Perform(CM_DEACTIVATE, 0, 0);
    }
}

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TCustomForm::Hide() {
    SetVisible(false);
}

void TCustomForm::BringToFront() {
    if (Parent()) {
        TControl::BringToFront();
        return;
    }
    if (WidgetAllocated() && Widget()->isVisible()) {
        Widget()->raise();
        plateforme::PlacerFenetreEnHaut(this);
    }
    // Activates at once instead of waiting for the window system. If that reports the activation
    // later, CMActivate finds FActive set and does nothing.
    if (FVisible && !FActive) Perform(CM_ACTIVATE, 0, 0);
}

void TCustomForm::CMActivate(TMessage& /*AMessage*/) {
    if (FActive) return;
    TCustomForm* ancienne = Registre().Active;
    // The previous form gets its deactivate event before this one gets its activate event. The
    // state is recorded before the handler runs, so an activation asked for from inside it stops
    // at the first test.
    if (ancienne && ancienne != this && ancienne->FActive) ancienne->Perform(CM_DEACTIVATE, 0, 0);
    FActive = true;
    Registre().Active = this;
    FFormState.Inclure(fsActivated);
    Activate();
}

void TCustomForm::CMDeactivate(TMessage& /*AMessage*/) {
    if (!FActive) return;
    FActive = false;
    if (Registre().Active == this) Registre().Active = nullptr;
    Deactivate();
}

TModalResult TCustomForm::ShowModal() {
    if (FVisible || !Enabled() || FFormState.Contient(fsModal) || FFormStyle == fsMDIChild)
        throw EInvalidOperation(String(RS_CannotShowModal));
    // A control still holding the mouse would keep receiving input meant for the modal form, so
    // its mouse operation is cancelled first.
    if (TControl* capture = GetCaptureControl()) {
        capture->Perform(WM_CANCELMODE, 0, 0);
        SetCaptureControl(nullptr);
    }
    // Read before Show, which makes this form the active one.
    TCustomForm* active = FormeActiveCourante();
    if (Application) Application->ModalStarted();
    // Undoes the modal state on every way out, exceptions included: the disabled windows, fsModal
    // and the application's modal count.
    struct TFinModale {
        TCustomForm* Forme;
        void* Fenetres = nullptr;
        ~TFinModale() {
            EnableTaskWindows(Fenetres);
            Forme->FFormState.Exclure(fsModal);
            if (Application) Application->ModalFinished();
        }
    } fin{this};
    FFormState.Inclure(fsModal);
    // A modal window without a popup parent stays above the form active before it.
    if (FPopupMode == pmNone && !FProprietaire && active != this) FProprietaire = active;
    fin.Fenetres = DisableTaskWindows();
    TModalResult resultat = mrNone;
    Show();
    try {
        Perform(CM_ACTIVATE, 0, 0);
        // Cleared only now, because a result left from an earlier showing would end the loop after
        // one message. A result set by the show or activate handlers is dropped as well.
        FModalResult = mrNone;
        do {
            if (Application)
                Application->HandleMessage();
            else
                break;
            // When the application terminates, the loop ends without asking CloseModal, so a close
            // query cannot hold it. Otherwise CloseModal may put mrNone back, and the loop goes
            // on.
            if (Application->Terminated())
                FModalResult = mrCancel;
            else if (FModalResult != mrNone)
                CloseModal();
        } while (FModalResult == mrNone);
        resultat = FModalResult;
        Perform(CM_DEACTIVATE, 0, 0);
    } catch (...) {
        Hide();
        if (FPopupMode == pmNone) FProprietaire = nullptr;
        throw;
    }
    Hide();
    if (FPopupMode == pmNone) FProprietaire = nullptr;
    // The other windows are enabled before the earlier form is brought forward, as a disabled
    // window cannot take the input. The exchange leaves null behind, so the destructor does not
    // hand over the same list twice.
    EnableTaskWindows(std::exchange(fin.Fenetres, nullptr));
    if (active && active != this && FormeExiste(active) && active->FVisible) active->BringToFront();
    return resultat;
}

void TCustomForm::CloseModal() {
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        // Putting mrNone back is how a refusal keeps the modal loop running. For caFree the
        // release is only posted, so the form still exists while ShowModal finishes; hiding is
        // left to ShowModal.
        if (action == caNone)
            FModalResult = mrNone;
        else if (action == caFree)
            Release();
    } catch (...) {
        // A handler that raises counts as a refusal: the error is reported and the form stays
        // open.
        FModalResult = mrNone;
        if (Application) Application->HandleException(this);
    }
}

bool TCustomForm::CloseQuery() {
    bool peut = true;
    if (OnCloseQuery) OnCloseQuery(this, peut);
    return peut;
}

void TCustomForm::Close() {
    if (FFormState.Contient(fsModal)) {
        // A modal form is not closed here. The result makes the modal loop call CloseModal, which
        // asks the close query, so it is not asked twice.
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the application whatever the action, unless the handler chose
    // caNone.
    if (FormePrincipale() == this && Application)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

void TCustomForm::Release() {
    // Posted, not sent, so that an event handler of this very form can call it and return before
    // the object goes.
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::CMRelease(TMessage& /*AMessage*/) {
    // The object is gone after this call, so nothing here may touch a member afterwards.
    Free();
}

void TCustomForm::CMDialogKey(TMessage& AMessage) {
    if (!Focus::TraiterToucheDialogue(this, AMessage))
        DispatchHerite(TCustomForm::ClassInfo(), AMessage);
}

void TCustomForm::CMDialogChar(TMessage& AMessage) {
    if (!Focus::TraiterCaractereDialogue(this, AMessage))
        DispatchHerite(TCustomForm::ClassInfo(), AMessage);
}

void TCustomForm::WMClose(TMessage& /*AMessage*/) {
    Close();
}

void TCustomForm::WMSysCommand(TMessage& AMessage) {
    // The low four bits are the system's own.
    switch (AMessage.WParam & 0xFFF0) {
    case SC_CLOSE:
        // Sent as a message rather than calling Close directly, so that a derived form handling
        // WM_CLOSE sees it too.
        Perform(WM_CLOSE, 0, 0);
        AMessage.Result = 0;
        break;
    case SC_MINIMIZE:
        SetWindowState(wsMinimized);
        break;
    case SC_MAXIMIZE:
        SetWindowState(wsMaximized);
        break;
    case SC_RESTORE:
        SetWindowState(wsNormal);
        break;
    case SC_MOVE:
        // The window manager moves the window while the button is held, as the system's
        // modal move loop does; where it cannot (offscreen), the window stays.
        if (WidgetAllocated() && Widget()->windowHandle() != nullptr)
            Widget()->windowHandle()->startSystemMove();
        AMessage.Result = 0;
        break;
    default:
        DispatchHerite(TCustomForm::ClassInfo(), AMessage);
        break;
    }
}

// --- TForm, frames ------------------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

TForm::TForm(TComponent* AOwner, TCreationNouvelle ANouvelle, int32_t ADummy)
    : TCustomForm(AOwner, ANouvelle, ADummy) {}

TCustomFrame::TCustomFrame(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    ControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse,     csClickEvents, csSetCaption,
                                 csDoubleClicks,    csParentBackground, csPannable};
}

void TCustomFrame::AfterConstruction() {
    // A plain TFrame has no resource of its own and takes a default size instead, as does a frame
    // being designed as an instance.
    if (ClassType() != TFrame::ClassInfo() && !EnEtat(csDesignInstance))
        plateforme::LireRessourceFiche(this, TFrame::ClassInfo());
    else
        SetBounds(Left(), Top(), 320, 240);
    TScrollingWinControl::AfterConstruction();
}

TFrame::TFrame(TComponent* AOwner) : TCustomFrame(AOwner) {}

TCustomForm* FormeDe(TControl* AControl) {
    TWinControl* f = GetParentForm(AControl);
    // The outermost parent may be something other than a form, so its class is checked before the
    // cast. Callers get null for a control that sits in no form.
    if (f && f->InheritsFrom(TCustomForm::ClassInfo())) return static_cast<TCustomForm*>(f);
    return nullptr;
}
