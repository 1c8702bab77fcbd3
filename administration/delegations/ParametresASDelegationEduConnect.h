/*
 * Gives EduConnect its own class and interface without adding any field: the content and stream
 * layout are those of the common base, so only the type tells this description from another.
 */
#pragma once
// The EduConnect protocol as an HTTP server offers it.

#include "administration/delegations/ParametresASDelegationAuthentification.h"

class IDelegationEduConnectAS : public virtual IDelegationAuthentificationAS {
    KT_INTERFACE(IDelegationEduConnectAS, "{E325E2C3-D260-4F5A-8E70-3CBF111F62C2}")
};

class TDelegationEduConnectAS : public TDelegationAuthentificationAS,
                                public virtual IDelegationEduConnectAS {
    KT_CLASSE(TDelegationEduConnectAS, TDelegationAuthentificationAS)
public:
    explicit TDelegationEduConnectAS(bool ALibererAZero)
        : TDelegationAuthentificationAS(ALibererAZero) {}
};
