#pragma once
// The skinned panel most composite controls of the toolkit derive from: it takes the skin data
// of its parent chain, can pass its enabling to all its descendants, draws its own caption in
// one of the caption formats, tells before a size change and once after a burst of them, shows
// a toast beside itself and describes itself to the control inspector.

#include "CommunProduits/Affichage/base/I_InfoDebug.h"
#include "CommunProduits/Affichage/base/KtShowCaption.h"
#include "CommunProduits/Affichage/base/KtSkinnable.h"
#include "CommunProduits/Affichage/base/KtTransmetteurActivation.h"
#include "platform/vcl/Panneaux.h"

#include <cstdint>
#include <memory>

class IToast;

// The window timers of the panel.
constexpr uintptr_t IdMinuteriePostResizePanneau = 1;
constexpr uintptr_t IdMinuterieToastPanneau = 10;

class TKtCustomSkinPanel : public TCustomPanel,
                           public TSkinnableDelegue,
                           public virtual ITransmetteurActivable,
                           public virtual ICommandesDebug,
                           public virtual IInfoDebug {
    KT_CLASSE(TKtCustomSkinPanel, TCustomPanel)
    KT_TABLE_MESSAGES(TKtCustomSkinPanel)
public:
    // No bevel, no border, the toolkit's font and panel colour (ParentColor), the class
    // library's caption hidden.
    explicit TKtCustomSkinPanel(TComponent* AOwner);
    ~TKtCustomSkinPanel() override;

    // The panel's own caption; the class library's stays empty. A caption equal to the
    // component's name is ignored.
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& AValue) { SetText(AValue); }
    void SetText(const String& AValue) override;
    TypePCaptionFormat CaptionFormat() const { return FCaptionFormat; }
    void SetCaptionFormat(TypePCaptionFormat AValue);
    // Where the caption was last drawn; empty when none is shown.
    const TRect& LabelRect() const { return FLabelRect; }

    TKtCustomSkinnable* KtSkinInformations() const { return FSkinInformations.get(); }
    TKtTransmetteurActivation* TransmetteurActivation() const {
        return FTransmetteurActivation.get();
    }
    // True: enabling or disabling the panel is passed to its descendants.
    bool GestionActivation() const { return FGestionActivation; }
    void SetGestionActivation(bool AValue) { FGestionActivation = AValue; }
    void SetEnabled(bool AValue) override;

    // The toast, made at first use through the registered component services (none
    // registered: nothing is shown). With a duration in ms it is hidden after it; a new call
    // restarts the delay.
    void AfficherToast(uint8_t AGenre, const String& ATexte, uint8_t APosition);
    void AfficherToast(uint8_t AGenre, const String& ATexte, uint8_t APosition, int32_t ADuree);
    // Shown just below ARect (screen coordinates).
    void AfficherToastDansRect(uint8_t AGenre, const String& ATexte, const TRect& ARect,
                               int32_t ADuree);
    void MasquerToast();
    bool ToastVisible() const;
    IToast* Toast() const;

    // ITransmetteurActivable, forwarded to the transmitter.
    TNotifyEvent GetSurActivation() override;
    void SetSurActivation(const TNotifyEvent& AValeur) override;
    void MAJActivationDesDescandants(bool AActivation) override;

    // The kinds asked are not filtered.
    std::unique_ptr<TypeDicoDebug> GetInfosDebug(TypesDebugGenerique AGenres) override;
    std::unique_ptr<TDbgCommandList> GetCommandesDebug() override;

    void SetParent(TWinControl* AParent) override;

    // Sender: the panel.
    TNotifyEvent OnPostInitSkinData;
    TNotifyEvent OnPaint;
    TNotifyEvent OnPreResize;
    TNotifyEvent OnPostResize;

protected:
    // The skin object attached skin data: OnPostInitSkinData.
    virtual void SkinDataInitialisees();
    // Without skin data, those of the nearest initialised skinnable parent.
    virtual void InitSkinSiNecessaire();
    virtual void DoPreResize();
    // OnPostResize, then a repaint when the caption is shown (its place follows the size).
    virtual void DoPostResize();
    // Once, after the first window creation.
    virtual void ApresPremiereCreationHandle() {}

    void Paint() override;
    void CreateWnd() override;
    TKtCustomSkinnable* SkinObject() const override { return FSkinInformations.get(); }

private:
    void WMEraseBkgnd(TMessage& AMessage);
    void WMSize(TMessage& AMessage);
    void WMTimer(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMVisibleChanged(TMessage& AMessage);
    void TerminerPostResize();
    void DemarrerMinuterie(uintptr_t AId, uintptr_t& AHandle, uint32_t AMs);
    void ArreterMinuterie(uintptr_t AId, uintptr_t& AHandle);
    void CreerToastSiNecessaire();
    void ExecuterShowCaption(const TDbgCommand& ACommande);

    String FCaption;
    TypePCaptionFormat FCaptionFormat = pcfDefault;
    TRect FLabelRect;
    Ref<IToast> FToast;
    std::unique_ptr<TKtCustomSkinnable> FSkinInformations;
    std::unique_ptr<TKtTransmetteurActivation> FTransmetteurActivation;
    bool FGestionActivation = false;
    bool FPremiereCreationFaite = false;
    uintptr_t FTimerPostResize = 0;
    uintptr_t FTimerToast = 0;
};

// The panel the forms place.
class TKtSkinPanel : public TKtCustomSkinPanel {
    KT_CLASSE(TKtSkinPanel, TKtCustomSkinPanel)
public:
    using TKtCustomSkinPanel::TKtCustomSkinPanel;
};
