#pragma once
// The class library's button controls over Qt's own buttons: the push button (Default,
// Cancel, ModalResult given to its form), the check box (three states) and the radio button
// (exclusive among the radio buttons of one parent). As the system's buttons do, the Qt
// widget never changes its own state: a click becomes CN_COMMAND with BN_CLICKED, and the
// control decides (toggle, check, Click) and sets the widget back through BM_SETCHECK.

#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Controles.h"

#include <cstdint>

class TCanvas;

using TModalResult = int32_t;

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
KT_INFOS_ENUMERATION(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

// What the buttons share: the checked state's virtual accessors, WordWrap, the clicks that
// setting the state raises (off while ClicksDisabled), the Qt widget's state through
// BM_GETCHECK/BM_SETCHECK, BM_CLICK.
class TButtonControl : public TWinControl {
    KT_CLASSE(TButtonControl, TWinControl)
    KT_TABLE_MESSAGES(TButtonControl)
public:
    explicit TButtonControl(TComponent* AOwner);

    bool Checked() { return GetChecked(); }
    virtual void SetChecked(bool AValue);
    bool WordWrap() const { return FWordWrap; }
    // Virtual: a derived control that lays its caption out follows the change.
    virtual void SetWordWrap(bool AValue);

    // Sends WM_PAINT with a canvas on the Qt widget's painter; true when the message reached
    // this class's handler (then the widget paints itself as Qt draws it).
    bool PeindrePeer(TCanvas& ACanevas);

    // The widget takes a click anywhere in its rectangle, as the system's buttons do, rather
    // than on the box and Qt's text only (a control that lays its caption out itself).
    bool ClicSurToutLeControle() const { return FClicSurToutLeControle; }
    void SetClicSurToutLeControle(bool AValue) { FClicSurToutLeControle = AValue; }

protected:
    virtual bool GetChecked() { return false; }
    bool ClicksDisabled() const { return FClicksDisabled; }
    void SetClicksDisabled(bool AValue) { FClicksDisabled = AValue; }
    // CM_CHANGED to the control itself.
    void Changed();
    // The Qt widget's caption, check state, word wrap and look after a change.
    virtual void ActualiserWidget() {}
    void CreateWnd() override;

    void BMClick(TMessage& AMessage);
    void BMGetCheck(TMessage& AMessage);
    void BMSetCheck(TMessage& AMessage);
    void CMTextChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void WMPaint(TMessage& AMessage);

    // The state the widget shows (BST_ values), as BM_SETCHECK left it.
    WPARAM FEtatWidget = BST_UNCHECKED;

private:
    bool FClicksDisabled = false;
    bool FWordWrap = false;
    bool FPeintureNative = false;
    bool FClicSurToutLeControle = false;
};

// The push button.
class TCustomButton : public TButtonControl {
    KT_CLASSE(TCustomButton, TButtonControl)
    KT_TABLE_MESSAGES(TCustomButton)
public:
    explicit TCustomButton(TComponent* AOwner);

    bool Default() const { return FDefault; }
    // The default button answers Enter while the focus is on a control that is not a button.
    void SetDefault(bool AValue);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool AValue) { FCancel = AValue; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult AValue) { FModalResult = AValue; }
    // The button answers Enter now: it has the focus, or it is the default button and the
    // focus is on a control that is not a button.
    bool Active() const { return FActive; }
    // The form's ModalResult := ModalResult, then OnClick.
    void Click() override;

protected:
    void CreerWidget() override;
    void ActualiserWidget() override;

    void CMDialogKey(TMessage& AMessage);
    void CMDialogChar(TMessage& AMessage);
    void CMFocusChanged(TMessage& AMessage);
    void CNCommand(TMessage& AMessage);

private:
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    TModalResult FModalResult = 0;
};

class TButton : public TCustomButton {
    KT_CLASSE(TButton, TCustomButton)
public:
    using TCustomButton::TCustomButton;
};

// The check box: State, with Checked as State = cbChecked; a click goes unchecked, (grayed
// when AllowGrayed), checked, unchecked.
class TCustomCheckBox : public TButtonControl {
    KT_CLASSE(TCustomCheckBox, TButtonControl)
    KT_TABLE_MESSAGES(TCustomCheckBox)
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    TCheckBoxState State() const { return FState; }
    // BM_SETCHECK to the widget, then Click unless ClicksDisabled.
    virtual void SetState(TCheckBoxState AValue);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool AValue) { FAllowGrayed = AValue; }
    // taRightJustify: the box on the left, the caption on its right.
    TLeftRight Alignment() const { return FAlignment; }
    virtual void SetAlignment(TLeftRight AValue);
    void SetChecked(bool AValue) override;

protected:
    bool GetChecked() override { return FState == cbChecked; }
    virtual void Toggle();
    // CM_CHANGED, then OnClick.
    void Click() override;
    void CreerWidget() override;
    void ActualiserWidget() override;
    void CNCommand(TMessage& AMessage);

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TLeftRight FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
    KT_CLASSE(TCheckBox, TCustomCheckBox)
public:
    using TCustomCheckBox::TCustomCheckBox;
};

// The radio button: checking one unchecks every other radio button of the same parent; a
// click checks it and never unchecks it; taking the focus otherwise than by the mouse (the
// arrow keys among siblings, Tab, SetFocus) checks it too, with its click.
class TRadioButton : public TButtonControl {
    KT_CLASSE(TRadioButton, TButtonControl)
    KT_TABLE_MESSAGES(TRadioButton)
public:
    explicit TRadioButton(TComponent* AOwner);

    TLeftRight Alignment() const { return FAlignment; }
    virtual void SetAlignment(TLeftRight AValue);
    // TabStop follows the state; BM_SETCHECK to the widget; when checked: the siblings
    // unchecked, CM_CHANGED, then Click unless ClicksDisabled.
    void SetChecked(bool AValue) override;

protected:
    bool GetChecked() override { return FChecked; }
    void CreerWidget() override;
    void ActualiserWidget() override;
    void CMDialogChar(TMessage& AMessage);
    void CNCommand(TMessage& AMessage);
    void WMSetFocus(TMessage& AMessage);

private:
    friend class TFiltreFocusRadio;
    bool FChecked = false;
    // The widget's focus came from a mouse press: the click that follows checks it.
    bool FFocusSouris = false;
    TLeftRight FAlignment = taRightJustify;
};
