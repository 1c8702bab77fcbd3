/*
 * Pushes one enabled state from a container down through its windowed descendants, depth first.
 * The class only holds the container and its event: it runs the recursive walk, then fires the
 * event on activation.
 */
#include "CommunProduits/Affichage/base/KtTransmetteurActivation.h"

#include "platform/vcl/Controles.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtTransmetteurActivation, TPersistent)

TKtTransmetteurActivation::TKtTransmetteurActivation(TControl* AParent) : FParent(AParent) {}

TKtTransmetteurActivation::~TKtTransmetteurActivation() {
    FParent = nullptr;
}

void TKtTransmetteurActivation::MAJActivationDesDescandants(bool AActivation) {
    TransmettreActivation(FParent, AActivation);
    if (AActivation && FSurActivation) FSurActivation(FParent);
}

void TransmettreActivation(TControl* AControl, bool AActivation,
                           std::span<TControl* const> AControlsAIgnorer) {
    auto* conteneur = dynamic_cast<TWinControl*>(AControl);
    // Ends the recursion at controls that cannot hold children. A null AControl stops here too,
    // since dynamic_cast of a null pointer gives null.
    if (!conteneur) return;
    for (int32_t i = 0; i < conteneur->ControlCount(); ++i) {
        TControl* enfant = conteneur->Controls(i);
        if (std::find(AControlsAIgnorer.begin(), AControlsAIgnorer.end(), enfant) !=
            AControlsAIgnorer.end())
            continue;
        enfant->SetEnabled(AActivation);
        if (!dynamic_cast<ITransmetteurActivable*>(enfant))
            TransmettreActivation(enfant, AActivation);
    }
}
