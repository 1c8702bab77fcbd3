#include "communication/ServiceInvocable.h"

KT_DEFINIR_CLASSE(TServiceInvocable, TObjetInterfacable)

TServiceInvocable::TServiceInvocable(TListeProxiesServicesInvocables* AListeProxies)
    : TObjetInterfacable(true), FListeProxies(AListeProxies) {}

void TServiceInvocable::AfterConstruction() {
    // Declared before the construction counts as complete: a proxy replaced meanwhile drops
    // its reference without freeing the service under our feet.
    FEnDeclaration = true;
    try {
        DeclarerProxies();
    } catch (...) {
        // The half-made service is about to be destroyed: none of its proxies may stay.
        for (const TGUID& guid : FGuidsDeclares) {
            if (!FListeProxies->ProxyRecense(guid)) continue;
            const Ref<IProxyServiceInvocable> proxy = FListeProxies->GetProxy(guid);
            const Ref<IInterface> cible = proxy->GetCible();
            if (cible.Get() == static_cast<IInterface*>(this)) {
                proxy->SetCible(nullptr);
                FListeProxies->SetProxy(guid, nullptr);
            }
        }
        FEnDeclaration = false;
        FGuidsDeclares.clear();
        throw;
    }
    FEnDeclaration = false;
    FGuidsDeclares.clear();
    inherited::AfterConstruction();
}

void TServiceInvocable::AjouterProxy(IProxyServiceInvocable* AProxy) {
    AProxy->SetCible(static_cast<IInterface*>(this));
    FListeProxies->AjouterProxy(AProxy);
    if (FEnDeclaration) FGuidsDeclares.push_back(AProxy->GetGuidService());
}
