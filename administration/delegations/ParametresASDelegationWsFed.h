#pragma once
// The WS-Federation protocol as an HTTP server offers it, with the server's own text after the
// delegations.

#include "administration/delegations/ParametresASDelegationAuthentification.h"

class IDelegationWsFedAS : public virtual IDelegationAuthentificationAS {
    KT_INTERFACE(IDelegationWsFedAS, "{3B03E9BC-4CA0-4C9D-A662-877DE911F800}")
public:
    virtual String GetInfoComplementaire() = 0;
};

class TDelegationWsFedAS : public TDelegationAvecInfoComplementaireAS,
                           public virtual IDelegationWsFedAS {
    KT_CLASSE(TDelegationWsFedAS, TDelegationAvecInfoComplementaireAS)
public:
    explicit TDelegationWsFedAS(bool ALibererAZero)
        : TDelegationAvecInfoComplementaireAS(ALibererAZero) {}

    String GetInfoComplementaire() override { return InfoComplementaire(); }
};
