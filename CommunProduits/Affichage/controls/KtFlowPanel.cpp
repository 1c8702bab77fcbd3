/*
 * Gives the class library's flow panel a plain look and a skin object that it owns. The
 * constructor creates the skin object, hooks its data callback and then applies the look; later a
 * change of parent and each background erase let the skin object look for its data. The namespace
 * helpers get the panel and the skin as arguments, so they need nothing of this class.
 */
#include "CommunProduits/Affichage/controls/KtFlowPanel.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"

KT_DEFINIR_CLASSE(TKtCustomFlowPanel, TCustomFlowPanel, ISkinnable)
KT_DEFINIR_CLASSE(TKtFlowPanel, TKtCustomFlowPanel)
KT_DEFINIR_MESSAGES(TKtCustomFlowPanel, KT_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd))

TKtCustomFlowPanel::TKtCustomFlowPanel(TComponent* AOwner)
    : TCustomFlowPanel(AOwner), FSkinInformations(std::make_unique<TKtCustomSkinnable>(this)) {
    FSkinInformations->SetOnInitialiseSkinData(
        [this](TKtSkinData* ADonnees) { InitialiserSkinData(ADonnees); });
    KtFlowPanel::PreparerPanneauDisposition(this);
}

TKtCustomFlowPanel::~TKtCustomFlowPanel() {
    // From here on the accessors give null, which the helpers below test for.
    FSkinInformations.reset();
}

void TKtCustomFlowPanel::InitialiserSkinData(TKtSkinData*) {}

void TKtCustomFlowPanel::WMEraseBkgnd(TMessage& AMessage) {
    // Comes before the inherited handler, so that the erase already finds the skin data.
    KtFlowPanel::ChercherSkinDataSiAucune(FSkinInformations.get());
    DispatchHerite(TKtCustomFlowPanel::ClassInfo(), AMessage);
}

void TKtCustomFlowPanel::SetParent(TWinControl* AParent) {
    TCustomFlowPanel::SetParent(AParent);
    KtFlowPanel::ApresChangementParent(this, FSkinInformations.get());
}

// --- shared with the grid panel -----------------------------------------------------------------

namespace KtFlowPanel {

void PreparerPanneauDisposition(TCustomPanel* APanneau) {
    KtControlsUtils::PreparerControle(APanneau, KtJeuxCouleurs::StyleElementsAucun);
    KtJeuxCouleurs::InitialiserPoliceDefaut(APanneau->Font());
    APanneau->SetBevelOuter(bvNone);
    APanneau->SetBevelInner(bvNone);
    APanneau->SetBevelWidth(1);
    APanneau->SetBorderStyle(bsNone);
    APanneau->SetBorderWidth(0);
    APanneau->SetParentFont(false);
    APanneau->SetShowCaption(false);
    APanneau->SetParentColor(true);
}

void ChercherSkinDataSiAucune(TKtCustomSkinnable* ASkin) {
    // Init runs again at each erase until data are found, then no more.
    if (ASkin && !ASkin->GetKtSkinData()) ASkin->Init();
}

void ApresChangementParent(TComponent* APanneau, TKtCustomSkinnable* ASkin) {
    if (APanneau->ComponentState().EstVide() && ASkin) ASkin->InitSiNecessaire();
}

} // namespace KtFlowPanel
