#pragma once
// The SAML protocol as an HTTP server offers it, with the server's own text after the delegations.

#include "administration/delegations/ParametresASDelegationAuthentification.h"

class IDelegationSamlAS : public virtual IDelegationAuthentificationAS {
    KT_INTERFACE(IDelegationSamlAS, "{8AEAC423-5B64-40D7-AB65-A22104FF6342}")
public:
    virtual String GetInfoComplementaire() = 0;
};

class TDelegationSamlAS : public TDelegationAvecInfoComplementaireAS,
                          public virtual IDelegationSamlAS {
    KT_CLASSE(TDelegationSamlAS, TDelegationAvecInfoComplementaireAS)
public:
    explicit TDelegationSamlAS(bool ALibererAZero)
        : TDelegationAvecInfoComplementaireAS(ALibererAZero) {}

    String GetInfoComplementaire() override { return InfoComplementaire(); }
};
