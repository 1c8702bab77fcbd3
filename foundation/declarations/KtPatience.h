#pragma once
// The options of the wait and progress forms.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TKtPatienceOption : uint8_t {
    KtPOAvecInterruption,
    KtPOInfinie,
    KtPODecroissant,
    KtPOInfoSecondaire,
    KtPOPourcentageProgression,
    KtPOChiffreProgression,
    KtPOAfficherRestant,
    KtPOForcerProcessMessage,
};
KT_INFOS_ENUMERATION(TKtPatienceOption, KtPOAvecInterruption, KtPOInfinie, KtPODecroissant,
                     KtPOInfoSecondaire, KtPOPourcentageProgression, KtPOChiffreProgression,
                     KtPOAfficherRestant, KtPOForcerProcessMessage)

using TKtPatienceOptions = Ensemble<TKtPatienceOption>;
