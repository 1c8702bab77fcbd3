/*
 * Declares a one-method interface that requests the check of a metadata address. The method
 * returns no result; AIdAppel identifies the call, separately from AIdentifiant, and
 * INotifASIntegrationSaml's outcome methods carry a parameter of the same name.
 */
#pragma once
// The SAML integration service of a server, invoked by position.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class IServiceASIntegrationSaml : public virtual IInterface {
    KT_INTERFACE(IServiceASIntegrationSaml, "{30A40CC5-79B2-40B8-AA1F-7B1CDA013B4E}")
public:
    virtual void VerifierUrlMetadata(TGUID AIdAppel, TGUID AIdentifiant, String ANom,
                                     String AUrl) = 0;
};
KT_INFOS_INTERFACE(IServiceASIntegrationSaml, IInterface,
                   KT_METHODE(VerifierUrlMetadata, AIdAppel, AIdentifiant, ANom, AUrl))
