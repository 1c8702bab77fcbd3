#pragma once
// TCP port numbers: reading (a number or a service name), class, checks of an entry; the
// computer's IPv4 addresses.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

// The class of a port text or number (32-bit code).
enum TypeClassePort : int32_t {
    cpServiceInconnu = 0, // the text names no known service
    cpHorsBornes = 1,     // a number below 0 or above 65535
    cpAucunPort = 2,      // empty text or 0
    cpPortReserve = 3,    // 1 to 1023
    cpPortEnregistre = 4, // 1024 to 49151
    cpPortDynamique = 5,  // 49152 to 65535
};

namespace UtilitairesReseau {

TypeClassePort ClasserPort(uint16_t APort);
// An empty text, a number (the run time's integer reading), else a TCP service name.
TypeClassePort AnalyserPort(const String& AChaine, uint16_t& APort);
// "%s n'est pas un numéro de port valide." unless a reserved, registered or dynamic port.
uint16_t ChaineVersPort(const String& AChaine);
// Empty for 0.
String PortVersChaine(uint16_t APort);
// False with the reason for no port or a forbidden one; True with the warning for a reserved
// port unless AIgnorerReserve, with an empty message otherwise.
bool VerifierPort(uint16_t APort, bool AIgnorerReserve,
                  const std::vector<uint16_t>& APortsInterdits, String& AMessage);
bool VerifierSaisiePort(const String& AChaine, bool AIgnorerReserve,
                        const std::vector<uint16_t>& APortsInterdits, uint16_t& APort,
                        String& AMessage);

// The computer's IPv4 addresses as dotted texts; empty when they cannot be read.
std::vector<String> AdressesIPLocales();

} // namespace UtilitairesReseau
