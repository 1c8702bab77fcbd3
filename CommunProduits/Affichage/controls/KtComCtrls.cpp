/*
 * Implements the toolkit's one-line edit, with its fixed height, placeholder, info tip and an icon
 * zone cut out of the right of the client area. A press on the icon travels through posted
 * messages: WMNCLButtonDown posts KM_BOUTON_ENFONCE, which calls DoButtonDown, and the release or
 * the timer leads to DoButtonUp. The tip and the press are two bits of FEtat sharing one timer,
 * which CommencerEtat starts and TerminerEtat stops when no bit is left. Whatever changes the icon
 * must call RecalculerCadre, since the zone is reserved in WMNCCalcSize. The KtComCtrls functions
 * take the edit or canvas as a parameter, so other edits can share them.
 */
#include "CommunProduits/Affichage/controls/KtComCtrls.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/PressePapiers.h"

#include <algorithm>
#include <map>

KT_DEFINIR_CLASSE(TKtCustomEdit, TCustomEdit)
KT_DEFINIR_CLASSE(TKtEdit, TKtCustomEdit)
KT_DEFINIR_CLASSE(TKtEditStyleHook, TEditStyleHook)

namespace {

constexpr uintptr_t IdMinuterie = 1;
constexpr uint32_t PeriodeMinuterie = 100;
// Counted in timer ticks, not read from a clock: 5000 / 100 makes 50 ticks, and a busy message
// loop makes them last longer.
constexpr int32_t DureeMaximale = 5000;

const Char* const RS_ChampNonModifiable = u"Ce champ ne peut pas être modifié";
const Char* const RS_CollageLimite =
    u"Le nombre de caractères étant limité, seuls les %d premiers ont été pris en compte";

// The system's Trim: characters up to the space removed at both ends.
String Rogner(const String& ATexte) {
    // For a text of blanks alone debut reaches fin and the result is empty, which ShowInfoTip
    // takes as a request to close the tip.
    size_t debut = 0, fin = ATexte.size();
    while (debut < fin && ATexte[debut] <= u' ')
        ++debut;
    while (fin > debut && ATexte[fin - 1] <= u' ')
        --fin;
    return ATexte.substr(debut, fin - debut);
}

bool ModificateurOuBoutonEnfonce() {
    // GetKeyState returns a negative value while the key is down; the toggle bit does not count
    // here.
    for (const int32_t touche : {int32_t(VK_SHIFT), int32_t(VK_CONTROL), int32_t(VK_MENU),
                                 int32_t(VK_LBUTTON), int32_t(VK_RBUTTON), int32_t(4)})
        if (GetKeyState(touche) < 0) return true;
    return false;
}

} // namespace

// --- creation and look ---------------------------------------------------------------------

TKtCustomEdit::TKtCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    KtControlsUtils::PreparerControleTailleDefaut(this, TStyleElements{seBorder});
    AppliquerCouleur();
    FCouleurCadreFocus = 0xE47501;
    SetAutoSize(false);
    FEntre = false;
    FDernierDoubleClic = 0;
}

TKtCustomEdit::~TKtCustomEdit() {
    FIconeImage.reset();
    FIconeGlyphe.clear();
    // HandleAllocated is tested first because asking for Handle would create a window during
    // destruction.
    if (HandleAllocated() && FIdMinuterie != 0) KillTimer(Handle(), IdMinuterie);
    FFenetreBulle.reset();
}

void TKtCustomEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    KtJeuxCouleurs::InitialiserPoliceGras(Font(), clWindowText);
    SetHeight(KtComCtrls::HauteurParDefaut(this));
    // A new window asks its frame at once.
    RecalculerCadre();
}

void TKtCustomEdit::ChangeScale(int32_t AM, int32_t AD) {
    TCustomEdit::ChangeScale(AM, AD);
    // The base has scaled the height by the ratio; it is set again from the current resolution, so
    // that rounding does not build up over successive changes.
    SetHeight(KtComCtrls::HauteurParDefaut(this));
}

void TKtCustomEdit::AppliquerCouleur() {
    // Replaces the current colour whenever the enabled or read-only state is set, so a colour
    // chosen by the owner lasts until the next such change.
    SetColor(KtJeuxCouleurs::CouleurFondSaisie(!Enabled() || ReadOnly()));
}

void TKtCustomEdit::SetReadOnly(bool AValue) {
    TCustomEdit::SetReadOnly(AValue);
    AppliquerCouleur();
}

void TKtCustomEdit::CMEnabledChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
    AppliquerCouleur();
}

bool TKtCustomEdit::CanResize(int32_t& ANewWidth, int32_t& ANewHeight) {
    const bool r = TCustomEdit::CanResize(ANewWidth, ANewHeight);
    // Whatever height is asked for, the default one is given; the width alone stays free. A class
    // needing another height overrides this method and CanAutoSize, as TKtEditEnPlace does.
    ANewHeight = KtComCtrls::HauteurParDefaut(this);
    return r;
}

bool TKtCustomEdit::CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) {
    const bool r = TCustomEdit::CanAutoSize(ANewWidth, ANewHeight);
    ANewHeight = KtComCtrls::HauteurParDefaut(this);
    return r;
}

void TKtCustomEdit::WndProc(TMessage& AMessage) {
    TCustomEdit::WndProc(AMessage);
}

void TKtCustomEdit::SetTexteIndicatif(const String& AValue) {
    FTexteIndicatif = AValue;
    if (WidgetAllocated()) Invalidate();
}

void TKtCustomEdit::AfficherCommeLibelle() {
    // A second call would move the edit down by another 3 pixels.
    if (FAfficheCommeLibelle) return;
    FAfficheCommeLibelle = true;
    StyleElements.Exclure(seClient);
    // Must come before SetColor: SetReadOnly applies the input background, which would replace the
    // panel's colour.
    SetReadOnly(true);
    SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    SetBorderStyle(bsNone);
    // The class library's bevels of an edit are none here already.
    SetTop(Top() + 3);
    RecalculerCadre();
}

// --- placeholder ---------------------------------------------------------------------------

void TKtCustomEdit::WMPaint(TMessage& AMessage) {
    // Here the message carries a canvas pointer in WParam. The focus is not tested, so the
    // placeholder stays in a focused edit until it holds text.
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!FText.empty() || FTexteIndicatif.empty() || canevas == nullptr) {
        DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
        return;
    }
    PeindreIndicatif(*canevas);
}

void TKtCustomEdit::PeindreIndicatif(TCanvas& ACanvas) {
    ACanvas.SetFont(Font());
    ACanvas.Font()->SetName(u"Arial");
    ACanvas.Font()->SetSize(8);
    ACanvas.Font()->SetStyle(TFontStyles{fsItalic});
    ACanvas.Font()->SetColor(KtJeuxCouleurs::CouleurTexte(false));
    TRect r = ClientRect();
    r = TRect{0, 0, r.Width(), r.Height()};
    // Taken before the right edge is drawn in by 2. For a client width of 100 and a text of 40, x
    // is 4 on the left, 100 - 40 - 3 = 57 on the right, and 2 + 49 - 20 - 2 = 29 in the centre.
    const int32_t droite = r.Right;
    r.Right -= 2;
    const int32_t y = r.Top + 1;
    const int32_t largeur = ACanvas.TextWidth(FTexteIndicatif);
    int32_t x = r.Left + 4;
    if (FAlignment == taRightJustify)
        x = droite - largeur - 3;
    else if (FAlignment == taCenter)
        x = r.Left + 2 + r.Width() / 2 - largeur / 2 - 2;
    ACanvas.Brush()->SetStyle(bsSolid);
    // The edit's own background, which follows its state unless its owner chose another.
    ACanvas.Brush()->SetColor(Color());
    ACanvas.FillRect(r);
    // The background is already filled; a clear brush lets the text be drawn over it without a box
    // of its own.
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.TextRect(r, x, y, FTexteIndicatif);
}

void TKtCustomEdit::WMKeyUp(TMessage& AMessage) {
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
    // Deleting the last character brings the placeholder back, which needs the whole client area
    // painted again.
    if (FText.empty() && !FTexteIndicatif.empty()) Invalidate();
}

// --- icon zone -----------------------------------------------------------------------------

void TKtCustomEdit::SetIcone(const String& AGlyphe, TColor AColor) {
    FIconeImage.reset();
    FIconeGlyphe = AGlyphe;
    FIconeCouleur = AColor;
    RecalculerCadre();
}

void TKtCustomEdit::SetIconeImage(std::unique_ptr<TKtPngImage> AImage) {
    // Takes ownership of the image. The glyph is kept but the image has priority over it, so a
    // later null image makes an earlier glyph show again.
    FIconeImage = std::move(AImage);
    RecalculerCadre();
}

void TKtCustomEdit::EffacerIcone() {
    FIconeImage.reset();
    FIconeGlyphe.clear();
    RecalculerCadre();
}

bool TKtCustomEdit::ZoneIconeExiste() const {
    // During destruction the zone counts as absent, so late messages follow the inherited path.
    if (ComponentState().Contient(csDestroying)) return false;
    // An image that is present but empty gives no zone, even if a glyph is set.
    if (FIconeImage) return !FIconeImage->Empty();
    return !FIconeGlyphe.empty();
}

void TKtCustomEdit::RecalculerCadre() {
    // Without a window there is nothing to compute; CreateWnd calls this again, so an icon set
    // earlier is taken into account then.
    if (!WidgetAllocated() || ComponentState().Contient(csReading) ||
        ComponentState().Contient(csDestroying))
        return;
    Focus::RecalculerCadre(this);
    Invalidate();
}

int32_t TKtCustomEdit::LargeurZoneIcone(int32_t AHauteurClient) {
    const int32_t bord = KtComCtrls::LargeurBordure(FBorderStyle);
    if (FIconeImage) {
        (void)AHauteurClient;
        // The height left over around the image becomes its side margins: with 20 available, a 16
        // by 16 image gives a zone of 16 + 4 = 20, 2 pixels on each side.
        const int32_t h = KtComCtrls::HauteurParDefaut(this) - 2 * bord;
        return FIconeImage->Width() + std::max(0, h - FIconeImage->Height());
    }
    return KtComCtrls::LargeurGlyphe(CurrentPPI(), FIconeGlyphe) + 2 * bord;
}

void TKtCustomEdit::WMNCCalcSize(TMessage& AMessage) {
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
    // With WParam 0, LParam points to a plain rectangle and not to NCCALCSIZE_PARAMS, so the cast
    // below would be wrong.
    if (!ZoneIconeExiste() || AMessage.WParam == 0 || AMessage.LParam == 0) return;
    // The inherited handling has already made rgrc[0] the client area. Taking the zone off its
    // right side leaves the icon outside the client area, where the text cannot reach. A zone
    // wider than the area leaves a width of 0, not a negative one.
    TRect& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(AMessage.LParam)->rgrc[0];
    if (FIconeImage) {
        const int32_t bord = KtComCtrls::LargeurBordure(FBorderStyle);
        r.Bottom = r.Top + KtComCtrls::HauteurParDefaut(this) - 2 * bord;
        r.Right = std::max(r.Left, r.Right - LargeurZoneIcone(r.Height()));
    } else
        r.Right = std::max(r.Left, r.Right - LargeurZoneIcone(r.Height()));
    AMessage.Result = 0;
}

// In window coordinates, hence the border added to the client sizes. With a border of 2, a client
// height of 20 and an image of 16, b is 2 + 2 = 4, which puts the image 2 pixels inside the zone.
TRect TKtCustomEdit::RectIcone() {
    const int32_t bord = KtComCtrls::LargeurBordure(FBorderStyle);
    if (FIconeImage) {
        const int32_t b = std::max(0, (ClientHeight() - FIconeImage->Height()) / 2) + bord;
        return Bounds(ClientWidth() + b, b, FIconeImage->Width(), FIconeImage->Height());
    }
    return TRect{ClientWidth() + bord, bord, Width() - bord, Height() - bord};
}

void TKtCustomEdit::DessinerCadre() {
    if (WidgetAllocated()) Invalidate();
}

void TKtCustomEdit::WMNCPaint(TMessage& AMessage) {
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (canevas == nullptr || !WidgetAllocated()) return;
    if (FBorderStyle == bsSingle && Focused())
        KtComCtrls::DessinerCadreFocus(*canevas, FCouleurCadreFocus, 1,
                                       TRect{0, 0, Width(), Height()});
    // The fields are tested here, not ZoneIconeExiste or ButtonVisible: the background is painted
    // even when the icon itself is not drawn, so nothing stale stays in the zone.
    if (!FIconeImage && FIconeGlyphe.empty()) return;
    const TRect icone = RectIcone();
    KtComCtrls::PeindreFondIcone(*canevas, icone, !Enabled() || ReadOnly());
    if (!ZoneIconeExiste() || !ButtonVisible()) return;
    if (FIconeImage) {
        KtDrawTypes::DessinerPngDansRect(*canevas, icone, FIconeImage.get(), taCenter,
                                         taVerticalCenter);
        return;
    }
    KtComCtrls::DessinerGlyphe(*canevas, icone, Font(), FIconeCouleur, FIconeGlyphe);
}

void TKtCustomEdit::Resize() {
    TCustomEdit::Resize();
    if (ZoneIconeExiste()) DessinerCadre();
}

void TKtCustomEdit::WMNCHitTest(TMessage& AMessage) {
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
    // The zone lies outside the client area, so its clicks arrive as WM_NCLBUTTONDOWN and
    // WM_NCLBUTTONUP, handled below.
    if (ZoneIconeExiste()) KtComCtrls::ToucherZoneIcone(this, AMessage);
}

void TKtCustomEdit::WMNCLButtonDown(TMessage& AMessage) {
    if (!ZoneIconeExiste()) {
        DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
        return;
    }
    KtComCtrls::EnfoncerZoneIcone(this, KtComCtrls::LargeurBordure(FBorderStyle), RectIcone(),
                                  AMessage, FPointEnfonce);
}

void TKtCustomEdit::WMNCLButtonUp(TMessage& AMessage) {
    if (!ZoneIconeExiste()) {
        DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
        return;
    }
    AMessage.Result = 0;
    // Posted like the press, so it is handled after a KM_BOUTON_ENFONCE still waiting in the
    // queue.
    PostMessage(Handle(), KM_BOUTON_RELACHE, 0, 0);
    KtComCtrls::DonnerFocus(this);
}

void TKtCustomEdit::KMBoutonEnfonce(TMessage&) {
    if (!Enabled()) return;
    TerminerEtat(EtatBulle);
    // Runs before the pressed state begins: a release handled in a message loop opened by
    // OnButtonDown finds no press to end, and the timer ends it afterwards.
    DoButtonDown();
    CommencerEtat(EtatEnfonce);
}

void TKtCustomEdit::KMBoutonRelache(TMessage&) {
    // Either the release or the timer ends a press; the one that comes second finds the bit
    // cleared, so DoButtonUp runs once.
    if (FEtat & EtatEnfonce) TerminerEtat(EtatEnfonce);
}

void TKtCustomEdit::DoButtonDown() {
    if (OnButtonDown) OnButtonDown(this);
}

void TKtCustomEdit::DoButtonUp() {
    FPointEnfonce = TPoint{0, 0};
    if (OnButtonUp) OnButtonUp(this);
}

bool TKtCustomEdit::ButtonVisible() {
    return true;
}

void TKtCustomEdit::DoInputErrors(TInputErrors) {}

// --- tracking timer ------------------------------------------------------------------------

void TKtCustomEdit::CommencerEtat(uint8_t AEtat) {
    // A second tip while one is up keeps the first one's deadline.
    if (FEtat & AEtat) return;
    FEtat |= AEtat;
    if (FIdMinuterie == 0) FIdMinuterie = SetTimer(Handle(), IdMinuterie, PeriodeMinuterie);
    // The count is common to both states: a tip shown 3000 ms into a press gives the press a full
    // 5000 ms more.
    FTempsEcoule = 0;
}

void TKtCustomEdit::TerminerEtat(uint8_t AEtat) {
    if (AEtat & EtatBulle) {
        FEtat &= static_cast<uint8_t>(~EtatBulle);
        FFenetreBulle.reset();
    }
    if ((AEtat & EtatEnfonce) && (FEtat & EtatEnfonce)) {
        // Cleared before DoButtonUp, so that an OnButtonUp handler ending the state again does not
        // call itself.
        FEtat &= static_cast<uint8_t>(~EtatEnfonce);
        DoButtonUp();
    }
    // Read after DoButtonUp: if its handler has begun a new state, the timer goes on for it.
    if (FEtat == 0 && FIdMinuterie != 0) {
        KillTimer(Handle(), IdMinuterie);
        FIdMinuterie = 0;
    }
}

bool TKtCustomEdit::BulleAFinir() {
    if (!FFenetreBulle || !Showing()) return true;
    const TPoint client = ClientOrigin();
    const TPoint bulle = FFenetreBulle->ClientOrigin();
    // The tip does not follow the edit, so a changed offset means that the edit has moved. With
    // the edit at 100 and the tip at 260 the offset is -160; moving the form by 10 makes it -150
    // and closes the tip.
    return TPoint{client.X - bulle.X, client.Y - bulle.Y} != FDecalageBulle;
}

// Covers a button released elsewhere, for which no release message comes here. The press ends once
// the cursor is farther than the double-click distance on either axis: with a distance of 4, at 5
// pixels but not at 4.
bool TKtCustomEdit::EnfoncementAFinir() {
    TPoint curseur;
    if (!GetCursorPos(curseur)) return true;
    const int32_t dx = GetSystemMetricsForDpi(SM_CXDOUBLECLK, static_cast<uint32_t>(CurrentPPI()));
    const int32_t dy = GetSystemMetricsForDpi(SM_CYDOUBLECLK, static_cast<uint32_t>(CurrentPPI()));
    return std::abs(curseur.X - FPointEnfonce.X) > dx || std::abs(curseur.Y - FPointEnfonce.Y) > dy;
}

void TKtCustomEdit::WMTimer(TMessage& AMessage) {
    if (AMessage.WParam != IdMinuterie) {
        DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
        return;
    }
    FTempsEcoule += static_cast<int32_t>(PeriodeMinuterie);
    if (FTempsEcoule >= DureeMaximale) {
        // Both states end together at the limit, and with them the timer.
        TerminerEtat(EtatBulle | EtatEnfonce);
        return;
    }
    if ((FEtat & EtatBulle) && BulleAFinir()) TerminerEtat(EtatBulle);
    if ((FEtat & EtatEnfonce) && EnfoncementAFinir()) TerminerEtat(EtatEnfonce);
}

// --- info tip ------------------------------------------------------------------------------

void TKtCustomEdit::ShowInfoTip(const String& AText) {
    // A tip belongs to the focused edit; without the focus even an empty text does nothing, and an
    // open tip is left to the timer.
    if (!Focused()) return;
    const String texte = Rogner(AText);
    if (texte.empty()) {
        TerminerEtat(EtatBulle);
        return;
    }
    TWinControl* fiche = GetParentForm(this);
    if (fiche == nullptr || !fiche->WidgetAllocated() || !fiche->Showing()) return;
    const int32_t bord = KtComCtrls::LargeurBordure(FBorderStyle);
    const TPoint origine = ClientOrigin();
    const int32_t barre = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<uint32_t>(CurrentPPI()));
    TPoint ancre{origine.X + Width() + barre, origine.Y - bord};
    // Without a border the tip stands by the text, one text height after it, but no farther than
    // beside the edit. With a width of 200 and a scroll bar of 17, a text of 50 by 13 gives 63,
    // and one 300 wide gives 217.
    if (FBorderStyle == bsNone) {
        const TSize t = TailleTexteSelonDPI(Font(), FText, CurrentPPI());
        ancre.X = origine.X + std::min(Width() + barre, t.cx + t.cy);
    }
    // The monitor under the edit's lower right corner; if that point is on no monitor, no tip is
    // shown.
    TMonitor* moniteur =
        Screen ? Screen->MonitorFromPoint({origine.X + Width(), origine.Y + Height()}, mdNull)
               : nullptr;
    if (moniteur == nullptr) return;
    if (!FFenetreBulle) FFenetreBulle.reset(Creer<TInfoTipWindow>(this));
    const TPoint bulle = FFenetreBulle->DisplayHint(texte, moniteur->BoundsRect(), ancre);
    // Must be computed as in BulleAFinir, which compares against it at each tick.
    FDecalageBulle = TPoint{origine.X - bulle.X, origine.Y - bulle.Y};
    CommencerEtat(EtatBulle);
}

// --- keyboard ------------------------------------------------------------------------------

void TKtCustomEdit::CNKeyDown(TMessage& AMessage) {
    if (AMessage.WParam != VK_RETURN) {
        DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
        return;
    }
    // Enter is marked as handled; if OnModalResult answers mrNone, it stops here.
    AMessage.Result = 1;
    TModalResult resultat = mrOk;
    if (OnModalResult) OnModalResult(this, resultat);
    if (resultat == mrNone) return;
    // Enter does not move the focus, so OnExit is called by hand to let the value be taken before
    // the inherited handling acts on the key.
    if (resultat == mrOk && OnExit) OnExit(this);
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
}

void TKtCustomEdit::KeyPress(Char& AKey) {
    TCustomEdit::KeyPress(AKey);
    String message;
    if (ReadOnly()) {
        // Shortcuts such as Ctrl+C, and Escape, Enter and Tab, change nothing in the text and so
        // bring no message.
        if (!ModificateurOuBoutonEnfonce() && AKey != 27 && AKey != 13 && AKey != 9)
            message = RS_ChampNonModifiable;
    } else if (AKey == 22 && FMaxLength > 0) {
        const auto colle = static_cast<int32_t>(Clipboard()->AsText().size());
        // The selection is replaced by the paste and so is deducted. With a limit of 10, 6
        // characters of which 2 are selected and 8 pasted, 6 + 8 - 2 = 12 exceeds it and the tip
        // appears.
        if (FMaxLength < static_cast<int32_t>(FText.size()) + colle - SelLength())
            message = Format(RS_CollageLimite, {FMaxLength});
    }
    // Called even with an empty message, which closes the tip left by an earlier key.
    ShowInfoTip(message);
}

void TKtCustomEdit::DoExit() {
    TCustomEdit::DoExit();
    KtComCtrls::DemanderValidation(this, OnValidate);
}

void TKtCustomEdit::WMKillFocus(TMessage& AMessage) {
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
    if (OnKillFocus) OnKillFocus(this);
}

void TKtCustomEdit::WMDestroy(TMessage& AMessage) {
    // Done first, while the window that TerminerEtat needs for KillTimer still exists.
    TerminerEtat(EtatBulle);
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
}

void TKtCustomEdit::CMEnter(TMessage& AMessage) {
    FEntre = true;
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
}

void TKtCustomEdit::CMExit(TMessage& AMessage) {
    FEntre = false;
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
    AMessage.Result = 0;
}

// --- mouse ---------------------------------------------------------------------------------

void TKtCustomEdit::WMLButtonDblClk(TMessage& AMessage) {
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
    KtComCtrls::NoterDoubleClic(FDernierDoubleClic);
}

void TKtCustomEdit::WMLButtonDown(TMessage& AMessage) {
    DispatchHerite(TKtCustomEdit::ClassInfo(), AMessage);
    // After the inherited handling, which places the caret and would undo a selection made
    // earlier.
    KtComCtrls::CliquerApresDoubleClic(this, FDernierDoubleClic);
}

KT_DEFINIR_MESSAGES(TKtCustomEdit, KT_MESSAGE(WM_PAINT, WMPaint), KT_MESSAGE(WM_KEYUP, WMKeyUp),
                    KT_MESSAGE(WM_TIMER, WMTimer), KT_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown),
                    KT_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk),
                    KT_MESSAGE(CN_KEYDOWN, CNKeyDown), KT_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize),
                    KT_MESSAGE(WM_NCPAINT, WMNCPaint), KT_MESSAGE(WM_NCHITTEST, WMNCHitTest),
                    KT_MESSAGE(WM_NCLBUTTONDOWN, WMNCLButtonDown),
                    KT_MESSAGE(WM_NCLBUTTONUP, WMNCLButtonUp),
                    KT_MESSAGE(KM_BOUTON_ENFONCE, KMBoutonEnfonce),
                    KT_MESSAGE(KM_BOUTON_RELACHE, KMBoutonRelache),
                    KT_MESSAGE(WM_KILLFOCUS, WMKillFocus), KT_MESSAGE(WM_DESTROY, WMDestroy),
                    KT_MESSAGE(CM_ENTER, CMEnter), KT_MESSAGE(CM_EXIT, CMExit),
                    KT_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged))

// --- style hook ----------------------------------------------------------------------------

void TKtEditStyleHook::WndProc(TMessage& AMessage) {
    // The hook keeps its own copy of the text colour, so it is refreshed before the inherited code
    // handles the change.
    if (AMessage.Msg == CM_FONTCHANGED) FontColor = Control()->Font()->Color();
    TEditStyleHook::WndProc(AMessage);
}

// --- shared functions ----------------------------------------------------------------------

namespace KtComCtrls {

namespace {
std::map<TClass, int32_t>& InscriptionsCrochet() {
    // Built at the first call, so it is ready whichever module registers first.
    static std::map<TClass, int32_t> inscriptions;
    return inscriptions;
}
} // namespace

int32_t HauteurParDefaut(const TControl* AControl) {
    // A null control gives the height at 96 pixels per inch.
    return KtControlsUtils::MulDiv96(HauteurParDefaut96, AControl ? AControl->CurrentPPI() : 96);
}

int32_t LargeurBordure(TBorderStyle ABorderStyle) {
    return ABorderStyle == bsSingle ? 2 : 0;
}

bool DonnerFocus(TWinControl* AControl) {
    return DonnerFocusSiPossible(AControl);
}

int32_t LargeurGlyphe(int32_t APPI, const String& AGlyphe) {
    // Measured on a scratch canvas.
    auto canevas = plateforme::CanevasDeMesure();
    TFont police;
    KtJeuxCouleurs::InitialiserPoliceGras(&police, clWindowText);
    police.SetPixelsPerInch(APPI);
    police.SetSize(8);
    canevas->SetFont(&police);
    // The line height of the small font is the glyph's height limit and twice it the width limit;
    // AjusterGlypheATaille puts the fitted size back into taille, whose width is returned.
    const int32_t h = canevas->TextExtent(u"0").cy;
    canevas->Font()->SetHeight(h);
    TSize taille{2 * h, h};
    KtDrawTessFont::AjusterGlypheATaille(*canevas, taille, AGlyphe);
    return taille.cx;
}

void DessinerCadreFocus(TCanvas& ACanevas, TColor ACouleur, int32_t AEpaisseur,
                        const TRect& ACadre) {
    ACanevas.Pen()->SetColor(ACouleur);
    ACanevas.Pen()->SetWidth(AEpaisseur);
    // With a clear brush Rectangle draws the outline alone and leaves the edit's content visible.
    ACanevas.Brush()->SetStyle(bsClear);
    ACanevas.Rectangle(ACadre.Left, ACadre.Top, ACadre.Right, ACadre.Bottom);
}

void PeindreFondIcone(TCanvas& ACanevas, const TRect& AIcone, bool AInactif) {
    ACanevas.Brush()->SetStyle(bsSolid);
    ACanevas.Brush()->SetColor(KtJeuxCouleurs::CouleurFondSaisie(AInactif));
    ACanevas.FillRect(AIcone);
}

void DessinerGlyphe(TCanvas& ACanevas, const TRect& AIcone, TFont* APolice, TColor ACouleur,
                    const String& AGlyphe) {
    // One pixel is kept free around the glyph. clNone as colour means the text colour of the
    // current colour set.
    const TRect r{AIcone.Left + 1, AIcone.Top + 1, AIcone.Right - 1, AIcone.Bottom - 1};
    ACanevas.SetFont(APolice);
    ACanevas.Font()->SetColor(ACouleur == clNone ? KtJeuxCouleurs::CouleurTexte(true) : ACouleur);
    TSize taille{2 * r.Height(), r.Height()};
    ACanevas.Font()->SetHeight(r.Height());
    KtDrawTessFont::AjusterGlypheATaille(ACanevas, taille, AGlyphe);
    // The height tried first is replaced by the fitted one, so that a wide glyph stays inside the
    // zone.
    ACanevas.Font()->SetHeight(taille.cy);
    KtDrawTessFont::DessinerChaineTessFont(ACanevas, r, AGlyphe, taCenter, taVerticalCenter, clNone,
                                           clNone);
}

void ToucherZoneIcone(TWinControl* AEdit, TMessage& AMessage) {
    const TPoint point = LParamVersPoint(AMessage.LParam);
    if (AEdit->ClientWidth() < point.X - AEdit->ClientOrigin().X) AMessage.Result = HTBORDER;
}

void EnfoncerZoneIcone(TWinControl* AEdit, int32_t ABord, const TRect& AIcone, TMessage& AMessage,
                       TPoint& APointEnfonce) {
    const TPoint ecran = LParamVersPoint(AMessage.LParam);
    // Adding the border makes the difference with the client origin a window coordinate, as AIcone
    // is. With the window at 100 and a border of 2, a click at 250 gives 252 - 102 = 150.
    APointEnfonce = TPoint{ecran.X + ABord, ecran.Y + ABord};
    const TPoint origine = AEdit->ClientOrigin();
    if (AIcone.Contains(TPoint{APointEnfonce.X - origine.X, APointEnfonce.Y - origine.Y}))
        PostMessage(AEdit->Handle(), KM_BOUTON_ENFONCE, 0, 0);
    AMessage.Result = 0;
}

void NoterDoubleClic(uint64_t& ADernierDoubleClic) {
    ADernierDoubleClic = KtTickCount::TickCount();
}

// Turns a third click into "select all". With a delay of 500 ms, a double-click at 10000 and a
// click at 10300 select the text, a click at 10600 does not; 0 stands for no double-click, and the
// reset makes the next click an ordinary one.
void CliquerApresDoubleClic(TWinControl* AEdit, uint64_t& ADernierDoubleClic) {
    if (ADernierDoubleClic != 0 &&
        GetDoubleClickTime() >= KtTickCount::TickCount() - ADernierDoubleClic)
        AEdit->Perform(EM_SETSEL, 0, -1);
    ADernierDoubleClic = 0;
}

void DemanderValidation(TObject* AEdit, const TValidateEvent& AOnValidate) {
    if (!AOnValidate) return;
    bool valide = true;
    String erreur;
    AOnValidate(AEdit, valide, erreur);
}

void InscrireCrochetEdit(TClass AClasse) {
    // Registrations are counted by class: the first alone reaches the style engine, and each call
    // needs its own DesinscrireCrochetEdit.
    if (InscriptionsCrochet()[AClasse]++ > 0) return;
    TCustomStyleEngine::RegisterStyleHook(AClasse, ClasseCrochetStyle<TKtEditStyleHook>());
}

void DesinscrireCrochetEdit(TClass AClasse) {
    auto& inscriptions = InscriptionsCrochet();
    const auto it = inscriptions.find(AClasse);
    // An unknown class or a count already at 0 is ignored; the hook is removed when the last
    // registration goes.
    if (it == inscriptions.end() || it->second == 0 || --it->second > 0) return;
    TCustomStyleEngine::UnRegisterStyleHook(AClasse, ClasseCrochetStyle<TKtEditStyleHook>());
}

void Initialiser() {
    // Covers TKtEdit alone; another edit class that wants the hook calls InscrireCrochetEdit for
    // itself.
    InscrireCrochetEdit(TKtEdit::ClassInfo());
}

void Finaliser() {
    DesinscrireCrochetEdit(TKtEdit::ClassInfo());
}

} // namespace KtComCtrls
