#pragma once
// The base of every window of the console: placement over a reference form, a wanted point
// or the mouse; fitting into the work area of its monitor, with scroll bars when the content
// does not fit; a DPI-scaled minimum size; three border modes; a caption drawn in the client
// area; a delayed post-resize event; the title-bar help glyph; one toast per form; animated
// showing and hiding; Escape closing the window.

#include "CommunProduits/Affichage/base/I_KtForm.h"
#include "CommunProduits/Affichage/base/KtShowCaption.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/Fiches.h"

#include <cstdint>
#include <functional>

class IKtFlatBoutonImage;
class IMonsieurFiche;
class IToast;

// Before the default handling of a scroll message; may change the position.
using TEvenementDefilement =
    std::function<void(TObject* Sender, int32_t ScrollCode, int32_t& ScrollPos)>;

namespace KtForm {

// Posted after each WM_SHOWWINDOW: keep the window inside its monitor's work area.
constexpr uint32_t WM_KT_GARDERDANSECRAN = 0x3400;
// Posted by PosterAjustement: fit the window again.
constexpr uint32_t WM_KT_REAJUSTER = 0x3401;
constexpr uintptr_t IdMinuteriePostResize = 1;
constexpr uintptr_t IdMinuterieToast = 10;
constexpr uint32_t DelaiPostResizeMs = 1;
constexpr int32_t TailleMinimale96 = 100;
constexpr int32_t PasMoletteDefilement = 120;
constexpr uint32_t DureeAnimationMs = 200;
constexpr int32_t CodeGlypheAide = 0xF128;
// The system command that moves a window with the mouse.
constexpr WPARAM SC_DRAGMOVE = 0xF012;

// The bits AjusterAEcran returns.
constexpr uint8_t AjusteHorizontalement = 1;
constexpr uint8_t AjusteVerticalement = 2;
constexpr uint8_t LargeurCoupee = 4;
constexpr uint8_t HauteurCoupee = 8;

// The help-sheet service of the process-wide extension registry; false and null when none.
bool TrouverMonsieurFiche(Ref<IMonsieurFiche>& AService);
// The sheet's title for a hint; empty when the sheet is missing (the service reports it).
String TitreFicheOuVide(IMonsieurFiche* AService, const String& ANom);

} // namespace KtForm

class TKtCustomForm : public TCustomForm, public virtual IKtForm {
    KT_CLASSE(TKtCustomForm, TCustomForm)
    KT_TABLE_MESSAGES(TKtCustomForm)
public:
    // The popup parent is the owner when it is a form (the main form when the owner is the
    // application); then, once the constructor chain has run: InitialiserParDefaut, the form
    // resources of the class chain (fsCreating meanwhile; EResNotFound "Ressource %s non
    // trouvée" for a class without one), the scaling from 96 dpi to the screen, DoCreate.
    explicit TKtCustomForm(TComponent* AOwner);
    ~TKtCustomForm() override;
    void AfterConstruction() override;

    // Forms are owned, not counted.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    // --- IWindowForm ---
    // poDefault, poDefaultPosOnly and poDefaultSizeOnly become poDesigned, poDesktopCenter
    // becomes poScreenCenter.
    void SetPosition(TPosition AValue) override;
    void Free() override { TCustomForm::Free(); }
    void Release() override { TCustomForm::Release(); }
    void Show() override { TCustomForm::Show(); }
    void Hide() override { TCustomForm::Hide(); }
    void SetOnClose(TCloseEvent AEvent) override { OnClose = std::move(AEvent); }
    void SetOnHide(TNotifyEvent AEvent) override { OnHide = std::move(AEvent); }
    bool GetVisible() override { return Visible(); }
    int32_t GetWidth() override { return Width(); }
    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

    // --- IKtForm ---
    // Ignored while maximised; applied at the first placement, at once afterwards.
    void DemanderPosition(const TPoint& APoint) override;
    // Beside a screen rectangle, inside the work area of the monitor nearest to it.
    void PlacerPresDe(const TRect& ARect) override;
    void SetFermetureForcee(bool AValeur) override { FFermetureForcee = AValeur; }
    bool GetFermetureForcee() override { return FFermetureForcee; }
    bool EstModale() override;
    void SetShowCaptionFormat(TypePCaptionFormat AValue) override;
    void SetShowCaption(const String& AValue) override;
    void SetShowCaptionHAlign(TAlignment AValue) override;
    void SetShowCaptionVAlign(TVerticalAlignment AValue) override;
    // A borderless window draws a thin frame; its padding is at least 2 on each side.
    void SetEncadre(bool AValeur) override;

    // --- published ---
    TNotifyEvent OnPostResize;
    TEvenementDefilement OnDefilementHorizontal;
    TEvenementDefilement OnDefilementVertical;
    // Fired by the help glyph when no sheet is named or no help service exists.
    TNotifyEvent OnBoutonAideTitreClick;
    bool Resizeable() const { return FResizeable; }
    void SetResizeable(bool AValue);
    // No border at all; wins over Resizeable.
    bool SansBordure() const { return FSansBordure; }
    void SetSansBordure(bool AValue);
    // A sizeable window also gets the maximise button.
    bool Maximiser() const { return FMaximiser; }
    void SetMaximiser(bool AValue);
    const String& ShowCaption() const { return FShowCaption; }
    TypePCaptionFormat ShowCaptionFormat() const { return FShowCaptionFormat; }
    TAlignment ShowCaptionHAlign() const { return FShowCaptionHAlign; }
    TVerticalAlignment ShowCaptionVAlign() const { return FShowCaptionVAlign; }

    // --- placement ---
    // False for (0, 0); else PlacerA there.
    bool PlacerEn(const TPoint& APoint);
    // At (AX, AY) kept inside the work area of the reference form's monitor (else the main
    // form's, else its own).
    void PlacerA(int32_t AX, int32_t AY);
    // Centred on the form (the visible main form without one; else on its own work area).
    void CentrerSur(TCustomForm* AForme);
    void CentrerSurParentPopup() { CentrerSur(PopupParent()); }
    // The work area of the popup parent's monitor, else of the reference form's, else its own.
    void ZoneTravailReference(TRect& ARect);
    // Drags the window with the mouse (a click on any part of a borderless window).
    void DemarrerDeplacement(bool AIgnorer);
    bool Placee() const { return FPlacee; }
    TCustomForm* FormeReference() const { return FFormeReference; }
    TRect RectCaption() const { return FRectCaption; }

    // --- help and toast ---
    // The sheet the help glyph opens; the button, when given, shows the glyph and its click
    // becomes the form's help handler.
    void SetFicheAide(const String& ANom, IKtFlatBoutonImage* ABouton);
    const String& FicheAide() const { return FFicheAide; }
    // Without the component-services holder or its toast factory no toast is shown.
    void AfficherToast(uint8_t AGenre, const String& ATexte, uint8_t APlacement);
    void AfficherToastTemporaire(uint8_t AGenre, const String& ATexte, uint8_t APlacement,
                                 uint32_t ADelaiMs);
    void MasquerToast();
    IToast* Toast() const { return FToast.Get(); }

    // --- timers of the window, animation, scroll bars ---
    void DemarrerMinuterie(uintptr_t AId, uintptr_t& AHandle, uint32_t ADelaiMs);
    void ArreterMinuterie(uintptr_t AId, uintptr_t& AHandle);
    // The window shown or hidden once the animation ends (also when it fails).
    void MasquerAnime(uint32_t AFlags);
    void AfficherAnime(uint32_t AFlags);
    void MasquerEnFondu() { MasquerAnime(AW_BLEND); }
    void AfficherEnFondu() { AfficherAnime(AW_BLEND); }
    void RetirerBarreHorizontale();
    void RetirerBarreVerticale();
    void MettreAJourBarresDefilement();

    // --- operations descendants override, in the class's order ---
    virtual void DoPostResize();
    // Fits the window into its work area; the bits above, 0 when nothing was done.
    virtual uint8_t AjusterAEcran();
    virtual void PosterAjustement();
    virtual void InitialiserParDefaut();
    virtual void AvantPremierAffichage() {}
    virtual void ApresCreation() {}
    virtual void AppliquerPosition();
    virtual void RetirerBordureStyle();
    virtual bool ReferenceEstModale();
    // The scroll-bar stage of the fitting; refused for a maximised window.
    virtual void PeutAjusterAEcran(bool& APeut);

    void Notification(TComponent* AComponent, TOperation AOperation) override;
    // Embedded in a control: a plain panel, no border, no minimum size, at (0, 0).
    void SetParent(TWinControl* AParent) override;
    void AdjustClientRect(TRect& ARect) override;
    void AlignControls(TControl* AControl, TRect& ARect) override;
    void CreateParams(TCreateParams& AParams) override;
    bool CloseQuery() override;
    void ChangeScale(int32_t AM, int32_t AD) override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;

protected:
    // The class library's CreateNew, for a window built in code: the construction neither
    // runs InitialiserParDefaut nor reads a form resource.
    TKtCustomForm(TComponent* AOwner, TCreationNouvelle);

    void DoCreate() override;
    void DoShow() override;
    void VisibleChanging() override;
    bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) override;
    void PaintWindow(TCanvas& ACanvas) override;
    // After the class library's painting: the frame and the client-area caption.
    virtual void Paint(TCanvas& ACanvas);
    void WndProc(TMessage& AMessage) override;

    void WMSize(TMessage& AMessage);
    void CMVisibleChanged(TMessage& AMessage);
    void WMTimer(TMessage& AMessage);
    void WMHScroll(TMessage& AMessage);
    void WMVScroll(TMessage& AMessage);
    void WMGarderDansEcran(TMessage& AMessage);
    void WMReajuster(TMessage& AMessage);

    uintptr_t FMinuteriePostResize = 0;
    uintptr_t FMinuterieToast = 0;
    bool FModeDefilement = false;

private:
    void LireRessourceKt();
    void AppliquerEchelleEcran();
    void PreparerAffichage();
    void SetFormeReference(TCustomForm* AForme);
    void ClicAide(TObject* Sender);
    void GarderDansZoneTravail();
    void AppelerDefilement(const TEvenementDefilement& AEvenement, TMessage& AMessage);

    bool FResizeable = false;
    bool FSansBordure = false;
    bool FMaximiser = false;
    bool FPlacee = false;
    bool FEncadree = false;
    TPosition FPositionAuMoment = poDesigned;
    TCustomForm* FFormeReference = nullptr;
    TPoint FPointDemande;
    bool FPointDemandeValide = false;
    bool FFermetureForcee = false;
    TypePCaptionFormat FShowCaptionFormat = pcfDefault;
    TAlignment FShowCaptionHAlign = taCenter;
    TVerticalAlignment FShowCaptionVAlign = taVerticalCenter;
    String FShowCaption;
    TRect FRectCaption;
    Ref<IToast> FToast;
    String FFicheAide;
    // The show in progress already prepared (the window system may show before DoShow).
    bool FAffichagePrepare = false;
    // The fitting added a bar's thickness to the height (to the width): taken back with it.
    bool FBarreHorizontaleAjoutee = false;
    bool FBarreVerticaleAjoutee = false;
    bool FMiseAJourBarres = false;
    bool FFormeNouvelle = false;
};
