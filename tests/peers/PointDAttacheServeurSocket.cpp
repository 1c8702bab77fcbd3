/*
 * Accepts TCP connections for a test server and pairs each one with a channel opening that the
 * sequencer has already asked for. OuvrirCanal queues a fresh socket and answers ERROR_IO_PENDING;
 * the accepting thread later takes the oldest entry, puts a connection behind it and posts the
 * completion to its port. The queue and the stop flag are shared under FVerrou, and FSignal wakes
 * the thread when either changes. The constructor already listens, so Initialiser only starts the
 * thread, while Finaliser ends listening for good. The connector builds a new end point for each
 * address it is given.
 */
#include "tests/peers/PointDAttacheServeurSocket.h"

#include "foundation/services/AttenteBloquante.h"

#include <algorithm>
#include <string>

using namespace plateforme;

KT_DEFINIR_CLASSE(TPointDAttacheServeurSocket, TInterfacedObject, IPointDAttacheCanauxCommunication)
KT_DEFINIR_CLASSE(TConnecteurServeurSocket, TConnecteurServiceCommunication, IConnecteurSockets)

namespace {

// Any family other than AF_INET6 is measured as IPv4.
int LongueurAdresse(const sockaddr_storage& AAdresse) {
    return AAdresse.ss_family == AF_INET6 ? static_cast<int>(sizeof(sockaddr_in6))
                                          : static_cast<int>(sizeof(sockaddr_in));
}

int32_t DernierCode() {
    return static_cast<int32_t>(WSAGetLastError());
}

} // namespace

// Nothing is thrown on failure: FEcoute stays invalid and FAdresseLiee keeps family 0, because
// both are set only once bind, listen and getsockname have succeeded.
TPointDAttacheServeurSocket::TPointDAttacheServeurSocket(const sockaddr_storage& AAdresse) {
    const SOCKET s = plateforme::socket(AAdresse.ss_family, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) return;
    // A server restarted on its former port binds while that port's old connections linger.
    const int oui = 1;
    plateforme::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&oui),
                           static_cast<int>(sizeof oui));
    // Asked for port 0, AAdresse still says 0 after bind; getsockname reads the port really
    // assigned into this copy.
    sockaddr_storage liee{};
    int longueur = static_cast<int>(sizeof liee);
    if (plateforme::bind(s, reinterpret_cast<const SOCKADDR*>(&AAdresse),
                         LongueurAdresse(AAdresse)) != 0 ||
        plateforme::listen(s, 16) != 0 ||
        plateforme::getsockname(s, reinterpret_cast<SOCKADDR*>(&liee), &longueur) != 0) {
        plateforme::closesocket(s);
        return;
    }
    FEcoute = s;
    FAdresseLiee = liee;
}

// Finaliser joins the thread first, so the queue can be walked without the lock. Only sockets
// still waiting for a connection are closed here.
TPointDAttacheServeurSocket::~TPointDAttacheServeurSocket() {
    Finaliser();
    for (const TAttenteConnexion& a : FAttentes)
        plateforme::closesocket(a.Place);
}

int32_t TPointDAttacheServeurSocket::Initialiser(HANDLE) {
    if (FEcoute == INVALID_SOCKET) return static_cast<int32_t>(WSAENOTSOCK);
    // A second call finds the thread joinable and starts no other.
    if (!FThread.joinable()) FThread = std::thread([this] { Accepter(); });
    return 0;
}

int32_t TPointDAttacheServeurSocket::Finaliser() {
    {
        // Set under the lock, so that the thread cannot miss the stop between testing its wait
        // condition and going to sleep.
        std::lock_guard<std::mutex> verrou(FVerrou);
        FArret = true;
    }
    FSignal.notify_all();
    // A listening socket shut down ends the thread's blocking accept.
    if (FEcoute != INVALID_SOCKET) plateforme::shutdown(static_cast<int>(FEcoute), SHUT_RDWR);
    // The join comes before the close because the thread still uses FEcoute in accept.
    if (FThread.joinable()) FThread.join();
    if (FEcoute != INVALID_SOCKET) plateforme::closesocket(FEcoute);
    FEcoute = INVALID_SOCKET;
    return 0;
}

void TPointDAttacheServeurSocket::Accepter() {
    for (;;) {
        // Called without the lock, so that channels can be opened and closed while it blocks.
        const SOCKET connexion = plateforme::accept(FEcoute, nullptr, nullptr);
        std::unique_lock<std::mutex> verrou(FVerrou);
        if (connexion == INVALID_SOCKET) {
            if (FArret) return;
            continue; // a connection that went before it was taken
        }
        // The sequencer keeps an opening waiting; between two, the connection waits here.
        FSignal.wait(verrou, [this] { return FArret || !FAttentes.empty(); });
        if (FArret) {
            plateforme::closesocket(connexion);
            return;
        }
        // The lock is held from here to the posted packet: FermerCanal can neither close this
        // socket halfway nor complete the same opening a second time.
        const TAttenteConnexion attente = FAttentes.front();
        FAttentes.pop_front();
        // A posted packet always reads as a success: a connection that could not be placed
        // leaves an unconnected socket, whose first read fails and closes the channel.
        if (PlacerConnexionAcceptee(attente.Place, connexion) != 0)
            plateforme::closesocket(connexion);
        PostQueuedCompletionStatus(attente.Port, 0, 0, attente.Overlapped);
    }
}

int32_t TPointDAttacheServeurSocket::OuvrirCanal(HANDLE APort, OVERLAPPED* APtrOverlapped, void*,
                                                 THandleCanal& ACanal) {
    const SOCKET place = plateforme::socket(FAdresseLiee.ss_family, SOCK_STREAM, 0);
    if (place == INVALID_SOCKET) return DernierCode();
    ACanal = static_cast<THandleCanal>(place);
    // Tied to the port before it is queued, since the thread may complete the opening as soon as
    // the entry is visible.
    if (CreateIoCompletionPort(HandleDepuisSocket(place), APort, 0, 0) == nullptr)
        return static_cast<int32_t>(GetLastError());
    {
        std::lock_guard<std::mutex> verrou(FVerrou);
        FAttentes.push_back({place, APort, APtrOverlapped});
    }
    FSignal.notify_all();
    return static_cast<int32_t>(ERROR_IO_PENDING);
}

bool TPointDAttacheServeurSocket::DecrireCanal(THandleCanal ACanal, String& ADescription) {
    // Handle 12 gives the id CN_12.
    ADescription = u"{\"type\":\"tcp\",\"role\":\"server\",\"id\":\"CN_" +
                   DeUtf8(std::to_string(ACanal)) + u"\"}";
    return true;
}

// Serves waiting and connected channels alike. An entry no longer in the queue has had its
// completion posted by the thread, so only the socket is closed.
int32_t TPointDAttacheServeurSocket::FermerCanal(THandleCanal ACanal) {
    std::lock_guard<std::mutex> verrou(FVerrou);
    const auto it = std::find_if(FAttentes.begin(), FAttentes.end(), [&](const auto& a) {
        return a.Place == static_cast<SOCKET>(ACanal);
    });
    if (it != FAttentes.end()) {
        // Its opening never completes otherwise: the sequencer has marked it cancelled and
        // frees it on this packet.
        PostQueuedCompletionStatus(it->Port, 0, 0, it->Overlapped);
        FAttentes.erase(it);
    }
    return plateforme::closesocket(static_cast<SOCKET>(ACanal)) == 0 ? 0 : DernierCode();
}

// --- connector -----------------------------------------------------------------------------

TConnecteurServeurSocket::TConnecteurServeurSocket(
    IAttente* AAttente, const sockaddr_storage& AAdresse,
    IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs, int32_t AVersionEchanges)
    : TConnecteurServiceCommunication(AFabriqueInvocateurs, AVersionEchanges), FAttente(AAttente) {
    SetAdresse(AAdresse);
}

TConnecteurServeurSocket::~TConnecteurServeurSocket() {
    Liberer();
}

sockaddr_storage TConnecteurServeurSocket::GetAdresse() {
    return FPoint ? FPoint->AdresseLiee() : sockaddr_storage{};
}

// The former service and end point are let go before the new one binds, as the address may be the
// same. Family 0 just detaches, and GetAdresse then returns an empty address.
void TConnecteurServeurSocket::SetAdresse(const sockaddr_storage& AAdresse) {
    AttacherService(nullptr);
    FPoint = nullptr;
    if (AAdresse.ss_family == 0) return;
    FPoint = Ref<TPointDAttacheServeurSocket>(Creer<TPointDAttacheServeurSocket>(AAdresse));
    AttacherService(
        TServiceCommPointDAttache::CreerService(FPoint.Get(), FAttente.Get(), true).Get());
}
