#pragma once
// The information of an API client's session.

#include "foundation/objects/ObjetInterfacable.h"
#include "sessions/information/I_InformationsSession.h"

class TInformationsSessionApi : public TObjetInterfacable, public virtual IInformationsSessionApi {
    KT_CLASSE(TInformationsSessionApi, TObjetInterfacable)
public:
    explicit TInformationsSessionApi(TypeProduitKorvaTessaline AProduit)
        : TObjetInterfacable(true), FProduit(AProduit) {}

    TypeProduitKorvaTessaline GetProduit() override { return FProduit; }

private:
    TypeProduitKorvaTessaline FProduit;
};
