/*
 * Puts a check box in the caption of a group box and forwards caption, state and click event to
 * it; the box keeps no copy of them. SetText alone allows for a missing check box, so the other
 * accessors need a fully built box.
 */
#include "CommunProduits/Affichage/controls/KtCheckBoxGroupBox.h"

#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <utility>

KT_DEFINIR_CLASSE(TKtCustomCheckBoxGroupBox, TKtCustomGroupBox)
KT_DEFINIR_CLASSE(TKtCheckBoxGroupBox, TKtCustomCheckBoxGroupBox)

TKtCustomCheckBoxGroupBox::TKtCustomCheckBoxGroupBox(TComponent* AOwner)
    : TKtCustomGroupBox(AOwner) {
    TKtCustomGroupBox::SetText(String());
    FCheckBox = new TKtCheckBox(this);
    FCheckBox->SetParent(this);
    FCheckBox->SetCaption(Name());
    FCheckBox->SetBounds(0, 0, FCheckBox->Width(), FCheckBox->Height());
}

TKtCustomCheckBoxGroupBox::~TKtCustomCheckBoxGroupBox() {
    // The pointer is cleared before the deletion starts, so a SetText reached meanwhile takes the
    // branch without a check box.
    delete std::exchange(FCheckBox, nullptr);
}

const String& TKtCustomCheckBoxGroupBox::CBCaption() const {
    return FCheckBox->Caption();
}

void TKtCustomCheckBoxGroupBox::SetText(const String& AValue) {
    // Before the check box exists (the base's construction), the box's own text.
    if (FCheckBox == nullptr) {
        TKtCustomGroupBox::SetText(AValue);
        return;
    }
    FCheckBox->SetCaption(AValue);
    TCanvas& c = *Canvas();
    c.SetFont(Font());
    // At least 1, since it divides below. A check box 100 wide with spaces of 3 gives 33 spaces,
    // 99 pixels; the width is read after the new caption has been set.
    const int32_t espace = std::max(1, c.TextWidth(u" "));
    TKtCustomGroupBox::SetText(String(static_cast<size_t>(FCheckBox->Width() / espace), u' '));
}

bool TKtCustomCheckBoxGroupBox::CBChecked() const {
    return FCheckBox->Checked();
}

void TKtCustomCheckBoxGroupBox::SetCBChecked(bool AValue) {
    FCheckBox->SetChecked(AValue);
}

TCheckBoxState TKtCustomCheckBoxGroupBox::CBState() const {
    return FCheckBox->State();
}

void TKtCustomCheckBoxGroupBox::SetCBState(TCheckBoxState AValue) {
    FCheckBox->SetState(AValue);
}

bool TKtCustomCheckBoxGroupBox::CBAllowGrayed() const {
    return FCheckBox->AllowGrayed();
}

void TKtCustomCheckBoxGroupBox::SetCBAllowGrayed(bool AValue) {
    FCheckBox->SetAllowGrayed(AValue);
}

// The reference is to the check box's own event: assigning it replaces that handler, and it must
// not outlive the box.
TNotifyEvent& TKtCustomCheckBoxGroupBox::OnCBClick() {
    return FCheckBox->OnClick;
}

void TKtCustomCheckBoxGroupBox::SetTag(intptr_t AValue) {
    // Writing the Tag field directly would reach the box alone.
    Tag = AValue;
    FCheckBox->Tag = AValue;
}

void TKtCustomCheckBoxGroupBox::SetCBCheckedSansEvenement(bool AValeur) {
    KtRadioCheck::SetCheckedSansEvenement(FCheckBox, AValeur);
    Invalidate();
}

void TKtCustomCheckBoxGroupBox::SetCBEnabled(bool AValeur) {
    FCheckBox->SetEnabled(AValeur);
}
