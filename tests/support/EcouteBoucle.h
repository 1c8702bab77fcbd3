#pragma once
// A TCP listener on the loopback at a port the system picks, and the connect and accept that
// give both ends of a connection there, over the platform's socket calls. A SOCKET is the
// descriptor's number: tests that hold plain descriptors take it as an int.

#include "platform/system/Sockets.h"

#include <chrono>
#include <cstdint>

namespace essais {

class TEcouteBoucle {
public:
    // Bound to 127.0.0.1 (::1 for AF_INET6) at port 0, listening unless told not to.
    explicit TEcouteBoucle(int AFamille = AF_INET, bool AEcouter = true);
    // Bound to that address.
    explicit TEcouteBoucle(const sockaddr_storage& AAdresse, bool AEcouter = true);
    ~TEcouteBoucle();
    TEcouteBoucle(const TEcouteBoucle&) = delete;
    TEcouteBoucle& operator=(const TEcouteBoucle&) = delete;

    // INVALID_SOCKET when it could not be made, bound or set listening (WSAGetLastError
    // says why), or once closed.
    plateforme::SOCKET Socket() const { return FSocket; }
    // The bound address with the port chosen, and its length as getsockname gave it.
    const sockaddr_storage& Adresse() const { return FAdresse; }
    int Longueur() const { return FLongueur; }
    uint16_t Port() const;

    // The next connection, waited for until the deadline; -1 when none came.
    int Accepter(std::chrono::milliseconds ADelai = std::chrono::seconds(20));
    // A new socket connected to the listener; -1 when refused.
    int Connecter() const;
    // Stops listening: connections are refused from then on.
    void Fermer();

private:
    void Ouvrir(bool AEcouter);

    plateforme::SOCKET FSocket = plateforme::INVALID_SOCKET;
    sockaddr_storage FAdresse{};
    int FLongueur = sizeof(sockaddr_storage);
};

// 127.0.0.1 (::1 for AF_INET6) at the port.
sockaddr_storage AdresseBoucle(int AFamille = AF_INET, uint16_t APort = 0);

// A socket connected to 127.0.0.1 at the port; -1 when refused.
int ConnecterBoucle(uint16_t APort);

// Both ends of a TCP connection on the loopback; false when it could not be made.
bool PaireBoucle(int& AClient, int& AServeur);

} // namespace essais
