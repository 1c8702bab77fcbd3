#include "platform/system/InfosFichier.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FichiersProvisoires.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace plateforme {

bool LireInfosFichier(const String& AChemin, TInfosFichier& AInfos, bool ASuivreLien) {
    const std::string chemin = EnUtf8(AChemin);
    struct stat etat {};
    if ((ASuivreLien ? ::stat(chemin.c_str(), &etat) : ::lstat(chemin.c_str(), &etat)) != 0) {
        MemoriserErrno();
        return false;
    }
    AInfos.EstFichier = S_ISREG(etat.st_mode);
    AInfos.EstDossier = S_ISDIR(etat.st_mode);
    AInfos.EstLien = S_ISLNK(etat.st_mode);
    AInfos.Proprietaire = etat.st_uid;
    AInfos.Groupe = etat.st_gid;
    AInfos.Droits = etat.st_mode & 07777;
    AInfos.Taille = static_cast<int64_t>(etat.st_size);
    AInfos.Peripherique = static_cast<uint64_t>(etat.st_dev);
    AInfos.Inode = static_cast<uint64_t>(etat.st_ino);
    AInfos.DateModification =
        static_cast<int64_t>(etat.st_mtim.tv_sec) * 1000000000 + etat.st_mtim.tv_nsec;
    return true;
}

bool MemeVersionFichier(const TInfosFichier& A, const TInfosFichier& B) {
    return A.Peripherique == B.Peripherique && A.Inode == B.Inode &&
           A.DateModification == B.DateModification && A.Taille == B.Taille;
}

bool EntreeExiste(const String& AChemin) {
    TInfosFichier infos;
    return LireInfosFichier(AChemin, infos);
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

bool RenommerEntree(const String& AAncien, const String& ANouveau) {
    if (::rename(EnUtf8(AAncien).c_str(), EnUtf8(ANouveau).c_str()) == 0) return true;
    MemoriserErrno();
    return false;
}

bool CopierFichierSansEcraser(const String& ASource, const String& ADestination) {
    const std::string source = EnUtf8(ASource), destination = EnUtf8(ADestination);
    if (::link(source.c_str(), destination.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    // No second name possible (another file system): a whole copy is made beside the
    // destination, then named, so a copier killed midway leaves no half copy under it.
    const int entree = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (entree < 0) return false;
    struct stat etat {};
    TFichierProvisoire copie(destination);
    bool reussi = ::fstat(entree, &etat) == 0 && copie.Creer(etat.st_mode & 0777) &&
                  ::fchmod(copie.Descripteur(), etat.st_mode & 07777) == 0;
    char tampon[65536];
    while (reussi) {
        const ssize_t lu = ::read(entree, tampon, sizeof tampon);
        if (lu < 0 && errno == EINTR) continue;
        if (lu <= 0) {
            reussi = lu == 0;
            break;
        }
        for (ssize_t ecrit = 0; reussi && ecrit < lu;) {
            const ssize_t n = ::write(copie.Descripteur(), tampon + ecrit, lu - ecrit);
            if (n < 0 && errno == EINTR) continue;
            reussi = n > 0;
            if (reussi) ecrit += n;
        }
    }
    ::close(entree);
    return reussi && ::fsync(copie.Descripteur()) == 0 && copie.Publier();
}

bool EstExecutable(const String& AChemin) {
    TInfosFichier infos;
    return LireInfosFichier(AChemin, infos) && infos.EstFichier &&
           ::access(EnUtf8(AChemin).c_str(), X_OK) == 0;
}

} // namespace plateforme
