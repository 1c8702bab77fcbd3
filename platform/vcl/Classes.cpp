/*
 * Keeps an ownership tree whose links are held on both sides: the owner's list and the component's
 * back pointer, changed together on insertion and removal.
 */
#include "platform/vcl/Classes.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TPersistent, TObject)
KT_DEFINIR_CLASSE(TComponent, TPersistent)

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    // A component missing from the list is ignored, its owner pointer left alone.
    const auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it == FComponents.end()) return;
    FComponents.erase(it);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* composant = FComponents.back();
        // Unlinked before Free, so the destructor finds no owner to call back.
        RemoveComponent(composant);
        composant->Free();
    }
}
