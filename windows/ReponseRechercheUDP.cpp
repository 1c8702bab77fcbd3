/*
 * Builds, recognises and unwraps the datagrams of a UDP server search. The searcher sends
 * ConstruireDemandeRechercheUDP's bytes, a server recognises them with EstDemandeRechercheUDP and
 * wraps its description with EnvelopperReponseRechercheUDP, and the searcher gets it back through
 * ExtraireReponseRechercheUDP. Wrapping and unwrapping both go through Integrite, so the two
 * formulas cannot drift apart.
 */
#include "windows/ReponseRechercheUDP.h"

#include "platform/rtl/Condensats.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/OrdreOctets.h"
#include "platform/system/SecretsMachine.h"

#include <string>

namespace ReponseRechercheUDP {

namespace {

uint32_t Integrite(const uint8_t* ACharge, size_t ATaille) {
    return plateforme::Crc32(KGermeCrcRechercheUDP, ACharge, ATaille) ^
           ConstanteIntegriteRechercheUDP();
}

} // namespace

bool LireConstanteIntegriteRechercheUDP(std::string_view ATexte, uint32_t& AValeur) {
    uint64_t valeur;
    // AValeur is written only after a successful parse: ConstanteIntegriteRechercheUDP relies on
    // this to keep its default when the setting holds an invalid text.
    if (!plateforme::LireNaturelSecret(ATexte, 0xFFFFFFFF, valeur)) return false;
    AValeur = static_cast<uint32_t>(valeur);
    return true;
}

uint32_t ConstanteIntegriteRechercheUDP() {
    std::string texte;
    uint32_t valeur = KConstanteIntegriteRechercheUDPParDefaut;
    if (plateforme::LireSecretMachine(u"ConstanteIntegriteRechercheUDP", texte))
        LireConstanteIntegriteRechercheUDP(texte, valeur);
    return valeur;
}

TBytes ConstruireDemandeRechercheUDP(const String& AApplication) {
    TBytes octets(KTailleEnTeteDemandeRechercheUDP);
    const uint64_t tag = KConstanteTagRechercheUDP | KCodeReponseRechercheUDP;
    // Shifting sends the low byte first whatever the host's byte order: code 80 and the tag give
    // 50 4B 6F 72 76 54 65 73.
    for (int i = 0; i < 8; ++i)
        octets[i] = static_cast<uint8_t>(tag >> (8 * i));
    const std::string texte =
        plateforme::EnUtf8(u"Demande présence serveur depuis " + AApplication);
    octets.insert(octets.end(), texte.begin(), texte.end());
    return octets;
}

bool EstDemandeRechercheUDP(const TBytes& AOctets) {
    return AOctets.size() >= KTailleEnTeteDemandeRechercheUDP &&
           plateforme::LireLE64(AOctets.data()) ==
               (KConstanteTagRechercheUDP | KCodeReponseRechercheUDP);
}

TBytes ExtraireReponseRechercheUDP(const TBytes& AOctets) {
    // Exactly 12 bytes is refused too, so an empty result can only mean a refusal; 13 bytes carry
    // a 1-byte payload.
    if (AOctets.size() <= KTailleEnTeteReponseRechercheUDP) return {};
    const uint8_t* p = AOctets.data();
    if (plateforme::LireLE64(p) != (KConstanteTagRechercheUDP | KCodeReponseRechercheUDP))
        return {};
    const uint8_t* charge = p + KTailleEnTeteReponseRechercheUDP;
    const size_t taille = AOctets.size() - KTailleEnTeteReponseRechercheUDP;
    // A search request longer than 12 bytes also passes the tag test; this comparison is what
    // tells it from an answer.
    if (Integrite(charge, taille) != plateforme::LireLE32(p + 8)) return {};
    return TBytes(charge, charge + taille);
}

TBytes EnvelopperReponseRechercheUDP(const TBytes& ACharge) {
    TBytes octets(KTailleEnTeteReponseRechercheUDP);
    const uint64_t tag = KConstanteTagRechercheUDP | KCodeReponseRechercheUDP;
    for (int i = 0; i < 8; ++i)
        octets[i] = static_cast<uint8_t>(tag >> (8 * i));
    const uint32_t integrite = Integrite(ACharge.data(), ACharge.size());
    for (int i = 0; i < 4; ++i)
        octets[8 + i] = static_cast<uint8_t>(integrite >> (8 * i));
    octets.insert(octets.end(), ACharge.begin(), ACharge.end());
    return octets;
}

} // namespace ReponseRechercheUDP
