#pragma once
// A group box whose caption is a check box of the toolkit (typically switching the whole
// group on or off): the box's own caption becomes spaces as wide as the check box, so that
// the frame line leaves a gap under it.

#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "platform/vcl/Boutons.h"

#include <cstdint>

class TKtCheckBox;

class TKtCustomCheckBoxGroupBox : public TKtCustomGroupBox {
    KT_CLASSE(TKtCustomCheckBoxGroupBox, TKtCustomGroupBox)
public:
    // The check box is a child of the box at (0, 0), the box's name as its caption.
    explicit TKtCustomCheckBoxGroupBox(TComponent* AOwner);
    ~TKtCustomCheckBoxGroupBox() override;

    TKtCheckBox* CheckBox() const { return FCheckBox; }
    // Through the check box.
    const String& CBCaption() const;
    void SetText(const String& AValue) override;
    bool CBChecked() const;
    void SetCBChecked(bool AValue);
    TCheckBoxState CBState() const;
    void SetCBState(TCheckBoxState AValue);
    bool CBAllowGrayed() const;
    void SetCBAllowGrayed(bool AValue);
    TNotifyEvent& OnCBClick();
    // Written to the box and to the check box.
    void SetTag(intptr_t AValue);

    // The check box's state without its OnClick, then the box painted again.
    void SetCBCheckedSansEvenement(bool AValeur);
    // Enables or disables the check box only.
    void SetCBEnabled(bool AValeur);

private:
    TKtCheckBox* FCheckBox = nullptr;
};

class TKtCheckBoxGroupBox : public TKtCustomCheckBoxGroupBox {
    KT_CLASSE(TKtCheckBoxGroupBox, TKtCustomCheckBoxGroupBox)
public:
    using TKtCustomCheckBoxGroupBox::TKtCustomCheckBoxGroupBox;
};
