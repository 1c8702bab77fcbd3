#pragma once
// The remote-administration service of an administered server, invoked by position: whether
// consoles of other machines may administer it, on which TCP port, and the address blocks
// they may connect from. It sits beside the address blocks it carries.

#include "communication/AdresseIp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

struct TypeParametresAdministrationDistance {
    bool Activer = false;
    uint16_t PortTCP = 0;
};
KT_INFOS_RECORD(TypeParametresAdministrationDistance, KT_AUCUN_ATTRIBUT, KT_CHAMP(Activer),
                KT_CHAMP(PortTCP))

using TypeBlocsIp = std::vector<TypeBlocIp>;

class IServiceASAdministrationDistance : public virtual IInterface {
    KT_INTERFACE(IServiceASAdministrationDistance, "{4CEA81F9-F8FC-43DB-8CB4-2288F56B4762}")
public:
    // Back to the default settings.
    virtual void InitialiserParametres() = 0;
    // AMessage: what the server says of the activation (empty when all is well).
    virtual void
    GetParametresAdministration(TypeParametresAdministrationDistance& AAdministrationDistance,
                                TypeBlocsIp& ABlocsIpAutorisees, String& AMessage) = 0;
    virtual void SetParametresAdministration(bool AActiver, uint16_t APortTCP) = 0;
    virtual void AffecterBlocsIpAutorisees(TypeBlocsIp ABlocsIpAutorisees) = 0;
};
KT_INFOS_INTERFACE(IServiceASAdministrationDistance, IInterface, KT_METHODE(InitialiserParametres),
                   KT_METHODE(GetParametresAdministration, AAdministrationDistance,
                              ABlocsIpAutorisees, AMessage),
                   KT_METHODE(SetParametresAdministration, AActiver, APortTCP),
                   KT_METHODE(AffecterBlocsIpAutorisees, ABlocsIpAutorisees))
