#include "CommunProduits/Affichage/controls/KtComboBox.h"

#include "CommunProduits/Affichage/controls/KtControlsUtils.h"

KT_DEFINIR_CLASSE(TKtCustomComboBox, TCustomComboBox)
KT_DEFINIR_CLASSE(TKtComboBox, TKtCustomComboBox)
KT_DEFINIR_CLASSE(TKtComboBoxStyleHook, TComboBoxStyleHook)
KT_DEFINIR_MESSAGES(TKtCustomComboBox, KT_MESSAGE(CB_SETCURSEL, CBSetCurSel))

TKtCustomComboBox::TKtCustomComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
TKtCustomComboBox::~TKtCustomComboBox() = default;
void TKtCustomComboBox::SetDefaultText(const String& AValue) {
    FDefaultText = AValue;
}
int32_t TKtCustomComboBox::SelectionnerTexte(const String&) {
    return -1;
}
int32_t TKtCustomComboBox::AjusterLargeurListe() {
    return Width();
}
bool TKtCustomComboBox::DonnerFocus() {
    return DonnerFocusSiPossible(this);
}
void TKtCustomComboBox::CreateWnd() {
    TCustomComboBox::CreateWnd();
}
void TKtCustomComboBox::ChangeScale(int32_t AM, int32_t AD) {
    TCustomComboBox::ChangeScale(AM, AD);
}
void TKtCustomComboBox::DoExit() {
    TCustomComboBox::DoExit();
}
void TKtCustomComboBox::AdjustDropDown() {
    TCustomComboBox::AdjustDropDown();
}
void TKtCustomComboBox::DrawItem(int32_t I, const TRect& R, TOwnerDrawState S) {
    TCustomComboBox::DrawItem(I, R, S);
}
void TKtCustomComboBox::CBSetCurSel(TMessage& M) {
    DispatchHerite(ClassInfo(), M);
}
bool TKtCustomComboBox::IndicatifVisible() {
    return false;
}
int32_t TKtCustomComboBox::HauteurReference() const {
    return FHauteurReference;
}
void TKtComboBoxStyleHook::ListBoxWndProc(TMessage& M) {
    TComboBoxStyleHook::ListBoxWndProc(M);
}

namespace KtComboBox {
void Initialiser() {}
void Finaliser() {}
} // namespace KtComboBox
