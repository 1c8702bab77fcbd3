/*
 * Opens TCP listeners on a given address and makes the client and server ends of connections to
 * them. A listener goes through socket, bind, listen and getsockname at construction, and the
 * address read back is the one that Port and Connecter use. Failures show as INVALID_SOCKET or -1,
 * not as exceptions.
 */
#include "tests/support/EcouteBoucle.h"

#include <poll.h>

#include <cerrno>
#include <cstring>

namespace essais {

using plateforme::INVALID_SOCKET;
using plateforme::SOCKADDR;
using plateforme::SOCKET;

namespace {

int Descripteur(SOCKET ASocket) {
    return ASocket == INVALID_SOCKET ? -1 : static_cast<int>(ASocket);
}

// The descriptor returned belongs to the caller; a socket whose connection fails is closed here.
int ConnecterA(const sockaddr_storage& AAdresse, int ALongueur) {
    const SOCKET s = plateforme::socket(AAdresse.ss_family, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return -1;
    if (plateforme::connect(s, reinterpret_cast<const SOCKADDR*>(&AAdresse), ALongueur) != 0) {
        plateforme::closesocket(s);
        return -1;
    }
    return Descripteur(s);
}

} // namespace

TEcouteBoucle::TEcouteBoucle(int AFamille, bool AEcouter) : FAdresse(AdresseBoucle(AFamille)) {
    Ouvrir(AEcouter);
}

TEcouteBoucle::TEcouteBoucle(const sockaddr_storage& AAdresse, bool AEcouter) : FAdresse(AAdresse) {
    Ouvrir(AEcouter);
}

TEcouteBoucle::~TEcouteBoucle() {
    Fermer();
}

void TEcouteBoucle::Ouvrir(bool AEcouter) {
    FSocket = plateforme::socket(FAdresse.ss_family, SOCK_STREAM, IPPROTO_TCP);
    if (FSocket == INVALID_SOCKET) return;
    const int taille = FAdresse.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    // The order matters: getsockname comes after bind, when a requested port 0 has become a real
    // one, and overwrites FAdresse with it. FLongueur goes in as the capacity of the storage and
    // comes out as the length of the address.
    if (plateforme::bind(FSocket, reinterpret_cast<const SOCKADDR*>(&FAdresse), taille) != 0 ||
        (AEcouter && plateforme::listen(FSocket, 4) != 0) ||
        plateforme::getsockname(FSocket, reinterpret_cast<SOCKADDR*>(&FAdresse), &FLongueur) != 0) {
        // The error of the failed call is the one left to the test.
        const int erreur = plateforme::WSAGetLastError();
        Fermer();
        plateforme::WSASetLastError(erreur);
    }
}

uint16_t TEcouteBoucle::Port() const {
    // The port sits at the same place in both families' addresses.
    return ntohs(reinterpret_cast<const sockaddr_in&>(FAdresse).sin_port);
}

int TEcouteBoucle::Accepter(std::chrono::milliseconds ADelai) {
    if (FSocket == INVALID_SOCKET) return -1;
    const auto limite = std::chrono::steady_clock::now() + ADelai;
    for (;;) {
        // The time left is worked out again on each turn, so signals that interrupt poll do not
        // lengthen the wait. Once it is used up, poll gets 0 and still looks once, which lets a
        // zero delay accept a connection already queued.
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            limite - std::chrono::steady_clock::now());
        pollfd attente{Descripteur(FSocket), POLLIN, 0};
        const int prets =
            ::poll(&attente, 1, reste.count() > 0 ? static_cast<int>(reste.count()) : 0);
        if (prets > 0) break;
        if (prets == 0 || errno != EINTR) return -1;
    }
    return Descripteur(plateforme::accept(FSocket, nullptr, nullptr));
}

int TEcouteBoucle::Connecter() const {
    return FSocket == INVALID_SOCKET ? -1 : ConnecterA(FAdresse, FLongueur);
}

void TEcouteBoucle::Fermer() {
    if (FSocket != INVALID_SOCKET) plateforme::closesocket(FSocket);
    // Forgetting the number makes a second call harmless, the destructor's included; it could by
    // then belong to another open descriptor.
    FSocket = INVALID_SOCKET;
}

sockaddr_storage AdresseBoucle(int AFamille, uint16_t APort) {
    sockaddr_storage adresse{};
    adresse.ss_family = static_cast<sa_family_t>(AFamille);
    if (AFamille == AF_INET)
        reinterpret_cast<sockaddr_in&>(adresse).sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    else
        reinterpret_cast<sockaddr_in6&>(adresse).sin6_addr = in6addr_loopback;
    // The port sits at the same place in both families' addresses.
    reinterpret_cast<sockaddr_in&>(adresse).sin_port = htons(APort);
    return adresse;
}

int ConnecterBoucle(uint16_t APort) {
    return ConnecterA(AdresseBoucle(AF_INET, APort), sizeof(sockaddr_in));
}

bool PaireBoucle(int& AClient, int& AServeur) {
    TEcouteBoucle ecoute;
    AClient = ecoute.Connecter();
    // One thread is enough: the system completes the connection in the listen queue, so Connecter
    // can return before anything accepts it. The listener closes on return, while the accepted
    // connection stays open.
    AServeur = AClient < 0 ? -1 : ecoute.Accepter();
    if (AServeur >= 0) return true;
    // The caller gets both ends or neither: after a failed accept the client end is closed and
    // both numbers are -1.
    if (AClient >= 0) plateforme::closesocket(static_cast<SOCKET>(AClient));
    AClient = -1;
    return false;
}

} // namespace essais
