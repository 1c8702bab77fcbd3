#pragma once
// The envelope of the answers to the UDP server search, little-endian:
//   0   1  code (80)
//   1   7  tag: the ASCII letters "KorvTes", as in the channel frames
//   8   4  integrity value: zlib's CRC-32 of the payload continued from 0xFFFFFFFF, XOR
//          the discovery integrity constant
//   12  n  payload (n >= 1), the server's description
// The same 8 leading bytes open the search request.
//
// The discovery integrity constant must be the one the answering servers use: it is read
// from the machine setting <machine root>/parametres/ConstanteIntegriteRechercheUDP
// (decimal, or hexadecimal with 0x; at most 0xFFFFFFFF; readable by its owner only), and
// is KConstanteIntegriteRechercheUDPParDefaut otherwise.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string_view>
#include <vector>

using TBytes = std::vector<uint8_t>;

constexpr uint8_t KCodeReponseRechercheUDP = 80;
// "KorvTes" in bytes 1 to 7, 0 in byte 0: the channel frames' tag.
constexpr uint64_t KConstanteTagRechercheUDP =
    uint64_t('K') << 8 | uint64_t('o') << 16 | uint64_t('r') << 24 | uint64_t('v') << 32 |
    uint64_t('T') << 40 | uint64_t('e') << 48 | uint64_t('s') << 56;
constexpr size_t KTailleEnTeteDemandeRechercheUDP = 8;
constexpr size_t KTailleEnTeteReponseRechercheUDP = 12;
constexpr uint32_t KConstanteIntegriteRechercheUDPParDefaut = 0x5A3C96E1;
constexpr uint32_t KGermeCrcRechercheUDP = 0xFFFFFFFF;

namespace ReponseRechercheUDP {

// The search request: the same 8 leading bytes, then the UTF-8 text "Demande présence
// serveur depuis <AApplication>" (no length, no integrity value).
TBytes ConstruireDemandeRechercheUDP(const String& AApplication);
// Whether the datagram opens with the search's 8 leading bytes (a server's test).
bool EstDemandeRechercheUDP(const TBytes& AOctets);

// The payload, or an empty array when the datagram is not an acceptable answer.
TBytes ExtraireReponseRechercheUDP(const TBytes& AOctets);

// The answer a server sends for this payload (the peers and the tests build theirs so).
TBytes EnvelopperReponseRechercheUDP(const TBytes& ACharge);

// The constant of the machine setting, read at each call; the default when the setting is
// missing or unreadable.
uint32_t ConstanteIntegriteRechercheUDP();
// False when the text is not a 32-bit natural number.
bool LireConstanteIntegriteRechercheUDP(std::string_view ATexte, uint32_t& AValeur);

} // namespace ReponseRechercheUDP
