/*
 * Keeps actions, their clients and their lists in step. A property setter that really changes a
 * value calls Changed, which tells each registered client; destroying an action tells them to
 * forget it. Membership is recorded twice, in the action's FActionList and the list's FActions, so
 * it must change through SetActionList, which updates both.
 */
#include "platform/vcl/ListesActions.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TBasicAction, TComponent)
KT_DEFINIR_CLASSE(TCustomAction, TBasicAction)
KT_DEFINIR_CLASSE(TAction, TCustomAction)
KT_DEFINIR_CLASSE(TCustomActionList, TComponent)
KT_DEFINIR_CLASSE(TActionList, TCustomActionList)

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() {
    // A client may leave the list while it hears of the end.
    const std::vector<TLienAction*> clients = FClients;
    // Emptied before the calls, so a client that unregisters in response finds nothing to remove
    // while the loop runs on the copy. Derived parts of the action are already destroyed by then.
    FClients.clear();
    for (TLienAction* client : clients)
        client->ActionLiberee(this);
}

bool TBasicAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::AjouterClient(TLienAction* AClient) {
    // Null and repeated registrations are ignored, so a client hears of each change once.
    if (AClient && std::find(FClients.begin(), FClients.end(), AClient) == FClients.end())
        FClients.push_back(AClient);
}

void TBasicAction::RetirerClient(TLienAction* AClient) {
    std::erase(FClients, AClient);
}

void TBasicAction::Changed() {
    // Iterates over a copy, since a client may register or unregister during the call and
    // invalidate iterators of FClients.
    const std::vector<TLienAction*> clients = FClients;
    for (TLienAction* client : clients)
        client->ActionModifiee(this);
}

TCustomAction::TCustomAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TCustomAction::~TCustomAction() {
    SetActionList(nullptr);
}

bool TCustomAction::Execute() {
    if (!FEnabled) return false;
    // Flips before the event, so OnExecute sees the new state; the flip remains even when no
    // handler is assigned and the result is false.
    if (AutoCheck) SetChecked(!FChecked);
    return TBasicAction::Execute();
}

namespace {

template <class T>
bool Changer(T& AChamp, const T& AValeur) {
    // Writing an equal value notifies nobody, which also stops a client that writes the same value
    // back from looping.
    if (AChamp == AValeur) return false;
    AChamp = AValeur;
    return true;
}

} // namespace

void TCustomAction::SetCaption(const String& AValue) {
    if (Changer(FCaption, AValue)) Changed();
}

void TCustomAction::SetChecked(bool AValue) {
    if (Changer(FChecked, AValue)) Changed();
}

void TCustomAction::SetEnabled(bool AValue) {
    if (Changer(FEnabled, AValue)) Changed();
}

void TCustomAction::SetVisible(bool AValue) {
    if (Changer(FVisible, AValue)) Changed();
}

void TCustomAction::SetImageIndex(int32_t AValue) {
    if (Changer(FImageIndex, AValue)) Changed();
}

void TCustomAction::SetHint(const String& AValue) {
    if (Changer(FHint, AValue)) Changed();
}

void TCustomAction::SetActionList(TCustomActionList* AValue) {
    if (AValue == FActionList) return;
    // Leaves the old list before joining the new one at its end. Taking B out of A, B, C moves C
    // from index 2 to 1.
    if (FActionList) std::erase(FActionList->FActions, this);
    FActionList = AValue;
    if (FActionList) FActionList->FActions.push_back(this);
}

int32_t TCustomAction::Index() const {
    return FActionList ? FActionList->IndexOf(this) : -1;
}

TAction::TAction(TComponent* AOwner) : TCustomAction(AOwner) {}

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList() {
    // Actions this list owns are freed by the component destructor after this: they must
    // not reach back into a list being torn down.
    for (TCustomAction* action : FActions)
        action->FActionList = nullptr;
    FActions.clear();
}

int32_t TCustomActionList::IndexOf(const TCustomAction* AAction) const {
    const auto it = std::find(FActions.begin(), FActions.end(), AAction);
    return it == FActions.end() ? -1 : static_cast<int32_t>(it - FActions.begin());
}

TActionList::TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}
