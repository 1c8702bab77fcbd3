/*
 * Gives the program the Winsock calls on top of Linux sockets, a SOCKET being the descriptor
 * number widened. The wrappers check the number with Descripteur, make the system call and leave a
 * Winsock code as the last error through Echec or EchecErrno. Asynchronous selection adds one
 * thread per selected socket, kept in gSelections: it gives one notice when data is there, then
 * sleeps until recv or recvfrom calls ReactiverSelection. closesocket ends that thread before it
 * closes the descriptor. The rest turns addresses into text and back, and copies name resolutions
 * into lists that FreeAddrInfoW must release.
 */
#include "platform/system/Sockets.h"

#include "platform/rtl/Conversions.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace plateforme {

namespace {

// Starts not yet matched by a cleanup. The socket calls here do not consult it; it only lets
// WSACleanup refuse a call too many.
std::atomic<int> gDemarrages{0};

// The Winsock code of an errno value of a socket call.
uint32_t CodeWinsockDepuisErrno(int ANumero) {
    // Only the values that need a socket code of their own are listed; the others go to the common
    // table. A closed descriptor (EBADF) and a descriptor that is no socket both become
    // WSAENOTSOCK.
    switch (ANumero) {
    case EBADF:
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EINVAL:
        return WSAEINVAL;
    case EFAULT:
        return WSAEFAULT;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EALREADY:
        return WSAEALREADY;
    case EISCONN:
        return WSAEISCONN;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case ENOPROTOOPT:
        return WSAENOPROTOOPT;
    case EPROTONOSUPPORT:
        return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT:
    case EPROTOTYPE:
        return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP:
        return WSAEOPNOTSUPP;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case ESHUTDOWN:
    case EPIPE:
        return WSAESHUTDOWN;
    case EACCES:
    case EPERM:
        return WSAEACCES;
    default:
        return ErreurWindowsDepuisErrno(ANumero);
    }
}

// Reads errno, so it must directly follow the failed call: a close or another system call in
// between could replace the reason.
int EchecErrno() {
    SetLastError(CodeWinsockDepuisErrno(errno));
    return SOCKET_ERROR;
}

int Echec(uint32_t ACode) {
    SetLastError(ACode);
    return SOCKET_ERROR;
}

// The asynchronous selection of a socket: a thread that waits for data and calls the
// notice once, then waits until a receive re-enables it.
struct TSelection {
    // Socket and Avis are set before the thread starts and not changed afterwards, so the thread
    // reads them without the lock. Notifie and Fin are shared and guarded by Verrou.
    SOCKET Socket = INVALID_SOCKET;
    TAvisSelectionSocket Avis;
    int Arret = -1; // eventfd: wakes the poll for the end
    std::mutex Verrou;
    std::condition_variable Reveil;
    bool Notifie = false;
    bool Fin = false;
    std::thread Fil;

    void Boucle(int AFd) {
        for (;;) {
            {
                std::unique_lock verrou(Verrou);
                // Without this wait, poll would return at once for as long as the data stays
                // unread, and the notice would be repeated without end.
                Reveil.wait(verrou, [this] { return Fin || !Notifie; });
                if (Fin) return;
            }
            // No time limit is needed, since Terminer writes to the eventfd and so wakes the poll
            // even when no data comes.
            pollfd attentes[2] = {{AFd, POLLIN, 0}, {Arret, POLLIN, 0}};
            const int n = ::poll(attentes, 2, -1);
            if (n < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (attentes[1].revents != 0) return;
            // The descriptor is no longer open, so waiting on it again would return at once each
            // time.
            if (attentes[0].revents & (POLLNVAL)) return;
            if (attentes[0].revents == 0) continue;
            {
                std::lock_guard verrou(Verrou);
                if (Fin) return;
                // Set before the notice, not after: the notice may itself call recv, which clears
                // the flag, and setting it afterwards would undo that and silence the socket.
                Notifie = true;
            }
            // Called without the lock, because a receive made inside the notice takes Verrou in
            // ReactiverSelection. An error or a hang-up is also announced as FD_READ, and the
            // receive then tells which it is.
            Avis(Socket, FD_READ);
        }
    }

    // Stops the thread wherever it waits: the condition variable wakes it between notices, the
    // eventfd wakes it in poll. It returns only when a running notice has finished, so it must be
    // called from a thread other than the selection's own.
    void Terminer() {
        {
            std::lock_guard verrou(Verrou);
            Fin = true;
        }
        Reveil.notify_all();
        const uint64_t un = 1;
        [[maybe_unused]] const ssize_t n = ::write(Arret, &un, sizeof un);
        if (Fil.joinable()) Fil.join();
        // Closed only after the join, since the thread may still be polling this descriptor until
        // then.
        if (Arret >= 0) ::close(Arret);
        Arret = -1;
    }

    // A selection still open at the process's end (its socket never closed) stops too.
    ~TSelection() {
        // After Terminer the thread is joined and Arret is -1, so nothing is done twice. A
        // selection whose eventfd could not be made has nothing to stop either.
        if (Fil.joinable() || Arret >= 0) Terminer();
    }
};

// Guards the table only and is never held while a thread is joined or a selection's own lock is
// taken.
std::mutex gVerrouSelections;
std::map<SOCKET, std::shared_ptr<TSelection>> gSelections;

// Takes the entry out and hands it over, so that the caller ends the thread without the table's
// lock. Joining under that lock would deadlock with a notice that is inside recv and waiting for
// the table.
std::shared_ptr<TSelection> RetirerSelection(SOCKET s) {
    std::lock_guard verrou(gVerrouSelections);
    auto it = gSelections.find(s);
    if (it == gSelections.end()) return nullptr;
    std::shared_ptr<TSelection> selection = std::move(it->second);
    gSelections.erase(it);
    return selection;
}

// After a receive: the next data gives a notice again.
void ReactiverSelection(SOCKET s) {
    std::shared_ptr<TSelection> selection;
    {
        std::lock_guard verrou(gVerrouSelections);
        auto it = gSelections.find(s);
        if (it == gSelections.end()) return;
        // The shared pointer keeps the selection alive after the table's lock is released, even if
        // another thread removes it meanwhile.
        selection = it->second;
    }
    {
        std::lock_guard verrou(selection->Verrou);
        selection->Notifie = false;
    }
    selection->Reveil.notify_all();
}

// Descriptor numbers only: anything else is not a socket of ours.
bool Descripteur(SOCKET s, int& AFd) {
    // The test precedes the narrowing, which could otherwise turn a large value into the number of
    // some open descriptor. A number in range but not open passes here and fails in the system
    // call.
    if (s > static_cast<SOCKET>(INT32_MAX)) {
        SetLastError(WSAENOTSOCK);
        return false;
    }
    AFd = static_cast<int>(s);
    return true;
}

// The size of the address of a family, 0 for another one.
socklen_t TailleAdresse(int AFamille) {
    // Used both as a size and as the test for a supported family.
    switch (AFamille) {
    case AF_INET:
        return sizeof(sockaddr_in);
    case AF_INET6:
        return sizeof(sockaddr_in6);
    default:
        return 0;
    }
}

// ASCII texts only: an address text has nothing else.
bool VersAscii(const Char* ATexte, std::string& AResultat) {
    // A null text is refused, an empty one is accepted and left to the parsers. On refusal the
    // result may hold the characters read so far.
    AResultat.clear();
    if (ATexte == nullptr) return false;
    for (const Char* p = ATexte; *p != 0; ++p) {
        if (*p >= 0x80) return false;
        AResultat.push_back(static_cast<char>(*p));
    }
    return true;
}

// Decimal digits only, leading zeros read as decimal (never octal or hexadecimal).
std::optional<uint32_t> LireDecimal(std::string_view ATexte, uint32_t AMaximum) {
    uint64_t valeur;
    // AMaximum has 32 bits, so the accepted value fits the narrower type.
    if (!LireNaturel(ATexte, {.Maximum = AMaximum}, valeur)) return std::nullopt;
    return static_cast<uint32_t>(valeur);
}

// Exactly four decimal parts of 0 to 255.
bool LireIPv4(std::string_view ATexte, in_addr& AAdresse) {
    uint8_t octets[4];
    size_t debut = 0;
    for (int i = 0; i < 4; ++i) {
        // The last part takes all that remains, so the extra dot of "1.2.3.4.5" lands in "4.5" and
        // is refused as a number; "1.2.3" fails for lack of a third dot.
        const size_t fin = i < 3 ? ATexte.find('.', debut) : ATexte.size();
        if (fin == std::string_view::npos) return false;
        const auto valeur = LireDecimal(ATexte.substr(debut, fin - debut), 255);
        if (!valeur) return false;
        octets[i] = static_cast<uint8_t>(*valeur);
        debut = fin + 1;
    }
    // The parts are stored in the order they are written, which is network byte order, so no
    // conversion is needed.
    std::memcpy(&AAdresse, octets, 4);
    return true;
}

// Takes the bare address: brackets, scope and port must already be removed. It wants a std::string
// because inet_pton needs the terminating zero, which a view does not promise.
bool LireIPv6(const std::string& ATexte, in6_addr& AAdresse) {
    return inet_pton(AF_INET6, ATexte.c_str(), &AAdresse) == 1;
}

// The port is given in host byte order; the callers convert it.
bool LirePort(std::string_view ATexte, uint16_t& APort) {
    const auto valeur = LireDecimal(ATexte, 65535);
    if (!valeur) return false;
    APort = static_cast<uint16_t>(*valeur);
    return true;
}

bool LireTexteIPv4(std::string_view ATexte, sockaddr_in& AAdresse) {
    uint16_t port = 0;
    const size_t deuxPoints = ATexte.find(':');
    if (deuxPoints != std::string_view::npos) {
        if (!LirePort(ATexte.substr(deuxPoints + 1), port)) return false;
        ATexte = ATexte.substr(0, deuxPoints);
    }
    if (!LireIPv4(ATexte, AAdresse.sin_addr)) return false;
    AAdresse.sin_family = AF_INET;
    AAdresse.sin_port = htons(port);
    return true;
}

// Reads "address", "address%scope", or either in brackets with an optional port. "[fe80::1%2]:80"
// gives port 80 first, then scope 2 from "fe80::1%2", and leaves "fe80::1" for the address.
bool LireTexteIPv6(std::string_view ATexte, sockaddr_in6& AAdresse) {
    uint16_t port = 0;
    // A port is possible only after brackets, because without them its colon could not be told
    // from those of the address.
    if (!ATexte.empty() && ATexte.front() == '[') {
        const size_t fermante = ATexte.find(']');
        if (fermante == std::string_view::npos) return false;
        const std::string_view reste = ATexte.substr(fermante + 1);
        if (!reste.empty() && (reste.front() != ':' || !LirePort(reste.substr(1), port)))
            return false;
        ATexte = ATexte.substr(1, fermante - 1);
    }
    uint32_t portee = 0;
    const size_t pourcent = ATexte.find('%');
    if (pourcent != std::string_view::npos) {
        // The scope is the numeric interface index, kept in host byte order; an interface name
        // such as "eth0" is refused.
        const auto valeur = LireDecimal(ATexte.substr(pourcent + 1), UINT32_MAX);
        if (!valeur) return false;
        portee = *valeur;
        ATexte = ATexte.substr(0, pourcent);
    }
    if (!LireIPv6(std::string(ATexte), AAdresse.sin6_addr)) return false;
    AAdresse.sin6_family = AF_INET6;
    AAdresse.sin6_port = htons(port);
    AAdresse.sin6_scope_id = portee;
    return true;
}

// Copies a text and its terminating zero when it fits; the length needed otherwise.
int RendreTexte(const std::string& ATexte, Char* ATampon, uint32_t* ALongueur) {
    const uint32_t necessaire = static_cast<uint32_t>(ATexte.size() + 1);
    if (ATampon == nullptr || *ALongueur < necessaire) {
        *ALongueur = necessaire;
        return Echec(WSAEFAULT);
    }
    for (size_t i = 0; i < ATexte.size(); ++i)
        ATampon[i] = static_cast<Char>(static_cast<unsigned char>(ATexte[i]));
    ATampon[ATexte.size()] = 0;
    *ALongueur = necessaire;
    return 0;
}

// For EAI_SYSTEM the reason is in errno, so this must be called right after getaddrinfo.
uint32_t CodeWinsockDepuisEai(int ACode) {
    switch (ACode) {
    case EAI_NONAME:
        return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
        return WSATRY_AGAIN;
    case EAI_FAIL:
        return WSANO_RECOVERY;
#ifdef EAI_NODATA
    case EAI_NODATA:
        return WSANO_DATA;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
        return WSANO_DATA;
#endif
    case EAI_FAMILY:
        return WSAEAFNOSUPPORT;
    case EAI_SOCKTYPE:
        return WSAESOCKTNOSUPPORT;
    case EAI_SERVICE:
        return WSATYPE_NOT_FOUND;
    case EAI_BADFLAGS:
        return WSAEINVAL;
    case EAI_MEMORY:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EAI_OVERFLOW:
        return WSAEFAULT;
    case EAI_SYSTEM:
        return CodeWinsockDepuisErrno(errno);
    default:
        return WSANO_RECOVERY;
    }
}

// One entry of a resolution with its own copy of the address; the canonical name apart.
struct TEntreeResolution {
    // Must stay the first member: FreeAddrInfoW gets the address of Info and casts it back to the
    // whole entry.
    ADDRINFOW Info;
    sockaddr_storage Adresse;
};

} // namespace

// --- start and errors ---

int WSAStartup(uint16_t wVersionRequested, WSADATA* lpWSAData) {
    // Errors are the return value itself here, not SOCKET_ERROR with a last error.
    if (lpWSAData == nullptr) return static_cast<int>(WSAEFAULT);
    // The low byte is the major version. Any major version but 0 is accepted, and the answer is
    // 2.2 (0x0202) whatever was asked.
    if ((wVersionRequested & 0xFF) == 0) return static_cast<int>(WSAVERNOTSUPPORTED);
    *lpWSAData = WSADATA{};
    lpWSAData->wVersion = MAKEWORD(2, 2);
    lpWSAData->wHighVersion = MAKEWORD(2, 2);
    std::strcpy(lpWSAData->szDescription, "BSD sockets");
    std::strcpy(lpWSAData->szSystemStatus, "Running");
    gDemarrages.fetch_add(1);
    return 0;
}

int WSACleanup() {
    // The compare-and-exchange loop tests and decrements as one step, so two concurrent cleanups
    // cannot take the count below zero. A failed exchange reloads courant and the test is made
    // again.
    int courant = gDemarrages.load();
    do {
        if (courant <= 0) return Echec(WSANOTINITIALISED);
    } while (!gDemarrages.compare_exchange_weak(courant, courant - 1));
    return 0;
}

// Winsock errors and system errors share one last-error value, so any call that sets it replaces
// the previous socket error.
int WSAGetLastError() noexcept {
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int iError) noexcept {
    SetLastError(static_cast<uint32_t>(iError));
}

// --- sockets ---

SOCKET socket(int af, int type, int protocol) {
    // The leading :: picks the system call, since the plain name is this wrapper. SOCK_CLOEXEC,
    // set as the socket is created, leaves no moment in which another thread's exec could pass the
    // descriptor on.
    const int fd = ::socket(af, type | SOCK_CLOEXEC, protocol);
    if (fd < 0) {
        EchecErrno();
        return INVALID_SOCKET;
    }
    return static_cast<SOCKET>(fd);
}

// Tries the family by opening a stream socket and closing it at once. The last error is not set,
// so a false result carries no reason.
bool FamilleDisponible(int af) {
    const int fd = ::socket(af, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

int closesocket(SOCKET s) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    // The selection's thread must not wait on a number that a new socket may take.
    if (auto selection = RetirerSelection(s)) selection->Terminer();
    // Closing goes through the handle layer rather than ::close, and a failure there has already
    // set the last error.
    if (CloseHandle(HandleDepuisSocket(s)) == 0) {
        // The completion-port layer gives the Windows code of the handle call.
        if (GetLastError() == ERROR_INVALID_HANDLE) SetLastError(WSAENOTSOCK);
        return SOCKET_ERROR;
    }
    return 0;
}

// The address goes to the system as it is, so it must already have the system's layout, with its
// port in network byte order.
int bind(SOCKET s, const SOCKADDR* name, int namelen) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if (name == nullptr || namelen < 0) return Echec(WSAEFAULT);
    return ::bind(fd, name, static_cast<socklen_t>(namelen)) == 0 ? 0 : EchecErrno();
}

// The backlog is passed on unchanged, so the system applies its own limit to it.
int listen(SOCKET s, int backlog) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    return ::listen(fd, backlog) == 0 ? 0 : EchecErrno();
}

SOCKET accept(SOCKET s, SOCKADDR* addr, int* addrlen) {
    int fd;
    if (!Descripteur(s, fd)) return INVALID_SOCKET;
    // An address without a length is given a room of 0, so nothing is written to it.
    socklen_t taille = addrlen != nullptr ? static_cast<socklen_t>(*addrlen) : 0;
    int nouveau;
    do {
        // The accepted socket does not take over the listener's non-blocking mode on Linux, so it
        // starts blocking.
        nouveau = ::accept4(fd, addr, addr != nullptr ? &taille : nullptr, SOCK_CLOEXEC);
    } while (nouveau < 0 && errno == EINTR);
    if (nouveau < 0) {
        EchecErrno();
        return INVALID_SOCKET;
    }
    if (addrlen != nullptr && addr != nullptr) *addrlen = static_cast<int>(taille);
    return static_cast<SOCKET>(nouveau);
}

// Puts an accepted connection under the number of a socket that the caller already holds. dup3
// closes what sAcceptSocket referred to and replaces it in one step, so the number is never free
// for another thread to take. On success the number sConnexion is closed and must not be used
// again; on failure it stays open and remains the caller's.
int PlacerConnexionAcceptee(SOCKET sAcceptSocket, SOCKET sConnexion) {
    int cible;
    int source;
    if (!Descripteur(sAcceptSocket, cible) || !Descripteur(sConnexion, source)) return SOCKET_ERROR;
    const int modeCible = ::fcntl(cible, F_GETFL);
    const int modeSource = ::fcntl(source, F_GETFL);
    if (modeCible < 0 || modeSource < 0) return Echec(WSAENOTSOCK);
    // The mode belongs to the open file, not to the number: the binding's non-blocking mode
    // must come along.
    if (::fcntl(source, F_SETFL, (modeSource & ~O_NONBLOCK) | (modeCible & O_NONBLOCK)) < 0 ||
        ::dup3(source, cible, O_CLOEXEC) < 0)
        return EchecErrno();
    ::close(source);
    // Comes after the replacement, so that the handle layer is told once the number already refers
    // to the new connection.
    FichierDescripteurRemplace(HandleDepuisSocket(sAcceptSocket));
    return 0;
}

// An interrupted connect cannot simply be repeated, as the first attempt is still under way and
// the second would report that instead of the outcome.
int connect(SOCKET s, const SOCKADDR* name, int namelen) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if (name == nullptr || namelen < 0) return Echec(WSAEFAULT);
    if (::connect(fd, name, static_cast<socklen_t>(namelen)) == 0) return 0;
    if (errno != EINTR) return EchecErrno();
    // Interrupted: the connection goes on; wait for its outcome.
    pollfd attente{fd, POLLOUT, 0};
    while (::poll(&attente, 1, -1) < 0)
        if (errno != EINTR) return EchecErrno();
    // The socket becomes writable on success and on failure alike, so only SO_ERROR tells them
    // apart: 0 means connected, otherwise it is the errno value of the failed attempt.
    int erreur = 0;
    socklen_t taille = sizeof erreur;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erreur, &taille) != 0) return EchecErrno();
    if (erreur != 0) return Echec(CodeWinsockDepuisErrno(erreur));
    return 0;
}

int shutdown(SOCKET s, int how) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    int sens;
    // Translated by name, and an unknown value is refused here rather than handed to the system.
    switch (how) {
    case SD_RECEIVE:
        sens = SHUT_RD;
        break;
    case SD_SEND:
        sens = SHUT_WR;
        break;
    case SD_BOTH:
        sens = SHUT_RDWR;
        break;
    default:
        return Echec(WSAEINVAL);
    }
    return ::shutdown(fd, sens) == 0 ? 0 : EchecErrno();
}

int getsockname(SOCKET s, SOCKADDR* name, int* namelen) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if (name == nullptr || namelen == nullptr || *namelen < 0) return Echec(WSAEFAULT);
    // The length goes in as the room available and comes back as the full size of the address. A
    // result larger than the room means that the address was cut.
    socklen_t taille = static_cast<socklen_t>(*namelen);
    if (::getsockname(fd, name, &taille) != 0) return EchecErrno();
    *namelen = static_cast<int>(taille);
    return 0;
}

// Fails when the socket has no peer, with the reason translated from errno; the caller's length is
// then unchanged.
int getpeername(SOCKET s, SOCKADDR* name, int* namelen) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if (name == nullptr || namelen == nullptr || *namelen < 0) return Echec(WSAEFAULT);
    socklen_t taille = static_cast<socklen_t>(*namelen);
    if (::getpeername(fd, name, &taille) != 0) return EchecErrno();
    *namelen = static_cast<int>(taille);
    return 0;
}

int send(SOCKET s, const char* buf, int len, int flags) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if (len < 0) return Echec(WSAEINVAL);
    ssize_t n;
    do {
        // MSG_NOSIGNAL makes a connection closed by the peer an ordinary error (EPIPE, given as
        // WSAESHUTDOWN) instead of a SIGPIPE that would by default end the process. The result may
        // be less than len, and the caller must then send the rest.
        n = ::send(fd, buf, static_cast<size_t>(len), flags | MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n < 0 ? EchecErrno() : static_cast<int>(n);
}

int recv(SOCKET s, char* buf, int len, int flags) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if (len < 0) return Echec(WSAEINVAL);
    ssize_t n;
    do {
        n = ::recv(fd, buf, static_cast<size_t>(len), flags);
    } while (n < 0 && errno == EINTR);
    // The result is settled before the selection is touched, because the locks and the wake-up
    // could disturb errno.
    const int resultat = n < 0 ? EchecErrno() : static_cast<int>(n);
    // Done after a failure too: a receive that found nothing must still re-arm the notice, or the
    // socket would stay silent.
    ReactiverSelection(s);
    return resultat;
}

int sendto(SOCKET s, const char* buf, int len, int flags, const SOCKADDR* to, int tolen) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    // A null destination is allowed with length 0, for a socket that is already connected.
    if (len < 0 || tolen < 0 || (to == nullptr && tolen != 0)) return Echec(WSAEFAULT);
    ssize_t n;
    do {
        n = ::sendto(fd, buf, static_cast<size_t>(len), flags | MSG_NOSIGNAL, to,
                     static_cast<socklen_t>(tolen));
    } while (n < 0 && errno == EINTR);
    // Both unreachable cases are merged into the one code, so a caller need not tell a network
    // from a host.
    if (n < 0 && (errno == ENETUNREACH || errno == EHOSTUNREACH)) return Echec(WSAEHOSTUNREACH);
    return n < 0 ? EchecErrno() : static_cast<int>(n);
}

// Uses recvmsg because its flags tell when a datagram was cut. With a buffer of 100 bytes and a
// datagram of 300, the first 100 bytes and the sender are delivered, the rest is lost, and the
// call fails with WSAEMSGSIZE.
int recvfrom(SOCKET s, char* buf, int len, int flags, SOCKADDR* from, int* fromlen) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if (len < 0) return Echec(WSAEINVAL);
    if (from != nullptr && (fromlen == nullptr || *fromlen < 0)) return Echec(WSAEFAULT);
    iovec morceau{buf, static_cast<size_t>(len)};
    msghdr message{};
    message.msg_name = from;
    message.msg_namelen = from != nullptr ? static_cast<socklen_t>(*fromlen) : 0;
    message.msg_iov = &morceau;
    message.msg_iovlen = 1;
    ssize_t n;
    do {
        n = ::recvmsg(fd, &message, flags);
    } while (n < 0 && errno == EINTR);
    int resultat;
    if (n < 0) {
        resultat = EchecErrno();
    } else {
        if (from != nullptr) *fromlen = static_cast<int>(message.msg_namelen);
        resultat = (message.msg_flags & MSG_TRUNC) ? Echec(WSAEMSGSIZE) : static_cast<int>(n);
    }
    ReactiverSelection(s);
    return resultat;
}

// Replaces whatever selection the socket had; lEvent 0 only ends it. FD_READ is the only event
// accepted, and it needs a notice to call.
int SelectionnerEvenementsSocket(SOCKET s, TAvisSelectionSocket AAvis, long lEvent) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if ((lEvent & ~FD_READ) != 0 || (lEvent != 0 && !AAvis)) return Echec(WSAEINVAL);
    // The old thread is ended before the new one starts, so two threads never watch the socket for
    // the same owner. If a later step fails, the socket is left without a selection.
    if (auto ancienne = RetirerSelection(s)) ancienne->Terminer();
    if (lEvent == 0) return 0;
    int type = 0;
    socklen_t taille = sizeof type;
    // The type itself is not used: the query only proves that the number is an open socket before
    // a thread is started on it.
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &taille) != 0) return EchecErrno();
    auto selection = std::make_shared<TSelection>();
    selection->Socket = s;
    selection->Avis = std::move(AAvis);
    selection->Arret = ::eventfd(0, EFD_CLOEXEC);
    if (selection->Arret < 0) return EchecErrno();
    // The thread's selection is owned by the table, which ends the thread before letting go.
    TSelection* brut = selection.get();
    selection->Fil = std::thread([brut, fd] { brut->Boucle(fd); });
    std::lock_guard verrou(gVerrouSelections);
    gSelections[s] = std::move(selection);
    return 0;
}

// Level, option and value reach the system untranslated, so they must be the system's own.
int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if (optlen < 0) return Echec(WSAEFAULT);
    return ::setsockopt(fd, level, optname, optval, static_cast<socklen_t>(optlen)) == 0
               ? 0
               : EchecErrno();
}

int getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen) {
    int fd;
    if (!Descripteur(s, fd)) return SOCKET_ERROR;
    if (optlen == nullptr || *optlen < 0) return Echec(WSAEFAULT);
    // The length goes in as the room in optval and comes back as the size written; on failure the
    // caller's length is unchanged.
    socklen_t taille = static_cast<socklen_t>(*optlen);
    if (::getsockopt(fd, level, optname, optval, &taille) != 0) return EchecErrno();
    *optlen = static_cast<int>(taille);
    return 0;
}

// --- text forms of addresses ---

int WSAStringToAddressW(Char* AddressString, int AddressFamily, WSAPROTOCOL_INFOW*,
                        SOCKADDR* lpAddress, int* lpAddressLength) {
    if (lpAddressLength == nullptr || lpAddress == nullptr) return Echec(WSAEFAULT);
    // The room is checked before the text is read, so a caller can learn the size needed even with
    // a text that would be refused.
    const socklen_t taille = TailleAdresse(AddressFamily);
    if (taille == 0) return Echec(WSAEINVAL);
    if (*lpAddressLength < static_cast<int>(taille)) {
        *lpAddressLength = static_cast<int>(taille);
        return Echec(WSAEFAULT);
    }
    std::string texte;
    if (!VersAscii(AddressString, texte)) return Echec(WSAEINVAL);
    if (AddressFamily == AF_INET) {
        // Parsed into a local address and copied only when complete, so a refused text leaves the
        // caller's buffer as it was.
        sockaddr_in adresse{};
        if (!LireTexteIPv4(texte, adresse)) return Echec(WSAEINVAL);
        std::memcpy(lpAddress, &adresse, sizeof adresse);
    } else {
        sockaddr_in6 adresse{};
        if (!LireTexteIPv6(texte, adresse)) return Echec(WSAEINVAL);
        std::memcpy(lpAddress, &adresse, sizeof adresse);
    }
    *lpAddressLength = static_cast<int>(taille);
    return 0;
}

int WSAAddressToStringW(SOCKADDR* lpsaAddress, uint32_t dwAddressLength, WSAPROTOCOL_INFOW*,
                        Char* lpszAddressString, uint32_t* lpdwAddressStringLength) {
    if (lpsaAddress == nullptr || lpdwAddressStringLength == nullptr) return Echec(WSAEFAULT);
    sa_family_t famille;
    if (dwAddressLength < sizeof famille) return Echec(WSAEFAULT);
    // The family is read only once the length is known to cover it, and by copying, since the
    // caller's pointer may not be aligned for the real address type.
    std::memcpy(&famille, lpsaAddress, sizeof famille);
    const socklen_t taille = TailleAdresse(famille);
    if (taille == 0) return Echec(WSAEINVAL);
    if (dwAddressLength < taille) return Echec(WSAEFAULT);
    char tampon[INET6_ADDRSTRLEN];
    std::string texte;
    if (famille == AF_INET) {
        sockaddr_in adresse;
        std::memcpy(&adresse, lpsaAddress, sizeof adresse);
        inet_ntop(AF_INET, &adresse.sin_addr, tampon, sizeof tampon);
        texte = tampon;
        // Port 0 means none and is left out, as the reader gives 0 when the text has no port.
        if (adresse.sin_port != 0) texte += ":" + std::to_string(ntohs(adresse.sin_port));
    } else {
        sockaddr_in6 adresse;
        std::memcpy(&adresse, lpsaAddress, sizeof adresse);
        inet_ntop(AF_INET6, &adresse.sin6_addr, tampon, sizeof tampon);
        texte = tampon;
        // The scope must be added before the brackets, which enclose it: fe80::1 with scope 2 and
        // port 80 becomes "[fe80::1%2]:80", the form that LireTexteIPv6 reads back.
        if (adresse.sin6_scope_id != 0) texte += "%" + std::to_string(adresse.sin6_scope_id);
        if (adresse.sin6_port != 0)
            texte = "[" + texte + "]:" + std::to_string(ntohs(adresse.sin6_port));
    }
    return RendreTexte(texte, lpszAddressString, lpdwAddressStringLength);
}

// Returns 1 when read, 0 for a text that is no address and -1 for another family. Only the bare
// address is accepted, without port or scope, and pAddrBuf is written only on success. A malformed
// address leaves the last error alone, so the result is what to test.
int InetPtonW(int Family, const Char* pszAddrString, void* pAddrBuf) {
    if (Family != AF_INET && Family != AF_INET6) {
        SetLastError(WSAEAFNOSUPPORT);
        return -1;
    }
    std::string texte;
    if (pAddrBuf == nullptr || !VersAscii(pszAddrString, texte)) {
        SetLastError(WSAEFAULT);
        return 0;
    }
    bool lu;
    if (Family == AF_INET) {
        in_addr adresse{};
        lu = LireIPv4(texte, adresse);
        if (lu) std::memcpy(pAddrBuf, &adresse, sizeof adresse);
    } else {
        in6_addr adresse{};
        lu = LireIPv6(texte, adresse);
        if (lu) std::memcpy(pAddrBuf, &adresse, sizeof adresse);
    }
    return lu ? 1 : 0;
}

const Char* InetNtopW(int Family, const void* pAddr, Char* pStringBuf, size_t StringBufSize) {
    if (Family != AF_INET && Family != AF_INET6) {
        SetLastError(WSAEAFNOSUPPORT);
        return nullptr;
    }
    char tampon[INET6_ADDRSTRLEN];
    if (pAddr == nullptr || inet_ntop(Family, pAddr, tampon, sizeof tampon) == nullptr) {
        SetLastError(WSAEINVAL);
        return nullptr;
    }
    // The size is in characters, and a larger one is capped rather than cut to its low 32 bits,
    // which could make a huge buffer look tiny.
    uint32_t longueur =
        StringBufSize > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(StringBufSize);
    // RendreTexte has just set WSAEFAULT; it is replaced here because this function reports a
    // short buffer as WSAEINVAL.
    if (RendreTexte(tampon, pStringBuf, &longueur) != 0) {
        SetLastError(WSAEINVAL);
        return nullptr;
    }
    return pStringBuf;
}

// --- name resolution ---

int GetAddrInfoW(const Char* pNodeName, const Char* pServiceName, const ADDRINFOW* pHints,
                 ADDRINFOW** ppResult) {
    if (ppResult == nullptr) {
        SetLastError(WSAEINVAL);
        return static_cast<int>(WSAEINVAL);
    }
    *ppResult = nullptr;
    // Kept in named variables because getaddrinfo receives pointers into them. A null name stays
    // null below, while an empty service counts as none.
    const std::string nom = pNodeName != nullptr ? EnUtf8(pNodeName) : std::string();
    const std::string service = pServiceName != nullptr ? EnUtf8(pServiceName) : std::string();
    addrinfo indications{};
    if (pHints != nullptr) {
        indications.ai_flags = pHints->ai_flags;
        indications.ai_family = pHints->ai_family;
        indications.ai_socktype = pHints->ai_socktype;
        indications.ai_protocol = pHints->ai_protocol;
    }
    addrinfo* liste = nullptr;
    const int resultat =
        ::getaddrinfo(pNodeName != nullptr ? nom.c_str() : nullptr,
                      pServiceName != nullptr && !service.empty() ? service.c_str() : nullptr,
                      pHints != nullptr ? &indications : nullptr, &liste);
    if (resultat != 0) {
        // Nothing may come between getaddrinfo and this line, since the translation may read
        // errno. The code is both returned and set as the last error.
        const uint32_t code = CodeWinsockDepuisEai(resultat);
        SetLastError(code);
        return static_cast<int>(code);
    }
    // Points at the link to fill next, first the caller's pointer and then the ai_next of the last
    // entry, so the system's order is kept without a special case for the first one.
    ADDRINFOW** suite = ppResult;
    for (const addrinfo* p = liste; p != nullptr; p = p->ai_next) {
        // The braces zero the entry, so the last ai_next and an absent canonical name are null, as
        // FreeAddrInfoW needs.
        auto* entree = new TEntreeResolution{};
        entree->Info.ai_flags = p->ai_flags;
        entree->Info.ai_family = p->ai_family;
        entree->Info.ai_socktype = p->ai_socktype;
        entree->Info.ai_protocol = p->ai_protocol;
        const size_t taille =
            p->ai_addrlen < sizeof entree->Adresse ? p->ai_addrlen : sizeof entree->Adresse;
        if (p->ai_addr != nullptr) std::memcpy(&entree->Adresse, p->ai_addr, taille);
        entree->Info.ai_addrlen = taille;
        // Points into the entry itself, so the address lives exactly as long as the entry and is
        // not freed apart.
        entree->Info.ai_addr = reinterpret_cast<SOCKADDR*>(&entree->Adresse);
        if (p->ai_canonname != nullptr) {
            const String canonique = DeUtf8(p->ai_canonname);
            // Allocated as an array with room for the terminating zero; FreeAddrInfoW releases it
            // with delete[].
            entree->Info.ai_canonname = new Char[canonique.size() + 1];
            std::memcpy(entree->Info.ai_canonname, canonique.c_str(),
                        (canonique.size() + 1) * sizeof(Char));
        }
        *suite = &entree->Info;
        suite = &entree->Info.ai_next;
    }
    ::freeaddrinfo(liste);
    SetLastError(0);
    return 0;
}

// Takes only lists made by GetAddrInfoW, from their first entry; null is accepted and does
// nothing.
void FreeAddrInfoW(ADDRINFOW* pAddrInfo) {
    while (pAddrInfo != nullptr) {
        // Read before the entry is deleted, since the link goes with it.
        ADDRINFOW* suivante = pAddrInfo->ai_next;
        delete[] pAddrInfo->ai_canonname;
        // Every entry of our lists is the first member of its TEntreeResolution.
        delete reinterpret_cast<TEntreeResolution*>(pAddrInfo);
        pAddrInfo = suivante;
    }
}

// --- services and the local host ---

int PortDuService(const std::string& ANom, const std::string& AProtocole) {
    // The reentrant lookup writes into these locals instead of a buffer shared by the whole
    // process. An unknown service and an entry too large for the buffer both give -1.
    servent entree{};
    servent* trouvee = nullptr;
    char tampon[4096];
    if (::getservbyname_r(ANom.c_str(), AProtocole.c_str(), &entree, tampon, sizeof tampon,
                          &trouvee) != 0 ||
        trouvee == nullptr)
        return -1;
    // The port stays in network byte order, as the system stores it, and can go into sin_port
    // without htons.
    return trouvee->s_port;
}

int gethostname(char* name, int namelen) {
    if (name == nullptr || namelen <= 0) return Echec(WSAEFAULT);
    if (::gethostname(name, static_cast<size_t>(namelen)) != 0) return EchecErrno();
    // POSIX does not promise a terminating zero when the name is cut, so the last place is forced
    // to zero.
    name[namelen - 1] = 0;
    return 0;
}

// Gives the IPv4 addresses of the interfaces that are up, loopback included; an interface with
// several addresses appears several times. An empty result may mean none or a failure, and only
// the failure sets the last error.
std::vector<in_addr> AdressesIPv4Interfaces() {
    std::vector<in_addr> adresses;
    ifaddrs* liste = nullptr;
    if (::getifaddrs(&liste) != 0) {
        EchecErrno();
        return adresses;
    }
    for (const ifaddrs* p = liste; p != nullptr; p = p->ifa_next) {
        // An interface without an address has a null pointer here, so that test must come first.
        if (p->ifa_addr == nullptr || p->ifa_addr->sa_family != AF_INET) continue;
        if ((p->ifa_flags & IFF_UP) == 0) continue;
        sockaddr_in adresse;
        std::memcpy(&adresse, p->ifa_addr, sizeof adresse);
        adresses.push_back(adresse.sin_addr);
    }
    ::freeifaddrs(liste);
    return adresses;
}

uint32_t GetNetworkParams(FIXED_INFO* pFixedInfo, uint32_t* pOutBufLen) {
    if (pOutBufLen == nullptr) return ERROR_INVALID_PARAMETER;
    // A first call without a buffer, or with one too small, learns the size; the caller then
    // allocates and calls again. Errors are returned directly, as the result.
    if (pFixedInfo == nullptr || *pOutBufLen < sizeof(FIXED_INFO)) {
        *pOutBufLen = sizeof(FIXED_INFO);
        return ERROR_BUFFER_OVERFLOW;
    }
    // Zeroed, with one byte kept out of the call, so the name is terminated even when it fills the
    // room given.
    char nom[256] = {};
    if (::gethostname(nom, sizeof nom - 1) != 0) return MemoriserErrno();
    const std::string complet = nom;
    const size_t point = complet.find('.');
    // Cut at the first dot: "poste.exemple.org" gives host "poste" and domain "exemple.org".
    // Without a dot the whole name is the host and the domain is empty.
    const std::string hote = complet.substr(0, point);
    const std::string domaine =
        point == std::string::npos ? std::string() : complet.substr(point + 1);
    *pFixedInfo = FIXED_INFO{};
    std::strncpy(pFixedInfo->HostName, hote.c_str(), MAX_HOSTNAME_LEN);
    std::strncpy(pFixedInfo->DomainName, domaine.c_str(), MAX_DOMAIN_NAME_LEN);
    return ERROR_SUCCESS;
}

} // namespace plateforme
