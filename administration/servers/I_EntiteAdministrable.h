#pragma once
// The subscribers of an administrable entity (an administered server or the remote-server
// list): the requests made on it, and the notice that it goes.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class IAbonneDemandeActionSurEntiteAdministrable : public virtual IInterface {
    KT_INTERFACE(IAbonneDemandeActionSurEntiteAdministrable,
                 "{4EC6FE18-D41B-4DBF-94D1-AF75F947C34B}")
public:
    // Make the entity whose key is AIdentifiant the current one.
    virtual void BasculerVers(String AIdentifiant) = 0;
    virtual void Actualiser() = 0;
};
KT_INFOS_INTERFACE(IAbonneDemandeActionSurEntiteAdministrable, IInterface,
                   KT_METHODE(BasculerVers, AIdentifiant), KT_METHODE(Actualiser))

class IAbonneAvantDestructionEntiteAdministrable : public virtual IInterface {
    KT_INTERFACE(IAbonneAvantDestructionEntiteAdministrable,
                 "{9EDBD116-A5E1-4C79-B1D4-8F0428DDCD0F}")
public:
    // Once, before anything of the entity is torn down.
    virtual void AvantDestruction() = 0;
};
KT_INFOS_INTERFACE(IAbonneAvantDestructionEntiteAdministrable, IInterface,
                   KT_METHODE(AvantDestruction))
