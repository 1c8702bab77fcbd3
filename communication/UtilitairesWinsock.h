#pragma once
// The process-wide Winsock start, socket addresses to and from text, their port and address
// fields, name resolution and the choice of an address.

#include "communication/AdresseIp.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/system/Sockets.h"

#include <vector>

// Starts Winsock once per process; its finalisation stops it at the end of the process.
class TSingletonInitialisationWinsock : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonInitialisationWinsock)
public:
    // "Erreur au chargement du module de communication (WSAStartup, %0:d) : %1:s".
    static void Initialiser();
    static bool EstInitialise();
    // The data filled at start (zeros before).
    static plateforme::WSADATA Donnees();
};

namespace UtilitairesWinsock {

void InitialiserWinsock();

// AF_INET texts are first cleared of leading zeros in every run of digits (so 010 is 10, never
// an octal reading) and an empty run before a non-digit or at the end becomes "0".
bool TryChaineVersAdresse(int AFamille, const String& AChaine, sockaddr_storage& AAdresse);
// "Adresse invalide (WSAStringToAddress, %0:d) : %1:s".
sockaddr_storage ChaineVersAdresse(int AFamille, const String& AChaine);
// With ":port" when the port is not 0; "Adresse invalide (WSAAddressToString, %0:d) : %1:s".
String AdresseVersChaine(const sockaddr_storage& AAdresse);

// "L'adresse n'est pas une adresse valide pour ce protocole." for another family.
const sockaddr_in& VerifierAdresseIPv4(const sockaddr_storage& AAdresse);
sockaddr_in& VerifierAdresseIPv4(sockaddr_storage& AAdresse);
const sockaddr_in6& VerifierAdresseIPv6(const sockaddr_storage& AAdresse);
sockaddr_in6& VerifierAdresseIPv6(sockaddr_storage& AAdresse);

// Ports in host order; the family is checked.
uint16_t GetPortIPv4(const sockaddr_storage& AAdresse);
uint16_t GetPortIPv6(const sockaddr_storage& AAdresse);
void SetPortIPv4(sockaddr_storage& AAdresse, uint16_t APort);
void SetPortIPv6(sockaddr_storage& AAdresse, uint16_t APort);
// 4, respectively 16 bytes ("Adresse IP invalide."); the family field is left as it is.
void SetAdresseIPv4(sockaddr_storage& AAdresse, const TypeAdresseIp& AOctets);
void SetAdresseIPv6(sockaddr_storage& AAdresse, const TypeAdresseIp& AOctets);

// One complete address per entry, in the platform's order; "Échec de la résolution DNS du
// nom ..." on failure. An empty service: none.
std::vector<sockaddr_storage> ResoudreAdresses(const String& ANom, const String& AService,
                                               int32_t AFlags, int32_t AFamille,
                                               int32_t ATypeSocket, int32_t AProtocole);
// The first IPv4 address, else the first one; the list may not be empty.
sockaddr_storage ChoisirAdresseIPv4DePreference(const std::vector<sockaddr_storage>& AAdresses);

} // namespace UtilitairesWinsock
