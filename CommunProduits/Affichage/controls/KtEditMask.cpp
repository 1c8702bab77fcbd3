/*
 * Adds to a masked edit an icon zone carved out of its non-client area, an info tip and a tracked
 * press on the icon. The tip and the press are two bits of FEtat sharing one timer: CommencerEtat
 * sets a bit and starts the timer, TerminerEtat undoes the bit's effect and stops the timer once
 * no bit is left. The timer, loss of focus and the release message all end states through
 * TerminerEtat, so cleanup and OnButtonUp stay in one place. Changing the icon recomputes the
 * frame, which leads back to the size and paint handlers.
 */
#include "CommunProduits/Affichage/controls/KtEditMask.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Messages.h"

#include <algorithm>
#include <cstdlib>

KT_DEFINIR_CLASSE(TKtCustomMaskEdit, TCustomMaskEdit)
KT_DEFINIR_CLASSE(TKtEditMask, TKtCustomMaskEdit)
KT_DEFINIR_MESSAGES(
    TKtCustomMaskEdit, KT_MESSAGE(WM_TIMER, WMTimer), KT_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown),
    KT_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk), KT_MESSAGE(CN_KEYDOWN, CNKeyDown),
    KT_MESSAGE(KM_BOUTON_ENFONCE, KMBoutonEnfonce), KT_MESSAGE(KM_BOUTON_RELACHE, KMBoutonRelache),
    KT_MESSAGE(WM_DESTROY, WMDestroy), KT_MESSAGE(WM_NCPAINT, WMNCPaint),
    KT_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize), KT_MESSAGE(WM_NCHITTEST, WMNCHitTest),
    KT_MESSAGE(WM_NCLBUTTONDOWN, WMNCLButtonDown), KT_MESSAGE(WM_NCLBUTTONUP, WMNCLButtonUp),
    KT_MESSAGE(CM_ENTER, CMEnter), KT_MESSAGE(CM_EXIT, CMExit))

namespace {

constexpr uintptr_t IdMinuterie = 1;
constexpr uint32_t PasMinuterie = 100;
// In milliseconds, like PasMinuterie: 50 ticks of 100.
constexpr int32_t DureeSuivi = 5000;

} // namespace

TKtCustomMaskEdit::TKtCustomMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    KtControlsUtils::PreparerControleTailleDefaut(this, KtJeuxCouleurs::StyleElementsFondBordure);
    SetAutoSize(false);
}

TKtCustomMaskEdit::~TKtCustomMaskEdit() {
    // KillTimer needs the window, so it is called only while the handle exists.
    if (FIdMinuterie != 0 && HandleAllocated()) KillTimer(Handle(), IdMinuterie);
    FFenetreBulle.reset();
    FIconeGlyphe.clear();
}

void TKtCustomMaskEdit::SetIcone(const String& AGlyphe, TColor AColor) {
    FIconeGlyphe = AGlyphe;
    FIconeCouleur = AColor;
    RecalculerCadre();
}

void TKtCustomMaskEdit::EffacerIcone() {
    FIconeGlyphe.clear();
    RecalculerCadre();
}

// False during destruction even with a glyph set, so the non-client handlers then keep to
// inherited behaviour.
bool TKtCustomMaskEdit::ZoneIconeExiste() const {
    return !ComponentState().Contient(csDestroying) && !FIconeGlyphe.empty();
}

void TKtCustomMaskEdit::RecalculerCadre() {
    // An icon set before the widget exists is only stored; CreateWnd recomputes the frame later
    // and the zone appears then.
    if (!WidgetAllocated() || ComponentState().Contient(csReading) ||
        ComponentState().Contient(csDestroying))
        return;
    Focus::RecalculerCadre(this);
    Invalidate();
}

// --- icon zone -----------------------------------------------------------------------------------

// The glyph at the height of "0" in the edit's font, no wider than twice that height.
int32_t TKtCustomMaskEdit::LargeurZoneIcone() {
    return KtComCtrls::LargeurGlyphe(CurrentPPI(), FIconeGlyphe) +
           2 * KtComCtrls::LargeurBordure(BorderStyle());
}

void TKtCustomMaskEdit::WMNCCalcSize(TMessage& AMessage) {
    DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
    // LParam points to NCCALCSIZE_PARAMS only when WParam is nonzero; otherwise it is a plain
    // rectangle and must not be read as that structure.
    if (!ZoneIconeExiste() || AMessage.WParam == 0 || AMessage.LParam == 0) return;
    TRect& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(AMessage.LParam)->rgrc[0];
    // The inherited handler has already reduced the rectangle to the client area, so the icon zone
    // comes off its right side. A client area from 2 to 118 with a zone of 24 ends at 94; a very
    // narrow edit stops at zero width.
    r.Right = std::max(r.Left, r.Right - LargeurZoneIcone());
    AMessage.Result = 0;
}

TRect TKtCustomMaskEdit::RectIcone() {
    const int32_t bord = KtComCtrls::LargeurBordure(BorderStyle());
    // Starts where the shortened client area ends. With a width of 120, borders of 2 and a client
    // width of 92, it runs from 94 to 118.
    return TRect{ClientWidth() + bord, bord, Width() - bord, Height() - bord};
}

void TKtCustomMaskEdit::WMNCHitTest(TMessage& AMessage) {
    DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
    if (ZoneIconeExiste()) KtComCtrls::ToucherZoneIcone(this, AMessage);
}

void TKtCustomMaskEdit::WMNCLButtonDown(TMessage& AMessage) {
    if (!ZoneIconeExiste()) {
        DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
        return;
    }
    // The inherited handler is not called for a press while the icon zone exists. FPointEnfonce is
    // handed over here and later serves as the reference for the distance check in WMTimer.
    KtComCtrls::EnfoncerZoneIcone(this, KtComCtrls::LargeurBordure(BorderStyle()), RectIcone(),
                                  AMessage, FPointEnfonce);
}

void TKtCustomMaskEdit::WMNCLButtonUp(TMessage& AMessage) {
    if (!ZoneIconeExiste()) {
        DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
        return;
    }
    AMessage.Result = 0;
    // Posted, not sent, so the release is handled after this message has finished.
    PostMessage(Handle(), KM_BOUTON_RELACHE, 0, 0);
}

bool TKtCustomMaskEdit::DonnerFocus() {
    return KtComCtrls::DonnerFocus(this);
}

// --- look ------------------------------------------------------------------------------------

bool TKtCustomMaskEdit::CanResize(int32_t& ANewWidth, int32_t& ANewHeight) {
    const bool r = TCustomMaskEdit::CanResize(ANewWidth, ANewHeight);
    // Whatever height is requested, the default one replaces it; only the width can vary.
    // CanAutoSize follows the same rule.
    ANewHeight = KtComCtrls::HauteurParDefaut(this);
    return r;
}

bool TKtCustomMaskEdit::CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) {
    const bool r = TCustomMaskEdit::CanAutoSize(ANewWidth, ANewHeight);
    ANewHeight = KtComCtrls::HauteurParDefaut(this);
    return r;
}

void TKtCustomMaskEdit::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    KtJeuxCouleurs::InitialiserPoliceGras(Font(), clWindowText);
    SetHeight(KtComCtrls::HauteurParDefaut(this));
    // The frame is the control's own, so that the focus frame draws in it.
    Focus::RecalculerCadre(this);
}

// --- validation and exit -----------------------------------------------------------------------

void TKtCustomMaskEdit::ValidateEdit() {
    if (!OnValidateEdit) {
        TCustomMaskEdit::ValidateEdit();
        return;
    }
    // A handler must set this to true to accept the input; doing nothing counts as a refusal.
    bool valide = false;
    OnValidateEdit(this, valide);
    if (!valide) ValidateError();
}

void TKtCustomMaskEdit::DoExit() {
    TCustomMaskEdit::DoExit();
    KtComCtrls::DemanderValidation(this, OnValidate);
}

void TKtCustomMaskEdit::CNKeyDown(TMessage& AMessage) {
    if (AMessage.WParam == VK_RETURN) {
        // Without a handler the answer stays mrOk, so Enter validates. mrNone swallows the key;
        // any other answer skips DoExit but still passes the key on.
        TModalResult resultat = mrOk;
        if (OnModalResult) OnModalResult(this, resultat);
        if (resultat == mrNone) {
            AMessage.Result = 1;
            return;
        }
        // Runs the exit and validation handlers before the key is dispatched, without waiting for
        // the focus to leave.
        if (resultat == mrOk) DoExit();
    }
    DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
}

void TKtCustomMaskEdit::CMEnter(TMessage& AMessage) {
    DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
    FEntre = true;
}

void TKtCustomMaskEdit::CMExit(TMessage& AMessage) {
    DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
    TerminerEtat(EtatBulle);
    // Ends a press still held, raising OnButtonUp while Entre() is still true, since FEntre is
    // cleared afterwards.
    TerminerEtat(EtatEnfonce);
    FEntre = false;
    AMessage.Result = 0;
}

// --- triple click --------------------------------------------------------------------------------

void TKtCustomMaskEdit::WMLButtonDblClk(TMessage& AMessage) {
    DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
    // The mark left here is read by the next WM_LBUTTONDOWN, which is how a third click is
    // recognised.
    KtComCtrls::NoterDoubleClic(FDernierDoubleClic);
}

void TKtCustomMaskEdit::WMLButtonDown(TMessage& AMessage) {
    DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
    KtComCtrls::CliquerApresDoubleClic(this, FDernierDoubleClic);
}

// --- tip and press -----------------------------------------------------------------------------

void TKtCustomMaskEdit::ShowInfoTip(const String& AText) {
    if (!Focused()) return;
    const String texte(Trim(AText));
    if (texte.empty()) {
        TerminerEtat(EtatBulle);
        return;
    }
    TWinControl* fiche = GetParentForm(this);
    if (!fiche || !fiche->HandleAllocated() || !fiche->Visible()) return;
    const TPoint origine = ClientOrigin();
    // The tip is anchored at the top of the edit: 20 pixels past its right side with a single
    // border, otherwise 2 pixels past the end of the typed text.
    TPoint ancre{0, origine.Y - KtComCtrls::LargeurBordure(BorderStyle())};
    if (BorderStyle() == bsSingle)
        ancre.X = origine.X + Width() + 20;
    else
        ancre.X = origine.X + TailleTexteSelonDPI(Font(), Text(), CurrentPPI()).cx + 2;
    TMonitor* moniteur =
        Screen ? Screen->MonitorFromPoint(TPoint{origine.X + Width(), origine.Y + Height()}, mdNull)
               : nullptr;
    // With mdNull there is no monitor when the edit's bottom right corner is off every screen, and
    // no tip is shown.
    if (!moniteur) return;
    if (!FFenetreBulle) FFenetreBulle = std::make_unique<TInfoTipWindow>(this);
    const TPoint position = FFenetreBulle->DisplayHint(texte, moniteur->BoundsRect(), ancre);
    // The offset between edit and tip lets WMTimer notice a move. An edit at (300, 200) with its
    // tip at (420, 180) gives (-120, 20); if the form moves 50 to the right and the tip stays, it
    // becomes (-70, 20) and the tip closes.
    FDecalageBulle = TPoint{origine.X - position.X, origine.Y - position.Y};
    CommencerEtat(EtatBulle);
}

void TKtCustomMaskEdit::DoButtonDown() {
    if (OnButtonDown) OnButtonDown(this);
}

void TKtCustomMaskEdit::DoButtonUp() {
    FPointEnfonce = TPoint{0, 0};
    if (OnButtonUp) OnButtonUp(this);
}

void TKtCustomMaskEdit::KMBoutonEnfonce(TMessage&) {
    if (!Enabled()) return;
    TerminerEtat(EtatBulle);
    // (0, 0) stands for no recorded press point, which is why DoButtonUp resets it; the cursor
    // position is then used.
    if (FPointEnfonce == TPoint{0, 0}) GetCursorPos(FPointEnfonce);
    DoButtonDown();
    CommencerEtat(EtatEnfonce);
}

void TKtCustomMaskEdit::KMBoutonRelache(TMessage&) {
    // The press may already have ended by timeout, distance or loss of focus; the test avoids a
    // second OnButtonUp.
    if (BoutonEnfonce()) TerminerEtat(EtatEnfonce);
}

void TKtCustomMaskEdit::CommencerEtat(uint8_t AEtat) {
    // A state already running keeps its clock: a new tip text at 3 seconds does not extend the 5
    // seconds. Starting the other state does reset the shared count for both.
    if (FEtat & AEtat) return;
    FEtat |= AEtat;
    if (FIdMinuterie == 0) FIdMinuterie = SetTimer(Handle(), IdMinuterie, PasMinuterie);
    FTempsEcoule = 0;
}

void TKtCustomMaskEdit::TerminerEtat(uint8_t AEtat) {
    if (!(FEtat & AEtat)) return;
    // Cleared before the effects below, so a handler that ends the same state again returns at
    // once.
    FEtat &= static_cast<uint8_t>(~AEtat);
    if (AEtat == EtatBulle)
        FFenetreBulle.reset();
    else
        DoButtonUp();
    // Tested after the handler has run, so a state it started keeps the timer alive.
    if (FEtat == 0 && FIdMinuterie != 0) {
        KillTimer(Handle(), IdMinuterie);
        FIdMinuterie = 0;
    }
}

void TKtCustomMaskEdit::WMTimer(TMessage& AMessage) {
    if (AMessage.WParam != IdMinuterie) {
        DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
        return;
    }
    FTempsEcoule += static_cast<int32_t>(PasMinuterie);
    if (FTempsEcoule >= DureeSuivi) {
        TerminerEtat(EtatBulle);
        TerminerEtat(EtatEnfonce);
        return;
    }
    if (InfoTipVisible()) {
        const TPoint origine = ClientOrigin();
        bool finir = !FFenetreBulle;
        if (!finir) {
            const TPoint p = FFenetreBulle->ClientOrigin();
            finir = origine.X - p.X != FDecalageBulle.X || origine.Y - p.Y != FDecalageBulle.Y;
        }
        if (finir) TerminerEtat(EtatBulle);
    }
    if (BoutonEnfonce()) {
        TPoint curseur;
        // Farther than the system's double-click distance on either axis ends the press, as does
        // an unreadable cursor position. With a distance of 4, an offset of 4 still holds and 5
        // ends it.
        const bool loin =
            !GetCursorPos(curseur) ||
            std::abs(curseur.X - FPointEnfonce.X) > GetSystemMetrics(SM_CXDOUBLECLK) ||
            std::abs(curseur.Y - FPointEnfonce.Y) > GetSystemMetrics(SM_CYDOUBLECLK);
        if (loin) TerminerEtat(EtatEnfonce);
    }
}

void TKtCustomMaskEdit::WMNCPaint(TMessage& AMessage) {
    DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
    // WParam is taken here as a canvas pointer; without one, only the inherited painting is done.
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!canevas) return;
    if (BorderStyle() == bsSingle && Focused())
        KtComCtrls::DessinerCadreFocus(*canevas, KtJeuxCouleurs::CouleurSelection(), 2,
                                       TRect{1, 1, Width(), Height()});
    if (FIconeGlyphe.empty()) return;
    const TRect icone = RectIcone();
    // The background is painted even when ButtonVisible hides the glyph, because the zone lies
    // outside the client area and would otherwise keep its old pixels.
    KtComCtrls::PeindreFondIcone(*canevas, icone, !Enabled() || ReadOnly());
    if (!ZoneIconeExiste() || !ButtonVisible()) return;
    KtComCtrls::DessinerGlyphe(*canevas, icone, Font(), FIconeCouleur, FIconeGlyphe);
}

void TKtCustomMaskEdit::WMDestroy(TMessage& AMessage) {
    // The tip goes first, while the edit's own window still exists.
    FFenetreBulle.reset();
    DispatchHerite(TKtCustomMaskEdit::ClassInfo(), AMessage);
}
