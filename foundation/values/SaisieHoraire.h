#pragma once
// The check of what a user typed in a duration or time field: the text read as hours and
// minutes (or decimal hours, or sequences) and held against a minimum and a maximum.

#include "foundation/declarations/Type_OptionSaisieDuree.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/values/Duree.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>

class TSaisieHoraire : public TClasseNonInstanciable {
public:
    enum TypeErreurSaisieHoraire : uint8_t { esAucune, esFormatInvalide, esDureeHorsLimite };

    // Reads SD_EnCentieme (decimal hours) and SD_EnSequence (decimal sequences of
    // ADureeSequence) only. Accepted: ADureeMin <= duration < ADureeMax. ADureeSaisie holds
    // the duration read, also when it is out of the limits; 0 when the text does not read.
    static TypeErreurSaisieHoraire ValiderSaisie(const String& AChaine,
                                                 TypeOptionsSaisieDuree AOptionSaisieDuree,
                                                 TypeDuree ADureeMin, TypeDuree ADureeMax,
                                                 TypeDuree ADureeSequence, TypeDuree& ADureeSaisie);
};
