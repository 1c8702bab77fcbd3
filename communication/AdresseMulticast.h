#pragma once
// The multicast ranges: IPv4 224.0.0.0 - 239.255.255.255, IPv6 ff00:: - ffff:...:ffff.

#include "communication/AdresseIp.h"
#include "platform/rtl/ChainesRessource.h"

namespace AdresseMulticast {

// "L'adresse du groupe multicast doit être dans la plage d'adresses IP %0:s - %1:s."
extern const TChaineRessource RS_AdresseHorsPlageMulticast_SS;

// Of the family's length and inside its range.
bool EstAdresseMulticastIPv4(const TypeAdresseIp& AAdresse);
bool EstAdresseMulticastIPv6(const TypeAdresseIp& AAdresse);
// Exception with RS_AdresseHorsPlageMulticast_SS and the range's bounds otherwise.
void VerifierAdresseMulticastIPv4(const TypeAdresseIp& AAdresse);
void VerifierAdresseMulticastIPv6(const TypeAdresseIp& AAdresse);

} // namespace AdresseMulticast
