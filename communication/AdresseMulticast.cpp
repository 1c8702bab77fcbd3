/*
 * Tells whether an address is multicast from its length and first byte, and throws with the bounds
 * of the expected range when it is not. The two public checks pass their test's result and their
 * family's bounds to one helper, which formats the message.
 */
#include "communication/AdresseMulticast.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace AdresseMulticast {

// Outside the unnamed namespace because the header declares it extern.
KT_CHAINE_RESSOURCE(RS_AdresseHorsPlageMulticast_SS,
                    u"L'adresse du groupe multicast doit être dans la plage d'adresses IP %0:s - "
                    u"%1:s.");

namespace {

void Verifier(bool AValide, const TypeAdresseIp& ADebut, const TypeAdresseIp& AFin) {
    if (AValide) return;
    throw Exception(Format(RS_AdresseHorsPlageMulticast_SS,
                           {AdresseIp::AdresseIpVersChaine(ADebut, AdresseIp::FormatIPv6Compresse),
                            AdresseIp::AdresseIpVersChaine(AFin, AdresseIp::FormatIPv6Compresse)}));
}

} // namespace

bool EstAdresseMulticastIPv4(const TypeAdresseIp& AAdresse) {
    // The length is tested first, so an empty address gives false without being indexed.
    return AAdresse.size() == 4 && AAdresse[0] >= 224 && AAdresse[0] <= 239;
}

bool EstAdresseMulticastIPv6(const TypeAdresseIp& AAdresse) {
    return AAdresse.size() == 16 && AAdresse[0] == 0xFF;
}

void VerifierAdresseMulticastIPv4(const TypeAdresseIp& AAdresse) {
    Verifier(EstAdresseMulticastIPv4(AAdresse), {224, 0, 0, 0}, {239, 255, 255, 255});
}

void VerifierAdresseMulticastIPv6(const TypeAdresseIp& AAdresse) {
    TypeAdresseIp debut(16, 0), fin(16, 0xFF);
    debut[0] = 0xFF;
    Verifier(EstAdresseMulticastIPv6(AAdresse), debut, fin);
}

} // namespace AdresseMulticast
