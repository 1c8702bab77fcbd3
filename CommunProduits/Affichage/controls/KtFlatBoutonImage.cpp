/*
 * Draws and runs a flat button whose picture is a PNG strip, a glyph, a text or three dots, as
 * FGenreImage (1, 0, 2, 3) says. Mouse and group messages change the bits of FEtats through
 * ChangerEtats; MettreAJourEtatDessin then turns them into the one drawing state FEtatDessin and
 * repaints. Paint lays down background, picture, caption and focus frame in that order, and
 * RectImage places the picture both for drawing and for telling whether the pointer is on it.
 * AjusterTaille sizes the button from the same measures. Buttons of one group stay in step by a
 * message sent through the parent.
 */
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDraw6Etats.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "serialization/tracing/TracePngEcran.h"

#include <algorithm>
#include <array>

KT_DEFINIR_CLASSE(TKtFlatBoutonImage, TCustomControl, IInterface, IKtFlatBoutonImage, IActionCmd)

KT_DEFINIR_MESSAGES(TKtFlatBoutonImage, KT_MESSAGE(WM_TIMER, WMTimer),
                    KT_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged),
                    KT_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged),
                    KT_MESSAGE(CM_TEXTCHANGED, CMTextChanged),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_MOUSEENTER, CMMouseEnter),
                    KT_MESSAGE(CM_MOUSELEAVE, CMMouseLeave),
                    KT_MESSAGE(CM_BUTTONPRESSED, CMButtonPressed),
                    KT_MESSAGE(CM_HINTSHOW, CMHintShow))

namespace {

// The toolkit's click cursor.
constexpr TCursor kCurseurClic = 25;
// "C_icon_angle_down": the glyph of a button that opens a menu.
constexpr int32_t kGlypheMenu = 61703;
constexpr TColor kCouleurFocus = 0xE47501;
constexpr TColor kFondPngSombre = 0xE2E2E2;

bool EtatEnfonce(EnumFBITypeImage AEtat) {
    return AEtat == FBITI_Click || AEtat == FBITI_Down || AEtat == FBITI_DownMouseOn;
}

} // namespace

TKtFlatBoutonImage::TKtFlatBoutonImage(TComponent* AOwner) : TCustomControl(AOwner) {
    // The control's inherited AutoSize is switched off: the button sizes itself in AjusterTaille,
    // under its own FAutosize.
    TControl::SetAutoSize(false);
    FEtats = etNormal;
    FAutosize = true;
    SetTabStop(true);
    KtControlsUtils::PreparerControle(this, StyleElements);
    SetCursor(kCurseurClic);
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    SetBounds(Left(), Top(), 20, 20);
}

TKtFlatBoutonImage::~TKtFlatBoutonImage() {
    LibererImagesEtats();
    delete FImage;
}

void TKtFlatBoutonImage::BeforeDestruction() {
    if (FOnDestruction) FOnDestruction(this);
    TCustomControl::BeforeDestruction();
}

HRESULT TKtFlatBoutonImage::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

// --- pictures ---------------------------------------------------------------------------------

void TKtFlatBoutonImage::SetImageRessource(const String& ANom) {
    FInfoChar.Reset();
    FInfoCharEnfonce.Reset();
    FGenreImage = 1;
    // Tested after the glyphs are cleared and the kind is set, so coming back from a glyph to the
    // same strip does not load it again.
    if (ANom == FNomRessource) return;
    FNomRessource = ANom;
    auto* png = Creer<TKtPngImage>();
    try {
        png->LoadFromResourceNameNoDPI(ANom);
    } catch (const Exception&) {
        // A missing strip shows the error picture.
        delete png;
        png = nullptr;
    }
    // png is null after a failed load. FImage is then null too, and MettreAJourImageEtat puts the
    // error picture in its place the first time a state is asked for.
    delete FImage;
    FImage = png;
    AjusterTaille();
    SetImage(FImage, false);
}

void TKtFlatBoutonImage::SetGlyphe(int32_t ACode, TColor ACouleur) {
    SetGlyphes(ACode, 0, ACouleur, clNone);
}

void TKtFlatBoutonImage::SetGlyphes(int32_t ACode, int32_t ACodeEnfonce, TColor ACouleur,
                                    TColor ACouleurEnfonce) {
    FInfoChar.CreateBasic(TypeCodeChar(ACode), ACouleur, efsNormal, rNormal);
    FInfoCharEnfonce.CreateBasic(TypeCodeChar(ACodeEnfonce), ACouleurEnfonce, efsNormal, rNormal);
    FGenreImage = 0;
    AjusterTaille();
    Invalidate();
}

void TKtFlatBoutonImage::SetGlypheTexte(const String& ATexte) {
    FGenreImage = 2;
    FInfoChar.CreateBaseString(ATexte, clNone, efsNormal);
    AjusterTaille();
    Invalidate();
}

void TKtFlatBoutonImage::SetInfoChar(const TypeInfoChar& AInfoChar) {
    SetInfosChar(AInfoChar, TypeInfoChar());
}

void TKtFlatBoutonImage::SetInfosChar(const TypeInfoChar& AInfoChar,
                                      const TypeInfoChar& AInfoCharEnfonce) {
    FGenreImage = 0;
    // A repaint is asked for only if the glyph on show changes: a new glyph for the other state is
    // just stored.
    const bool enfonceMontre = EstEnfonce() && FInfoCharEnfonce.Initialized();
    const TypeInfoChar& montre = enfonceMontre ? FInfoCharEnfonce : FInfoChar;
    const TypeInfoChar& nouveau =
        enfonceMontre && AInfoCharEnfonce.Initialized() ? AInfoCharEnfonce : AInfoChar;
    // Must come before the assignments: montre refers to the fields themselves and would already
    // show the new value after them.
    const bool different = montre != nouveau;
    FInfoChar = AInfoChar;
    FInfoCharEnfonce = AInfoCharEnfonce;
    if (different) Invalidate();
    AjusterTaille();
}

void TKtFlatBoutonImage::MajSuperposition(TypeTessFontSuperposition ASuperposition,
                                          TypeTessFontColor ASuperposColor,
                                          TVerticalAlignment ASupVAlign) {
    if (FInfoChar.UpdateSuperposition(ASuperposition, ASuperposColor, ASupVAlign)) Invalidate();
}

void TKtFlatBoutonImage::MajSuperpositionTexte(const String& ASuperposText,
                                               TypeTessFontColor ASuperposColor,
                                               TVerticalAlignment ASupVAlign) {
    if (FInfoChar.UpdateSuperpositionText(ASuperposText, ASuperposColor, ASupVAlign)) Invalidate();
}

void TKtFlatBoutonImage::SetSansImage() {
    SetDrawButtonFace(true);
    SetFaceStyle(fsRect);
    FGenreImage = 3;
    AjusterTaille();
    Invalidate();
}

// With ACloner the button takes a copy and APng is not kept. Without it APng is only tested for
// null and the pictures are made from FImage, which the caller must have set already, as
// SetImageRessource does.
void TKtFlatBoutonImage::SetImage(TKtPngImage* APng, bool ACloner) {
    LibererImagesEtats();
    if (APng) {
        if (ACloner) {
            // Cloned before the old strip is deleted, so APng may be FImage itself.
            TKtPngImage* clone = APng->CloneNoDPI();
            delete FImage;
            FImage = clone;
            AjusterTaille();
        }
        MettreAJourImageEtat(FBITI_Normal);
    }
    MettreAJourEtatDessin();
}

void TKtFlatBoutonImage::LibererImagesEtats() {
    for (TKtPngImage*& image : FImagesEtats) {
        try {
            delete image;
        } catch (...) {
            // A picture that fails to go is forgotten all the same.
        }
        image = nullptr;
    }
}

void TKtFlatBoutonImage::MettreAJourImageEtat(EnumFBITypeImage AEtat) {
    // Comes here after a failed load or when no picture was ever given: the error picture then
    // becomes the strip, so the callers have something to measure and draw.
    if (!FImage) {
        FImage = Creer<TKtPngImage>();
        TGestionPngImage::GenericPngLoadFromRessError(FImage, 20);
    }
    TGestionPngImage::AddOrUpdateState(FImagesEtats, FImage, AEtat,
                                       FButtonStates == bs6Etats ? kNombreFBITypeImage : 1);
}

TKtPngImage* TKtFlatBoutonImage::ImageEtat(EnumFBITypeImage AEtat) {
    MettreAJourImageEtat(AEtat);
    return FImagesEtats[AEtat];
}

TSize TKtFlatBoutonImage::TailleImageEtat() {
    const TKtPngImage* image = ImageEtat(FEtatDessin);
    return image ? TSize{image->Width(), image->Height()} : TSize{};
}

void TKtFlatBoutonImage::ChangeScale(int32_t AM, int32_t AD) {
    TCustomControl::ChangeScale(AM, AD);
    if (FGenreImage == 1) MettreAJourImageEtat(FEtatDessin);
    AjusterTaille();
}

// --- state ------------------------------------------------------------------------------------

void TKtFlatBoutonImage::ChangerEtats(uint8_t AAjout, uint8_t ARetrait) {
    const uint8_t avant = FEtats;
    // Bits are added first and removed after, so one given in both is cleared. Nothing is redrawn
    // here: a caller that wants the change shown follows with MettreAJourEtatDessin.
    FEtats = uint8_t((FEtats | AAjout) & ~ARetrait);
    if (FEtats != avant) EtatsChanges();
}

// The first match wins: disabled, then pressed, then hovered, then at rest. Pressed hides whether
// the button is down; the last two each have a variant for it.
void TKtFlatBoutonImage::MettreAJourEtatDessin() {
    if (!Enabled())
        FEtatDessin = FBITI_Disabled;
    else if (FEtats & etPresse)
        FEtatDessin = FBITI_Click;
    else if (FEtats & etSurvol)
        FEtatDessin = EstEnfonce() ? FBITI_DownMouseOn : FBITI_MouseOn;
    else
        FEtatDessin = EstEnfonce() ? FBITI_Down : FBITI_Normal;
    Repaint();
}

void TKtFlatBoutonImage::SetEnfonce(bool AEnfonce) {
    // A button without a group cannot be put down here: the request is then read as up.
    const bool enfonce = AEnfonce && FNumeroGroupe != 0;
    if (enfonce == EstEnfonce()) return;
    if (enfonce) {
        ChangerEtats(etEnfonce, 0);
        MettreAJourEtatDessin();
        NotifierGroupe();
        return;
    }
    ChangerEtats(0, etEnfonce);
    MettreAJourEtatDessin();
}

// OnClick is taken away while the state changes and put back afterwards, so whatever SetEnfonce
// sets off finds no handler.
void TKtFlatBoutonImage::SetEnfonceSansEvenement(bool AEnfonce) {
    TNotifyEvent garde = std::move(OnClick);
    OnClick = nullptr;
    SetEnfonce(AEnfonce);
    OnClick = std::move(garde);
}

void TKtFlatBoutonImage::NotifierGroupe() {
    if (FNumeroGroupe == 0 || !Parent()) return;
    TWinControl* parent = Parent();
    // Sent to all the parent's controls, this one included; receivers sort themselves out by group
    // number. The pointer goes through TObject because CMButtonPressed reads it back as one, and
    // with several bases the address could differ.
    for (int32_t i = 0; i < parent->ControlCount(); ++i)
        parent->Controls(i)->Perform(CM_BUTTONPRESSED, WPARAM(FNumeroGroupe),
                                     reinterpret_cast<LPARAM>(static_cast<TObject*>(this)));
}

void TKtFlatBoutonImage::CMButtonPressed(TMessage& AMessage) {
    if (EnEtat(csDesigning) || int32_t(AMessage.WParam) != FNumeroGroupe) return;
    // Other speed buttons of the parent send it too: only a flat button is read.
    auto* autre = dynamic_cast<TKtFlatBoutonImage*>(reinterpret_cast<TObject*>(AMessage.LParam));
    if (!autre || autre == this) return;
    // The receiver gives way to the sender, so two buttons of a group do not stay down together.
    if (autre->EstEnfonce() && EstEnfonce()) {
        ChangerEtats(0, etEnfonce);
        MettreAJourEtatDessin();
    }
    // Copied whatever the states are, so the whole group shares the setting; written to the field
    // because SetAllowAllUp would send the message again.
    FAllowAllUp = autre->FAllowAllUp;
}

void TKtFlatBoutonImage::AssocierMenu(TPopupMenu* AMenu) {
    FMenu = AMenu;
    if (FInfoChar.Initialized()) return;
    TypeInfoChar angle;
    angle.CreateBasic(kGlypheMenu, clNone, efsNormal, rNormal);
    SetInfoChar(angle);
}

// Changes the drawing, not the state: Paint uses the down state while FEnfonceForce is set, the
// button's own hints are not applied, and a mouse press in that time makes the next Click silent.
void TKtFlatBoutonImage::Enfoncer() {
    FEnfonceForce = true;
    Repaint();
}

void TKtFlatBoutonImage::Relacher() {
    FEnfonceForce = false;
    Repaint();
}

TRect TKtFlatBoutonImage::GetRectDansHote() {
    const TPoint o = ClientOrigin();
    return Bounds(o.X, o.Y, Width(), Height());
}

TPoint TKtFlatBoutonImage::PointSousBouton() {
    const TPoint o = ClientOrigin();
    return {o.X, o.Y + Height()};
}

void TKtFlatBoutonImage::DonnerFocus() {
    TWinControl* fiche = GetParentForm(this);
    if (!fiche || !fiche->CanFocus() || !Enabled() || !CanFocus()) return;
    try {
        SetFocus();
    } catch (const EInvalidOperation&) {
        // Another control kept the focus.
    }
}

void TKtFlatBoutonImage::Click() {
    // Without a group the button comes up again at each click. In a group a click puts it down,
    // and a second one lifts it only if FAllowAllUp permits; otherwise it stays down like a radio
    // button.
    if (FNumeroGroupe == 0)
        ChangerEtats(0, etEnfonce);
    else if (!EstEnfonce())
        ChangerEtats(etEnfonce, 0);
    else if (FAllowAllUp)
        ChangerEtats(0, etEnfonce);
    MettreAJourEtatDessin();
    // State, drawing and group are settled before the base's Click and OnImageClick run, so their
    // handlers read the final positions.
    NotifierGroupe();
    // The click that follows a press made while the button was held down by Enfoncer: the state
    // has moved, but neither the base's Click nor the menu follows.
    if (FClicIgnore) {
        FClicIgnore = false;
        return;
    }
    TCustomControl::Click();
    // The picture has its own action: OnImageClick and the menu run only with the pointer over it,
    // after the ordinary click. This also holds for a click made from the keyboard.
    if (!(FEtats & etSurvolImage)) return;
    if (OnImageClick) OnImageClick(this);
    if (FMenu) {
        const TPoint p = PointSousBouton();
        FMenu->Popup(p.X, p.Y);
    }
}

// --- published --------------------------------------------------------------------------------

void TKtFlatBoutonImage::SetCaptionLayout(TypeFlatTextLayout AValue) {
    FCaptionLayout = AValue;
    Invalidate();
}

void TKtFlatBoutonImage::SetCaptionLineCount(int32_t AValue) {
    FCaptionLineCount = AValue;
    Invalidate();
}

void TKtFlatBoutonImage::SetButtonStates(TypeButtonStates AValue) {
    FButtonStates = AValue;
    Invalidate();
}

void TKtFlatBoutonImage::SetTessFontRatio(TypeTessFontRatio AValue) {
    FTessFontRatio = AValue;
    Invalidate();
}

void TKtFlatBoutonImage::SetFaceStyle(TypeFaceStyle AValue) {
    FFaceStyle = AValue;
    Invalidate();
}

void TKtFlatBoutonImage::SetDrawButtonFace(bool AValue) {
    FDrawButtonFace = AValue;
    Invalidate();
}

void TKtFlatBoutonImage::SetAutosize(bool AValue) {
    FAutosize = AValue;
    if (AValue) AjusterTaille();
}

void TKtFlatBoutonImage::SetFaceColor(TColor AValue) {
    if (AValue == FFaceColor && AValue == Color()) return;
    FFaceColor = AValue;
    SetColor(AValue);
    Invalidate();
}

void TKtFlatBoutonImage::SetAllowAllUp(bool AValue) {
    if (AValue == FAllowAllUp) return;
    FAllowAllUp = AValue;
    NotifierGroupe();
}

void TKtFlatBoutonImage::SetAutoRepeat(bool AValue) {
    FAutoRepeat = AValue;
    if (!AValue) ArreterRepetition();
}

// --- auto-repeat ------------------------------------------------------------------------------

// The button's window exists: its peer is made (the message handle comes on demand).
bool TKtFlatBoutonImage::RepetitionPossible() {
    return WidgetAllocated() && !EnEtat(csReading) && !EnEtat(csDestroying) && !EnEtat(csDesigning);
}

void TKtFlatBoutonImage::DemarrerRepetition() {
    if (!FAutoRepeat || FTimerRepetition != 0 || !RepetitionPossible()) return;
    FTimerRepetition = SetTimer(Handle(), kTimerRepetition, kPeriodeRepetition);
}

void TKtFlatBoutonImage::ArreterRepetition() {
    // HandleAllocated avoids creating a window only to stop a timer in it. The field is cleared in
    // any case, or DemarrerRepetition would refuse to start again.
    if (RepetitionPossible() && HandleAllocated()) KillTimer(Handle(), kTimerRepetition);
    FTimerRepetition = 0;
}

bool TKtFlatBoutonImage::CurseurDansClient() {
    TPoint p;
    return GetCursorPos(p) && ClientRect().Contains(ScreenToClient(p));
}

void TKtFlatBoutonImage::WMTimer(TMessage& AMessage) {
    if (AMessage.WParam != kTimerRepetition) return;
    // The timer works as a single shot: stopped first and started again at the end, so a slow
    // click handler is not overtaken by the next tick.
    ArreterRepetition();
    const bool tenu = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 ||
                      (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
    if (tenu && CurseurDansClient()) {
        // The first two ticks after a press only raise the counter, 0 to 1 and 1 to 2; the third
        // is the first to click. This is the delay that tells a held button from a plain click.
        if (FCompteurRepetition > 1)
            Click();
        else
            ++FCompteurRepetition;
        DemarrerRepetition();
        return;
    }
    // Reached when the mouse buttons are up or the pointer has left. The timer is not restarted,
    // so repetition resumes only with a new press; a button still held keeps its pressed bit.
    if (!tenu) ChangerEtats(0, etPresse);
    if (CurseurDansClient())
        ChangerEtats(etSurvol, 0);
    else
        ChangerEtats(0, etSurvol);
    MettreAJourEtatDessin();
}

// --- mouse, keys and notifications ------------------------------------------------------------

bool TKtFlatBoutonImage::FocusAvantClic(const TMessage& AMessage) {
    // Only a left press can be refused. The button takes the focus before the press is handled,
    // and the answer is whether it really has it, so a control that keeps the focus also blocks
    // the click.
    if (AMessage.Msg != WM_LBUTTONDOWN && AMessage.Msg != WM_LBUTTONDBLCLK) return true;
    if (EnEtat(csDesigning) || Focused()) return true;
    // Called for its effect: the window must exist before it can take the focus.
    Handle();
    try {
        SetFocus();
    } catch (const EInvalidOperation&) {
        // Another control kept the focus: the answer below says so.
    }
    return Focused();
}

void TKtFlatBoutonImage::SourisDeplacee(const TMessage& AMessage) {
    const uint8_t avant = FEtats;
    if (RectImage().Contains(LParamVersPoint(AMessage.LParam)))
        ChangerEtats(etSurvolImage, 0);
    else
        ChangerEtats(0, etSurvolImage);
    if (OnImageClick && FEtats != avant) MettreAJourEtatDessin();
}

// Three cases are settled before the base sees them: the release message, a press the focus
// refused, and an unwanted background erase. The rest goes to the base first, so the switch works
// on the state left by MouseDown, MouseUp and the handlers.
void TKtFlatBoutonImage::WndProc(TMessage& AMessage) {
    if (AMessage.Msg == WM_LIBERER_BOUTON) {
        // Nothing of the button is touched once it is gone.
        Free();
        return;
    }
    // A click the focus refused is dropped whole: no press, no click.
    if (!FocusAvantClic(AMessage)) return;
    if (AMessage.Msg == WM_ERASEBKGND && !EffacerFond()) {
        AMessage.Result = 0;
        return;
    }
    TCustomControl::WndProc(AMessage);
    switch (AMessage.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (!EnEtat(csDesigning) && !EnEtat(csDestroying) && AfficherFocus()) Invalidate();
        break;
    case WM_KEYDOWN:
        if ((AMessage.WParam == VK_RETURN || AMessage.WParam == VK_SPACE) && Enabled()) Click();
        break;
    case WM_MOUSEMOVE:
        SourisDeplacee(AMessage);
        break;
    case WM_LBUTTONDOWN:
        FCompteurRepetition = 0;
        DemarrerRepetition();
        break;
    case WM_LBUTTONUP:
        // The press took the hover bit away; the pointer's real position decides whether it comes
        // back.
        if (CurseurDansClient())
            ChangerEtats(etSurvol, 0);
        else
            ChangerEtats(0, etSurvol);
        MettreAJourEtatDessin();
        ArreterRepetition();
        FCompteurRepetition = 0;
        break;
    default:
        break;
    }
}

void TKtFlatBoutonImage::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX,
                                   int32_t AY) {
    if (FEnfonceForce) FClicIgnore = true;
    const bool pngEnfonce = EstEnfonce() && FGenreImage == 1;
    if (AButton == mbLeft && Enabled() && !pngEnfonce) {
        ChangerEtats(etPresse, etSurvol);
        MettreAJourEtatDessin();
    }
    TCustomControl::MouseDown(AButton, AShift, AX, AY);
}

void TKtFlatBoutonImage::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    if (FEtats & etPresse) {
        ChangerEtats(0, etPresse);
        MettreAJourEtatDessin();
    }
    TCustomControl::MouseUp(AButton, AShift, AX, AY);
}

void TKtFlatBoutonImage::CMVisibleChanged(TMessage& AMessage) {
    DispatchHerite(TKtFlatBoutonImage::ClassInfo(), AMessage);
    // AjusterTaille does nothing while the button is hidden, so the size is caught up when it
    // shows.
    if (Visible()) AjusterTaille();
}

void TKtFlatBoutonImage::CMEnabledChanged(TMessage& AMessage) {
    DispatchHerite(TKtFlatBoutonImage::ClassInfo(), AMessage);
    // The whole set is replaced, not one bit: down, hover and press are forgotten on disabling and
    // on enabling. As ChangerEtats is bypassed, EtatsChanges is called by hand.
    FEtats = Enabled() ? etNormal : etDesactive;
    EtatsChanges();
    MettreAJourEtatDessin();
}

void TKtFlatBoutonImage::CMTextChanged(TMessage& AMessage) {
    DispatchHerite(TKtFlatBoutonImage::ClassInfo(), AMessage);
    AdjustSize();
    if (AutoSizeApplicable())
        AjusterTaille();
    else
        Invalidate();
}

void TKtFlatBoutonImage::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TKtFlatBoutonImage::ClassInfo(), AMessage);
    AdjustSize();
}

void TKtFlatBoutonImage::AdjustSize() {
    AjusterTaille();
    TCustomControl::AdjustSize();
}

void TKtFlatBoutonImage::CMMouseEnter(TMessage& AMessage) {
    DispatchHerite(TKtFlatBoutonImage::ClassInfo(), AMessage);
    if (EnEtat(csDesigning)) return;
    ChangerEtats(etSurvol, 0);
    MettreAJourEtatDessin();
}

void TKtFlatBoutonImage::CMMouseLeave(TMessage& AMessage) {
    DispatchHerite(TKtFlatBoutonImage::ClassInfo(), AMessage);
    if (EnEtat(csDesigning)) return;
    // Both hover bits go: SourisDeplacee gets no ordinary move from outside the button to clear
    // the picture's one.
    ChangerEtats(0, etSurvol | etSurvolImage);
    MettreAJourEtatDessin();
}

void TKtFlatBoutonImage::CMHintShow(TMessage& AMessage) {
    auto* info = reinterpret_cast<THintInfo*>(AMessage.LParam);
    // The text is chosen before the inherited handling gets the message. A button that is down
    // without a text for that state falls back on HintRelache, and OnHint can still change the
    // result.
    if (!FEnfonceForce && info) {
        if (EstEnfonce() && !HintEnfonce.empty())
            info->HintStr = HintEnfonce;
        else if (!HintRelache.empty())
            info->HintStr = HintRelache;
        if (OnHint) OnHint(*info);
    }
    DispatchHerite(TKtFlatBoutonImage::ClassInfo(), AMessage);
}

// --- sizes ------------------------------------------------------------------------------------

int32_t TKtFlatBoutonImage::Px(int32_t ALongueur) const {
    return KtControlsUtils::MulDiv96(ALongueur, CurrentPPI());
}

bool TKtFlatBoutonImage::AvecCaption() const {
    // A caption equal to the component's name counts as none, since the VCL fills it in by
    // default.
    return !Caption().empty() && Caption() != Name();
}

bool TKtFlatBoutonImage::AutoSizeApplicable() const {
    if (!FAutosize || EnEtat(csReading)) return false;
    if (!AvecCaption()) return true;
    return FCaptionLineCount == 1 && FCaptionLayout != ftlBottom;
}

// The measure the layout rests on: the glyph is a square whose side is the height of "0", scaled
// by the ratio and cut to a whole number. A height of 15 gives 30, 22 or 12 for rGrand, rMoyen and
// rPetit. It also puts the button's font back on the canvas, undoing any colour set there before.
void TKtFlatBoutonImage::CalculerTailleGlyphe() {
    Canvas()->SetFont(Font());
    FTailleZero = Canvas()->TextExtent(u"0");
    int32_t g = FTailleZero.cy;
    if (FGenreImage != 1) {
        switch (FTessFontRatio) {
        case rGrand:
            g = 2 * g;
            break;
        case rMoyen:
            g = int32_t(g * 1.5);
            break;
        case rPetit:
            g = int32_t(g * 0.8);
            break;
        default:
            break;
        }
    }
    FTailleGlyphe = {g, g};
}

int32_t TKtFlatBoutonImage::HauteurTexte() {
    return FTailleZero.cy * FCaptionLineCount;
}

// The last case measures again and so resets the canvas font: take the margin before setting
// colours on it. A height of 15 gives int(1.5) = 1.
int32_t TKtFlatBoutonImage::Marge() {
    if (FGenreImage == 1 || (AvecCaption() && FCaptionLayout == ftlBottom)) return Px(3);
    if (!AvecCaption()) return 1;
    CalculerTailleGlyphe();
    return int32_t(FTailleZero.cy * 0.1);
}

void TKtFlatBoutonImage::MargesArrondies(int32_t AMarge, int32_t& AGauche, int32_t& ADroite) const {
    AGauche = ADroite = AMarge;
    if (FFaceStyle != fsRounded) return;
    // A capsule's ends are round, so the picture's side gets a quarter of the height: at height 40
    // with ftlRight, 10 on the left and AMarge on the right. The centred and bottom layouts get it
    // on both sides.
    const int32_t demi = Height() / 4;
    if (FCaptionLayout != ftlLeft) AGauche = demi;
    if (FCaptionLayout != ftlRight) ADroite = demi;
}

TRect TKtFlatBoutonImage::RectFace() {
    TRect r{0, 0, Width(), Height()};
    const bool carre = FGenreImage != 1 && AutoSizeApplicable() && FDrawButtonFace &&
                       !AvecCaption() && Width() != Height();
    if (carre) {
        const int32_t cote = std::min(Width(), Height());
        r = TRect{0, 0, cote, cote};
    }
    return r;
}

void TKtFlatBoutonImage::AjusterTaille() {
    if (!Visible() || Align() == alClient || !AutoSizeApplicable()) return;
    CalculerTailleGlyphe();
    int32_t w = 0, h = 0;
    if (FGenreImage == 1) {
        const TSize t = TailleImageEtat();
        w = t.cx;
        h = t.cy;
    } else {
        w = h = Px(20);
        if (AvecCaption()) w = 2 * w;
    }
    if (AvecCaption()) {
        const int32_t m = Marge();
        int32_t gauche = 0, droite = 0;
        MargesArrondies(m, gauche, droite);
        const TSize c = Canvas()->TextExtent(Caption());
        // Picture, left margin, gap, caption and right margin. With Px(20) = 20, margins of 1 and
        // a caption 50 wide, a glyph button takes 40 + 1 + 1 + 50 + 1 = 93.
        w = w + gauche + m + c.cx + droite;
        if (FGenreImage == 1) h = std::max(2 * m + c.cy, h + 2 * m);
    } else if (FDrawButtonFace) {
        w = h;
    }
    // The alignment owns one dimension, so only the other is set.
    switch (Align()) {
    case alTop:
    case alBottom:
        if (Height() != h) SetHeight(h);
        break;
    case alLeft:
    case alRight:
        if (Width() != w) SetWidth(w);
        break;
    default:
        SetBounds(Left(), Top(), w, h);
        break;
    }
}

TRect TKtFlatBoutonImage::RectImageSansCaption() {
    TRect r = RectFace();
    if (FGenreImage == 1) return r;
    int32_t retrait = 0;
    // The glyph is centred by its height: a face of 20 and a glyph of 15 give an inset of 2. A
    // glyph larger than the face gives a negative inset, which widens the rectangle instead: 20
    // and 30 give -5.
    if (FCaptionLayout != ftlBottom)
        retrait = (r.Height() - FTailleGlyphe.Y) / 2;
    else if (!FDrawButtonFace && FTessFontRatio == rNormal)
        retrait = Marge();
    else if (FGenreImage == 2 || FGenreImage == 3)
        retrait = Px(2);
    else {
        constexpr std::array<int32_t, 4> parRatio{1, 3, 4, 5};
        retrait = Px(parRatio[FTessFontRatio]);
    }
    return TRect{r.Left + retrait, r.Top + retrait, r.Right - retrait, r.Bottom - retrait};
}

TRect TKtFlatBoutonImage::RectImageAvecCaption() {
    const int32_t th = HauteurTexte();
    const int32_t m = Marge();
    if (FCaptionLayout == ftlBottom) {
        if (FGenreImage == 1) {
            const TSize t = TailleImageEtat();
            // Picture, margin and caption are centred as one block: height 64, caption 15, picture
            // 32 and margin 3 give (64 - 15 - 32 - 3) / 2 = 7.
            const int32_t haut = (Height() - th - t.cy - m) / 2;
            const int32_t gauche = (Width() - t.cx) / 2;
            return Bounds(gauche, haut, t.cx, t.cy);
        }
        const int32_t e = Height() - 3 * m;
        int32_t f = 0, haut = m;
        if (th > e / 2) {
            // A caption taller than half the room has priority and the glyph gets the rest: height
            // 40, margin 3 and caption 18 give e = 31 and f = 13, so the glyph spans 3 to 16 and
            // the caption 19 to 37.
            f = e - th;
        } else {
            f = int32_t(th * 1.2) <= e - th ? th : int32_t(th * 1.2);
            haut = std::max(m, (e - th - f) / 2);
        }
        return TRect{m, haut, Width() - m, haut + f};
    }
    int32_t gauche = 0, droite = 0;
    MargesArrondies(m, gauche, droite);
    TRect r;
    if (FGenreImage == 1) {
        const TSize t = TailleImageEtat();
        const int32_t haut = (Height() - t.cy) / 2;
        r = TRect{gauche, haut, gauche + droite + t.cx, haut + t.cy};
    } else {
        const int32_t s = std::min(int32_t(FTailleGlyphe.Y), Height() - 2 * m);
        const int32_t haut = (Height() - s) / 2;
        r = TRect{gauche, haut, gauche + droite + 2 * s, haut + s};
    }
    if (FCaptionLayout == ftlLeft) {
        // Mirrors the rectangle in the button: in a width of 100, one from 10 to 50 is shifted by
        // 40 and ends up from 50 to 90.
        const int32_t decalage = Width() - r.Left - r.Right;
        r.Left += decalage;
        r.Right += decalage;
    } else if (FCaptionLayout == ftlCenter) {
        const int32_t demiGlyphe = FGenreImage == 1 ? 0 : FTailleGlyphe.Y / 2;
        const int32_t c = Canvas()->TextWidth(Caption());
        // Picture and caption are centred together, but not further left than the margin. A width
        // of 200, half glyph 8, rectangle 33 and caption 60 give 99 / 2 = 49.
        const int32_t gaucheCentre =
            std::max<int32_t>(r.Left, (Width() - demiGlyphe - r.Width() - c) / 2);
        const int32_t largeur = r.Width();
        r.Left = gaucheCentre;
        r.Right = gaucheCentre + largeur;
    }
    return r;
}

TRect TKtFlatBoutonImage::RectImage() {
    // Both layouts read the measured sizes, and mouse moves call this outside any painting, so the
    // measure is taken here.
    CalculerTailleGlyphe();
    return AvecCaption() ? RectImageAvecCaption() : RectImageSansCaption();
}

// --- painting ---------------------------------------------------------------------------------

bool TKtFlatBoutonImage::AfficherFocus() {
    const bool faceArrondie = FDrawButtonFace && FFaceStyle != fsRect;
    return !(FEtats & etPresse) && !faceArrondie && TabStop();
}

bool TKtFlatBoutonImage::DessinerFondPerso(EnumFBITypeImage AEtat) {
    if (!OnCustomBkg) return false;
    OnCustomBkg(this, Canvas(), AEtat);
    return true;
}

void TKtFlatBoutonImage::Paint() {
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    CalculerTailleGlyphe();
    const TRect face = RectFace();
    const EnumFBITypeImage etat = FEnfonceForce ? FBITI_Down : FEtatDessin;
    DessinerFond(face, etat);
    const TRect image = RectImage();
    // RectImage has just put the button's own font back, so a PNG button's caption takes that
    // colour; DessinerGlyphes returns the ink it drew with, and the caption follows it.
    TColor encre = canvas->Font()->Color();
    if (FGenreImage == 1)
        DessinerPng(image, etat);
    else
        encre = DessinerGlyphes(face, image, etat);
    if (AvecCaption()) DessinerCaption(image, encre);
    DessinerFocus(face);
    if (OnPaint) OnPaint(this);
}

void TKtFlatBoutonImage::DessinerFond(const TRect& AFace, EnumFBITypeImage AEtat) {
    TCanvas* canvas = Canvas();
    const bool carre = !AvecCaption();
    if (DessinerFondPerso(AEtat) || !FDrawButtonFace) {
        if (FGenreImage != 1) {
            // A face colour given by the owner stands for the normal and disabled face.
            KtDraw6Etats::DessinerFondEtat(canvas, AFace, AEtat, false, carre, FFaceColor);
        } else if (KtJeuxCouleurs::ModeSombre() || FFaceColor != clNone) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(KtJeuxCouleurs::ModeSombre() ? kFondPngSombre : FFaceColor);
            canvas->FillRect(AFace);
        }
        return;
    }
    if (FFaceStyle == fsRect) {
        KtDraw6Etats::DessinerFondEtat(canvas, AFace, AEtat, true, carre);
        return;
    }
    DessinerFaceArrondie(AFace, AEtat);
}

void TKtFlatBoutonImage::DessinerFaceArrondie(TRect AFace, EnumFBITypeImage AEtat) {
    if (!Parent()) return;
    TCanvas* canvas = Canvas();
    // What the parent shows under the corners.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Parent()->Color());
    canvas->FillRect(TRect{0, 0, Width(), Height()});
    const TColor fond = AEtat == FBITI_Disabled ? EclaircirCouleur(FFaceColor, 80) : FFaceColor;
    canvas->Brush()->SetColor(fond);
    // At rest and disabled the outline has the fill's colour and is not seen. The other states
    // show it, lighter on a dark face and darker on a light one; the shape is then drawn one pixel
    // smaller on each side.
    if (AEtat == FBITI_Normal || AEtat == FBITI_Disabled) {
        canvas->Pen()->SetColor(fond);
    } else {
        canvas->Pen()->SetColor(CouleurTexteContrastee(FFaceColor) == clWhite
                                    ? EclaircirCouleur(FFaceColor, 80)
                                    : AssombrirCouleur(FFaceColor, 80));
        AFace = TRect{AFace.Left + 1, AFace.Top + 1, AFace.Right - 1, AFace.Bottom - 1};
    }
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    if (FFaceStyle == fsRoundRect)
        KtGdiPlus::RectangleArrondiGdiPlus(canvas, AFace, 0, 10);
    else
        KtGdiPlus::DessinerCapsuleGdiPlus(canvas, AFace, 0);
}

void TKtFlatBoutonImage::DessinerPng(const TRect& AImage, EnumFBITypeImage AEtat) {
    const bool surImage = (FEtats & etSurvolImage) != 0;
    // When the picture has its own click or a menu, it is drawn at rest until the pointer is on
    // it.
    if ((OnImageClick || FMenu) && !surImage) AEtat = FBITI_Normal;
    // Beside a caption the rectangle is wider than the picture by the right margin, so the picture
    // is pushed to the side away from the text.
    TAlignment horizontal = taCenter;
    if (FCaptionLayout == ftlRight || FCaptionLayout == ftlCenter)
        horizontal = taLeftJustify;
    else if (FCaptionLayout == ftlLeft)
        horizontal = taRightJustify;
    KtDrawTypes::DessinerPngDansRect(*Canvas(), AImage, ImageEtat(AEtat), horizontal,
                                     taVerticalCenter);
    TDebuggerListeImage::TraceImgRessource(FNomRessource);
}

TColor TKtFlatBoutonImage::DessinerGlyphes(const TRect& AFace, const TRect& AImage,
                                           EnumFBITypeImage AEtat) {
    TCanvas* canvas = Canvas();
    const bool avecEnfonce = FInfoCharEnfonce.Initialized();
    TColor couleur = Font()->Color();
    if (CouleurGlypheSurFace)
        couleur = (AEtat == FBITI_Normal || AEtat == FBITI_Disabled) ? clWhite : FFaceColor;
    else if (FGenreImage == 0)
        couleur = FInfoChar.FontColor;
    if (FFaceStyle == fsRect)
        KtDraw6Etats::DessinerFondEtat(canvas, AFace, AEtat, FDrawButtonFace, !AvecCaption(),
                                       FFaceColor, couleur,
                                       avecEnfonce ? FInfoCharEnfonce.FontColor : clNone);
    else if (CouleurGlypheSurFace)
        // A coloured rounded face: the glyph keeps the colour chosen for it.
        canvas->Font()->SetColor(couleur);
    const bool survolImage = (FEtats & etSurvolImage) != 0;
    if (Enabled() && survolImage && (FDrawButtonFace || AvecCaption() || FMenu) && avecEnfonce)
        canvas->Font()->SetColor(FInfoCharEnfonce.FontColor);
    // Read back from the canvas, so it holds whatever the branches above left in the font; the
    // dots, the glyph and the caption share it.
    const TColor encre = canvas->Font()->Color();
    if (FGenreImage == 3) {
        const int32_t d = Px(4);
        const TPoint c = AImage.CenterPoint();
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(encre);
        canvas->Pen()->SetColor(encre);
        // The dots stand one and a half diameters apart: with d = 4 and the centre at x = 20 they
        // start at 12, 18 and 24, leaving gaps of 2.
        const int32_t pas = d + d / 2;
        for (int32_t i = -1; i <= 1; ++i) {
            const int32_t x = c.X + i * pas - d / 2;
            canvas->Ellipse(x, c.Y - d / 2, x + d, c.Y - d / 2 + d);
        }
        return encre;
    }
    const TypeTessFontState etatGlyphe =
        !Enabled() ? efsDisabled : (EtatEnfonce(AEtat) ? efsDown : efsNormal);
    // Tests the real state, so a button only held down by Enfoncer keeps its usual glyph, drawn in
    // the down style when enabled.
    const bool glypheEnfonce = avecEnfonce && EstEnfonce();
    TypeInfoChar info = glypheEnfonce ? FInfoCharEnfonce : FInfoChar;
    if (glypheEnfonce && info.InfoSuperposition.SuperposClr == fcNone)
        info.InfoSuperposition.SuperposClr = fcBaseColor;
    info.PictoState = etatGlyphe;
    info.FontColor = encre;
    if (FGenreImage == 2) canvas->Font()->SetStyle(TFontStyles{fsBold});
    KtDrawTessFont::DessinerGlyphe(*canvas, AImage, info, taCenter, taVerticalCenter, clNone);
    return encre;
}

void TKtFlatBoutonImage::DessinerCaption(const TRect& AImage, TColor AEncre) {
    TCanvas* canvas = Canvas();
    // Measured first: the measure sets the canvas font again.
    const int32_t m = Marge();
    const int32_t th = HauteurTexte();
    int32_t gauche = 0, droite = 0;
    MargesArrondies(m, gauche, droite);
    canvas->SetFont(Font());
    canvas->Font()->SetColor(Enabled() ? AEncre : KtJeuxCouleurs::CouleurTexte(false));
    canvas->Brush()->SetStyle(bsClear);
    String texte = Caption();
    TRect r;
    uint32_t format = DT_WORDBREAK | DT_NOPREFIX;
    switch (FCaptionLayout) {
    case ftlRight:
    case ftlLeft: {
        r = FCaptionLayout == ftlRight ? TRect{AImage.Right, 0, Width() - droite, Height()}
                                       : TRect{gauche, 0, AImage.Left, Height()};
        // DT_CALCRECT writes the measured size into its rectangle, so a copy is used. The height
        // is cut to the lines allowed by FCaptionLineCount: 45 measured with 30 allowed gives 30,
        // and starts at 5 in a height of 40.
        TRect mesure = r;
        DrawText(*canvas, texte, mesure, format | DT_CALCRECT);
        const int32_t h = std::min(mesure.Height(), th);
        r.Top = (Height() - h) / 2;
        r.Bottom = r.Top + h;
        format |= FCaptionLayout == ftlRight ? DT_LEFT : DT_RIGHT;
        break;
    }
    case ftlCenter:
        r = TRect{AImage.Right, (Height() - th) / 2, Width(), (Height() - th) / 2 + th};
        format |= DT_LEFT;
        break;
    default:
        r = TRect{gauche, AImage.Bottom + m, Width() - droite - gauche, Height() - m};
        format |= DT_CENTER;
        break;
    }
    DrawText(*canvas, texte, r, format);
}

void TKtFlatBoutonImage::DessinerFocus(const TRect& AFace) {
    if (EnEtat(csDesigning) || !AfficherFocus() || !Focused()) return;
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(kCouleurFocus);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    const std::array<TPoint, 9> points = KtDraw6Etats::PointsCadreEtat(AFace);
    canvas->Polyline(points);
}
