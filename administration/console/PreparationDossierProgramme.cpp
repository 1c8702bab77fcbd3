// Build step run after the program is linked: writes beside it the files its start checks
// require of an installed program (language list and module, distribution file).
//
//   PreparationDossierProgramme <executable>

#include "application/FichiersInstallationProgramme.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/ProcessusCourant.h"

int main() {
    if (plateforme::ParamCount() != 1) {
        plateforme::EcrireLigneSortieErreur(u"Usage : PreparationDossierProgramme <exécutable>");
        return 2;
    }
    const String executable = plateforme::ParamStr(1);
    try {
        FichiersInstallationProgramme::Ecrire(executable,
                                              Version::VersionDuFichier(executable).EnChaine());
    } catch (const Exception& e) {
        plateforme::EcrireLigneSortieErreur(e.Message);
        return 1;
    }
    return 0;
}
