#pragma once
// The search for the suite's servers on the local network over UDP: requests to the IPv4
// and IPv6 multicast groups, alternating with the IPv4 broadcast address while no IPv4 answer
// comes, every 5000 ms; answers read on the main thread from the socket notices of a hidden
// window; each server found kept 7000 ms after its last answer.
//
// The answers are not authenticated: a row is only a hint of where a server may be. The
// table is capped (KMaxServeursUDP) and a row becomes trusted only once the connection made
// to its address has checked the server's identity.
//
// The search dialog owns one search for as long as it is shown.

#include "administration/console/ParametresRechercheUDP.h"
#include "foundation/declarations/Type_CommIp.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One server found.
struct TypeAffichageServeurUDP {
    String Hote;
    // The address the answer came from, as text, without port.
    String StrAdresseIp;
    uint16_t PortTCP = 0;
    TypeProduitKorvaTessaline GenreProduit{};
    String NomBase;
    String StrVersion;
    TypeCompatibiliteApplications VersionCompatible = CA_ApplicationsIncompatibles;
    // Tick count (ms, platform/rtl/Horloge.h) after which the row expires.
    int64_t TickcountMax = 0;
};

constexpr uint32_t KIntervalleRechercheUDPMs = 5000;
constexpr int64_t KDureeVieServeurUDPMs = 7000;
// Rows kept at most; answers of further (address, port) pairs are dropped until rows expire.
constexpr size_t KMaxServeursUDP = 256;
// The window message of the socket notices (the platform's first user message plus one).
constexpr uint32_t KMessageNotificationSocketUDP = 1025;

// What the caller asks of the servers found (the compatibility test).
struct TypeCriteresRechercheUDP {
    // Version numbers that must be equal.
    int32_t NbNumerosEgaux = 3;
    // Bit p for product value p.
    uint32_t MasqueProduits = 0xFFFFFFFF;
    // Bit k for application kind value k.
    uint32_t MasqueGenres = 0xFF;
};

class TRechercheServeurParUDP {
public:
    TRechercheServeurParUDP();
    ~TRechercheServeurParUDP(); // the end: notices window released, sockets closed

    TRechercheServeurParUDP(const TRechercheServeurParUDP&) = delete;
    TRechercheServeurParUDP& operator=(const TRechercheServeurParUDP&) = delete;

    // Opens both sockets, starts the timer and sends the first requests. Raises Exception
    // with the system's French message ("L'initialisation de la recherche UDP a échoué
    // (%2:s, %0:d) : %1:s", "Adresse IP invalide.", "La recherche UDP a échoué ..."): the
    // dialog shows it in the information box and closes with Cancel; nothing then runs.
    void Demarrer(const TypeParametresRechercheUDPClient& AParametres,
                  const TypeCriteresRechercheUDP& ACriteres);
    // After the port or the groups change: new destinations, empty table, first requests.
    // Send failures go to OnErreur.
    void Redemarrer(const TypeParametresRechercheUDPClient& AParametres);
    // Stops the timer and closes the sockets; the rows stay. Demarrer may run again.
    void Arreter();
    bool Actif() const;

    const TypeParametresRechercheUDPClient& Parametres() const;

    // The rows in display order: Hote descending ignoring case, then StrAdresseIp
    // ascending, then PortTCP ascending.
    const std::vector<TypeAffichageServeurUDP>& Lignes() const;
    // The row of that address and port in display order, or -1.
    int32_t IndiceServeur(const String& AStrAdresseIp, uint16_t APortTCP) const;
    // The same as an article number of the table: 1 for the first row, 0 when absent.
    int32_t TrouverServeurUDP(const String& AStrAdresseIp, uint16_t APortTCP) const {
        return IndiceServeur(AStrAdresseIp, APortTCP) + 1;
    }

    // After each change of the rows (an answer, an expiry, a restart): the dialog sets its
    // row count and selects again the row it had (IndiceServeur).
    std::function<void()> OnChangementLignes;
    // A send failure during a tick or a restart, as its French text; the search goes on.
    // Unset: the message facade's information box shows it.
    std::function<void(const String&)> OnErreur;

    // The timer's work, also for tests driving the clock: the next requests, then expiry.
    void Tick();
    // Drops the rows whose TickcountMax is below the clock, then OnChangementLignes.
    void RafraichirListe();

private:
    struct TEtat;
    std::unique_ptr<TEtat> FEtat;
};
