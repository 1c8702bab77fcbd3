#include "platform/system/RacineMachine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace plateforme {

namespace {
constexpr const char* kRacineSysteme = "/var/lib/vellary";

std::string Variable(const char* ANom) {
    const char* valeur = std::getenv(ANom);
    return valeur ? std::string(valeur) : std::string();
}

bool RacineSystemeUtilisable() {
    if (access(kRacineSysteme, W_OK | X_OK) == 0) return true;
    if (errno != ENOENT) return false;
    return mkdir(kRacineSysteme, 0775) == 0 ||
           (errno == EEXIST && access(kRacineSysteme, W_OK | X_OK) == 0);
}

String SansDelimiteurFinal(std::string AChemin) {
    while (AChemin.size() > 1 && AChemin.back() == '/')
        AChemin.pop_back();
    return DeUtf8(AChemin);
}
} // namespace

String RacineMachine() {
    if (std::string racine = Variable("KT_RACINE_MACHINE"); !racine.empty())
        return SansDelimiteurFinal(racine);
    if (RacineSystemeUtilisable()) return DeUtf8(kRacineSysteme);
    std::string etat = Variable("XDG_STATE_HOME");
    if (etat.empty() || etat[0] != '/') etat = Variable("HOME") + "/.local/state";
    return SansDelimiteurFinal(etat + "/vellary");
}

} // namespace plateforme
