/*
 * Gives streams over file descriptors, with files opened by name, locked against other users of
 * flock, and replaceable as a whole. THandleStream repeats the system calls and reports short
 * counts, which the base class's ReadBuffer and WriteBuffer turn into exceptions. TFileStream
 * opens, checks, locks and only then truncates; the ecriture_ and verrou_ it records decide later
 * whether RemplacerContenu may run and which lock it asks for again. LireFichier works apart from
 * the streams and returns its result as a flag.
 */
#include "platform/rtl/FluxFichier.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FichiersProvisoires.h"
#include "platform/rtl/Format.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

KT_DEFINIR_CLASSE(EFCreateError, EFilerError)
KT_DEFINIR_CLASSE(EFOpenError, EFilerError)
KT_DEFINIR_CLASSE(THandleStream, TStream)
KT_DEFINIR_CLASSE(TFileStream, THandleStream)

namespace plateforme {
KT_CHAINE_RESSOURCE(RS_ErreurCreationFichier, u"Impossible de créer le fichier \"%s\". %s");
KT_CHAINE_RESSOURCE(RS_ErreurOuvertureFichier, u"Impossible d'ouvrir le fichier \"%s\". %s");
} // namespace plateforme

namespace {

String MessageErrno() {
    return plateforme::SysErrorMessage(plateforme::MemoriserErrno());
}

[[noreturn]] void LeverEcriture() {
    throw EWriteError(String(plateforme::RS_ErreurEcritureFlux) + u" : " + MessageErrno());
}

// write may take fewer bytes than asked, so the loop goes on with the rest; with n at 0 nothing is
// written and the result is true.
bool EcrireTout(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        const ssize_t e = ::write(fd, p, n);
        if (e < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += e;
        n -= static_cast<size_t>(e);
    }
    return true;
}

// The file that a rename must replace: the target of a symbolic link, not the link.
std::string CheminReel(const std::string& chemin) {
    // lstat looks at the link itself, where stat would already have followed it and S_ISLNK would
    // not be true.
    struct stat s;
    if (::lstat(chemin.c_str(), &s) == 0 && S_ISLNK(s.st_mode)) {
        char reel[PATH_MAX];
        if (::realpath(chemin.c_str(), reel) != nullptr) return reel;
    }
    return chemin;
}

} // namespace

bool plateforme::LireFichier(const String& ANomFichier, TBytes& AOctets) {
    const int fd = ::open(EnUtf8(ANomFichier).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        MemoriserErrno();
        return false;
    }
    // Cleared after the open, so a file that cannot be opened leaves AOctets as it was; a read
    // error leaves the part read so far.
    AOctets.clear();
    uint8_t tampon[65536];
    for (;;) {
        const ssize_t lu = ::read(fd, tampon, sizeof tampon);
        if (lu < 0 && errno == EINTR) continue;
        if (lu < 0) {
            // Comes before close, which may change errno.
            MemoriserErrno();
            ::close(fd);
            return false;
        }
        if (lu == 0) break;
        AOctets.insert(AOctets.end(), tampon, tampon + lu);
    }
    ::close(fd);
    return true;
}

// --- THandleStream ------------------------------------------------------------------------

int64_t THandleStream::Read(void* ABuffer, int64_t ACount) {
    if (ACount <= 0) return 0;
    auto* p = static_cast<uint8_t*>(ABuffer);
    int64_t lus = 0;
    while (lus < ACount) {
        const ssize_t n = ::read(handle_, p + lus, static_cast<size_t>(ACount - lus));
        if (n < 0 && errno == EINTR) continue;
        // End of file and error both stop here with the count so far, for instance 300 when 500
        // were asked and the file ended.
        if (n <= 0) break;
        lus += n;
    }
    return lus;
}

int64_t THandleStream::Write(const void* ABuffer, int64_t ACount) {
    if (ACount <= 0) return 0;
    const auto* p = static_cast<const uint8_t*>(ABuffer);
    int64_t ecrits = 0;
    while (ecrits < ACount) {
        const ssize_t n = ::write(handle_, p + ecrits, static_cast<size_t>(ACount - ecrits));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        ecrits += n;
    }
    return ecrits;
}

int64_t THandleStream::Seek(int64_t AOffset, TSeekOrigin AOrigin) {
    const int origine = AOrigin == soBeginning ? SEEK_SET
                        : AOrigin == soCurrent ? SEEK_CUR
                                               : SEEK_END;
    const off_t r = ::lseek(handle_, static_cast<off_t>(AOffset), origine);
    return r < 0 ? -1 : static_cast<int64_t>(r);
}

void THandleStream::SetSize(int64_t ATaille) {
    // ftruncate does not move the position. One beyond the new end is brought back: cutting to 50
    // moves 80 to 50 and leaves 30 alone.
    const int64_t position = Position();
    if (::ftruncate(handle_, static_cast<off_t>(ATaille)) != 0) LeverEcriture();
    if (position > ATaille) Seek(ATaille, soBeginning);
}

// --- TFileStream --------------------------------------------------------------------------

TFileStream::TFileStream(const String& AFileName, uint16_t AMode, uint32_t ADroits)
    : TFileStream(AT_FDCWD, AFileName, AFileName, AMode, ADroits, false) {}

std::unique_ptr<TFileStream> TFileStream::OuvrirDansDossier(int ADossier, const String& ANom,
                                                            const String& AFileName, uint16_t AMode,
                                                            uint32_t ADroits) {
    std::unique_ptr<TFileStream> flux(
        new TFileStream(ADossier, ANom, AFileName, AMode, ADroits, true));
    // A negative handle without an exception means the name was a symbolic link or a regular file
    // with several hard links; other failures have thrown.
    if (flux->handle_ < 0) return nullptr;
    return flux;
}

TFileStream::TFileStream(int ADossier, const String& ANom, const String& AFileName, uint16_t AMode,
                         uint32_t ADroits, bool ASansLien)
    : nomFichier_(AFileName) {
    const bool creation = (AMode & 0xFF00) == fmCreate;
    int drapeaux = O_CLOEXEC;
    if (creation) {
        drapeaux |= O_RDWR | O_CREAT | ((AMode & fmExclusive) ? O_EXCL : O_TRUNC);
        ecriture_ = true;
    } else {
        switch (AMode & 0x3) {
        case fmOpenWrite:
            drapeaux |= O_WRONLY;
            ecriture_ = true;
            break;
        case fmOpenReadWrite:
            drapeaux |= O_RDWR;
            ecriture_ = true;
            break;
        default:
            drapeaux |= O_RDONLY;
            break;
        }
    }
    const TChaineRessource& format =
        creation ? plateforme::RS_ErreurCreationFichier : plateforme::RS_ErreurOuvertureFichier;
    // Throws in both cases, so nothing after a call to echec runs. The destructor does not run for
    // a constructor that throws, hence the close before each call made with an open handle.
    auto echec = [&](const String& message) {
        const String texte = Format(format, {AFileName, message});
        if (creation) throw EFCreateError(texte);
        throw EFOpenError(texte);
    };
    const std::string chemin = plateforme::EnUtf8(ANom);
    if (ASansLien) {
        // A bare name: a "/" would walk through folders that are not checked.
        if (chemin.find('/') != std::string::npos)
            echec(plateforme::SysErrorMessage(plateforme::ERROR_INVALID_NAME));
        drapeaux |= O_NOFOLLOW;
    }
    // The share lock is taken before a creation truncates, so a locked file keeps its bytes.
    handle_ =
        ::openat(ADossier, chemin.c_str(), (drapeaux & ~O_TRUNC), static_cast<mode_t>(ADroits));
    if (handle_ < 0) {
        if (ASansLien && errno == ELOOP) return; // the name is a symbolic link
        echec(MessageErrno());
    }
    struct stat s {};
    const bool connu = ::fstat(handle_, &s) == 0;
    // Opening a folder read-only succeeds, so it has to be turned down here.
    if (connu && S_ISDIR(s.st_mode)) {
        ::close(handle_);
        handle_ = -1;
        echec(plateforme::SysErrorMessage(plateforme::ERROR_ACCESS_DENIED));
    }
    // A second hard link means the same bytes also have another name, which may lie outside the
    // folder.
    if (ASansLien && connu && S_ISREG(s.st_mode) && s.st_nlink > 1) {
        ::close(handle_);
        handle_ = -1;
        return;
    }
    switch (AMode & 0xF0) {
    case fmShareExclusive:
    case fmShareDenyRead:
        verrou_ = LOCK_EX;
        break;
    case fmShareDenyWrite:
        // Readers that deny writing can share the file with each other; a writer needs it alone.
        verrou_ = ecriture_ ? LOCK_EX : LOCK_SH;
        break;
    default:
        break;
    }
    // flock is advisory and stops only programs that also ask for it. LOCK_NB turns a wait into an
    // immediate sharing error.
    if (verrou_ != 0 && ::flock(handle_, verrou_ | LOCK_NB) != 0) {
        ::close(handle_);
        handle_ = -1;
        echec(plateforme::SysErrorMessage(plateforme::ERROR_SHARING_VIOLATION));
    }
    if ((drapeaux & O_TRUNC) && ::ftruncate(handle_, 0) != 0) {
        const String message = MessageErrno();
        ::close(handle_);
        handle_ = -1;
        echec(message);
    }
}

TFileStream::~TFileStream() {
    if (handle_ >= 0) ::close(handle_);
}

void TFileStream::RemplacerContenu(const void* AOctets, int64_t ATaille) {
    if (!ecriture_ || ATaille < 0) throw EWriteError(plateforme::RS_ErreurEcritureFlux);
    // A link is followed: the file it names is replaced, the link stays.
    const std::string cible = CheminReel(plateforme::EnUtf8(nomFichier_));
    struct stat s {};
    const bool existant = ::fstat(handle_, &s) == 0;
    plateforme::TFichierProvisoire provisoire(cible);
    // Mode 0600 keeps the new contents to their owner until the old file's mode is copied below.
    if (!provisoire.Creer(0600)) LeverEcriture();
    const int fd = provisoire.Descripteur();
    // Abandonner keeps errno, so the exception names the failure that led here.
    auto abandonner = [&]() {
        provisoire.Abandonner();
        LeverEcriture();
    };
    if (existant) {
        if (::fchmod(fd, s.st_mode & 07777) != 0) abandonner();
        // Only root may give the file back to another owner; anyone else keeps their own.
        if (::fchown(fd, s.st_uid, s.st_gid) != 0 && errno != EPERM) abandonner();
    }
    // The order matters: the bytes are flushed before the rename, so that a crash does not leave
    // the file's name on contents that never reached the disk.
    if (!EcrireTout(fd, static_cast<const uint8_t*>(AOctets), static_cast<size_t>(ATaille)) ||
        ::fsync(fd) != 0 || !provisoire.Remplacer())
        abandonner();
    // The rename itself reaches the disk with the folder's entry.
    plateforme::SynchroniserDossier(cible);
    // The stream now stands on the new file, under the same descriptor number.
    const int nouveau = provisoire.Detacher();
    // dup3 closes the old file and puts the new one under handle_ in one step. A failure here
    // comes after the rename: the exception is raised although the file on disk is already
    // replaced.
    if (::dup3(nouveau, handle_, O_CLOEXEC) < 0) {
        const int numero = errno;
        ::close(nouveau);
        errno = numero;
        LeverEcriture();
    }
    ::close(nouveau);
    // A flock lock belongs to the open file, not to the descriptor number: the stream's lock
    // stayed with the old file and Remplacer released the temporary's, so the share lock is asked
    // for anew.
    if (verrou_ != 0) ::flock(handle_, verrou_ | LOCK_NB);
    ::lseek(handle_, static_cast<off_t>(ATaille), SEEK_SET);
}
