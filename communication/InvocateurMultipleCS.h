#pragma once
// The invoker manager of an interlocutor's notifications: a list of service proxies, each
// bound to the multicast invoker of its service in one of two directions. A proxy that
// triggers the invoker delivers the peer's calls to every local subscriber; an invoker
// that triggers the proxy sends every local notification to the peer. Used on the
// interlocutor's thread only; no lock.

#include "communication/InvocateurMultiple.h"
#include "communication/ProxyServiceInvocable.h"

#include <cstdint>

class IContexteSerialisation;

enum TypeAssocProxyInvocateurMultiple : uint8_t {
    // The invoker's object becomes the proxy's target.
    apiProxyDelencheInvocateur = 0,
    // The proxy, as its service interface, is subscribed last to the invoker.
    apiInvocateurDelencheProxy = 1,
};

class TGestionnaireInvocateursMultiplesCS : public TGestionnaireInvocateursMultiples {
    KT_CLASSE(TGestionnaireInvocateursMultiplesCS, TGestionnaireInvocateursMultiples)
public:
    // Policy geiAbandonner, an empty list.
    TGestionnaireInvocateursMultiplesCS();
    // Unbinds and empties the list first.
    ~TGestionnaireInvocateursMultiplesCS() override;

    TListeProxiesServicesInvocables* ListeProxies() const { return FListeProxies; }

    // Enters the proxy under its service GUID (replacing one of the same GUID), then binds
    // it in any case.
    void AjouterProxy(IProxyServiceInvocable* AProxy, TypeAssocProxyInvocateurMultiple AAssoc);
    // The proxies whose client-kind mask shares a bit with ATypeDeClient.
    TypeTableauProxies TableauProxies(uint32_t ATypeDeClient) const;
    // A call that arrived from the peer, run on the proxy of its service.
    TBytes InvoquerService(const TGUID& AGuidService, int32_t AIndiceMethode,
                           const TBytes& AParametres, const TBytes& ADonneesAnnexes,
                           IGestionDonneesAnnexes* AGestionDonneesAnnexes,
                           IContexteSerialisation* AContexteSerialisation, uint32_t AAutorisations);
    // Unbinds every proxy of the list, then empties it.
    void ViderListeProxies();
    // Binds (unbinds) every proxy of the other manager to this manager's invokers.
    void AbonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
                        TypeAssocProxyInvocateurMultiple AAssoc);
    void DesabonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS);

    // The invoker of the proxy's service (the proxy must give its description through
    // IAvecInfoServiceInvocable; EIntfCastError otherwise).
    TObjInvocateurMultipleInterface* GetInvocateurPourProxy(IProxyServiceInvocable* AProxy);
    void AssocierProxy(IProxyServiceInvocable* AProxy, TypeAssocProxyInvocateurMultiple AAssoc);
    // Clears the proxy's target when it has one, else unsubscribes it from its invoker.
    void DissocierProxy(IProxyServiceInvocable* AProxy);

private:
    TListeProxiesServicesInvocables* FListeProxies; // owned
};
