/*
 * Holds an integer in FValue and mirrors it in a Qt spin box. A program change goes through
 * SetValue, which clamps, writes the widget and calls Change; a user change arrives by Qt's signal
 * and updates FValue before Change. FEcritureInterne mutes that signal while Appliquer writes.
 */
#include "platform/vcl/SaisieSpin.h"

#include "platform/vcl/Messages.h"

#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <climits>

KT_DEFINIR_CLASSE(TCustomSpinEdit, TWinControl)
KT_DEFINIR_CLASSE(TSpinEdit, TCustomSpinEdit)

TCustomSpinEdit::TCustomSpinEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 121, 22);
    SetTabStop(true);
}

void TCustomSpinEdit::CreerWidget() {
    auto* boite = new QSpinBox;
    AdopterWidget(boite);
    // The text is a line edit of Qt's spin box, which clicks on it reach.
    AdopterWidgetInterieur(boite->findChild<QLineEdit*>());
    Appliquer();
    QObject::connect(boite, &QSpinBox::valueChanged, boite, [this](int AValeur) {
        if (FEcritureInterne || AValeur == FValue) return;
        FValue = AValeur;
        Change();
    });
}

int32_t TCustomSpinEdit::Borner(int32_t AValue) const {
    if (FMinValue == FMaxValue) return AValue;
    // std::clamp needs its bounds in order, so limits 10 and 0 work as 0..10.
    return std::clamp(AValue, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

// The range goes in before the value, because Qt clamps setValue to the current range; setRange
// may itself change the value and emit.
void TCustomSpinEdit::Appliquer() {
    if (!WidgetAllocated()) return;
    auto* boite = static_cast<QSpinBox*>(Widget());
    FEcritureInterne = true;
    if (FMinValue == FMaxValue)
        boite->setRange(INT_MIN, INT_MAX);
    else
        boite->setRange(std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
    boite->setSingleStep(FIncrement);
    boite->setReadOnly(FReadOnly);
    boite->setValue(FValue);
    FEcritureInterne = false;
}

void TCustomSpinEdit::SetMinValue(int32_t AValue) {
    FMinValue = AValue;
    SetValue(FValue);
    Appliquer();
}

void TCustomSpinEdit::SetMaxValue(int32_t AValue) {
    FMaxValue = AValue;
    SetValue(FValue);
    Appliquer();
}

void TCustomSpinEdit::SetIncrement(int32_t AValue) {
    FIncrement = AValue;
    Appliquer();
}

void TCustomSpinEdit::SetReadOnly(bool AValue) {
    FReadOnly = AValue;
    Appliquer();
}

void TCustomSpinEdit::SetValue(int32_t AValue) {
    const int32_t v = Borner(AValue);
    if (v == FValue) return;
    FValue = v;
    Appliquer();
    Change();
}

void TCustomSpinEdit::Change() {
    if (OnChange) OnChange(this);
}

void TCustomSpinEdit::WMGetDlgCode(TMessage& AMessage) {
    AMessage.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

KT_DEFINIR_MESSAGES(TCustomSpinEdit, KT_MESSAGE(WM_GETDLGCODE, WMGetDlgCode))
