#pragma once
// The notifications of the check of a WS-Federation metadata address, sent by the server some
// time after VerifierUrlMetadata with the caller's call identifier.

#include "administration/delegations/Type_ParamAuthWsFed.h"
#include "foundation/declarations/Type_StatutContactServeur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class INotifASIntegrationWsFed : public virtual IInterface {
    // The server's side has to use the same identifier.
    KT_INTERFACE(INotifASIntegrationWsFed, "{05263224-651E-4710-8F9B-6F1337BB7DF0}")
public:
    virtual void SurErreurVerificationMetadata(TGUID AIdAppel, String AMessage,
                                               TypeStatutContactServeur AServeurWsFedContacte) = 0;
    // AParamAuthWsFed: what the metadata gave (the login address and the claims).
    virtual void
    SurReussiteVerificationMetadata(TGUID AIdAppel, TypeParamAuthWsFed AParamAuthWsFed,
                                    TypeStatutContactServeur AServeurWsFedContacte) = 0;
};
KT_INFOS_INTERFACE(INotifASIntegrationWsFed, IInterface,
                   KT_METHODE(SurErreurVerificationMetadata, AIdAppel, AMessage,
                              AServeurWsFedContacte),
                   KT_METHODE(SurReussiteVerificationMetadata, AIdAppel, AParamAuthWsFed,
                              AServeurWsFedContacte))
