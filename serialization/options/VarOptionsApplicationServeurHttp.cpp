/*
 * Keeps the process-wide server options beside a constant set of defaults, built once and copied
 * into the live values by Initialiser. Finaliser empties only the live values, so Initialiser can
 * fill them again.
 */
#include "serialization/options/VarOptionsApplicationServeurHttp.h"

TypeOptionsApplicationServeurHttp OptionsApplicationServeurHttpCourantes;

const TypeOptionsApplicationServeurHttp& DefautOptionsApplicationServeurHttp() {
    // Built on first use; every field not set here is false, 0 or empty.
    static const TypeOptionsApplicationServeurHttp defaut = [] {
        TypeOptionsApplicationServeurHttp d{};
        d.fluxModelesConfigurationENT.Url =
            u"https://telechargement.test.vellary.example/simulation";
        // ForcerCollectivie stays false, so the defaults name a kind without switching the forcing
        // on.
        d.configurationCollectivie.GenreCollectiviteForcer = TCL_IleDeFrance;
        return d;
    }();
    return defaut;
}

namespace VarOptionsApplicationServeurHttp {

void Initialiser() {
    OptionsApplicationServeurHttpCourantes = DefautOptionsApplicationServeurHttp();
}

void Finaliser() {
    OptionsApplicationServeurHttpCourantes = {};
}

} // namespace VarOptionsApplicationServeurHttp
