#include "platform/system/RacineMachine.h"

#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/Sddl.h"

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

// The callers of RacineMachine see neither the last error nor errno of what is made here.
class TErreursGardees {
public:
    TErreursGardees() : FCode(GetLastError()), FErrno(errno) {}
    ~TErreursGardees() {
        SetLastError(FCode);
        errno = FErrno;
    }
    TErreursGardees(const TErreursGardees&) = delete;
    TErreursGardees& operator=(const TErreursGardees&) = delete;

private:
    uint32_t FCode;
    int FErrno;
};

bool EstDossier(const std::string& AChemin) {
    struct stat infos {};
    return ::stat(AChemin.c_str(), &infos) == 0 && S_ISDIR(infos.st_mode);
}

// A root every account of the suite works in; made in the suite's group when we may give it.
void CreerRacinePartagee(const std::string& ARacine) {
    if (EstDossier(ARacine) || !CreerDossiers(DeUtf8(ARacine), kDroitsDossierPartageSuite)) return;
    struct stat infos {};
    const gid_t groupe = GroupeSuite();
    if (::stat(ARacine.c_str(), &infos) == 0 && infos.st_gid != groupe &&
        ::chown(ARacine.c_str(), static_cast<uid_t>(-1), groupe) == 0)
        ::chmod(ARacine.c_str(), kDroitsDossierPartageSuite); // a change of group may clear setgid
}

bool RacineSystemeUtilisable() {
    if (access(kRacineSysteme, W_OK | X_OK) == 0) return true;
    if (errno != ENOENT) return false;
    CreerRacinePartagee(kRacineSysteme);
    return access(kRacineSysteme, W_OK | X_OK) == 0;
}

std::string SansDelimiteurFinal(std::string AChemin) {
    while (AChemin.size() > 1 && AChemin.back() == '/')
        AChemin.pop_back();
    return AChemin;
}
} // namespace

String RacineMachine() {
    const TErreursGardees gardees;
    if (std::string racine = Variable("KT_RACINE_MACHINE"); !racine.empty()) {
        racine = SansDelimiteurFinal(racine);
        CreerRacinePartagee(racine);
        return DeUtf8(racine);
    }
    if (RacineSystemeUtilisable()) return DeUtf8(kRacineSysteme);
    std::string etat = Variable("XDG_STATE_HOME");
    bool aCreer = true;
    if (etat.empty() || etat[0] != '/') {
        const std::string maison = Variable("HOME");
        // Without a home folder the path is not one to make anything in.
        aCreer = !maison.empty() && maison[0] == '/';
        etat = maison + "/.local/state";
    }
    const std::string racine = SansDelimiteurFinal(etat + "/vellary");
    if (aCreer && !EstDossier(racine))
        CreerDossiers(DeUtf8(racine), kDroitsDossierProprietaire, kDroitsDossierProprietaire);
    return DeUtf8(racine);
}

} // namespace plateforme
