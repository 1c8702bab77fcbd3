/*
 * Holds one strategy object for the whole process in a file-local reference, which Installer
 * overwrites and Courante reads.
 */
#include "administration/console/StrategieMethodeEnvoiCA.h"

KT_DEFINIR_CLASSE(TCalculateurStrategieApplicativeMethodeEnvoiCAStatique, TObjetInterfacable)

TCalculateurStrategieApplicativeMethodeEnvoiCAStatique::
    TCalculateurStrategieApplicativeMethodeEnvoiCAStatique(TypeStrategieMethodeEnvoiCA AStrategie)
    : TObjetInterfacable(true), FStrategie(AStrategie) {}

namespace {
// Main thread only, as the console's initialisation.
Ref<TCalculateurStrategieApplicativeMethodeEnvoiCAStatique> gStrategie;
} // namespace

namespace StrategieMethodeEnvoiCA {

void Installer(TCalculateurStrategieApplicativeMethodeEnvoiCAStatique* ACalculateur) {
    // The previous strategy's reference is released here, so a bare pointer obtained earlier from
    // Courante may no longer be valid.
    gStrategie = ACalculateur;
}

TCalculateurStrategieApplicativeMethodeEnvoiCAStatique* Courante() {
    return gStrategie.Get();
}

} // namespace StrategieMethodeEnvoiCA
