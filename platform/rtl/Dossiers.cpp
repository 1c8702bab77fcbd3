#include "platform/rtl/Dossiers.h"

#include "platform/rtl/Condensats.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Hexadecimal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace plateforme {

namespace {

bool EstDossier(const std::string& AChemin) {
    struct stat infos {};
    return ::stat(AChemin.c_str(), &infos) == 0 && S_ISDIR(infos.st_mode);
}

// Makes one folder with exactly the rights asked; false with errno set (EEXIST when
// something stands there already, made meanwhile by someone else perhaps).
bool CreerUn(const std::string& ADossier, uint32_t ADroits) {
    const bool selonMasque = ADroits == kDroitsDossierSelonMasque;
    const auto mode = static_cast<mode_t>(selonMasque ? 0777 : ADroits & 07777);
    if (::mkdir(ADossier.c_str(), mode) != 0) return false;
    if (selonMasque) return true;
    // The umask must not take the group's rights away from a shared folder; the folder is
    // opened without following a link, so that the rights go to the folder just made.
    const int fd = ::open(ADossier.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Rights that do not let the owner read it: set through the path.
    if (fd < 0) return errno == EACCES && ::chmod(ADossier.c_str(), mode) == 0;
    const bool ok = ::fchmod(fd, mode) == 0;
    const int erreur = errno;
    ::close(fd);
    errno = erreur;
    return ok;
}

// False with errno set.
bool Creer(const std::string& ADossier, uint32_t ADroits, uint32_t ADroitsParents) {
    struct stat infos {};
    if (::stat(ADossier.c_str(), &infos) == 0) {
        if (S_ISDIR(infos.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    const size_t barre = ADossier.find_last_not_of('/', ADossier.rfind('/'));
    if (ADossier.rfind('/') != std::string::npos && barre != std::string::npos &&
        !Creer(ADossier.substr(0, barre + 1), ADroitsParents, ADroitsParents))
        return false;
    if (CreerUn(ADossier, ADroits)) return true;
    if (errno != EEXIST) return false;
    // Made meanwhile by someone else: fine when it is a folder, left with its rights.
    if (EstDossier(ADossier)) return true;
    errno = ENOTDIR;
    return false;
}

bool Refuser(const std::string& ADossier, const String& ARaison) {
    return RefuserDossier(DeUtf8(ADossier), ARaison);
}

// One folder of a checked path, as lstat gave it. AOuvertATous tells the next step that this
// folder is a sticky one that everyone writes into, acceptable only when nothing is created
// in it.
bool Controler(const std::string& ADossier, const struct stat& AInfos, bool AFinal,
               TProprietaireAdmis AAdmis, bool& AOuvertATous) {
    if (S_ISLNK(AInfos.st_mode)) return Refuser(ADossier, u"est un lien symbolique.");
    if (!S_ISDIR(AInfos.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (AInfos.st_uid != ::geteuid() && AInfos.st_uid != 0 &&
        !(AAdmis != nullptr && AAdmis(AInfos.st_uid)))
        return Refuser(ADossier, u"appartient à un autre compte (uid " +
                                     IntToStr(static_cast<int64_t>(AInfos.st_uid)) + u").");
    AOuvertATous = (AInfos.st_mode & S_IWOTH) != 0;
    if (AOuvertATous && (AFinal || (AInfos.st_mode & S_ISVTX) == 0))
        return Refuser(ADossier, u"est modifiable par tous les comptes.");
    return true;
}

// The names of the folders of an absolute path; false with ERROR_BAD_PATHNAME for a relative
// path or one with "..", which would make the folder checked another than the folder used.
bool Decouper(const std::string& AChemin, std::vector<std::string>& AParties) {
    AParties.clear();
    if (AChemin.empty() || AChemin[0] != '/') {
        SetLastError(ERROR_BAD_PATHNAME);
        return false;
    }
    for (size_t debut = 0; debut < AChemin.size();) {
        size_t fin = AChemin.find('/', debut);
        if (fin == std::string::npos) fin = AChemin.size();
        std::string partie = AChemin.substr(debut, fin - debut);
        if (partie == "..") {
            SetLastError(ERROR_BAD_PATHNAME);
            return false;
        }
        if (!partie.empty() && partie != ".") AParties.push_back(std::move(partie));
        debut = fin + 1;
    }
    return true;
}

bool Parcourir(const String& ADossier, bool ACreer, uint32_t ADroits, uint32_t ADroitsParents,
               TProprietaireAdmis AAdmis, const String& ALimiteAdmis) {
    std::vector<std::string> parties;
    if (!Decouper(EnUtf8(ADossier), parties)) return false;
    // How many folders below "/" the admitted accounts may own.
    size_t profondeurAdmise = parties.size();
    if (!ALimiteAdmis.empty()) {
        std::vector<std::string> limite;
        if (!Decouper(EnUtf8(ALimiteAdmis), limite)) return false;
        profondeurAdmise = limite.size();
    }
    std::string courant = "/";
    struct stat infos {};
    bool ouvert = false;
    if (::lstat(courant.c_str(), &infos) != 0) {
        MemoriserErrno();
        return false;
    }
    if (!Controler(courant, infos, parties.empty(), AAdmis, ouvert)) return false;
    for (size_t i = 0; i < parties.size(); ++i) {
        const bool final = i + 1 == parties.size();
        if (i >= profondeurAdmise) AAdmis = nullptr;
        const std::string suivant = (courant == "/" ? "" : courant) + "/" + parties[i];
        if (::lstat(suivant.c_str(), &infos) != 0) {
            if (errno != ENOENT) {
                MemoriserErrno();
                return false;
            }
            if (!ACreer) {
                SetLastError(ERROR_PATH_NOT_FOUND);
                return false;
            }
            if (ouvert)
                return Refuser(courant,
                               u"est modifiable par tous les comptes : rien n'y est créé.");
            // A folder made meanwhile by someone else is checked as any other.
            if (!CreerUn(suivant, final ? ADroits : ADroitsParents) && errno != EEXIST) {
                MemoriserErrno();
                return false;
            }
            if (::lstat(suivant.c_str(), &infos) != 0) {
                MemoriserErrno();
                return false;
            }
        }
        if (!Controler(suivant, infos, final, AAdmis, ouvert)) return false;
        courant = suivant;
    }
    return true;
}

} // namespace

bool RefuserDossier(const String& ADossier, const String& ARaison) {
    DefinirErreurDetaillee(ERROR_ACCESS_DENIED,
                           u"Accès refusé : le dossier « " + ADossier + u" » " + ARaison);
    return false;
}

bool CreerDossiers(const String& ADossier, uint32_t ADroits, uint32_t ADroitsParents) {
    std::string dossier = EnUtf8(ADossier);
    while (dossier.size() > 1 && dossier.back() == '/')
        dossier.pop_back();
    if (dossier.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (Creer(dossier, ADroits, ADroitsParents)) return true;
    MemoriserErrno();
    return false;
}

int OuvrirDossierSansLien(const String& ABase, const std::vector<String>& AParties, bool ACreer,
                          bool& ALien, uint32_t ADroits) {
    ALien = false;
    if (ACreer && !CreerDossiers(ABase)) return -1;
    int dossier = ::open(EnUtf8(ABase).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier < 0) {
        MemoriserErrno();
        return -1;
    }
    const bool selonMasque = ADroits == kDroitsDossierSelonMasque;
    const auto mode = static_cast<mode_t>(selonMasque ? 0777 : ADroits & 07777);
    for (const String& partie : AParties) {
        const std::string nom = EnUtf8(partie);
        if (nom.empty() || nom == "." || nom == ".." || nom.find('/') != std::string::npos) {
            ::close(dossier);
            SetLastError(ERROR_INVALID_NAME);
            return -1;
        }
        // A link in the way makes mkdirat fail with EEXIST, and the opening refuses it.
        const bool cree = ACreer && ::mkdirat(dossier, nom.c_str(), mode) == 0;
        const int suivant =
            ::openat(dossier, nom.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (suivant < 0) {
            const uint32_t code = MemoriserErrno();
            struct stat infos {};
            ALien = ::fstatat(dossier, nom.c_str(), &infos, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(infos.st_mode);
            ::close(dossier);
            SetLastError(code);
            return -1;
        }
        ::close(dossier);
        dossier = suivant;
        // As CreerDossiers: the umask must not take the rights asked away.
        if (cree && !selonMasque && ::fchmod(dossier, mode) != 0) {
            MemoriserErrno();
            ::close(dossier);
            return -1;
        }
    }
    return dossier;
}

bool CreerDossiersVerifies(const String& ADossier, uint32_t ADroits, uint32_t ADroitsParents,
                           TProprietaireAdmis AAdmis, const String& ALimiteAdmis) {
    return Parcourir(ADossier, true, ADroits, ADroitsParents, AAdmis, ALimiteAdmis);
}

bool VerifierDossiers(const String& ADossier, TProprietaireAdmis AAdmis,
                      const String& ALimiteAdmis) {
    return Parcourir(ADossier, false, 0, 0, AAdmis, ALimiteAdmis);
}

std::string NomFichierSur(std::string_view ATexte, size_t ALongueurMax,
                          std::string_view AAutresGardes) {
    std::string sur;
    for (const unsigned char c : ATexte) {
        const bool garde = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                           (c != '~' && c != '%' && c != '/' && c != '\0' &&
                            AAutresGardes.find(static_cast<char>(c)) != std::string_view::npos);
        if (garde) {
            sur += static_cast<char>(c);
        } else {
            sur += '%';
            sur += OctetsEnHexaAscii(&c, 1, true);
        }
    }
    // "." and ".." would name a folder, not a file.
    if (sur == "." || sur == "..") sur = "%2E" + sur.substr(1);
    if (sur.size() <= ALongueurMax) return sur;
    const std::vector<uint8_t> condensat =
        Condenser(TypeAlgorithmeCondensat::Sha256, ATexte.data(), ATexte.size());
    size_t garde = ALongueurMax / 2;
    if (garde + kLongueurCondensatNom > ALongueurMax)
        garde = ALongueurMax > kLongueurCondensatNom ? ALongueurMax - kLongueurCondensatNom : 0;
    sur.resize(garde);
    sur += '~';
    sur += OctetsEnHexaAscii(condensat.data(), 16, true);
    return sur;
}

} // namespace plateforme
