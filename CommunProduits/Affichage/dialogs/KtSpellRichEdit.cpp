#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"

#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEditMenus.h"

KT_DEFINIR_CLASSE(TKtSpellRichEdit, TCustomRichEdit)

KT_DEFINIR_MESSAGES(TKtSpellRichEdit, KT_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize))

// --- the OLE callback ------------------------------------------------------------------------

HRESULT TRichEditOleCallback::QueryInterface(const TGUID& AIID, void** AObj) {
    if (AIID == IRichEditOleCallback::IID) {
        *AObj = static_cast<IRichEditOleCallback*>(this);
        _AddRef();
        return S_OK;
    }
    return TInterfacedObject::QueryInterface(AIID, AObj);
}
HRESULT TRichEditOleCallback::GetNewStorage(void** lplpstg) {
    if (lplpstg) *lplpstg = nullptr;
    return E_NOTIMPL;
}
HRESULT TRichEditOleCallback::GetInPlaceContext(void** lplpFrame, void** lplpDoc, void*) {
    if (lplpFrame) *lplpFrame = nullptr;
    if (lplpDoc) *lplpDoc = nullptr;
    return E_NOTIMPL;
}
HRESULT TRichEditOleCallback::ShowContainerUI(bool) {
    return E_NOTIMPL;
}
HRESULT TRichEditOleCallback::QueryInsertObject(TGUID*, void*, int32_t) {
    return E_NOTIMPL;
}
HRESULT TRichEditOleCallback::DeleteObject(void*) {
    return E_NOTIMPL;
}
HRESULT TRichEditOleCallback::QueryAcceptData(void*, uint32_t*, uint32_t, bool, void*) {
    return S_FALSE;
}
HRESULT TRichEditOleCallback::ContextSensitiveHelp(bool) {
    return E_NOTIMPL;
}
HRESULT TRichEditOleCallback::GetClipboardData(CHARRANGE*, uint32_t, void** lplpdataobj) {
    if (lplpdataobj) *lplpdataobj = nullptr;
    return E_NOTIMPL;
}
HRESULT TRichEditOleCallback::GetDragDropEffect(bool, uint32_t, uint32_t*) {
    return E_NOTIMPL;
}
HRESULT TRichEditOleCallback::GetContextMenu(uint16_t, void*, CHARRANGE*, void**) {
    return S_FALSE;
}

// --- the control (bodies to come) -------------------------------------------------------------

TKtSpellRichEdit::TKtSpellRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {
    FMenus = std::make_unique<TMenusSpellRichEdit>(this);
}
TKtSpellRichEdit::~TKtSpellRichEdit() = default;

void TKtSpellRichEdit::SetTexte(const String& ATexte) {
    AffecterTexte(ATexte);
    FEtatModification = 0;
}
void TKtSpellRichEdit::AffecterTexte(const String& ATexte) {
    SetText(ATexte);
    FTexteSauve = ATexte;
}
String TKtSpellRichEdit::GetTexteFinal() {
    return Text();
}
String TKtSpellRichEdit::GetTexteLimite() {
    return GetTexteFinal();
}
void TKtSpellRichEdit::SetTexteAide(const String& ATexte) {
    FTexteAide = ATexte;
}
bool TKtSpellRichEdit::DepasseLimite() {
    return false;
}
int32_t TKtSpellRichEdit::LongueurTexte() {
    return GetTextLen();
}
bool TKtSpellRichEdit::VerifierOrthographe() {
    return false;
}
void TKtSpellRichEdit::DemanderVerification() {}
bool TKtSpellRichEdit::ErreurSuivante(TSpellingErrorRec&) {
    return false;
}
bool TKtSpellRichEdit::RemplacerSelection(const String&, bool) {
    return false;
}
void TKtSpellRichEdit::SuggestionsSelection(std::vector<String>& ASuggestions, uint32_t& AAction) {
    ASuggestions.clear();
    AAction = 0;
}
void TKtSpellRichEdit::OuvrirParametresLangues() {
    FMenus->OuvrirParametresLangues();
}
void TKtSpellRichEdit::EditerDictionnairesPerso() {
    FMenus->EditerDictionnairesPerso();
}
void TKtSpellRichEdit::SetSpellCheckingKorva(bool AValue) {
    FSpellCheckingKorva = AValue;
}
void TKtSpellRichEdit::SetAutoTrim(bool AValue) {
    FAutoTrim = AValue;
}
void TKtSpellRichEdit::SetCaption(const String& AValue) {
    FCaption = AValue;
}
void TKtSpellRichEdit::SetShowCaption(bool AValue) {
    FShowCaption = AValue;
}
void TKtSpellRichEdit::SetShowCharCount(bool AValue) {
    FShowCharCount = AValue;
}
void TKtSpellRichEdit::SetShowBorder(bool AValue) {
    FShowBorder = AValue;
}
void TKtSpellRichEdit::SetMaxVisibleLines(int32_t AValue) {
    FMaxVisibleLines = AValue;
}
void TKtSpellRichEdit::SetAutoSize(bool AValue) {
    TCustomRichEdit::SetAutoSize(AValue);
}
void TKtSpellRichEdit::SetMaxLength(int32_t AValue) {
    TCustomRichEdit::SetMaxLength(AValue);
}
void TKtSpellRichEdit::SetReadOnly(bool AValue) {
    TCustomRichEdit::SetReadOnly(AValue);
}
void TKtSpellRichEdit::SetWantReturns(bool AValue) {
    TCustomRichEdit::SetWantReturns(AValue);
}
void TKtSpellRichEdit::SetLimiteSouple(int32_t AValue) {
    FLimiteSouple = AValue;
}
void TKtSpellRichEdit::SetCouleurBandeauTitre(TColor AValue) {
    FCouleurBandeauTitre = AValue;
}
int32_t TKtSpellRichEdit::HauteurBandeau() {
    return 0;
}
bool TKtSpellRichEdit::BandeauCompteurVisible() {
    return false;
}
void TKtSpellRichEdit::AjouterControleTitre(std::unique_ptr<TDrawControl> AControle) {
    FControlesTitre.push_back(std::move(AControle));
}
void TKtSpellRichEdit::CompterCaracteres() {}
bool TKtSpellRichEdit::LimiteAtteinte() {
    return false;
}
void TKtSpellRichEdit::TronquerALaLimite() {}
void TKtSpellRichEdit::DessinerBandeaux(bool) {}
void TKtSpellRichEdit::DemanderHauteur() {}
void TKtSpellRichEdit::CalculerHauteur(bool) {}
void TKtSpellRichEdit::AfficherInfoBulle(const String&) {}
void TKtSpellRichEdit::MasquerInfoBulle() {}
void TKtSpellRichEdit::FinirEdition() {}
void TKtSpellRichEdit::AppliquerCouleurFond() {}
TColor TKtSpellRichEdit::CouleurMemo(TypeMemoFontColor) {
    return clNone;
}
void TKtSpellRichEdit::CollerTexte() {}
void TKtSpellRichEdit::CreateWnd() {
    TCustomRichEdit::CreateWnd();
}
void TKtSpellRichEdit::DestroyHandle() {
    TCustomRichEdit::DestroyHandle();
}
void TKtSpellRichEdit::Change() {
    TCustomRichEdit::Change();
}
void TKtSpellRichEdit::WndProc(TMessage& AMessage) {
    TCustomRichEdit::WndProc(AMessage);
}
void TKtSpellRichEdit::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TCustomRichEdit::KeyDown(AKey, AShift);
}
void TKtSpellRichEdit::KeyPress(Char& AKey) {
    TCustomRichEdit::KeyPress(AKey);
}
void TKtSpellRichEdit::KeyUp(uint16_t& AKey, TShiftState AShift) {
    TCustomRichEdit::KeyUp(AKey, AShift);
}
void TKtSpellRichEdit::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TCustomRichEdit::MouseUp(AButton, AShift, AX, AY);
}
void TKtSpellRichEdit::Resize() {
    TCustomRichEdit::Resize();
}
void TKtSpellRichEdit::WMNCCalcSize(TMessage& AMessage) {
    DispatchHerite(TKtSpellRichEdit::ClassInfo(), AMessage);
}
void TKtSpellRichEdit::WMNCPaint(TMessage&) {}
void TKtSpellRichEdit::WMNCHitTest(TMessage&) {}
void TKtSpellRichEdit::WMNCMouseMove(TMessage&) {}
void TKtSpellRichEdit::WMNCLButtonDown(TMessage&) {}
void TKtSpellRichEdit::WMNCLButtonUp(TMessage&) {}
void TKtSpellRichEdit::WMNCMouseLeave(TMessage&) {}
void TKtSpellRichEdit::WMPaint(TMessage&) {}
void TKtSpellRichEdit::WMTimer(TMessage&) {}
void TKtSpellRichEdit::WMKillFocus(TMessage&) {}
void TKtSpellRichEdit::WMContextMenu(TMessage&) {}
void TKtSpellRichEdit::WMRButtonUp(TMessage&) {}
void TKtSpellRichEdit::CMCancelMode(TMessage&) {}
void TKtSpellRichEdit::CMShowingChanged(TMessage&) {}
void TKtSpellRichEdit::CMEnabledChanged(TMessage&) {}
void TKtSpellRichEdit::CMFontChanged(TMessage&) {}
void TKtSpellRichEdit::ArreterTimer(uintptr_t) {}
void TKtSpellRichEdit::DemarrerTimer(uintptr_t, uint32_t) {}
void TKtSpellRichEdit::TickInfoBulle() {}
void TKtSpellRichEdit::AppliquerChangementCadre() {}
void TKtSpellRichEdit::MesurerLigne() {}
void TKtSpellRichEdit::PlacerBoutonsTitre(TCanvas&, int32_t) {}
TDrawControl* TKtSpellRichEdit::ControleCadreEn(const TPoint&) {
    return nullptr;
}
TPoint TKtSpellRichEdit::PointFenetre(const TMessage&) {
    return TPoint{};
}
