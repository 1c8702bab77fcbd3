#pragma once
// The test results' dialog: a selection dialog that remembers whether the user asked for a
// better configuration (its custom button closes it validated).

#include "lists/selection/KtSelec.h"

class TKtSelecAvecMeilleureConfiguration : public TKtSelec {
    KT_CLASSE(TKtSelecAvecMeilleureConfiguration, TKtSelec)
public:
    using TKtSelec::TKtSelec;
    ~TKtSelecAvecMeilleureConfiguration() override;

    bool FChercherMeilleureConfig = false;
};
