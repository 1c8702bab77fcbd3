/*
 * Gives OpenID Connect a distinct class and interface over the common description, adding no data:
 * nothing follows the delegations in its stream, unlike the protocols with a complementary text.
 */
#pragma once
// The OpenID Connect protocol as an HTTP server offers it.

#include "administration/delegations/ParametresASDelegationAuthentification.h"

class IDelegationOidcAS : public virtual IDelegationAuthentificationAS {
    KT_INTERFACE(IDelegationOidcAS, "{F1399D2A-1B98-4632-A656-42DCDCC9AE04}")
};

class TDelegationOidcAS : public TDelegationAuthentificationAS, public virtual IDelegationOidcAS {
    KT_CLASSE(TDelegationOidcAS, TDelegationAuthentificationAS)
public:
    explicit TDelegationOidcAS(bool ALibererAZero) : TDelegationAuthentificationAS(ALibererAZero) {}
};
