/*
 * Builds a mutex with an owning thread and a count out of a file lock shared between processes.
 * Ouvrir maps the name to a path and finds or creates the one TEtatMutexNomme this process keeps
 * for it. Attendre works in two stages: it first waits for the other threads of the process on a
 * condition variable, then polls flock against other processes. Both stages are needed because
 * flock belongs to the open descriptor, which the threads share, and would not keep them apart.
 * Liberer undoes both when the count reaches zero.
 */
#include "platform/system/MutexNomme.h"

#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/Sddl.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace plateforme {

// State shared by the objects of this process that name one mutex. garde protects proprietaire,
// compte and enAcquisition; chemin and descripteur are set before the state is shared and do not
// change afterwards.
struct TEtatMutexNomme {
    std::string chemin;
    int descripteur = -1;
    std::mutex garde;
    std::condition_variable libere;
    uint64_t proprietaire = 0; // thread id, 0 when free in this process
    uint32_t compte = 0;
    bool enAcquisition = false; // a thread of this process is taking the file lock

    ~TEtatMutexNomme() {
        if (descripteur >= 0) close(descripteur); // drops the lock, if held
    }
};

namespace {

constexpr std::u16string_view kPrefixeGlobal = u"Global\\";
constexpr std::u16string_view kPrefixeLocal = u"Local\\";
constexpr size_t kLongueurMaxNom = 120;

std::mutex gGardeRegistre;
// Maps a lock file's path to its live state, under gGardeRegistre. The pointers are weak, so the
// registry does not keep a mutex open.
std::map<std::string, std::weak_ptr<TEtatMutexNomme>>& Registre() {
    static auto* registre = new std::map<std::string, std::weak_ptr<TEtatMutexNomme>>();
    return *registre;
}

constexpr const Char* kSorteVerrous = u"verrous";

// Opens the lock file, creating it complete with its rights: made beside under a temporary
// name, then linked in place, so no process ever opens it with the umask's rights.
int OuvrirFichierVerrou(const std::string& AChemin, mode_t AMode, bool& AExistait) {
    for (int essai = 0; essai < 8; ++essai) {
        int fd = open(AChemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            struct stat infos {};
            // O_NOFOLLOW already refuses a link as the last component; this refuses a folder, a
            // device or a pipe in the lock file's place.
            if (fstat(fd, &infos) != 0 || !S_ISREG(infos.st_mode)) {
                close(fd);
                errno = EACCES;
                return -1;
            }
            AExistait = true;
            return fd;
        }
        if (errno != ENOENT) return -1;
        std::string temporaire = AChemin + ".XXXXXX";
        fd = mkostemp(temporaire.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        // mkostemp creates the file for its owner only. fchmod then sets the exact rights, which
        // the umask does not reduce, before link publishes the name.
        if (fchmod(fd, AMode) != 0) {
            const int e = errno;
            close(fd);
            unlink(temporaire.c_str());
            errno = e;
            return -1;
        }
        // link fails with EEXIST instead of replacing a file, so of several creators one wins and
        // the others go round to open its file.
        const int lien = link(temporaire.c_str(), AChemin.c_str());
        const int e = errno;
        unlink(temporaire.c_str());
        if (lien == 0) {
            AExistait = false;
            return fd;
        }
        close(fd);
        if (e != EEXIST) {
            errno = e;
            return -1;
        }
        // Another process created it first: open that one.
    }
    errno = EAGAIN;
    return -1;
}

// Takes the file lock before the deadline; a delay between tries that grows to 20 ms keeps
// a long wait cheap.
bool PrendreVerrouFichier(int ADescripteur, uint32_t ATimeout) {
    using Horloge = std::chrono::steady_clock;
    const auto limite = Horloge::now() + std::chrono::milliseconds(ATimeout);
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        // Tried before the deadline is tested, so a time-out of 0 still makes one attempt. The
        // pauses between tries run 200, 400, 800 microseconds and so on, up to 20000.
        if (flock(ADescripteur, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            MemoriserErrno();
            return false;
        }
        if (ATimeout != INFINITE && Horloge::now() >= limite) {
            SetLastError(WAIT_TIMEOUT_CODE);
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

} // namespace

uint32_t ModeFichierDepuisSddl(std::u16string_view ASddl) {
    return ModeDepuisSddl(ASddl);
}

// "Global\A" gives "A.verrou" in the machine's folder; "Local\A" and "A" give the same file in the
// user's folder. The prefixes are matched with their exact case, and a prefix with nothing after
// it counts as an empty name.
String CheminFichierVerrou(const String& ANom) {
    std::u16string_view reste = ANom;
    const bool global = reste.substr(0, kPrefixeGlobal.size()) == kPrefixeGlobal;
    if (global)
        reste.remove_prefix(kPrefixeGlobal.size());
    else if (reste.substr(0, kPrefixeLocal.size()) == kPrefixeLocal)
        reste.remove_prefix(kPrefixeLocal.size());
    const String dossier = DossierObjetsNommes(
        global ? TPorteeObjet::Machine : TPorteeObjet::Utilisateur, kSorteVerrous);
    if (reste.empty() || dossier.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return String();
    }
    return dossier + u"/" + DeUtf8(NomFichierSur(EnUtf8(reste), kLongueurMaxNom) + ".verrou");
}

// Opens a new descriptor at each call, outside the registry, so a flock on it competes with a
// mutex of the same name even within this process. ASddl counts only for a "Global\" name whose
// file is created here.
int OuvrirFichierVerrouNomme(const String& ANom, std::u16string_view ASddl) {
    const String chemin = CheminFichierVerrou(ANom);
    if (chemin.empty()) return -1;
    const bool global = ANom.substr(0, kPrefixeGlobal.size()) == kPrefixeGlobal;
    if (!PreparerDossierObjetsNommes(global ? TPorteeObjet::Machine : TPorteeObjet::Utilisateur,
                                     kSorteVerrous, true))
        return -1;
    bool existait = false;
    const int fd =
        OuvrirFichierVerrou(EnUtf8(chemin), global ? ModeFichierDepuisSddl(ASddl) : 0600, existait);
    if (fd < 0) MemoriserErrno();
    return fd;
}

// AEtat must not be null: the other methods dereference it without a test.
TMutexNomme::TMutexNomme(String ANom, std::shared_ptr<TEtatMutexNomme> AEtat)
    : nom_(std::move(ANom)), etat_(std::move(AEtat)) {}

TMutexNomme::~TMutexNomme() = default;

std::unique_ptr<TMutexNomme> TMutexNomme::Ouvrir(const String& ANom, std::u16string_view ASddl,
                                                 bool APossedeInitialement) {
    const String chemin = CheminFichierVerrou(ANom);
    if (chemin.empty()) return nullptr;
    const std::string cheminUtf8 = EnUtf8(chemin);
    const bool global = ANom.substr(0, kPrefixeGlobal.size()) == kPrefixeGlobal;
    const mode_t mode = global ? ModeFichierDepuisSddl(ASddl) : 0600;

    std::shared_ptr<TEtatMutexNomme> etat;
    // Stays true when the state comes from the registry, since the mutex is then already open in
    // this process.
    bool existait = true;
    {
        // Held from the search to the insertion, so two threads opening one name cannot make two
        // states whose descriptors would lock each other out.
        std::lock_guard<std::mutex> garde(gGardeRegistre);
        auto& registre = Registre();
        if (auto it = registre.find(cheminUtf8); it != registre.end()) etat = it->second.lock();
        if (!etat) {
            if (!PreparerDossierObjetsNommes(global ? TPorteeObjet::Machine
                                                    : TPorteeObjet::Utilisateur,
                                             kSorteVerrous, true))
                return nullptr;
            const int fd = OuvrirFichierVerrou(cheminUtf8, mode, existait);
            if (fd < 0) {
                MemoriserErrno();
                return nullptr;
            }
            etat = std::make_shared<TEtatMutexNomme>();
            etat->chemin = cheminUtf8;
            etat->descripteur = fd;
            registre[cheminUtf8] = etat;
            // Drop the entries of mutexes no longer open.
            for (auto i = registre.begin(); i != registre.end();)
                i = i->second.expired() ? registre.erase(i) : std::next(i);
        }
    }
    std::unique_ptr<TMutexNomme> mutex(new TMutexNomme(ANom, std::move(etat)));
    // Waits after the registry lock is released, so a long wait does not hold up the opening of
    // other mutexes.
    if (APossedeInitialement && mutex->Attendre(INFINITE) != WAIT_OBJECT_0) return nullptr;
    // Set last, because the calls above may change the last error.
    SetLastError(existait ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return mutex;
}

uint32_t TMutexNomme::Attendre(uint32_t ATimeout) {
    using Horloge = std::chrono::steady_clock;
    // One deadline covers both stages: of 500 ms, 120 spent waiting for another thread leave 380
    // for the file lock.
    const auto limite = Horloge::now() + std::chrono::milliseconds(ATimeout);
    const uint64_t moi = IdThreadCourant();
    TEtatMutexNomme& e = *etat_;
    std::unique_lock<std::mutex> garde(e.garde);
    if (e.proprietaire == moi) {
        ++e.compte;
        return WAIT_OBJECT_0;
    }
    const auto disponible = [&e] { return e.proprietaire == 0 && !e.enAcquisition; };
    if (ATimeout == INFINITE) {
        e.libere.wait(garde, disponible);
    } else if (!e.libere.wait_until(garde, limite, disponible)) {
        SetLastError(WAIT_TIMEOUT_CODE);
        return WAIT_TIMEOUT;
    }
    // Reserves the file lock for this thread while garde is released. Without it a second thread
    // could call flock on the same descriptor, succeed as well, and both would own the mutex.
    e.enAcquisition = true;
    garde.unlock();
    uint32_t reste = INFINITE;
    if (ATimeout != INFINITE) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now());
        // A deadline already passed gives 0, not a negative count that would turn into a huge
        // unsigned wait.
        reste = static_cast<uint32_t>(std::max<int64_t>(0, ms.count()));
    }
    const bool pris = PrendreVerrouFichier(e.descripteur, reste);
    const uint32_t erreur = GetLastError();
    garde.lock();
    e.enAcquisition = false;
    if (!pris) {
        // The waiters must test again, as no owner will come to release the mutex and wake them.
        e.libere.notify_all();
        SetLastError(erreur);
        return erreur == WAIT_TIMEOUT_CODE ? WAIT_TIMEOUT : WAIT_FAILED;
    }
    e.proprietaire = moi;
    e.compte = 1;
    return WAIT_OBJECT_0;
}

bool TMutexNomme::Liberer() {
    TEtatMutexNomme& e = *etat_;
    std::lock_guard<std::mutex> garde(e.garde);
    if (e.proprietaire != IdThreadCourant() || e.compte == 0) {
        SetLastError(ERROR_NOT_OWNER);
        return false;
    }
    if (--e.compte == 0) {
        // Unlocked while garde is held: done later, it could drop the lock just taken by the next
        // thread through the same descriptor.
        flock(e.descripteur, LOCK_UN);
        e.proprietaire = 0;
        e.libere.notify_one();
    }
    return true;
}

bool TMutexNomme::PossedeParThreadCourant() const {
    std::lock_guard<std::mutex> garde(etat_->garde);
    return etat_->proprietaire == IdThreadCourant() && etat_->compte > 0;
}

} // namespace plateforme
