#pragma once
// A short-lived declaration of the notification proxies that a component sends to peers:
// each proxy gets the service invoker through which its calls go, and is subscribed to the
// invoker of its service, so every local notification reaches the peer.
//
//   class TMesNotifs : public TDeclProxyNotification {
//       using TDeclProxyNotification::TDeclProxyNotification;
//       void DefinirProxies() override { AjouterProxyNotification(proxy); }
//   };
//   TDeclProxyNotification::Declarer<TMesNotifs>(gestionnaire, invocateur);

#include "communication/InvocateurMultipleCS.h"
#include "platform/rtl/Objets.h"

#include <utility>

class TDeclProxyNotification : public TObject {
    KT_CLASSE(TDeclProxyNotification, TObject)
public:
    // Neither is owned.
    TDeclProxyNotification(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
                           IInvocateurService* AInvocateurService);

    // Runs DefinirProxies.
    void AfterConstruction() override;

    // Creates the declaration (which declares its proxies) and frees it.
    template <class C, class... A>
    static void Declarer(A&&... AArguments) {
        Creer<C>(std::forward<A>(AArguments)...)->Free();
    }

    // The proxy's invoker becomes FInvocateurService, then the proxy enters the manager in
    // direction apiInvocateurDelencheProxy.
    void AjouterProxyNotification(IProxyServiceInvocable* AProxy);

protected:
    virtual void DefinirProxies() = 0;

    TGestionnaireInvocateursMultiplesCS* FGestInvocateursCS;
    Ref<IInvocateurService> FInvocateurService;
};
