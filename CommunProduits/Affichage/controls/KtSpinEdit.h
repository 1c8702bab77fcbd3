#pragma once
// The toolkit's spin edit: a number field with an up and a down button at its right end.

#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtNumericEdit.h"

#include <cstdint>

class TKtSpinEdit;

// A flat button with no code of its own.
class TFlatHelper : public TKtFlatBoutonImage {
    KT_CLASSE(TFlatHelper, TKtFlatBoutonImage)
public:
    using TKtFlatBoutonImage::TKtFlatBoutonImage;
};

// The number field of a spin edit: its validation keys reach the spin edit first.
class TKtSpinNumericEdit : public TKtNumericEdit {
    KT_CLASSE(TKtSpinNumericEdit, TKtNumericEdit)
public:
    using TKtNumericEdit::TKtNumericEdit;

protected:
    void WndProc(TMessage& AMessage) override;
};

class TKtSpinEdit : public TCustomControl {
    KT_CLASSE(TKtSpinEdit, TCustomControl)
    KT_TABLE_MESSAGES(TKtSpinEdit)
public:
    explicit TKtSpinEdit(TComponent* AOwner);
    ~TKtSpinEdit() override;

    // Gives the focus to the number field.
    bool DonnerFocus();

    double MinValue() const { return FEdit->MinValue(); }
    void SetMinValue(double AValue) { FEdit->SetMinValue(AValue); }
    double MaxValue() const { return FEdit->MaxValue(); }
    void SetMaxValue(double AValue) { FEdit->SetMaxValue(AValue); }
    double Value() const { return FEdit->Value(); }
    void SetValue(double AValue) { FEdit->SetValue(AValue); }
    TypeValueType ValueType() const { return FEdit->ValueType(); }
    void SetValueType(TypeValueType AValue) { FEdit->SetValueType(AValue); }
    TypePrecision Decimal() const { return FEdit->Decimal(); }
    void SetDecimal(TypePrecision AValue) { FEdit->SetDecimal(AValue); }
    double Increment() const { return FEdit->Increment; }
    void SetIncrement(double AValue) { FEdit->Increment = AValue; }
    int32_t MaxLength() const { return FEdit->MaxLength(); }
    void SetMaxLength(int32_t AValue) { FEdit->SetMaxLength(AValue); }
    bool ReadOnly() const { return FEdit->ReadOnly(); }
    void SetReadOnly(bool AValue) { FEdit->SetReadOnly(AValue); }

    TKtSpinNumericEdit* Edit() const { return FEdit; }
    TFlatHelper* BoutonHaut() const { return FBoutonHaut; }
    TFlatHelper* BoutonBas() const { return FBoutonBas; }

    // A step that raised or lowered the value: by a button (the button as Sender), or by
    // the keys or the wheel inside the field (the spin edit as Sender).
    TNotifyEvent OnUpButtonClick;
    TNotifyEvent OnDownButtonClick;
    TNotifyEvent OnChange;
    TKeyEvent OnEditKeyDown;
    TKeyPressEvent OnEditKeyPress;
    TKeyEvent OnEditKeyUp;
    TNotifyEvent OnEditEnter;
    TNotifyEvent OnEditExit;
    TValidateEvent OnEditValidate;

    // Escape, Enter or Tab in the number field; nothing here.
    virtual void ToucheValidation(uint16_t AKey);

    void ChangeScale(int32_t AM, int32_t AD) override;

protected:
    bool CanResize(int32_t& ANewWidth, int32_t& ANewHeight) override;
    bool CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) override;
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;
    void WndProc(TMessage& AMessage) override;

private:
    void Disposer();
    void Pas(TObject* ABouton);
    void CMEnabledChanged(TMessage& AMessage);

    TFlatHelper* FBoutonHaut = nullptr;
    TFlatHelper* FBoutonBas = nullptr;
    TKtSpinNumericEdit* FEdit = nullptr;
};
