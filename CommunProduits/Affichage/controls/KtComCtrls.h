#pragma once
// The toolkit's single-line edit: a fixed height, the toolkit's font and input colours, a
// grey italic placeholder while empty, an info tip beside the focused field that hides
// itself after 5 seconds or when the form moves, an optional icon zone at the right end of
// the frame (an icon-font glyph or a PNG image) that reports presses and releases, a focus
// frame in the accent colour, Enter as a modal answer and a triple click that selects all.
// Also the shared height and border width of the toolkit's edits, combo and spin boxes.

#include "platform/rtl/Ensemble.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/Themes.h"

#include <cstdint>
#include <functional>
#include <memory>

class TInfoTipWindow;
class TKtPngImage;

enum TInputError : uint8_t { ieBadChar, ieBadRange, ieDoublePrecision, ieLimitLength };
KT_INFOS_ENUMERATION(TInputError, ieBadChar, ieBadRange, ieDoublePrecision, ieLimitLength)
// One byte: bit 0 ieBadChar ... bit 3 ieLimitLength.
using TInputErrors = Ensemble<TInputError>;

// What the handler returns in Valid and ErrorMsg is for the caller that asked.
using TValidateEvent = std::function<void(TObject* Sender, bool& Valid, String& ErrorMsg)>;
using TModalResultProc = std::function<void(TObject* ASender, TModalResult& AModalResult)>;

// The edit's private messages: a press and a release in the icon zone.
constexpr uint32_t KM_BOUTON_ENFONCE = 0x2400;
constexpr uint32_t KM_BOUTON_RELACHE = 0x2401;

class TKtCustomEdit : public TCustomEdit {
    KT_CLASSE(TKtCustomEdit, TCustomEdit)
    KT_TABLE_MESSAGES(TKtCustomEdit)
public:
    explicit TKtCustomEdit(TComponent* AOwner);
    ~TKtCustomEdit() override;

    // Empty: no placeholder.
    const String& TexteIndicatif() const { return FTexteIndicatif; }
    // Stored; the edit repainted when it has its window.
    void SetTexteIndicatif(const String& AValue);

    // The icon zone from icon-font characters; AColor clNone: the standard text colour. Any
    // image goes; the frame is recomputed.
    void SetIcone(const String& AGlyphe, TColor AColor);
    // The icon zone from an image, owned by the edit (null: none); the frame is recomputed.
    void SetIconeImage(std::unique_ptr<TKtPngImage> AImage);
    // No glyph, no image; the frame is recomputed.
    void EffacerIcone();
    const String& IconeGlyphe() const { return FIconeGlyphe; }
    TColor IconeCouleur() const { return FIconeCouleur; }
    TKtPngImage* IconeImage() const { return FIconeImage.get(); }
    // The zone is shown: not being destroyed, and a non-empty image, or no image and a glyph.
    bool ZoneIconeExiste() const;
    // The icon's rectangle in window coordinates.
    TRect RectIcone();

    // Once: a read-only, borderless edit in the panel colour, 3 pixels lower.
    void AfficherCommeLibelle();
    bool AfficheCommeLibelle() const { return FAfficheCommeLibelle; }
    // The non-client area (focus frame and icon zone) drawn again when the window exists.
    void DessinerCadre();

    // Shown beside the focused edit (trimmed; empty hides the current one).
    virtual void ShowInfoTip(const String& AText);
    // A tip is up.
    bool InfoTipVisible() const { return (FEtat & EtatBulle) != 0; }
    // The tip window while a tip is up, else null.
    TInfoTipWindow* FenetreBulle() const { return FFenetreBulle.get(); }
    // The icon zone is pressed.
    bool BoutonEnfonce() const { return (FEtat & EtatEnfonce) != 0; }

    // The read-only colour follows.
    void SetReadOnly(bool AValue) override;
    TColor CouleurCadreFocus() const { return FCouleurCadreFocus; }
    void SetCouleurCadreFocus(TColor AValue) { FCouleurCadreFocus = AValue; }
    // Between CM_ENTER and CM_EXIT.
    bool Entre() const { return FEntre; }
    // OnExit, then OnValidate (its answer unused).
    void DoExit() override;
    // The height follows the new resolution (the window may exist before the scaling).
    void ChangeScale(int32_t AM, int32_t AD) override;

    TModalResultProc OnModalResult;
    TNotifyEvent OnButtonDown;
    TNotifyEvent OnButtonUp;
    TNotifyEvent OnKillFocus;
    TValidateEvent OnValidate;

protected:
    // Nothing here; the number and phone edits turn the errors into a tip.
    virtual void DoInputErrors(TInputErrors AErrors);
    virtual void DoButtonDown();
    // The press point reset, then OnButtonUp.
    virtual void DoButtonUp();
    // The glyph or image is drawn only when true.
    virtual bool ButtonVisible();

    bool CanResize(int32_t& ANewWidth, int32_t& ANewHeight) override;
    bool CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) override;
    void WndProc(TMessage& AMessage) override;
    void CreateWnd() override;
    void Resize() override;
    void KeyPress(Char& AKey) override;

    void WMPaint(TMessage& AMessage);
    void WMKeyUp(TMessage& AMessage);
    void WMTimer(TMessage& AMessage);
    void WMLButtonDown(TMessage& AMessage);
    void WMLButtonDblClk(TMessage& AMessage);
    void CNKeyDown(TMessage& AMessage);
    void WMNCCalcSize(TMessage& AMessage);
    void WMNCPaint(TMessage& AMessage);
    void WMNCHitTest(TMessage& AMessage);
    void WMNCLButtonDown(TMessage& AMessage);
    void WMNCLButtonUp(TMessage& AMessage);
    void KMBoutonEnfonce(TMessage& AMessage);
    void KMBoutonRelache(TMessage& AMessage);
    void WMKillFocus(TMessage& AMessage);
    void WMDestroy(TMessage& AMessage);
    void CMEnter(TMessage& AMessage);
    void CMExit(TMessage& AMessage);
    void CMEnabledChanged(TMessage& AMessage);

    // The frame asked again (WM_NCCALCSIZE) when the window exists and the edit is neither
    // read from a form nor destroyed.
    void RecalculerCadre();

    static constexpr uint8_t EtatBulle = 0x01;
    static constexpr uint8_t EtatEnfonce = 0x02;

    uint64_t FDernierDoubleClic = 0;
    String FTexteIndicatif;
    uint64_t FIdMinuterie = 0;
    int32_t FTempsEcoule = 0;
    TPoint FDecalageBulle;
    TPoint FPointEnfonce;
    uint8_t FEtat = 0;
    std::unique_ptr<TInfoTipWindow> FFenetreBulle;
    bool FAfficheCommeLibelle = false;
    bool FEntre = false;
    std::unique_ptr<TKtPngImage> FIconeImage;
    String FIconeGlyphe;
    TColor FIconeCouleur = clNone;
    TColor FCouleurCadreFocus = 0xE47501;

private:
    void CommencerEtat(uint8_t AEtat);
    void TerminerEtat(uint8_t AEtat);
    bool BulleAFinir();
    bool EnfoncementAFinir();
    void AppliquerCouleur();
    // The width the icon zone takes from the client area.
    int32_t LargeurZoneIcone(int32_t AHauteurClient);
    void PeindreIndicatif(TCanvas& ACanvas);
};

class TKtEdit : public TKtCustomEdit {
    KT_CLASSE(TKtEdit, TKtCustomEdit)
public:
    using TKtCustomEdit::TKtCustomEdit;
};

// The style hook of the toolkit's edits: its font colour follows the control's.
class TKtEditStyleHook : public TEditStyleHook {
    KT_CLASSE(TKtEditStyleHook, TEditStyleHook)
public:
    using TEditStyleHook::TEditStyleHook;
    void WndProc(TMessage& AMessage) override;
};

namespace KtComCtrls {

// The height of every edit of the toolkit at 96 dpi.
constexpr int32_t HauteurParDefaut96 = 20;
// Trunc(20 x the control's current dpi / 96).
int32_t HauteurParDefaut(const TControl* AControl);
// 2 for bsSingle, 0 for bsNone.
int32_t LargeurBordure(TBorderStyle ABorderStyle);
// DonnerFocusSiPossible: whether the control has the focus afterwards.
bool DonnerFocus(TWinControl* AControl);
// The edit hook registered for a toolkit edit class, and removed; a counter per class makes
// each happen once.
void InscrireCrochetEdit(TClass AClasse);
void DesinscrireCrochetEdit(TClass AClasse);

// What the toolkit's edits (this one and the masked one) do alike.
// The width of an icon-font glyph in an icon zone: the glyph at the height of "0" in the
// toolkit's bold 8-point font at APPI, no wider than twice that height.
int32_t LargeurGlyphe(int32_t APPI, const String& AGlyphe);
// The focus frame: a pen of AEpaisseur in ACouleur along ACadre, nothing filled.
void DessinerCadreFocus(TCanvas& ACanevas, TColor ACouleur, int32_t AEpaisseur,
                        const TRect& ACadre);
// The icon zone's ground in the input colour (AInactif: the read-only one).
void PeindreFondIcone(TCanvas& ACanevas, const TRect& AIcone, bool AInactif);
// The glyph centred in the icon rectangle less a pixel each side, in APolice's face and
// ACouleur (clNone: the standard text colour), as large as the rectangle allows.
void DessinerGlyphe(TCanvas& ACanevas, const TRect& AIcone, TFont* APolice, TColor ACouleur,
                    const String& AGlyphe);
// WM_NCHITTEST: a point right of the client area is the border (the icon zone).
void ToucherZoneIcone(TWinControl* AEdit, TMessage& AMessage);
// WM_NCLBUTTONDOWN in the icon zone: the press point (screen, moved by the border ABord) in
// APointEnfonce, KM_BOUTON_ENFONCE posted when it falls in AIcone (window coordinates).
void EnfoncerZoneIcone(TWinControl* AEdit, int32_t ABord, const TRect& AIcone, TMessage& AMessage,
                       TPoint& APointEnfonce);
// The triple click: a double click's time noted; a press within the system's double-click
// time after it selects all.
void NoterDoubleClic(uint64_t& ADernierDoubleClic);
void CliquerApresDoubleClic(TWinControl* AEdit, uint64_t& ADernierDoubleClic);
// OnValidate asked on exit, its answer unused.
void DemanderValidation(TObject* AEdit, const TValidateEvent& AOnValidate);

// The module's start and end: the hook of TKtEdit (and so of its descendants).
void Initialiser();
void Finaliser();

} // namespace KtComCtrls
