#pragma once
// The WS-Federation integration service of a server, invoked by position.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class IServiceASIntegrationWsFed : public virtual IInterface {
    KT_INTERFACE(IServiceASIntegrationWsFed, "{5D3D87BC-58DA-4A94-8CBB-1E0ACED864A0}")
public:
    virtual String GetFederationMetadata(TGUID AIdentifiant, String ANom) = 0;
    virtual void VerifierUrlMetadata(TGUID AIdAppel, TGUID AIdentifiant, String ANom,
                                     String AUrl) = 0;
};
KT_INFOS_INTERFACE(IServiceASIntegrationWsFed, IInterface,
                   KT_METHODE(GetFederationMetadata, AIdentifiant, ANom),
                   KT_METHODE(VerifierUrlMetadata, AIdAppel, AIdentifiant, ANom, AUrl))
