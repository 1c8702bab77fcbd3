/*
 * Reads TCP ports typed as a number or a service name, sorts them into classes and turns the
 * result into a message for the user. AnalyserPort does the reading, and ChaineVersPort and
 * VerifierSaisiePort build on it, the first throwing and the second filling a message. The service
 * lookup and the address list both need Winsock, so they start it themselves.
 */
#include "communication/UtilitairesReseau.h"

#include "communication/UtilitairesWinsock.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/Sockets.h"

#include <algorithm>

using namespace plateforme;

namespace {

KT_CHAINE_RESSOURCE(RS_PortInvalide_S, u"%s n'est pas un numéro de port valide.");
KT_CHAINE_RESSOURCE(RS_PortInvalide_D, u"%d n'est pas un numéro de port valide.");
KT_CHAINE_RESSOURCE(
    RS_PortReserve_D,
    u"%d est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de "
    u"compatibilité avec d'autres applications.");
KT_CHAINE_RESSOURCE(RS_PortInterdit_D, u"Le port %d n'est pas autorisé dans ce contexte");
KT_CHAINE_RESSOURCE(
    RS_ServiceIntrouvable_S,
    u"Impossible de trouver le service %s. Vérifier l'orthographe ou définir le service.");

} // namespace

namespace UtilitairesReseau {

TypeClassePort ClasserPort(uint16_t APort) {
    if (APort == 0) return cpAucunPort;
    if (APort <= 1023) return cpPortReserve;
    if (APort <= 49151) return cpPortEnregistre;
    return cpPortDynamique;
}

TypeClassePort AnalyserPort(const String& AChaine, uint16_t& APort) {
    // Set first, so that each failing path leaves the port at 0.
    APort = 0;
    if (AChaine.empty()) return cpAucunPort;
    // 64 bits: a long number is out of bounds, not a service name.
    int64_t nombre;
    if (TryStrToInt64(AChaine, nombre)) {
        // "70000" ends here and is not looked up as a service, while "8080" goes on to
        // cpPortEnregistre.
        if (nombre < 0 || nombre > 65535) return cpHorsBornes;
        APort = static_cast<uint16_t>(nombre);
        return ClasserPort(APort);
    }
    UtilitairesWinsock::InitialiserWinsock();
    const std::string nom = EnUtf8(AChaine);
    int port = PortDuService(nom, "tcp");
    // The name counts as unknown only after both spellings of the protocol have failed.
    if (port < 0) port = PortDuService(nom, "6");
    if (port < 0) return cpServiceInconnu;
    // The service table gives the port in network order: on a little-endian machine port 80
    // arrives as 20480 (0x5000) and ntohs brings back 80.
    APort = ntohs(static_cast<uint16_t>(port));
    return ClasserPort(APort);
}

uint16_t ChaineVersPort(const String& AChaine) {
    uint16_t port;
    const TypeClassePort classe = AnalyserPort(AChaine, port);
    // Empty text and "0" are refused too, so a returned port is never 0.
    if (classe != cpPortReserve && classe != cpPortEnregistre && classe != cpPortDynamique)
        throw Exception(Format(RS_PortInvalide_S, {AChaine}));
    return port;
}

String PortVersChaine(uint16_t APort) {
    return APort == 0 ? String() : IntToStr(APort);
}

bool VerifierPort(uint16_t APort, bool AIgnorerReserve,
                  const std::vector<uint16_t>& APortsInterdits, String& AMessage) {
    AMessage.clear();
    switch (ClasserPort(APort)) {
    case cpAucunPort:
        AMessage = Format(RS_PortInvalide_D, {APort});
        return false;
    case cpPortReserve:
        // The result stays true here: a message together with true is a warning, not a refusal.
        if (!AIgnorerReserve) AMessage = Format(RS_PortReserve_D, {APort});
        break;
    default:
        break;
    }
    // Tested after the class, so a refusal replaces the warning: port 80 with 80 in the list ends
    // with the forbidden message and false.
    if (std::find(APortsInterdits.begin(), APortsInterdits.end(), APort) != APortsInterdits.end()) {
        AMessage = Format(RS_PortInterdit_D, {APort});
        return false;
    }
    return true;
}

bool VerifierSaisiePort(const String& AChaine, bool AIgnorerReserve,
                        const std::vector<uint16_t>& APortsInterdits, uint16_t& APort,
                        String& AMessage) {
    AMessage.clear();
    switch (AnalyserPort(AChaine, APort)) {
    case cpServiceInconnu:
        AMessage = Format(RS_ServiceIntrouvable_S, {AChaine});
        return false;
    case cpHorsBornes:
        AMessage = Format(RS_PortInvalide_S, {AChaine});
        return false;
    default:
        // Empty text arrives here with APort at 0, and VerifierPort refuses it.
        return VerifierPort(APort, AIgnorerReserve, APortsInterdits, AMessage);
    }
}

std::vector<String> AdressesIPLocales() {
    UtilitairesWinsock::InitialiserWinsock();
    std::vector<String> adresses;
    char nom[256];
    if (plateforme::gethostname(nom, sizeof nom) != 0) return adresses;
    // The host's own addresses, as its name would resolve on a configured machine: the
    // interfaces' ones, the loopback only when there is no other.
    std::vector<String> boucle;
    for (const in_addr& adresse : AdressesIPv4Interfaces()) {
        Char texte[16];
        if (InetNtopW(AF_INET, &adresse, texte, 16) == nullptr) continue;
        const bool estBoucle = (ntohl(adresse.s_addr) >> 24) == 127;
        (estBoucle ? boucle : adresses).emplace_back(texte);
    }
    return adresses.empty() ? boucle : adresses;
}

} // namespace UtilitairesReseau
