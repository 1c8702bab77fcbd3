#pragma once
// The base of a service that this process offers its peers: it implements invocable
// interfaces and registers, for each, a generic proxy whose target is itself in an
// interlocutor's proxy list. The list holds the proxies and each proxy its target, so the
// service lives as long as one of its proxies stays in the list.
//
//   class TMonService : public TServiceInvocable, public virtual IMonService {
//       ...
//       void DeclarerProxies() override {
//           AjouterProxy(CreerProxy<IMonService>(TYPE_CLIENT_TOUS).Get());
//       }
//   };
//   Creer<TMonService>(&liste);     // held by its proxy from here on

#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <cstdint>

class TServiceInvocable : public TObjetInterfacable {
    KT_CLASSE(TServiceInvocable, TObjetInterfacable)
public:
    // Freed when its last reference goes; the list is not owned.
    explicit TServiceInvocable(TListeProxiesServicesInvocables* AListeProxies);

    TListeProxiesServicesInvocables* ListeProxies() const { return FListeProxies; }

    // Runs DeclarerProxies once the whole constructor chain has run.
    void AfterConstruction() override;

    // The proxy's target becomes this service, then the proxy enters the list (replacing a
    // proxy of the same service GUID).
    void AjouterProxy(IProxyServiceInvocable* AProxy);

protected:
    virtual void DeclarerProxies() = 0;

    // A generic proxy of interface I described from its declaration with the service's
    // options; no target yet (AjouterProxy sets it). AFormat null: TFSTout.
    template <class I>
    Ref<TProxyGeneriqueServiceInvocable>
    CreerProxy(uint32_t ATypeDeClient, int32_t AAutorisationsSpeciales = 0,
               bool AAsynchronePossible = false, TypeClasseFormatSerialisation AFormat = nullptr) {
        plateforme::DeclarerInterfaceInvocable<I>();
        return ProxyGeneriqueServiceInvocable::CreerPourCible(
            TypeInfo<Ref<I>>(), nullptr, ATypeDeClient, AAutorisationsSpeciales,
            AAsynchronePossible, AFormat);
    }

private:
    TListeProxiesServicesInvocables* FListeProxies; // not owned
};
