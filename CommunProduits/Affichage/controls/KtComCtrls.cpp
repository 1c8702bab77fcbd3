#include "CommunProduits/Affichage/controls/KtComCtrls.h"

#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/controls/KtControlsUtils.h"

KT_DEFINIR_CLASSE(TKtCustomEdit, TCustomEdit)
KT_DEFINIR_CLASSE(TKtEdit, TKtCustomEdit)
KT_DEFINIR_CLASSE(TKtEditStyleHook, TEditStyleHook)
KT_DEFINIR_MESSAGES(TKtCustomEdit, KT_MESSAGE(WM_PAINT, WMPaint))

TKtCustomEdit::TKtCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
    SetHeight(KtComCtrls::HauteurParDefaut96);
}
TKtCustomEdit::~TKtCustomEdit() = default;
void TKtCustomEdit::SetTexteIndicatif(const String& AValue) {
    FTexteIndicatif = AValue;
}
void TKtCustomEdit::SetIcone(const String& AGlyphe, TColor AColor) {
    FIconeGlyphe = AGlyphe;
    FIconeCouleur = AColor;
}
void TKtCustomEdit::SetIconeImage(std::unique_ptr<TKtPngImage> AImage) {
    FIconeImage = std::move(AImage);
}
void TKtCustomEdit::EffacerIcone() {
    FIconeImage.reset();
    FIconeGlyphe.clear();
}
bool TKtCustomEdit::ZoneIconeExiste() const {
    return false;
}
TRect TKtCustomEdit::RectIcone() {
    return {};
}
void TKtCustomEdit::AfficherCommeLibelle() {}
void TKtCustomEdit::DessinerCadre() {}
void TKtCustomEdit::ShowInfoTip(const String&) {}
void TKtCustomEdit::SetReadOnly(bool AValue) {
    TCustomEdit::SetReadOnly(AValue);
}
void TKtCustomEdit::DoExit() {
    TCustomEdit::DoExit();
}
void TKtCustomEdit::DoInputErrors(TInputErrors) {}
void TKtCustomEdit::DoButtonDown() {
    if (OnButtonDown) OnButtonDown(this);
}
void TKtCustomEdit::DoButtonUp() {
    FPointEnfonce = {};
    if (OnButtonUp) OnButtonUp(this);
}
bool TKtCustomEdit::ButtonVisible() {
    return true;
}
bool TKtCustomEdit::CanResize(int32_t& W, int32_t& H) {
    return TCustomEdit::CanResize(W, H);
}
bool TKtCustomEdit::CanAutoSize(int32_t& W, int32_t& H) {
    return TCustomEdit::CanAutoSize(W, H);
}
void TKtCustomEdit::WndProc(TMessage& M) {
    TCustomEdit::WndProc(M);
}
void TKtCustomEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
}
void TKtCustomEdit::Resize() {
    TCustomEdit::Resize();
}
void TKtCustomEdit::KeyPress(Char& K) {
    TCustomEdit::KeyPress(K);
}
void TKtCustomEdit::WMPaint(TMessage& M) {
    DispatchHerite(ClassInfo(), M);
}
void TKtEditStyleHook::WndProc(TMessage& M) {
    TEditStyleHook::WndProc(M);
}

namespace KtComCtrls {
int32_t HauteurParDefaut(const TControl*) {
    return 20;
}
int32_t LargeurBordure(TBorderStyle A) {
    return A == bsSingle ? 2 : 0;
}
bool DonnerFocus(TWinControl* A) {
    return DonnerFocusSiPossible(A);
}
void InscrireCrochetEdit(TClass) {}
void DesinscrireCrochetEdit(TClass) {}
void Initialiser() {}
void Finaliser() {}
} // namespace KtComCtrls
