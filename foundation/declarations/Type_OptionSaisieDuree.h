#pragma once
// The options of a duration entry.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeOptionSaisieDuree : uint8_t {
    SD_EnCentieme,
    SD_TraitementHeure,
    SD_AutoriserValeurVide,
    SD_AutoriserValeurIndefinie,
    SD_EnSequence,
};
KT_INFOS_ENUMERATION(TypeOptionSaisieDuree, SD_EnCentieme, SD_TraitementHeure,
                     SD_AutoriserValeurVide, SD_AutoriserValeurIndefinie, SD_EnSequence)

using TypeOptionsSaisieDuree = Ensemble<TypeOptionSaisieDuree>;
