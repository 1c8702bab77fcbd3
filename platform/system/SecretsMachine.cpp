#include "platform/system/SecretsMachine.h"

#include "platform/system/InfosFichier.h"
#include "platform/system/RacineMachine.h"

#include <fstream>

namespace plateforme {

bool LireSecretMachine(const String& ANom, std::string& AValeur) {
    const std::string chemin = EnUtf8(RacineMachine()) + "/parametres/" + EnUtf8(ANom);
    TInfosFichier infos;
    if (!LireInfosFichier(DeUtf8(chemin), infos) || !infos.EstFichier ||
        (infos.Droits & kGroupeEtAutres) != 0)
        return false;
    std::ifstream fichier(chemin, std::ios::binary);
    std::string ligne;
    if (!fichier || !std::getline(fichier, ligne)) return false;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty()) return false;
    AValeur = std::move(ligne);
    return true;
}

} // namespace plateforme
