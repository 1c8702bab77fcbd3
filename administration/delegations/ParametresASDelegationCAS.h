#pragma once
// The CAS protocol as an HTTP server offers it, with the server's own text after the delegations.

#include "administration/delegations/ParametresASDelegationAuthentification.h"

class IDelegationCASAS : public virtual IDelegationAuthentificationAS {
    KT_INTERFACE(IDelegationCASAS, "{59B59083-82EA-4D74-8C26-5E4B4E2218C6}")
public:
    virtual String GetInfoComplementaire() = 0;
};

class TDelegationCASAS : public TDelegationAvecInfoComplementaireAS,
                         public virtual IDelegationCASAS {
    KT_CLASSE(TDelegationCASAS, TDelegationAvecInfoComplementaireAS)
public:
    explicit TDelegationCASAS(bool ALibererAZero)
        : TDelegationAvecInfoComplementaireAS(ALibererAZero) {}

    String GetInfoComplementaire() override { return InfoComplementaire(); }
};
