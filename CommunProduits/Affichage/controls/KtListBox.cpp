#include "CommunProduits/Affichage/controls/KtListBox.h"

KT_DEFINIR_CLASSE(TKtListBox, TCustomListBox)
KT_DEFINIR_CLASSE(TAutoCloseListBox, TKtListBox)
KT_DEFINIR_CLASSE(TAutoCloseListBoxAbstractLinker, TAbstractAutoCloseListBox)

TKtListBox::TKtListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
bool TKtListBox::DonnerFocusSiPossible() {
    return false;
}

TAutoCloseListBox::TAutoCloseListBox(TComponent* AOwner) : TKtListBox(AOwner) {}
void TAutoCloseListBox::DropDown(const TPoint&, const TStrings*, int32_t, int32_t, int32_t) {}
void TAutoCloseListBox::Hide() {}
void TAutoCloseListBox::CloseAccept() {}
int32_t TAutoCloseListBox::ComputeWidth() {
    return 0;
}
void TAutoCloseListBox::MoveSelection(bool) {}
void TAutoCloseListBox::CreateParams(TCreateParams& AParams) {
    TKtListBox::CreateParams(AParams);
}
void TAutoCloseListBox::CreateWnd() {
    TKtListBox::CreateWnd();
}
void TAutoCloseListBox::DrawItem(int32_t AIndex, const TRect& ARect, TOwnerDrawState AState) {
    TKtListBox::DrawItem(AIndex, ARect, AState);
}
void TAutoCloseListBox::WndProc(TMessage& AMessage) {
    TKtListBox::WndProc(AMessage);
}
void TAutoCloseListBox::KillFocus() {}
void TAutoCloseListBox::Survoler(const TPoint&) {}

TAutoCloseListBoxAbstractLinker::TAutoCloseListBoxAbstractLinker(TWinControl* AOwner)
    : FListBox(new TAutoCloseListBox(AOwner)) {}
TAutoCloseListBoxAbstractLinker::~TAutoCloseListBoxAbstractLinker() {
    delete FListBox;
}
TNotifyEvent TAutoCloseListBoxAbstractLinker::GetOnCloseAccept() {
    return FListBox->GetOnCloseAccept();
}
void TAutoCloseListBoxAbstractLinker::SetOnCloseAccept(TNotifyEvent A) {
    FListBox->SetOnCloseAccept(std::move(A));
}
TNotifyEvent TAutoCloseListBoxAbstractLinker::GetOnHide() {
    return FListBox->GetOnHide();
}
void TAutoCloseListBoxAbstractLinker::SetOnHide(TNotifyEvent A) {
    FListBox->SetOnHide(std::move(A));
}
TAbstractAutoCloseListBox::TDrawItemEvent TAutoCloseListBoxAbstractLinker::GetOnDrawItem() {
    return FListBox->GetOnDrawItem();
}
void TAutoCloseListBoxAbstractLinker::SetOnDrawItem(TDrawItemEvent A) {
    FListBox->SetOnDrawItem(std::move(A));
}
int32_t TAutoCloseListBoxAbstractLinker::GetItemIndex() {
    return FListBox->ItemIndex();
}
void TAutoCloseListBoxAbstractLinker::SetItemIndex(int32_t A) {
    FListBox->SetItemIndex(A);
}
TFont* TAutoCloseListBoxAbstractLinker::GetFont() {
    return FListBox->Font();
}
TCanvas* TAutoCloseListBoxAbstractLinker::GetCanvas() {
    return FListBox->Canvas();
}
void TAutoCloseListBoxAbstractLinker::SetDropDownCount(int32_t A) {
    FListBox->SetDropDownCount(A);
}
void TAutoCloseListBoxAbstractLinker::SetBoundsRect(const TRect& A) {
    FListBox->SetBoundsRectPopup(A);
}
void TAutoCloseListBoxAbstractLinker::SetComboRect(const TRect& A) {
    FListBox->SetComboRect(A);
}
bool TAutoCloseListBoxAbstractLinker::DroppedDown() {
    return FListBox->Visible();
}
void TAutoCloseListBoxAbstractLinker::Hide() {
    FListBox->Hide();
}
void TAutoCloseListBoxAbstractLinker::DropDown(const TPoint& APos, const TStrings* AItems,
                                               int32_t ARefWidth, int32_t ARefHeight,
                                               int32_t AItemIndex) {
    FListBox->DropDown(APos, AItems, ARefWidth, ARefHeight, AItemIndex);
}
