/*
 * Runs the life of a component tree: ownership, unique names, state flags and the notices sent
 * when a component comes or goes. Inserting validates the name, links, then notifies; removing
 * notifies while the link still stands, then unlinks. Notices travel down the owned components,
 * while free-notification lists, kept on both sides, link components that the owner's broadcast
 * would not reach.
 */
#include "platform/vcl/Composants.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>

const Char* const RS_InvalidName = u"'%s' n'est pas un nom de composant correct";
const Char* const RS_DuplicateName = u"Un composant nommé %s existe déjà";

KT_DEFINIR_CLASSE(EComponentError, Exception)
KT_DEFINIR_CLASSE(TComponent, TPersistent)

namespace {

// ASCII only: "Edit_1" passes, "1Edit", "Été" and the empty string do not.
bool EstIdentifiant(const String& ATexte) {
    if (ATexte.empty()) return false;
    const auto lettre = [](Char c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    };
    if (!lettre(ATexte[0])) return false;
    return std::all_of(ATexte.begin() + 1, ATexte.end(),
                       [&](Char c) { return lettre(c) || (c >= u'0' && c <= u'9'); });
}

} // namespace

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

void TComponent::BeforeDestruction() {
    inherited::BeforeDestruction();
    Destroying();
}

// Only TComponent's part is left here: the notifications sent from now on reach the other
// components whole, and this one as a component.
TComponent::~TComponent() {
    Demonter();
}

// The order matters: the tree is flagged first, partners hear of the release while the owned
// components still exist, and the owner is left last. A second run finds the flag set, the lists
// empty and no owner, so it does nothing.
void TComponent::Demonter() {
    Destroying();
    EnvoyerNotificationsLiberation();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= ComponentCount())
        throw EListError(Format(u"Indice de liste hors limites (%d)", {AIndex}));
    return FComponents[static_cast<size_t>(AIndex)];
}

int32_t TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    const auto& liste = FOwner->FComponents;
    const auto it = std::find(liste.begin(), liste.end(), this);
    return it == liste.end() ? -1 : static_cast<int32_t>(it - liste.begin());
}

void TComponent::SetComponentIndex(int32_t AIndex) {
    if (!FOwner) return;
    auto& liste = FOwner->FComponents;
    const int32_t actuel = ComponentIndex();
    if (actuel < 0) return;
    const int32_t dernier = static_cast<int32_t>(liste.size()) - 1;
    // Out-of-range positions go to the nearest end.
    AIndex = std::clamp(AIndex, 0, dernier);
    if (AIndex == actuel) return;
    liste.erase(liste.begin() + actuel);
    // The index counts positions after the removal: in A B C D, moving A to 2 leaves B C D, then
    // gives B C A D.
    liste.insert(liste.begin() + AIndex, this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
    // Checked before any link changes, so a duplicate name throws with the component still at its
    // former owner. The empty current name forces the check for any named component.
    ValidateRename(AComponent, String(), AComponent->FName);
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Inserer(AComponent);
    if (EnEtat(csDesigning)) AComponent->SetDesigning(true);
    // The newcomer is already in the list, so it receives its own insertion notice too.
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (AComponent->FOwner != this) return;
    Notification(AComponent, opRemove);
    Retirer(AComponent);
}

void TComponent::Inserer(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Retirer(TComponent* AComponent) {
    const auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it != FComponents.end()) FComponents.erase(it);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* composant = FComponents.back();
        // Only a component that asked for notifications makes its owner's notify.
        if (composant->EnEtat(csFreeNotification))
            RemoveComponent(composant);
        else
            Retirer(composant);
        composant->Free();
    }
}

TComponent* TComponent::FindComponent(const String& AName) const {
    // Unnamed components never match, so an owner may hold several of them.
    if (AName.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (plateforme::EgalSansCasseAscii(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::SetName(const String& ANewName) {
    // An exact comparison: a change of case alone, "edit1" to "Edit1", still reaches ChangeName,
    // though ValidateRename does not treat it as a new name.
    if (FName == ANewName) return;
    if (!ANewName.empty() && !EstIdentifiant(ANewName))
        throw EComponentError(Format(RS_InvalidName, {ANewName}));
    if (FOwner)
        FOwner->ValidateRename(this, FName, ANewName);
    else
        ValidateRename(nullptr, FName, ANewName);
    ChangeName(ANewName);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& ACurName,
                                const String& ANewName) {
    // A null component skips the duplicate search and leaves only the climb below.
    if (AComponent && !plateforme::EgalSansCasseAscii(ACurName, ANewName)) {
        TComponent* autre = FindComponent(ANewName);
        if (autre && autre != AComponent)
            throw EComponentError(Format(RS_DuplicateName, {ANewName}));
    }
    // In design mode the check climbs, so the name must also be free among the components of each
    // owner reached.
    if (EnEtat(csDesigning) && FOwner) FOwner->ValidateRename(AComponent, ACurName, ANewName);
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this) return;
    // Components with the same owner need no list entry, since that owner's notification reaches
    // both; the flag set below makes DestroyComponents send it.
    if (FOwner == nullptr || AComponent->FOwner != FOwner) {
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) ==
            FFreeNotifies.end()) {
            FFreeNotifies.push_back(AComponent);
            // Registers the reverse link. The call back finds its entry already present, which
            // ends the recursion.
            AComponent->FreeNotification(this);
        }
    }
    FComponentState.Inclure(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr) return;
    RetirerNotification(AComponent);
    AComponent->RetirerNotification(this);
}

void TComponent::RetirerNotification(TComponent* AComponent) {
    const auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::EnvoyerNotificationsLiberation() {
    // Each partner's Notification removes the pair (the inherited step), and may free
    // others: the list is read again after every call.
    while (!FFreeNotifies.empty()) {
        TComponent* partenaire = FFreeNotifies.back();
        partenaire->Notification(this, opRemove);
        // Repeated here so that the loop advances even if an override of Notification leaves the
        // pair in place.
        RemoveFreeNotification(partenaire);
    }
}

void TComponent::Notification(TComponent* AComponent, TOperation AOperation) {
    // Drops the pair on both sides, so neither list keeps a pointer to the component going away.
    if (AOperation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // Last first; a component freed by a notification shortens the list under us.
    size_t i = FComponents.size();
    while (i > 0) {
        --i;
        FComponents[i]->Notification(AComponent, AOperation);
        // With i at 4 and the list cut to 2, the next one visited is index 1.
        if (i > FComponents.size()) i = FComponents.size();
    }
}

void TComponent::Destroying() {
    // Stops repeat calls from walking the owned tree again.
    if (EnEtat(csDestroying)) return;
    FComponentState.Inclure(csDestroying);
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::EntrerChargement() {
    FComponentState.Inclure(csLoading);
}

void TComponent::Loaded() {
    FComponentState.Exclure(csLoading);
}

void TComponent::SetDesigning(bool AValue, bool ASetChildren) {
    if (AValue)
        FComponentState.Inclure(csDesigning);
    else
        FComponentState.Exclure(csDesigning);
    if (ASetChildren)
        for (TComponent* c : FComponents)
            c->SetDesigning(AValue);
}

void TComponent::SetInline(bool AValue) {
    if (AValue)
        FComponentState.Inclure(csInline);
    else
        FComponentState.Exclure(csInline);
}
