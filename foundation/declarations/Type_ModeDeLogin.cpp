#include "foundation/declarations/Type_ModeDeLogin.h"

namespace Type_ModeDeLogin {

String LibelleModeDeLogin(TypeModeDeLogin AMode) {
    switch (AMode) {
    case ML_ModeAdministratif:
        return u"Administratif";
    case ML_ModeEnseignant:
        return u"Enseignant";
    case ML_VieScolaire:
        return u"Vie Scolaire";
    }
    return u"???";
}

} // namespace Type_ModeDeLogin
