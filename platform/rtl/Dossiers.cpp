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
    const bool selonMasque = ADroits == kDroitsDossierSelonMasque;
    const auto mode = static_cast<mode_t>(selonMasque ? 0777 : ADroits & 07777);
    if (::mkdir(ADossier.c_str(), mode) != 0) {
        if (errno != EEXIST) return false;
        // Made meanwhile by someone else: fine when it is a folder, left with its rights.
        if (EstDossier(ADossier)) return true;
        errno = ENOTDIR;
        return false;
    }
    // The umask must not take the group's rights away from a shared folder.
    return selonMasque || ::chmod(ADossier.c_str(), mode) == 0;
}

} // namespace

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
