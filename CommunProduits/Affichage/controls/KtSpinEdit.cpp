#include "CommunProduits/Affichage/controls/KtSpinEdit.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"

#include <cmath>

KT_DEFINIR_CLASSE(TFlatHelper, TKtFlatBoutonImage)
KT_DEFINIR_CLASSE(TKtSpinNumericEdit, TKtNumericEdit)
KT_DEFINIR_CLASSE(TKtSpinEdit, TCustomControl)
KT_DEFINIR_MESSAGES(TKtSpinEdit, KT_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged))

// --- the number field ---------------------------------------------------------------------------

void TKtSpinNumericEdit::WndProc(TMessage& AMessage) {
    const auto touche = static_cast<uint16_t>(AMessage.WParam);
    if (AMessage.Msg == CN_KEYDOWN &&
        (touche == VK_ESCAPE || touche == VK_RETURN || touche == VK_TAB))
        if (auto* spin = dynamic_cast<TKtSpinEdit*>(Parent())) spin->ToucheValidation(touche);
    TKtNumericEdit::WndProc(AMessage);
}

// --- the spin edit ------------------------------------------------------------------------------

TKtSpinEdit::TKtSpinEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    SetAutoSize(false);
    KtControlsUtils::PreparerControleTailleDefaut(this, {seClient, seBorder});
    SetTabStop(false);
    FEdit = Creer<TKtSpinNumericEdit>(this);
    FEdit->SetParent(this);
    FEdit->SetTabOrder(0);
    FEdit->SetTabStop(true);
    FEdit->OnChange = [this](TObject* Sender) {
        if (OnChange) OnChange(Sender);
    };
    FEdit->OnEnter = [this](TObject* Sender) {
        if (OnEditEnter) OnEditEnter(Sender);
    };
    FEdit->OnExit = [this](TObject* Sender) {
        if (OnEditExit) OnEditExit(Sender);
    };
    FEdit->OnKeyDown = [this](TObject* Sender, uint16_t& AKey, TShiftState AShift) {
        if (OnEditKeyDown) OnEditKeyDown(Sender, AKey, AShift);
    };
    FEdit->OnKeyPress = [this](TObject* Sender, Char& AKey) {
        if (OnEditKeyPress) OnEditKeyPress(Sender, AKey);
    };
    FEdit->OnKeyUp = [this](TObject* Sender, uint16_t& AKey, TShiftState AShift) {
        if (OnEditKeyUp) OnEditKeyUp(Sender, AKey, AShift);
    };
    FEdit->OnValueUp = [this](TObject*) {
        if (OnUpButtonClick) OnUpButtonClick(this);
    };
    FEdit->OnValueDown = [this](TObject*) {
        if (OnDownButtonClick) OnDownButtonClick(this);
    };
    FEdit->OnValidate = [this](TObject* Sender, bool& AValid, String& AErrorMsg) {
        if (OnEditValidate) OnEditValidate(Sender, AValid, AErrorMsg);
    };
    const TColor texte = KtJeuxCouleurs::CouleurTexte(true);
    FBoutonHaut = Creer<TFlatHelper>(this);
    FBoutonBas = Creer<TFlatHelper>(this);
    for (auto [bouton, glyphe] :
         {std::pair{FBoutonHaut, C_icon_chevron_up}, std::pair{FBoutonBas, C_icon_chevron_down}}) {
        bouton->SetParent(this);
        bouton->SetTabStop(false);
        bouton->SetGlyphe(glyphe, texte);
        bouton->SetTessFontRatio(rGrand);
        bouton->SetAutoRepeat(true);
        bouton->SetDrawButtonFace(false);
        bouton->OnClick = [this](TObject* Sender) { Pas(Sender); };
        bouton->OnDblClick = [this](TObject* Sender) { Pas(Sender); };
    }
    SetHeight(KtComCtrls::HauteurParDefaut(this));
    Disposer();
}

TKtSpinEdit::~TKtSpinEdit() = default;

bool TKtSpinEdit::DonnerFocus() {
    return DonnerFocusSiPossible(FEdit);
}

void TKtSpinEdit::ToucheValidation(uint16_t) {}

// The field applies the limits: only a step that went through is announced.
void TKtSpinEdit::Pas(TObject* ABouton) {
    const bool haut = ABouton == FBoutonHaut;
    const double demande = FEdit->Value() + (haut ? FEdit->Increment : -FEdit->Increment);
    const int32_t caret = FEdit->SelStart();
    FEdit->SetValue(demande);
    FEdit->SetSelStart(caret);
    // The value read back from the field's text: equal up to the decimals it shows.
    const double ecart =
        FEdit->ValueType() == vtInteger ? 0 : 0.5 * std::pow(10.0, -FEdit->Decimal());
    if (std::fabs(FEdit->Value() - demande) > ecart) return;
    const TNotifyEvent& evenement = haut ? OnUpButtonClick : OnDownButtonClick;
    if (evenement) evenement(ABouton);
}

// --- layout -------------------------------------------------------------------------------------

void TKtSpinEdit::Disposer() {
    if (FEdit == nullptr || FBoutonHaut == nullptr || FBoutonBas == nullptr) return;
    const int32_t h = Height();
    const int32_t b = h * 3 / 4;
    FBoutonHaut->SetBounds(Width() - b, 1, b - 1, h / 2 - 1);
    FBoutonBas->SetBounds(Width() - b, h - h / 2, b - 1, h / 2 - 1);
    FEdit->SetBounds(0, 0, Width() - b, FEdit->Height());
}

bool TKtSpinEdit::CanResize(int32_t& ANewWidth, int32_t& ANewHeight) {
    const bool resultat = TCustomControl::CanResize(ANewWidth, ANewHeight);
    ANewHeight = KtComCtrls::HauteurParDefaut(this);
    return resultat;
}

bool TKtSpinEdit::CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) {
    const bool resultat = TCustomControl::CanAutoSize(ANewWidth, ANewHeight);
    ANewHeight = KtComCtrls::HauteurParDefaut(this);
    return resultat;
}

void TKtSpinEdit::Resize() {
    TCustomControl::Resize();
    Disposer();
}

void TKtSpinEdit::CreateWnd() {
    TCustomControl::CreateWnd();
    KtJeuxCouleurs::InitialiserPoliceGras(FEdit->Font(), clWindowText);
    Disposer();
}

void TKtSpinEdit::ChangeScale(int32_t AM, int32_t AD) {
    TCustomControl::ChangeScale(AM, AD);
    SetHeight(KtComCtrls::HauteurParDefaut(this));
    Disposer();
}

// The dark ground shows as thin lines between the buttons and around them.
void TKtSpinEdit::Paint() {
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(KtJeuxCouleurs::GrisNeutres[8]);
    c->FillRect(ClientRect());
}

void TKtSpinEdit::WndProc(TMessage& AMessage) {
    TCustomControl::WndProc(AMessage);
    if (AMessage.Msg == WM_SETFOCUS) DonnerFocus();
}

void TKtSpinEdit::CMEnabledChanged(TMessage& AMessage) {
    DispatchHerite(TKtSpinEdit::ClassInfo(), AMessage);
    FBoutonHaut->SetEnabled(Enabled());
    FBoutonBas->SetEnabled(Enabled());
    FEdit->SetEnabled(Enabled());
}
