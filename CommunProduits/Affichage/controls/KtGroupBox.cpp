/*
 * Adapts the class library's group box: it passes enabling on to descendants, reclaims the caption
 * band when there is no caption, and converts between inner and outer height. AdjustClientRect is
 * the one place where the inner area is decided; RectClientReel runs the full box through it, and
 * both sizing methods rely on that result. Activation calls are forwarded to a transmitter created
 * in the constructor.
 */
#include "CommunProduits/Affichage/controls/KtGroupBox.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"

KT_DEFINIR_CLASSE(TKtCustomGroupBox, TCustomGroupBox, IClientRectAtypique, ITransmetteurActivable)
KT_DEFINIR_CLASSE(TKtGroupBox, TKtCustomGroupBox)

TKtCustomGroupBox::TKtCustomGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {
    KtControlsUtils::PreparerControle(this, KtJeuxCouleurs::StyleElementsFondBordure);
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    // Set after PreparerControle, which receives a different set of style elements, so that this
    // value is the one that stands.
    StyleElements = KtJeuxCouleurs::StyleElementsBordure;
    FTransmetteurActivation = std::make_unique<TKtTransmetteurActivation>(this);
    FGestionActivation = true;
    SetParentFont(false);
    SetParentColor(true);
    SetBorderWidth(0);
    Padding()->SetLeft(5);
    Padding()->SetTop(5);
    Padding()->SetRight(5);
    Padding()->SetBottom(5);
}

TKtCustomGroupBox::~TKtCustomGroupBox() = default;

void TKtCustomGroupBox::SetEnabled(bool AValue) {
    TCustomGroupBox::SetEnabled(AValue);
    // The transmitter is null until the constructor has made it, so a change of state before then
    // stops at the box itself.
    if (FGestionActivation && FTransmetteurActivation)
        FTransmetteurActivation->MAJActivationDesDescandants(AValue);
}

TNotifyEvent TKtCustomGroupBox::GetSurActivation() {
    return FTransmetteurActivation->GetSurActivationB();
}

void TKtCustomGroupBox::SetSurActivation(const TNotifyEvent& AValeur) {
    FTransmetteurActivation->SetSurActivationB(AValeur);
}

void TKtCustomGroupBox::MAJActivationDesDescandants(bool AActivation) {
    FTransmetteurActivation->MAJActivationDesDescandants(AActivation);
}

TRect TKtCustomGroupBox::RectClientReel() {
    TRect r = Rect(0, 0, Width(), Height());
    AdjustClientRect(r);
    return r;
}

void TKtCustomGroupBox::AdjustClientRect(TRect& ARect) {
    TCustomGroupBox::AdjustClientRect(ARect);
    if (!Caption().empty()) return;
    // The canvas may still hold another font from earlier drawing, and the height of the "0" must
    // be that of the box's own font.
    Canvas()->SetFont(Font());
    ARect.Top -= Canvas()->TextHeight(u"0");
}

void TKtCustomGroupBox::SetHauteurInterieure(int32_t AHauteur) {
    const TAlign a = Align();
    if (a == alLeft || a == alRight || a == alClient) return;
    // The difference between outer and inner height is kept: a box 100 high with an inner area of
    // 80, asked for 120, becomes 100 + 120 - 80 = 140.
    SetHeight(Height() + AHauteur - RectClientReel().Height());
}

void TKtCustomGroupBox::AjusterHauteurAuContenu() {
    SetHauteurInterieure(CalculerTailleContenu(this, true).cy);
}

void TKtCustomGroupBox::Paint() {
    TCanvas& c = *Canvas();
    // The fill comes before the inherited painting, as it would otherwise cover the frame and
    // caption.
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(ClientRect());
    TCustomGroupBox::Paint();
}
