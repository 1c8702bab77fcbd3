#pragma once
// The base of the column infos of the lists that rebuild their columns themselves (UDP
// search results, event journal, address ranges, remote administration): it adds nothing
// and behaves as its base.

#include "lists/selection/KtInfoColonneClientGraphique.h"

class TKtInfoColonneSuppressionDefinirColonnesAEradiquer : public TKtInfoColonneClientGraphique {
    KT_CLASSE(TKtInfoColonneSuppressionDefinirColonnesAEradiquer, TKtInfoColonneClientGraphique)
public:
    TKtInfoColonneSuppressionDefinirColonnesAEradiquer() = default;
};
