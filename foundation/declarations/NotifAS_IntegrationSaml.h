/*
 * Declares an interface with one method for a failed check and one for a successful check, then
 * registers both in declaration order. Both carry the call identifier first and the contact status
 * of the SAML server last, so a receiver can match an outcome to its request.
 */
#pragma once
// The notifications of the check of a SAML metadata address.

#include "foundation/declarations/Type_Claim.h"
#include "foundation/declarations/Type_StatutContactServeur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class INotifASIntegrationSaml : public virtual IInterface {
    KT_INTERFACE(INotifASIntegrationSaml, "{89FE3FE9-8FFB-4803-A301-9E22C220FE29}")
public:
    virtual void SurErreurVerificationMetadata(TGUID AIdAppel, String AMessage,
                                               TypeStatutContactServeur AServeurSamlContacte) = 0;
    // Success brings the login address and the claims in place of the error message; the vector is
    // passed by value, so the receiver owns its copy.
    virtual void SurReussiteVerificationMetadata(TGUID AIdAppel, String AUrlLogin,
                                                 std::vector<TypeClaim> AClaims,
                                                 TypeStatutContactServeur AServeurSamlContacte) = 0;
};
KT_INFOS_INTERFACE(INotifASIntegrationSaml, IInterface,
                   KT_METHODE(SurErreurVerificationMetadata, AIdAppel, AMessage,
                              AServeurSamlContacte),
                   KT_METHODE(SurReussiteVerificationMetadata, AIdAppel, AUrlLogin, AClaims,
                              AServeurSamlContacte))
