#pragma once
// A service invoker that runs every call in the same process: the request goes to a proxy
// list as an interlocutor would hand it, and an exception raised there comes back
// serialised and is raised again on the calling side, as the peer's dispatcher does.

#include "communication/ProxyServiceInvocable.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <functional>

namespace essais {

class TInvocateurBoucle : public TObjetInterfacable, public virtual IInvocateurService {
    KT_CLASSE(TInvocateurBoucle, TObjetInterfacable)
public:
    explicit TInvocateurBoucle(TListeProxiesServicesInvocables* AReception);

    uint32_t GetTypeDeClient() override { return 128; }
    bool GetSansAttenteReponse() override { return false; }
    Ref<IContexteSerialisation> GetContexteSerialisation() override;
    void Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                  TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) override;

    // Seen by the tests: the last request and reply, and the options sent.
    TBytes DerniereRequete, DerniereReponse;
    uint32_t DernieresOptions = 0;
    // Added to the options on the way, as invokers and the dispatcher do.
    uint32_t OptionsAjoutees = 0;
    // Applied to a reply before it is given back, when set: a reply changed on the way.
    std::function<void(TBytes&)> AlterationReponse;
    // When set, the call goes through InvoquerServiceAPrendre on a copy of the request, and
    // RequeteApres holds what the call left of that copy.
    bool Prendre = false;
    static constexpr size_t KReserveTest = 37;
    TBytes RequeteApres;

private:
    TListeProxiesServicesInvocables* FReception; // not owned
    Ref<IContexteSerialisation> FContexte;
};

} // namespace essais
