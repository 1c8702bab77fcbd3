/*
 * Computes MD5 and SHA-256 digests through the platform's Condenser and raises an exception if the
 * result is not 16 or 32 bytes long.
 */
#include "windows/Hachage.h"

#include "platform/crypto/Condensats.h"
#include "platform/rtl/Exceptions.h"

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would stay local to this unit.
const Char* const RS_TailleHachageIncorrecte = u"La valeur de hachage n'a pas la taille attendue";

namespace Hachage {

std::vector<uint8_t> Md5Chaine(const String& AChaine) {
    const std::string utf8 = plateforme::EnUtf8(AChaine);
    std::vector<uint8_t> condensat =
        plateforme::Condenser(plateforme::TypeAlgorithmeCondensat::Md5, utf8.data(), utf8.size());
    if (condensat.size() != 16) throw Exception(RS_TailleHachageIncorrecte);
    return condensat;
}

std::vector<uint8_t> Sha256Octets(const void* AOctets, size_t ATaille) {
    std::vector<uint8_t> condensat =
        plateforme::Condenser(plateforme::TypeAlgorithmeCondensat::Sha256, AOctets, ATaille);
    if (condensat.size() != 32) throw Exception(RS_TailleHachageIncorrecte);
    return condensat;
}

std::vector<uint8_t> Sha256Chaine(const String& AChaine) {
    // Kept in a local so that the bytes outlive the call reading them.
    const std::string utf8 = plateforme::EnUtf8(AChaine);
    return Sha256Octets(utf8.data(), utf8.size());
}

} // namespace Hachage
