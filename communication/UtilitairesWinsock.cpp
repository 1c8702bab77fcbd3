/*
 * Starts Winsock on first need, converts socket addresses to and from text, reads and writes their
 * fields and resolves names. The functions that call Winsock for text or names start it first
 * through the singleton, whose state sits behind one lock and whose finalisation stops it.
 * Addresses travel as sockaddr_storage, and the family field decides which concrete structure the
 * accessors may view them as.
 */
#include "communication/UtilitairesWinsock.h"

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <cstring>
#include <mutex>

KT_DEFINIR_CLASSE_FINALISABLE(TSingletonInitialisationWinsock)

using namespace plateforme;

namespace {

KT_CHAINE_RESSOURCE(RS_ErreurChargementWinsock_DS,
                    u"Erreur au chargement du module de communication (WSAStartup, %0:d) : %1:s");
KT_CHAINE_RESSOURCE(RS_ErreurDechargementWinsock_DS,
                    u"Erreur au déchargement du module de communication (WSACleanup, %0:d) : %1:s");
KT_CHAINE_RESSOURCE(RS_AdresseInvalideLecture_DS,
                    u"Adresse invalide (WSAStringToAddress, %0:d) : %1:s");
KT_CHAINE_RESSOURCE(RS_AdresseInvalideEcriture_DS,
                    u"Adresse invalide (WSAAddressToString, %0:d) : %1:s");
KT_CHAINE_RESSOURCE(RS_MauvaisProtocole,
                    u"L'adresse n'est pas une adresse valide pour ce protocole.");
KT_CHAINE_RESSOURCE(RS_EchecResolution_SDS,
                    u"Échec de la résolution DNS du nom \"%0:s\" (GetAddrInfoW, %1:d) : %2:s.\r\n"
                    u"Veuillez vérifier que l'adresse saisie \"%0:s\" est correcte.");
KT_CHAINE_RESSOURCE(RS_AucuneAdresse, u"Aucune adresse à choisir : la liste est vide.");

// Guards gInitialise and gDonnees. It is not recursive, so no method of the singleton may call
// another one that locks while holding it.
std::mutex gVerrou;
bool gInitialise = false;
WSADATA gDonnees{};

// Leading zeros off every run of digits; an empty run before a non-digit or at the end
// becomes "0" (010.001.000.1 gives 10.1.0.1, 10..1.1 gives 10.0.1.1).
String NormaliserIPv4(const String& AChaine) {
    String resultat;
    // Room for a zero added to each of the four parts of an ordinary address.
    resultat.reserve(AChaine.size() + 4);
    size_t i = 0;
    for (;;) {
        size_t fin = i;
        while (fin < AChaine.size() && AChaine[fin] >= u'0' && AChaine[fin] <= u'9')
            ++fin;
        size_t debut = i;
        while (debut < fin && AChaine[debut] == u'0')
            ++debut;
        // Also reached by a run made only of zeros, since the loop above strips it whole: "000"
        // gives "0".
        if (debut == fin)
            resultat += u'0';
        else
            resultat.append(AChaine, debut, fin - debut);
        if (fin == AChaine.size()) return resultat;
        resultat += AChaine[fin];
        i = fin + 1;
    }
}

} // namespace

// --- Winsock start ---

void TSingletonInitialisationWinsock::Initialiser() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    if (gInitialise) return;
    WSADATA donnees{};
    // Asking for the highest version number makes Winsock settle on the highest one it supports.
    const int resultat = WSAStartup(0xFFFF, &donnees);
    // WSAStartup returns its error code directly; WSAGetLastError cannot be relied on before a
    // successful start.
    if (resultat != 0)
        throw Exception(Format(RS_ErreurChargementWinsock_DS,
                               {resultat, SysErrorMessage(static_cast<uint32_t>(resultat))}));
    gDonnees = donnees;
    // Set only after success, so a failed start throws and the next call tries again.
    gInitialise = true;
    // Registered once per successful start, so that WSACleanup answers a WSAStartup that worked.
    TClasseFinalisable::RecenserFinalisation(&ClasseFinalisable, cfFinalisationTardive);
}

bool TSingletonInitialisationWinsock::EstInitialise() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    return gInitialise;
}

WSADATA TSingletonInitialisationWinsock::Donnees() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    return gDonnees;
}

void TSingletonInitialisationWinsock::Finaliser() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    // Cleared before the call, so the state reads as stopped even when WSACleanup fails and this
    // throws.
    gInitialise = false;
    if (WSACleanup() != 0) {
        // Unlike WSAStartup, WSACleanup reports its code through WSAGetLastError.
        const int code = WSAGetLastError();
        throw Exception(Format(RS_ErreurDechargementWinsock_DS,
                               {code, SysErrorMessage(static_cast<uint32_t>(code))}));
    }
}

namespace UtilitairesWinsock {

void InitialiserWinsock() {
    TSingletonInitialisationWinsock::Initialiser();
}

// --- socket addresses ---

bool TryChaineVersAdresse(int AFamille, const String& AChaine, sockaddr_storage& AAdresse) {
    InitialiserWinsock();
    // Only IPv4 text is normalised: the same treatment would turn the IPv6 "::1" into "0:0:1". The
    // local copy also gives the API the writable pointer it asks for.
    String texte = AFamille == AF_INET ? NormaliserIPv4(AChaine) : AChaine;
    // The parser may fill only the family's own structure, so clearing first leaves the rest of
    // the storage at zero.
    AAdresse = sockaddr_storage{};
    int longueur = sizeof(sockaddr_storage);
    return WSAStringToAddressW(texte.data(), AFamille, nullptr,
                               reinterpret_cast<SOCKADDR*>(&AAdresse), &longueur) == 0;
}

sockaddr_storage ChaineVersAdresse(int AFamille, const String& AChaine) {
    sockaddr_storage adresse;
    if (!TryChaineVersAdresse(AFamille, AChaine, adresse)) {
        // Read at once, before another system call can replace the code.
        const int code = WSAGetLastError();
        throw Exception(Format(RS_AdresseInvalideLecture_DS,
                               {code, SysErrorMessage(static_cast<uint32_t>(code))}));
    }
    return adresse;
}

String AdresseVersChaine(const sockaddr_storage& AAdresse) {
    InitialiserWinsock();
    Char tampon[256];
    uint32_t longueur = 256;
    // The API takes a non-const pointer, so it works on a copy.
    sockaddr_storage copie = AAdresse;
    if (WSAAddressToStringW(reinterpret_cast<SOCKADDR*>(&copie), sizeof copie, nullptr, tampon,
                            &longueur) != 0) {
        const int code = WSAGetLastError();
        throw Exception(Format(RS_AdresseInvalideEcriture_DS,
                               {code, SysErrorMessage(static_cast<uint32_t>(code))}));
    }
    return String(tampon);
}

// The returned reference points into the argument and must not outlive it; this const form would
// also accept a temporary.
const sockaddr_in& VerifierAdresseIPv4(const sockaddr_storage& AAdresse) {
    if (AAdresse.ss_family != AF_INET) throw Exception(RS_MauvaisProtocole);
    return reinterpret_cast<const sockaddr_in&>(AAdresse);
}

// Writable view of the caller's own storage, through which SetPortIPv4 changes it in place.
sockaddr_in& VerifierAdresseIPv4(sockaddr_storage& AAdresse) {
    if (AAdresse.ss_family != AF_INET) throw Exception(RS_MauvaisProtocole);
    return reinterpret_cast<sockaddr_in&>(AAdresse);
}

const sockaddr_in6& VerifierAdresseIPv6(const sockaddr_storage& AAdresse) {
    if (AAdresse.ss_family != AF_INET6) throw Exception(RS_MauvaisProtocole);
    return reinterpret_cast<const sockaddr_in6&>(AAdresse);
}

sockaddr_in6& VerifierAdresseIPv6(sockaddr_storage& AAdresse) {
    if (AAdresse.ss_family != AF_INET6) throw Exception(RS_MauvaisProtocole);
    return reinterpret_cast<sockaddr_in6&>(AAdresse);
}

uint16_t GetPortIPv4(const sockaddr_storage& AAdresse) {
    return ntohs(VerifierAdresseIPv4(AAdresse).sin_port);
}

uint16_t GetPortIPv6(const sockaddr_storage& AAdresse) {
    return ntohs(VerifierAdresseIPv6(AAdresse).sin6_port);
}

// The family must be set beforehand: a storage still at zero is refused with an exception.
void SetPortIPv4(sockaddr_storage& AAdresse, uint16_t APort) {
    VerifierAdresseIPv4(AAdresse).sin_port = htons(APort);
}

void SetPortIPv6(sockaddr_storage& AAdresse, uint16_t APort) {
    VerifierAdresseIPv6(AAdresse).sin6_port = htons(APort);
}

// The family is not checked here, so the address may be written before ss_family is set. The bytes
// are copied in their given order: {192, 168, 0, 1} becomes 192.168.0.1.
void SetAdresseIPv4(sockaddr_storage& AAdresse, const TypeAdresseIp& AOctets) {
    AdresseIp::VerifierLongueurIPv4(AOctets);
    std::memcpy(&reinterpret_cast<sockaddr_in&>(AAdresse).sin_addr, AOctets.data(), 4);
}

// Same contract as SetAdresseIPv4, with 16 bytes.
void SetAdresseIPv6(sockaddr_storage& AAdresse, const TypeAdresseIp& AOctets) {
    AdresseIp::VerifierLongueurIPv6(AOctets);
    std::memcpy(&reinterpret_cast<sockaddr_in6&>(AAdresse).sin6_addr, AOctets.data(), 16);
}

// --- name resolution ---

std::vector<sockaddr_storage> ResoudreAdresses(const String& ANom, const String& AService,
                                               int32_t AFlags, int32_t AFamille,
                                               int32_t ATypeSocket, int32_t AProtocole) {
    InitialiserWinsock();
    ADDRINFOW indications{};
    indications.ai_flags = AFlags;
    indications.ai_family = AFamille;
    indications.ai_socktype = ATypeSocket;
    indications.ai_protocol = AProtocole;
    ADDRINFOW* liste = nullptr;
    // GetAddrInfoW takes a null pointer, not an empty text, to mean that no service is asked for.
    if (GetAddrInfoW(ANom.c_str(), AService.empty() ? nullptr : AService.c_str(), &indications,
                     &liste) != 0) {
        const int code = WSAGetLastError();
        throw Exception(Format(RS_EchecResolution_SDS,
                               {ANom, code, SysErrorMessage(static_cast<uint32_t>(code))}));
    }
    std::vector<sockaddr_storage> adresses;
    // Growing the vector can throw, and the list belongs to the platform's allocator, so it has to
    // be released on this path too.
    try {
        for (const ADDRINFOW* p = liste; p != nullptr; p = p->ai_next) {
            // The new entry starts at zero, so the bytes past a short address stay zero and an
            // entry without ai_addr keeps family 0.
            sockaddr_storage& adresse = adresses.emplace_back();
            // Bounded by the storage, whatever length the entry announces.
            const size_t taille = p->ai_addrlen < sizeof adresse ? p->ai_addrlen : sizeof adresse;
            if (p->ai_addr != nullptr) std::memcpy(&adresse, p->ai_addr, taille);
        }
    } catch (...) {
        FreeAddrInfoW(liste);
        throw;
    }
    FreeAddrInfoW(liste);
    return adresses;
}

sockaddr_storage ChoisirAdresseIPv4DePreference(const std::vector<sockaddr_storage>& AAdresses) {
    if (AAdresses.empty()) throw Exception(RS_AucuneAdresse);
    // The order of the list decides between equals: IPv6, IPv4 A, IPv4 B gives A.
    for (const sockaddr_storage& adresse : AAdresses)
        if (adresse.ss_family == AF_INET) return adresse;
    // The result can therefore be of another family, which VerifierAdresseIPv4 would refuse.
    return AAdresses.front();
}

} // namespace UtilitairesWinsock
