/*
 * Writes a file's replacement under a temporary name in the same folder, then gives it the final
 * name in one step. A TFichierProvisoire goes through Creer, writes by its descriptor, then
 * Remplacer or Publier; Abandonner, also run by the destructor, undoes what was not named. Creer
 * first calls SupprimerProvisoiresAbandonnes, which finds leftovers by parsing the names that
 * NomProvisoire builds, so the building and the parsing must change together. The lock on the open
 * descriptor tells another process's clean-up that the writer is still at work.
 */
#include "platform/rtl/FichiersProvisoires.h"

#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Conversions.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plateforme {

namespace {

// The part of the file's name a temporary carries, short enough for the whole temporary
// name to stay within the file system's limit of 255 bytes.
constexpr size_t kNomCibleMax = 200;

struct TPartiesChemin {
    std::string Dossier; // with its final '/', or empty for the current folder
    std::string Nom;
};

// Cuts after the last '/': "/data/a.ini" gives "/data/" and "a.ini", so Dossier followed by a name
// is a path again without adding a separator.
TPartiesChemin Decouper(const std::string& AChemin) {
    const size_t barre = AChemin.rfind('/');
    if (barre == std::string::npos) return {std::string(), AChemin};
    return {AChemin.substr(0, barre + 1), AChemin.substr(barre + 1)};
}

// The longest temporary name takes 1 + 200 + 8 bytes here and 10 + 1 + 8 + 4 for the suffix, 232
// in all.
std::string Prefixe(const std::string& ANomCible) {
    return "." + ANomCible.substr(0, kNomCibleMax) + kMarqueProvisoire;
}

bool Avant(const timespec& A, const timespec& B) {
    return A.tv_sec < B.tv_sec || (A.tv_sec == B.tv_sec && A.tv_nsec < B.tv_nsec);
}

// Signal 0 sends nothing and only tests the pid; EPERM means the process exists but may not be
// signalled by this one.
bool ProcessusVivant(pid_t APid) {
    return ::kill(APid, 0) == 0 || errno == EPERM;
}

// Inconnu covers a temporary that could not be opened, or whose lock test failed for another
// reason than being held.
enum class TypeVerrou : uint8_t { Libre, Tenu, Inconnu };

} // namespace

std::string NomProvisoire(const std::string& ANomCible, pid_t APid, uint32_t AAlea) {
    char suffixe[40];
    std::snprintf(suffixe, sizeof suffixe, "%ld-%08X.tmp", static_cast<long>(APid),
                  static_cast<unsigned>(AAlea));
    return Prefixe(ANomCible) + suffixe;
}

bool EstNomProvisoire(const std::string& ANomCible, const std::string& ANom, pid_t& APid) {
    const std::string prefixe = Prefixe(ANomCible);
    if (ANom.size() <= prefixe.size() || ANom.compare(0, prefixe.size(), prefixe) != 0)
        return false;
    const std::string reste = ANom.substr(prefixe.size());
    const size_t tiret = reste.find('-');
    if (tiret == std::string::npos || tiret == 0 || tiret > 10) return false;
    // In "1234-0A1B2C3D.tmp" tiret is 4, the size is 4 + 1 + 8 + 4 = 17 and ".tmp" starts at 13.
    if (reste.size() != tiret + 1 + 8 + 4 || reste.compare(tiret + 9, 4, ".tmp") != 0) return false;
    for (size_t i = tiret + 1; i < tiret + 9; ++i) {
        const char c = reste[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    // Pid 0 is refused because kill(0, 0) would test the caller's own process group and find it
    // alive.
    uint64_t pid = 0;
    if (!LireNaturel(std::string_view(reste).substr(0, tiret), {.Maximum = 0x7FFFFFFF}, pid) ||
        pid == 0)
        return false;
    APid = static_cast<pid_t>(pid);
    return true;
}

size_t SupprimerProvisoiresAbandonnes(const std::string& ACible) {
    const TPartiesChemin parties = Decouper(ACible);
    const int numero = errno;
    DIR* dossier = ::opendir(parties.Dossier.empty() ? "." : parties.Dossier.c_str());
    if (dossier == nullptr) {
        errno = numero;
        return 0;
    }
    // Names are collected first, so that this function unlinks nothing while readdir is still
    // walking the folder.
    std::vector<std::pair<std::string, pid_t>> candidats;
    while (const dirent* entree = ::readdir(dossier)) {
        pid_t pid = 0;
        if (EstNomProvisoire(parties.Nom, entree->d_name, pid))
            candidats.emplace_back(entree->d_name, pid);
    }
    ::closedir(dossier);

    struct stat etatCible {};
    const bool cibleExiste = ::stat(ACible.c_str(), &etatCible) == 0;
    size_t supprimes = 0;
    for (const auto& [nom, pid] : candidats) {
        const std::string chemin = parties.Dossier + nom;
        struct stat etat {};
        if (::lstat(chemin.c_str(), &etat) != 0 || !S_ISREG(etat.st_mode)) continue;
        // Its writer keeps the lock until the rename: a lock taken here means no writer.
        TypeVerrou verrou = TypeVerrou::Inconnu;
        const int fd = ::open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                verrou = TypeVerrou::Libre;
            else if (errno == EWOULDBLOCK)
                verrou = TypeVerrou::Tenu;
        }
        // The time of the temporary is its last write: older than the file, another
        // replacement came after it, and a pid that lives was reused.
        const bool plusAncien = cibleExiste && Avant(etat.st_mtim, etatCible.st_mtim);
        // A dead writer's file goes even when the lock is Inconnu. For a live pid both signs are
        // needed: a temporary last written at 10:00 beside a file of 10:05 goes only if its lock
        // was taken here.
        if (verrou != TypeVerrou::Tenu &&
            (!ProcessusVivant(pid) || (plusAncien && verrou == TypeVerrou::Libre)) &&
            ::unlink(chemin.c_str()) == 0)
            ++supprimes;
        if (fd >= 0) ::close(fd);
    }
    errno = numero;
    return supprimes;
}

void SynchroniserDossier(const std::string& ACible) {
    const TPartiesChemin parties = Decouper(ACible);
    const int fd = ::open(parties.Dossier.empty() ? "." : parties.Dossier.c_str(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

TFichierProvisoire::TFichierProvisoire(std::string ACible) : cible_(std::move(ACible)) {}

TFichierProvisoire::~TFichierProvisoire() {
    Abandonner();
}

bool TFichierProvisoire::Creer(mode_t AMode) {
    Abandonner();
    renomme_ = false;
    SupprimerProvisoiresAbandonnes(cible_);
    const TPartiesChemin parties = Decouper(cible_);
    // A name already taken (by chance) is never reused: another draw.
    for (int essai = 0; essai < 16; ++essai) {
        uint32_t alea = 0;
        RemplirAleatoire(&alea, sizeof alea);
        chemin_ = parties.Dossier + NomProvisoire(parties.Nom, ::getpid(), alea);
        fd_ = ::open(chemin_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, AMode);
        if (fd_ >= 0) break;
        // errno is put back after clear() because the caller reads it. Only EEXIST leads to
        // another draw; after 16 of them Creer fails with that errno.
        const int numero = errno;
        chemin_.clear();
        errno = numero;
        if (numero != EEXIST) return false;
    }
    if (fd_ < 0) return false;
    // Waits only while another writer's clean-up looks at it.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        Abandonner();
        return false;
    }
    return true;
}

bool TFichierProvisoire::Nommer(bool AEcraser) {
    if (fd_ < 0 || chemin_.empty()) {
        errno = EBADF;
        return false;
    }
    // rename swaps the new file in atomically, while link fails with EEXIST when the name is
    // taken, which a separate test before a rename could not guarantee.
    if (AEcraser) {
        if (::rename(chemin_.c_str(), cible_.c_str()) != 0) return false;
    } else {
        if (::link(chemin_.c_str(), cible_.c_str()) != 0) return false;
        ::unlink(chemin_.c_str());
    }
    renomme_ = true;
    ::flock(fd_, LOCK_UN);
    return true;
}

bool TFichierProvisoire::Remplacer() {
    return Nommer(true);
}

bool TFichierProvisoire::Publier() {
    return Nommer(false);
}

void TFichierProvisoire::Abandonner() {
    const int numero = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Once renamed, the temporary's old name no longer belongs to this object, so renomme_
    // prevents the unlink.
    if (!renomme_ && !chemin_.empty()) ::unlink(chemin_.c_str());
    chemin_.clear();
    errno = numero;
}

// With fd_ at -1, Abandonner and the destructor no longer close the descriptor.
int TFichierProvisoire::Detacher() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

} // namespace plateforme
