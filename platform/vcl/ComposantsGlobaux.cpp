/*
 * Keeps the registered finders in one list and answers a name by asking them in turn until one
 * returns a component.
 */
#include "platform/vcl/ComposantsGlobaux.h"

#include <algorithm>
#include <vector>

namespace {

// Built at the first call, so a unit may register during static initialisation, whatever the order
// of the units.
std::vector<TFindGlobalComponent>& Chercheurs() {
    static std::vector<TFindGlobalComponent> chercheurs;
    return chercheurs;
}

} // namespace

void RegisterFindGlobalComponentProc(TFindGlobalComponent AFinder) {
    if (AFinder) Chercheurs().push_back(AFinder);
}

void UnregisterFindGlobalComponentProc(TFindGlobalComponent AFinder) {
    auto& chercheurs = Chercheurs();
    const auto it = std::find(chercheurs.begin(), chercheurs.end(), AFinder);
    // Unregistering a finder that is not in the list does nothing.
    if (it != chercheurs.end()) chercheurs.erase(it);
}

TComponent* FindGlobalComponent(const String& AName) {
    // A finder may register or unregister another: the list as it was.
    const std::vector<TFindGlobalComponent> chercheurs = Chercheurs();
    for (TFindGlobalComponent chercheur : chercheurs)
        if (TComponent* c = chercheur(AName)) return c;
    return nullptr;
}
