#include "platform/system/InfosFichier.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plateforme {

bool LireInfosFichier(const String& AChemin, TInfosFichier& AInfos, bool ASuivreLien) {
    const std::string chemin = EnUtf8(AChemin);
    struct stat etat {};
    if ((ASuivreLien ? ::stat(chemin.c_str(), &etat) : ::lstat(chemin.c_str(), &etat)) != 0)
        return false;
    AInfos.EstFichier = S_ISREG(etat.st_mode);
    AInfos.EstDossier = S_ISDIR(etat.st_mode);
    AInfos.EstLien = S_ISLNK(etat.st_mode);
    AInfos.Proprietaire = etat.st_uid;
    AInfos.Droits = etat.st_mode & 07777;
    return true;
}

bool FixerDroitsFichier(const String& AChemin, uint32_t ADroits) {
    return ::chmod(EnUtf8(AChemin).c_str(), static_cast<mode_t>(ADroits & 07777)) == 0;
}

uint32_t UtilisateurCourant() {
    return ::getuid();
}

std::vector<String> NomsDansDossier(const String& ADossier, const String& AMasque) {
    std::vector<String> noms;
    const std::string masque = EnUtf8(AMasque);
    const bool tout = masque == "*.*" || masque == "*";
    DIR* d = ::opendir(EnUtf8(ADossier).c_str());
    if (d == nullptr) return noms;
    while (const dirent* e = ::readdir(d)) {
        const std::string nom = e->d_name;
        if (nom == "." || nom == "..") continue;
        if (tout || ::fnmatch(masque.c_str(), nom.c_str(), 0) == 0) noms.push_back(DeUtf8(nom));
    }
    ::closedir(d);
    return noms;
}

bool SupprimerEntree(const String& AChemin) {
    const std::string chemin = EnUtf8(AChemin);
    TInfosFichier infos;
    if (!LireInfosFichier(AChemin, infos, false)) return false;
    return (infos.EstDossier ? ::rmdir(chemin.c_str()) : ::unlink(chemin.c_str())) == 0;
}

bool EstExecutable(const String& AChemin) {
    TInfosFichier infos;
    return LireInfosFichier(AChemin, infos) && infos.EstFichier &&
           ::access(EnUtf8(AChemin).c_str(), X_OK) == 0;
}

} // namespace plateforme
