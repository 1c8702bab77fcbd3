#include "tests/support/SecretMachineEssai.h"

#include "platform/system/RacineMachine.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

namespace essais {

TSecretMachineEssai::TSecretMachineEssai(const std::string& ANom) {
    const std::string dossier = plateforme::EnUtf8(plateforme::RacineMachine()) + "/parametres";
    ::mkdir(dossier.c_str(), 0700);
    FChemin = dossier + "/" + ANom;
}

TSecretMachineEssai::~TSecretMachineEssai() {
    std::remove(FChemin.c_str());
}

bool TSecretMachineEssai::Ecrire(const std::string& ALigne, mode_t ADroits) {
    {
        std::ofstream fichier(FChemin, std::ios::binary | std::ios::trunc);
        if (!(fichier << ALigne << "\n")) return false;
    }
    return Droits(ADroits);
}

bool TSecretMachineEssai::Droits(mode_t ADroits) {
    return ::chmod(FChemin.c_str(), ADroits) == 0;
}

} // namespace essais
