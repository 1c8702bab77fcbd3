#pragma once
// The proxy-management service that every interlocutor offers its peer, and the registration
// of the invocable interfaces this floor declares.

#include "communication/I_GestionDonneesAnnexes.h"
#include "communication/ProxyServiceInvocable.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

// Options of its calls: the fixed cipher, and no annex-data transaction.
constexpr int32_t kAutorisationsServiceGestionProxies = 0x8100;

class IServiceGestionProxies : public virtual IInterface {
    KT_INTERFACE(IServiceGestionProxies, "{0EC02013-FAA4-4916-BCD2-556B43D6F34E}")
public:
    // The proxies offered to clients of that kind, the annex-data manager their calls must
    // carry data for, and the notification proxies.
    virtual void RecupererProxies(uint32_t ATypeDeClient, TypeTableauProxies& ATableauProxies,
                                  Ref<IGestionDonneesAnnexes>& AGestion,
                                  TypeTableauProxies& ATableauProxiesNotif) = 0;
};
KT_INFOS_INTERFACE(IServiceGestionProxies, IInterface,
                   KT_METHODE(RecupererProxies, ATypeDeClient, out ATableauProxies, out AGestion,
                              out ATableauProxiesNotif))

// The annex-data manager of its owner (the interlocutor implements it).
class IAvecGestionDonneesAnnexes : public virtual IInterface {
    KT_INTERFACE(IAvecGestionDonneesAnnexes, "{0E7EF08D-1473-495A-B618-CFEE88611C80}")
public:
    virtual Ref<IGestionDonneesAnnexes> GetGestionDonneesAnnexes() = 0;
};

namespace ServiceGestionProxies {
// Enters the invocable interfaces of this floor in the registry of received calls.
void Initialiser();
} // namespace ServiceGestionProxies
