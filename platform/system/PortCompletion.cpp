#include "platform/system/PortCompletion.h"

#include "platform/rtl/Synchro.h"
#include "platform/rtl/TableHandles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace plateforme {

namespace {

struct TPaquet {
    OVERLAPPED* Overlapped;
    DWORD NbOctets;
    ULONG_PTR Cle;
    uint32_t Code;
};

enum class TGenre { Tube, SocketLocale, SocketReseau, Fichier };

struct TOperation {
    OVERLAPPED* Overlapped;
    uint8_t* Tampon;
    DWORD Taille;
    DWORD Fait; // bytes already written (writes complete when all are)
};

struct TPort;

struct TDescripteur {
    int Numero = -1;
    TPort* Port = nullptr;
    ULONG_PTR Cle = 0;
    TGenre Genre = TGenre::Tube;
    bool SansPaquetSurSucces = false;
    // A byte stream that a read shorter than asked leaves empty: a pipe, a stream socket.
    bool CourteVide = false;
    bool Enregistre = false; // in epoll, with Evenements
    uint32_t Evenements = 0;
    // Nothing to read until epoll reports an arrival: a read then waits without being tried.
    bool Vide = false;
    // epoll reported the end of the stream or an error: a state, not an arrival, so that no
    // edge follows a short read that comes after it.
    bool FinSignalee = false;
    // Its reads are lent to another thread, which waits on the descriptor and serves them:
    // epoll is not asked about arrivals and the port does not try the reads meanwhile.
    bool Prete = false;
    std::deque<TOperation> Lectures;
    std::deque<TOperation> Ecritures;
};

// A port lives while its handle is open or a wait still uses it: a thread waiting on a port
// that is closed wakes up and is told, and the port's descriptors go with the last user.
struct TPort : std::enable_shared_from_this<TPort> {
    int Epoll = -1;
    int Reveil = -1;          // eventfd: wakes the waiting threads when a packet is posted
    int NbEnAttente = 0;      // threads in epoll_wait, or about to be
    bool ReveilEcrit = false; // Reveil written and not read since
    bool Ferme = false;       // the handle was closed
    std::deque<TPaquet> Paquets;
    std::unordered_map<int, TDescripteur*> Descripteurs;
    TPort() = default;
    TPort(const TPort&) = delete;
    TPort& operator=(const TPort&) = delete;
    ~TPort() {
        if (Reveil >= 0) close(Reveil);
        if (Epoll >= 0) close(Epoll);
    }
};

using Ports = THandlesDe<TPort, GenreHandle::PortCompletion, HANDLE>;

// One lock for the ports' queues and the bindings; never held while waiting. Port handles
// are only ever created and closed under it, so under it a port is looked up without taking
// the handle table's lock nor a reference: the hot path pays an index and a compare.
std::mutex gVerrou;
std::unordered_map<int, TDescripteur*> gLiaisons;

// Under gVerrou: the port of an open handle, valid until gVerrou is released.
TPort* PortOuvert(HANDLE AHandle) {
    return Ports::TrouverBrut(AHandle);
}

// Under gVerrou. Once until a waiter reads it: a written counter wakes them all the same.
void Reveiller(TPort& APort) {
    if (APort.ReveilEcrit) return;
    const uint64_t un = 1;
    // A full counter still wakes the waiter: nothing to do on failure.
    [[maybe_unused]] const ssize_t n = write(APort.Reveil, &un, sizeof un);
    APort.ReveilEcrit = true;
}

// Under gVerrou. A thread that is not waiting finds the packet when it comes to dequeue: only
// a waiting one is woken.
void Mettre(TPort& APort, OVERLAPPED* AOverlapped, DWORD ANbOctets, ULONG_PTR ACle,
            uint32_t ACode) {
    APort.Paquets.push_back({AOverlapped, ANbOctets, ACle, ACode});
    if (APort.NbEnAttente > 0) Reveiller(APort);
}

void Terminer(TDescripteur& ADesc, OVERLAPPED* AOverlapped, DWORD ANbOctets, uint32_t ACode) {
    AOverlapped->Internal = ACode;
    AOverlapped->InternalHigh = ANbOctets;
    Mettre(*ADesc.Port, AOverlapped, ANbOctets, ADesc.Cle, ACode);
}

// A descriptor enters epoll when its first operation waits and stays there until it is
// unbound, edge-triggered: an arrival, a hang-up or room to write is reported once, so that a
// hung-up descriptor with nothing pending does not wake the waiter again and again, and epoll
// is told only what changes. Reading stays in the mask; writing is there only while a write
// waits (a local socket would report every read of its peer otherwise).
void MettreAJourInteret(TDescripteur& ADesc) {
    if (!ADesc.Enregistre && ADesc.Lectures.empty() && ADesc.Ecritures.empty()) return;
    const uint32_t voulus = EPOLLET | (ADesc.Prete ? 0u : uint32_t{EPOLLIN | EPOLLRDHUP}) |
                            (ADesc.Ecritures.empty() ? 0u : uint32_t{EPOLLOUT});
    if (ADesc.Enregistre && voulus == ADesc.Evenements) return;
    epoll_event ev{};
    ev.events = voulus;
    ev.data.fd = ADesc.Numero;
    const int epoll = ADesc.Port->Epoll;
    int r = epoll_ctl(epoll, ADesc.Enregistre ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, ADesc.Numero, &ev);
    // The file behind the number was closed, or it is one registered before under it.
    if (r != 0 && errno == ENOENT) r = epoll_ctl(epoll, EPOLL_CTL_ADD, ADesc.Numero, &ev);
    if (r != 0 && errno == EEXIST) r = epoll_ctl(epoll, EPOLL_CTL_MOD, ADesc.Numero, &ev);
    ADesc.Enregistre = r == 0;
    ADesc.Evenements = r == 0 ? voulus : 0;
}

// Outcome of one attempt: done (code, count) or not yet.
struct TResultat {
    bool Fini;
    uint32_t Code;
    DWORD NbOctets;
};

off_t Position(const OVERLAPPED& AOverlapped) {
    return static_cast<off_t>((static_cast<uint64_t>(AOverlapped.OffsetHigh) << 32) |
                              AOverlapped.Offset);
}

// Also says whether the descriptor is now known to be empty: a read that would block, or a
// stream's short read (the kernel hands all it holds up to the size asked, and an arrival after
// that is an edge that epoll reports) unless its end was reported before.
TResultat EssayerLecture(TDescripteur& ADesc, TOperation& AOp) {
    ADesc.Vide = false;
    for (;;) {
        const ssize_t n =
            ADesc.Genre == TGenre::Fichier
                ? pread(ADesc.Numero, AOp.Tampon, AOp.Taille, Position(*AOp.Overlapped))
                : read(ADesc.Numero, AOp.Tampon, AOp.Taille);
        if (n > 0) {
            ADesc.Vide =
                ADesc.CourteVide && !ADesc.FinSignalee && static_cast<DWORD>(n) < AOp.Taille;
            return {true, ERROR_SUCCESS, static_cast<DWORD>(n)};
        }
        if (n == 0) {
            if (AOp.Taille == 0 || ADesc.Genre == TGenre::SocketReseau)
                return {true, ERROR_SUCCESS, 0};
            return {true, ADesc.Genre == TGenre::Fichier ? ERROR_HANDLE_EOF : ERROR_BROKEN_PIPE, 0};
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            ADesc.Vide = true;
            return {false, 0, 0};
        }
        // A local peer that went away is a broken pipe, as for a pipe.
        if (errno == ECONNRESET && ADesc.Genre == TGenre::SocketLocale)
            return {true, ERROR_BROKEN_PIPE, 0};
        return {true, ErreurWindowsDepuisErrno(errno), 0};
    }
}

// write() on a pipe whose reader is gone raises SIGPIPE: keep it from the process and
// discard it, so that the caller gets ERROR_BROKEN_PIPE instead.
ssize_t EcrireSansSigpipe(int ANumero, const void* ADonnees, size_t ATaille) {
    sigset_t sigpipe, ancien, enAttente;
    sigemptyset(&sigpipe);
    sigaddset(&sigpipe, SIGPIPE);
    sigpending(&enAttente);
    const bool dejaEnAttente = sigismember(&enAttente, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &sigpipe, &ancien);
    const ssize_t n = write(ANumero, ADonnees, ATaille);
    const int erreur = errno;
    if (n < 0 && erreur == EPIPE && !dejaEnAttente) {
        const timespec zero{0, 0};
        while (sigtimedwait(&sigpipe, nullptr, &zero) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &ancien, nullptr);
    errno = erreur;
    return n;
}

TResultat EssayerEcriture(TDescripteur& ADesc, TOperation& AOp) {
    while (AOp.Fait < AOp.Taille) {
        const uint8_t* debut = AOp.Tampon + AOp.Fait;
        const size_t reste = AOp.Taille - AOp.Fait;
        ssize_t n;
        if (ADesc.Genre == TGenre::Fichier)
            n = pwrite(ADesc.Numero, debut, reste, Position(*AOp.Overlapped) + AOp.Fait);
        else if (ADesc.Genre == TGenre::Tube)
            n = EcrireSansSigpipe(ADesc.Numero, debut, reste);
        else
            n = send(ADesc.Numero, debut, reste, MSG_NOSIGNAL);
        if (n >= 0) {
            AOp.Fait += static_cast<DWORD>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {false, 0, 0};
        if ((errno == ECONNRESET || errno == EPIPE) && ADesc.Genre == TGenre::SocketLocale)
            return {true, ERROR_BROKEN_PIPE, AOp.Fait};
        return {true, ErreurWindowsDepuisErrno(errno), AOp.Fait};
    }
    return {true, ERROR_SUCCESS, AOp.Fait};
}

// Serves the waiting operations of a descriptor that epoll reported, in their order: the reads
// when something came (or the descriptor was not known to be empty), the writes in any case.
void Servir(TDescripteur& ADesc, uint32_t AEvenements) {
    if (AEvenements & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) ADesc.Vide = false;
    if (AEvenements & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) ADesc.FinSignalee = true;
    while (!ADesc.Prete && !ADesc.Vide && !ADesc.Lectures.empty()) {
        const TResultat r = EssayerLecture(ADesc, ADesc.Lectures.front());
        if (!r.Fini) break;
        OVERLAPPED* ov = ADesc.Lectures.front().Overlapped;
        ADesc.Lectures.pop_front();
        Terminer(ADesc, ov, r.NbOctets, r.Code);
    }
    while (!ADesc.Ecritures.empty()) {
        const TResultat r = EssayerEcriture(ADesc, ADesc.Ecritures.front());
        if (!r.Fini) break;
        OVERLAPPED* ov = ADesc.Ecritures.front().Overlapped;
        ADesc.Ecritures.pop_front();
        Terminer(ADesc, ov, r.NbOctets, r.Code);
    }
    MettreAJourInteret(ADesc);
}

void Abandonner(TDescripteur& ADesc, std::deque<TOperation>& AFile) {
    for (const TOperation& op : AFile)
        Terminer(ADesc, op.Overlapped, op.Fait, ERROR_OPERATION_ABORTED);
    AFile.clear();
}

// Before the descriptor is closed, so that epoll forgets the file even when another
// descriptor keeps it open.
void Delier(TDescripteur* ADesc) {
    if (ADesc->Enregistre) epoll_ctl(ADesc->Port->Epoll, EPOLL_CTL_DEL, ADesc->Numero, nullptr);
    ADesc->Port->Descripteurs.erase(ADesc->Numero);
    gLiaisons.erase(ADesc->Numero);
    delete ADesc;
}

// Under gVerrou: a new port's handle, or null with the last error.
HANDLE CreerPort() {
    auto port = std::make_shared<TPort>();
    port->Epoll = epoll_create1(EPOLL_CLOEXEC);
    if (port->Epoll >= 0) port->Reveil = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (port->Reveil < 0) {
        MemoriserErrno();
        return nullptr;
    }
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = port->Reveil;
    epoll_ctl(port->Epoll, EPOLL_CTL_ADD, port->Reveil, &ev);
    const HANDLE handle = Ports::Ajouter(std::move(port));
    if (handle == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

// Under gVerrou, the handle already out of the table: the threads still waiting are woken to
// find the port closed (the counter stays written, so that each of them wakes).
void FermerPort(TPort& APort) {
    while (!APort.Descripteurs.empty())
        Delier(APort.Descripteurs.begin()->second);
    APort.Ferme = true;
    Reveiller(APort);
}

int OptionSocket(int ANumero, int AOption) {
    int valeur = 0;
    socklen_t taille = sizeof valeur;
    getsockopt(ANumero, SOL_SOCKET, AOption, &valeur, &taille);
    return valeur;
}

// The kind of the descriptor, and whether a short read empties it: a pipe not in packet mode,
// a stream socket (a local one that passes no credentials: those cut its reads).
bool Genre(int ANumero, int ADrapeaux, TGenre& AGenre, bool& ACourteVide) {
    struct stat infos {};
    if (fstat(ANumero, &infos) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    ACourteVide = false;
    if (S_ISSOCK(infos.st_mode)) {
        const bool local = OptionSocket(ANumero, SO_DOMAIN) == AF_UNIX;
        AGenre = local ? TGenre::SocketLocale : TGenre::SocketReseau;
        ACourteVide = OptionSocket(ANumero, SO_TYPE) == SOCK_STREAM &&
                      !(local && OptionSocket(ANumero, SO_PASSCRED) != 0);
    } else if (S_ISREG(infos.st_mode)) {
        AGenre = TGenre::Fichier;
    } else {
        AGenre = TGenre::Tube;
        ACourteVide = S_ISFIFO(infos.st_mode) && (ADrapeaux & O_DIRECT) == 0;
    }
    return true;
}

TDescripteur* Lie(HANDLE AHandle) {
    const auto it = gLiaisons.find(DescripteurDepuisHandle(AHandle));
    return it == gLiaisons.end() ? nullptr : it->second;
}

// Common start of ReadFile and WriteFile: the operation runs at once when none is waiting
// before it, else it queues behind them.
BOOL Demarrer(HANDLE AHandle, void* ATampon, DWORD ATaille, DWORD* ANbOctets,
              OVERLAPPED* AOverlapped, bool AEcriture) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    TDescripteur* desc = Lie(AHandle);
    if (desc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    TOperation op{AOverlapped, static_cast<uint8_t*>(ATampon), ATaille, 0};
    std::deque<TOperation>& file = AEcriture ? desc->Ecritures : desc->Lectures;
    TResultat r{false, 0, 0};
    // A read on a descriptor known to be empty waits for epoll's word without a try; one on
    // a lent descriptor waits for its borrower.
    if (file.empty() && (AEcriture || (!desc->Vide && !desc->Prete)))
        r = AEcriture ? EssayerEcriture(*desc, op) : EssayerLecture(*desc, op);
    if (!r.Fini) {
        AOverlapped->Internal = ERROR_IO_PENDING;
        AOverlapped->InternalHigh = 0;
        file.push_back(op);
        MettreAJourInteret(*desc);
        SetLastError(ERROR_IO_PENDING);
        return 0;
    }
    if (r.Code != ERROR_SUCCESS) {
        // A start that fails queues no packet.
        SetLastError(r.Code);
        return 0;
    }
    if (ANbOctets != nullptr) *ANbOctets = r.NbOctets;
    if (desc->SansPaquetSurSucces) {
        AOverlapped->Internal = ERROR_SUCCESS;
        AOverlapped->InternalHigh = r.NbOctets;
    } else {
        Terminer(*desc, AOverlapped, r.NbOctets, ERROR_SUCCESS);
    }
    SetLastError(ERROR_SUCCESS);
    return 1;
}

// Under gVerrou: the oldest packet given to the caller; false when there is none. Another
// waiting thread is woken for the packets left.
bool PrendrePaquet(TPort& APort, DWORD* ANbOctets, ULONG_PTR* ACle, OVERLAPPED** AOverlapped,
                   BOOL& AResultat) {
    if (APort.Paquets.empty()) return false;
    const TPaquet p = APort.Paquets.front();
    APort.Paquets.pop_front();
    if (!APort.Paquets.empty() && APort.NbEnAttente > 0) Reveiller(APort);
    *AOverlapped = p.Overlapped;
    *ANbOctets = p.NbOctets;
    *ACle = p.Cle;
    SetLastError(p.Code);
    AResultat = p.Code == ERROR_SUCCESS ? 1 : 0;
    return true;
}

BOOL Simple(HANDLE AHandle, void* ATampon, DWORD ATaille, DWORD* ANbOctets, bool AEcriture) {
    const int numero = DescripteurDepuisHandle(AHandle);
    ssize_t n;
    do {
        n = AEcriture ? EcrireSansSigpipe(numero, ATampon, ATaille)
                      : read(numero, ATampon, ATaille);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        MemoriserErrno();
        return 0;
    }
    if (ANbOctets != nullptr) *ANbOctets = static_cast<DWORD>(n);
    return 1;
}

} // namespace

HANDLE CreateIoCompletionPort(HANDLE FileHandle, HANDLE ExistingCompletionPort,
                              ULONG_PTR CompletionKey, DWORD) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    TPort* port = nullptr;
    if (ExistingCompletionPort != nullptr) {
        port = PortOuvert(ExistingCompletionPort);
        if (port == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    if (FileHandle == INVALID_HANDLE_VALUE) {
        if (port != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        return CreerPort();
    }
    const int numero = DescripteurDepuisHandle(FileHandle);
    const int drapeaux = fcntl(numero, F_GETFL);
    TGenre genre;
    bool courteVide;
    if (!Genre(numero, drapeaux, genre, courteVide)) return nullptr;
    if (gLiaisons.count(numero)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (drapeaux < 0 || fcntl(numero, F_SETFL, drapeaux | O_NONBLOCK) < 0) {
        MemoriserErrno();
        return nullptr;
    }
    HANDLE handlePort = ExistingCompletionPort;
    if (port == nullptr) {
        if ((handlePort = CreerPort()) == nullptr) return nullptr;
        port = PortOuvert(handlePort);
    }
    auto* desc = new TDescripteur;
    desc->Numero = numero;
    desc->Port = port;
    desc->Cle = CompletionKey;
    desc->Genre = genre;
    desc->CourteVide = courteVide;
    port->Descripteurs[numero] = desc;
    gLiaisons[numero] = desc;
    return handlePort;
}

BOOL PostQueuedCompletionStatus(HANDLE CompletionPort, DWORD dwNumberOfBytesTransferred,
                                ULONG_PTR dwCompletionKey, OVERLAPPED* lpOverlapped) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    TPort* port = PortOuvert(CompletionPort);
    if (port == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    Mettre(*port, lpOverlapped, dwNumberOfBytesTransferred, dwCompletionKey, ERROR_SUCCESS);
    return 1;
}

BOOL GetQueuedCompletionStatus(HANDLE CompletionPort, DWORD* lpNumberOfBytesTransferred,
                               ULONG_PTR* lpCompletionKey, OVERLAPPED** lpOverlapped,
                               DWORD dwMilliseconds) {
    using Horloge = std::chrono::steady_clock;
    *lpOverlapped = nullptr;
    const Horloge::time_point limite =
        Horloge::now() + std::chrono::milliseconds(dwMilliseconds == INFINITE ? 0 : dwMilliseconds);
    BOOL resultat = 0;
    // Held only by a call that waits: the port's descriptors then stay open until the wait
    // ends, whatever a close does meanwhile.
    std::shared_ptr<TPort> tenu;
    {
        std::lock_guard<std::mutex> verrou(gVerrou);
        TPort* port = PortOuvert(CompletionPort);
        if (port == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        if (PrendrePaquet(*port, lpNumberOfBytesTransferred, lpCompletionKey, lpOverlapped,
                          resultat))
            return resultat;
        tenu = port->shared_from_this();
    }
    TPort* const port = tenu.get();
    const int epoll = port->Epoll;
    for (;;) {
        {
            std::lock_guard<std::mutex> verrou(gVerrou);
            if (port->Ferme) {
                // Closed while this call held it: its waiters are abandoned, as on Windows.
                SetLastError(ERROR_ABANDONED_WAIT_0);
                return 0;
            }
            if (PrendrePaquet(*port, lpNumberOfBytesTransferred, lpCompletionKey, lpOverlapped,
                              resultat))
                return resultat;
            ++port->NbEnAttente;
        }
        int attente = -1;
        if (dwMilliseconds != INFINITE) {
            const auto reste =
                std::chrono::ceil<std::chrono::milliseconds>(limite - Horloge::now()).count();
            attente = static_cast<int>(std::clamp<int64_t>(reste, 0, INT32_MAX));
        }
        epoll_event evenements[32];
        const int n = epoll_wait(epoll, evenements, 32, attente);
        const int erreur = errno;
        std::lock_guard<std::mutex> verrou(gVerrou);
        --port->NbEnAttente;
        if (n < 0) {
            if (erreur == EINTR) continue;
            errno = erreur;
            MemoriserErrno();
            return 0;
        }
        for (int i = 0; i < n; ++i) {
            const int numero = evenements[i].data.fd;
            if (numero == port->Reveil) {
                // Left written once the port is closed, for every waiter to see.
                if (port->Ferme) continue;
                uint64_t compte;
                [[maybe_unused]] const ssize_t lu = read(port->Reveil, &compte, sizeof compte);
                port->ReveilEcrit = false;
                continue;
            }
            const auto it = port->Descripteurs.find(numero);
            if (it != port->Descripteurs.end()) Servir(*it->second, evenements[i].events);
        }
        if (n == 0 && attente == 0 && port->Paquets.empty()) {
            *lpNumberOfBytesTransferred = 0;
            SetLastError(WAIT_TIMEOUT_CODE);
            return 0;
        }
    }
}

BOOL ReadFile(HANDLE hFile, void* lpBuffer, DWORD nNumberOfBytesToRead, DWORD* lpNumberOfBytesRead,
              OVERLAPPED* lpOverlapped) {
    if (lpOverlapped == nullptr)
        return Simple(hFile, lpBuffer, nNumberOfBytesToRead, lpNumberOfBytesRead, false);
    return Demarrer(hFile, lpBuffer, nNumberOfBytesToRead, lpNumberOfBytesRead, lpOverlapped,
                    false);
}

BOOL WriteFile(HANDLE hFile, const void* lpBuffer, DWORD nNumberOfBytesToWrite,
               DWORD* lpNumberOfBytesWritten, OVERLAPPED* lpOverlapped) {
    // The buffer is only read from.
    void* tampon = const_cast<void*>(lpBuffer);
    if (lpOverlapped == nullptr)
        return Simple(hFile, tampon, nNumberOfBytesToWrite, lpNumberOfBytesWritten, true);
    return Demarrer(hFile, tampon, nNumberOfBytesToWrite, lpNumberOfBytesWritten, lpOverlapped,
                    true);
}

BOOL EcrireSansAttente(HANDLE hFile, const void* lpBuffer, DWORD nNumberOfBytesToWrite,
                       DWORD* lpNumberOfBytesWritten) {
    *lpNumberOfBytesWritten = 0;
    std::lock_guard<std::mutex> verrou(gVerrou);
    TDescripteur* desc = Lie(hFile);
    if (desc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Behind a waiting write it would overtake it.
    if (!desc->Ecritures.empty()) {
        SetLastError(ERROR_IO_PENDING);
        return 0;
    }
    OVERLAPPED sansPaquet{};
    TOperation op{&sansPaquet, static_cast<uint8_t*>(const_cast<void*>(lpBuffer)),
                  nNumberOfBytesToWrite, 0};
    const TResultat r = EssayerEcriture(*desc, op);
    *lpNumberOfBytesWritten = op.Fait;
    if (r.Fini && r.Code != ERROR_SUCCESS) {
        SetLastError(r.Code);
        return 0;
    }
    SetLastError(ERROR_SUCCESS);
    return 1;
}

BOOL PreterLecture(HANDLE hFile) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    TDescripteur* desc = Lie(hFile);
    if (desc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (desc->Prete) return 1;
    if (desc->Lectures.empty()) {
        SetLastError(ERROR_NOT_FOUND);
        return 0;
    }
    desc->Prete = true;
    MettreAJourInteret(*desc);
    return 1;
}

namespace {

// Under gVerrou: epoll is asked again, and re-checks what came during the loan.
void FinirPret(TDescripteur& ADesc) {
    if (!ADesc.Prete) return;
    ADesc.Prete = false;
    ADesc.Vide = false;
    MettreAJourInteret(ADesc);
}

} // namespace

namespace {

// Under gVerrou: the loan of a known descriptor ended; nullptr (ERROR_INVALID_PARAMETER) for
// another.
TDescripteur* FinirPretDe(HANDLE hFile) {
    TDescripteur* desc = Lie(hFile);
    if (desc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    FinirPret(*desc);
    return desc;
}

} // namespace

BOOL RendreLecture(HANDLE hFile) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    return FinirPretDe(hFile) != nullptr ? 1 : 0;
}

BOOL ServirLecturePretee(HANDLE hFile, OVERLAPPED** lpOverlapped, DWORD* lpNombreOctets,
                         DWORD* lpCode) {
    *lpOverlapped = nullptr;
    std::lock_guard<std::mutex> verrou(gVerrou);
    TDescripteur* desc = Lie(hFile);
    if (desc == nullptr || !desc->Prete || desc->Lectures.empty()) {
        if (desc != nullptr) FinirPret(*desc);
        SetLastError(ERROR_NOT_FOUND);
        return 0;
    }
    const TResultat r = EssayerLecture(*desc, desc->Lectures.front());
    if (!r.Fini) {
        SetLastError(ERROR_IO_PENDING);
        return 0;
    }
    OVERLAPPED* ov = desc->Lectures.front().Overlapped;
    desc->Lectures.pop_front();
    ov->Internal = r.Code;
    ov->InternalHigh = r.NbOctets;
    *lpOverlapped = ov;
    *lpNombreOctets = r.NbOctets;
    *lpCode = r.Code;
    return 1;
}

BOOL RendreCompletionPretee(HANDLE hFile, OVERLAPPED* lpOverlapped, DWORD dwNombreOctets,
                            DWORD dwCode) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    TDescripteur* desc = FinirPretDe(hFile);
    if (desc == nullptr) return 0;
    Terminer(*desc, lpOverlapped, dwNombreOctets, dwCode);
    return 1;
}

int TAttenteDescripteur::Descripteur() const {
    return DescripteurDepuisHandle(FHandle);
}

BOOL CancelIoEx(HANDLE hFile, OVERLAPPED* lpOverlapped) {
    return TerminerOperationEnAttente(hFile, lpOverlapped, ERROR_OPERATION_ABORTED);
}

BOOL TerminerOperationEnAttente(HANDLE hFile, OVERLAPPED* lpOverlapped, DWORD dwCode) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    TDescripteur* desc = Lie(hFile);
    if (desc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    bool trouve = false;
    for (std::deque<TOperation>* file : {&desc->Lectures, &desc->Ecritures}) {
        for (auto it = file->begin(); it != file->end();) {
            if (lpOverlapped == nullptr || it->Overlapped == lpOverlapped) {
                Terminer(*desc, it->Overlapped, it->Fait, dwCode);
                it = file->erase(it);
                trouve = true;
            } else {
                ++it;
            }
        }
    }
    MettreAJourInteret(*desc);
    if (!trouve) {
        SetLastError(ERROR_NOT_FOUND);
        return 0;
    }
    return 1;
}

BOOL SetFileCompletionNotificationModes(HANDLE FileHandle, uint8_t Flags) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    TDescripteur* desc = Lie(FileHandle);
    if (desc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    desc->SansPaquetSurSucces = (Flags & FILE_SKIP_COMPLETION_PORT_ON_SUCCESS) != 0;
    return 1;
}

void FichierDescripteurRemplace(HANDLE hFile) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    TDescripteur* desc = Lie(hFile);
    if (desc == nullptr) return;
    // The registration went with the old file, or stays with it while another descriptor
    // keeps that one open: what it reports then only makes an operation be tried on the new
    // file, as the connection relay of the pipes layer expects.
    desc->Enregistre = false;
    desc->Evenements = 0;
    desc->Vide = false;
    desc->FinSignalee = false;
}

namespace {

std::atomic<TSurFermetureDescripteur> gSurFermeture{nullptr};

} // namespace

void DefinirSurFermetureDescripteur(TSurFermetureDescripteur AFonction) {
    gSurFermeture.store(AFonction);
}

BOOL CloseHandle(HANDLE hObject) {
    std::shared_ptr<TPort> port; // released after the lock
    int ferme = -1;
    {
        std::lock_guard<std::mutex> verrou(gVerrou);
        if ((port = Ports::Retirer(hObject))) {
            FermerPort(*port);
            return 1;
        }
        // Neither a live port nor a descriptor number: never close an unrelated descriptor.
        const intptr_t valeur = reinterpret_cast<intptr_t>(hObject);
        if (valeur < 0 || valeur > INT32_MAX) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        const int numero = static_cast<int>(valeur);
        if (TDescripteur* desc = Lie(hObject)) {
            Abandonner(*desc, desc->Lectures);
            Abandonner(*desc, desc->Ecritures);
            Delier(desc);
        }
        if (close(numero) != 0) {
            MemoriserErrno();
            return 0;
        }
        ferme = numero;
    }
    if (const TSurFermetureDescripteur fonction = gSurFermeture.load()) fonction(ferme);
    return 1;
}

} // namespace plateforme
