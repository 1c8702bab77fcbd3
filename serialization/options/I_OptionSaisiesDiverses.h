#pragma once
// The editing service of option values: the options editor implements it and sets itself
// as the editing service of every option set it shows.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"
#include "serialization/options/SauvegardeurProprietes.h"

#include <cstdint>
#include <vector>

class IOptionSaisiesDiverses : public virtual IInterface {
    KT_INTERFACE(IOptionSaisiesDiverses, "{32DF87D5-B3FE-4235-A270-3162E2EDA608}")
public:
    // Shows a modal entry for the value's kind under the title; true, with the edited value
    // written back, when the user confirms. An enumeration or a set of one comes with the
    // names of its values from its lowest ordinal.
    virtual bool SaisirValeur(TProprietes::TypeValeurProp& AValeur, const String& ATitre,
                              TObject* AProprietaire, const std::vector<String>& AListeEnum,
                              int32_t AMinEnum) = 0;
};
