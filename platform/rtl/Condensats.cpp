/*
 * Computes message digests with OpenSSL's one-call EVP_Digest and CRC-32 with zlib. Neither
 * function keeps state between calls; a CRC over several buffers is chained by passing each result
 * back as the next seed.
 */
#include "platform/rtl/Condensats.h"

#include "platform/rtl/Exceptions.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

namespace plateforme {

namespace {
const EVP_MD* Algorithme(TypeAlgorithmeCondensat AAlgorithme) {
    switch (AAlgorithme) {
    case TypeAlgorithmeCondensat::Md5:
        return EVP_md5();
    case TypeAlgorithmeCondensat::Sha1:
        return EVP_sha1();
    case TypeAlgorithmeCondensat::Sha256:
        return EVP_sha256();
    case TypeAlgorithmeCondensat::Sha384:
        return EVP_sha384();
    case TypeAlgorithmeCondensat::Sha512:
        return EVP_sha512();
    }
    // Reached only by a value outside the enumerators; Condenser turns the null into its
    // exception.
    return nullptr;
}
} // namespace

std::vector<uint8_t> Condenser(TypeAlgorithmeCondensat AAlgorithme, const void* AOctets,
                               size_t ATaille) {
    const EVP_MD* md = Algorithme(AAlgorithme);
    unsigned char tampon[EVP_MAX_MD_SIZE];
    unsigned int taille = 0;
    // Its address replaces a null AOctets, so null goes with a size of 0 only.
    static const unsigned char kVide = 0;
    if (md == nullptr ||
        EVP_Digest(AOctets ? AOctets : &kVide, ATaille, tampon, &taille, md, nullptr) != 1)
        throw Exception(u"Le calcul du condensat a échoué.");
    return std::vector<uint8_t>(tampon, tampon + taille);
}

uint32_t Crc32(uint32_t ACrc, const void* AOctets, size_t ATaille) {
    // zlib counts in uInt: long buffers go in pieces.
    const auto* octets = static_cast<const Bytef*>(AOctets);
    // With no bytes the seed comes back unchanged, whereas crc32 given a null pointer would return
    // 0.
    while (ATaille > 0) {
        const auto morceau = static_cast<uInt>(std::min<size_t>(ATaille, UINT_MAX));
        ACrc = static_cast<uint32_t>(crc32(ACrc, octets, morceau));
        octets += morceau;
        ATaille -= morceau;
    }
    return ACrc;
}

} // namespace plateforme
