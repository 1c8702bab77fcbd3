#pragma once
// The login modes of the user sessions. Declared here rather than with the sessions
// because the foundation's shared records use them and the sessions stand on the
// foundation.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeModeDeLogin : uint8_t {
    ML_ModeAdministratif,
    ML_ModeEnseignant,
    ML_VieScolaire,
};
KT_INFOS_ENUMERATION(TypeModeDeLogin, ML_ModeAdministratif, ML_ModeEnseignant, ML_VieScolaire)

// One byte, bit n for the value n.
using TypeModesDeLogin = Ensemble<TypeModeDeLogin>;

namespace Type_ModeDeLogin {

// "Administratif", "Enseignant", "Vie Scolaire"; "???" for a byte outside the enumeration.
String LibelleModeDeLogin(TypeModeDeLogin AMode);

} // namespace Type_ModeDeLogin
