#pragma once
// The toolkit's masked edit: the class library's masked edit with the toolkit edit's look and
// mechanisms (fixed height, info tip, presses and releases of its icon zone, Enter as a modal
// answer, triple click), and a validation of the mask that a handler may take over.

#include "CommunProduits/Affichage/controls/KtComCtrls.h"

#include <cstdint>
#include <functional>
#include <memory>

class TInfoTipWindow;

// Valid comes in false; left false, the mask edit's invalid-input error is raised.
using TValidateEditEvent = std::function<void(TObject* Sender, bool& Valid)>;

class TKtCustomMaskEdit : public TCustomMaskEdit {
    KT_CLASSE(TKtCustomMaskEdit, TCustomMaskEdit)
    KT_TABLE_MESSAGES(TKtCustomMaskEdit)
public:
    explicit TKtCustomMaskEdit(TComponent* AOwner);
    ~TKtCustomMaskEdit() override;

    // As the toolkit edit's: the glyph and its colour (clNone: the standard text colour) in
    // an icon zone at the right end of the frame; the frame is recomputed.
    void SetIcone(const String& AGlyphe, TColor AColor);
    void EffacerIcone();
    bool ZoneIconeExiste() const;
    // The icon's rectangle in window coordinates.
    TRect RectIcone();
    const String& IconeGlyphe() const { return FIconeGlyphe; }
    TColor IconeCouleur() const { return FIconeCouleur; }
    // Through DonnerFocusSiPossible: whether the edit has the focus afterwards.
    bool DonnerFocus();

    // Beside the focused edit (trimmed; empty hides the current one); hidden after 5 seconds
    // or when the form moves.
    virtual void ShowInfoTip(const String& AText);
    bool InfoTipVisible() const { return (FEtat & EtatBulle) != 0; }
    TInfoTipWindow* FenetreBulle() const { return FFenetreBulle.get(); }
    bool BoutonEnfonce() const { return (FEtat & EtatEnfonce) != 0; }
    // Between CM_ENTER and CM_EXIT.
    bool Entre() const { return FEntre; }

    // OnValidateEdit decides when set; else the mask's own check.
    void ValidateEdit() override;
    // OnExit, then OnValidate (its answer unused).
    void DoExit() override;

    TValidateEditEvent OnValidateEdit;
    TModalResultProc OnModalResult;
    TNotifyEvent OnButtonDown;
    TNotifyEvent OnButtonUp;
    TValidateEvent OnValidate;

protected:
    virtual void DoButtonDown();
    virtual void DoButtonUp();
    virtual bool ButtonVisible() { return true; }

    bool CanResize(int32_t& ANewWidth, int32_t& ANewHeight) override;
    bool CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) override;
    void CreateWnd() override;

    void WMTimer(TMessage& AMessage);
    void WMLButtonDown(TMessage& AMessage);
    void WMLButtonDblClk(TMessage& AMessage);
    void CNKeyDown(TMessage& AMessage);
    void KMBoutonEnfonce(TMessage& AMessage);
    void KMBoutonRelache(TMessage& AMessage);
    void WMDestroy(TMessage& AMessage);
    // While focused, a 2-pixel frame in the selection colour inside the border; the icon.
    void WMNCPaint(TMessage& AMessage);
    void WMNCCalcSize(TMessage& AMessage);
    void WMNCHitTest(TMessage& AMessage);
    void WMNCLButtonDown(TMessage& AMessage);
    // Unlike the toolkit edit's, the release does not take the focus.
    void WMNCLButtonUp(TMessage& AMessage);
    void CMEnter(TMessage& AMessage);
    void CMExit(TMessage& AMessage);

    static constexpr uint8_t EtatBulle = 0x01;
    static constexpr uint8_t EtatEnfonce = 0x02;

private:
    int32_t LargeurZoneIcone();
    void RecalculerCadre();
    void CommencerEtat(uint8_t AEtat);
    void TerminerEtat(uint8_t AEtat);

    uint64_t FDernierDoubleClic = 0;
    int32_t FTempsEcoule = 0;
    uint64_t FIdMinuterie = 0;
    TPoint FDecalageBulle;
    std::unique_ptr<TInfoTipWindow> FFenetreBulle;
    TPoint FPointEnfonce;
    uint8_t FEtat = 0;
    bool FEntre = false;
    String FIconeGlyphe;
    TColor FIconeCouleur = clNone;
};

class TKtEditMask : public TKtCustomMaskEdit {
    KT_CLASSE(TKtEditMask, TKtCustomMaskEdit)
public:
    using TKtCustomMaskEdit::TKtCustomMaskEdit;
};
