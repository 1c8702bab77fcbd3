#pragma once
// The class library's spin edit (TSpinEdit): an integer field with up and down buttons,
// over Qt's spin box. Value kept within MinValue..MaxValue when they differ.

#include "platform/vcl/Controles.h"

#include <cstdint>

class TCustomSpinEdit : public TWinControl {
    KT_CLASSE(TCustomSpinEdit, TWinControl)
    KT_TABLE_MESSAGES(TCustomSpinEdit)
public:
    explicit TCustomSpinEdit(TComponent* AOwner);

    int32_t MinValue() const { return FMinValue; }
    void SetMinValue(int32_t AValue);
    int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(int32_t AValue);
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t AValue);
    int32_t Value() const { return FValue; }
    void SetValue(int32_t AValue);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);

    TNotifyEvent OnChange;

protected:
    void CreerWidget() override;
    virtual void Change();
    // The value brought within the limits (no limits when MinValue = MaxValue).
    int32_t Borner(int32_t AValue) const;

    // The arrows step the value, so the form does not take them as dialog keys.
    void WMGetDlgCode(TMessage& AMessage);

private:
    void Appliquer();

    int32_t FMinValue = 0;
    int32_t FMaxValue = 0;
    int32_t FIncrement = 1;
    int32_t FValue = 0;
    bool FReadOnly = false;
    bool FEcritureInterne = false;
};

class TSpinEdit : public TCustomSpinEdit {
    KT_CLASSE(TSpinEdit, TCustomSpinEdit)
public:
    using TCustomSpinEdit::TCustomSpinEdit;
};
