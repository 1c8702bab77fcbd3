#pragma once
// Message digests over OpenSSL (the platform's CNG hash algorithms), and the CRC-32 of zlib.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plateforme {

enum class TypeAlgorithmeCondensat : uint8_t { Md5, Sha1, Sha256, Sha384, Sha512 };

// The digest of the bytes; its length is the algorithm's (16 for MD5, 32 for SHA-256).
std::vector<uint8_t> Condenser(TypeAlgorithmeCondensat AAlgorithme, const void* AOctets,
                               size_t ATaille);

// zlib's CRC-32 continued from ACrc; any length. 0 starts the CRC of the zip format; other
// seeds (0xFFFFFFFF for the discovery answers) are taken as they are.
uint32_t Crc32(uint32_t ACrc, const void* AOctets, size_t ATaille);

} // namespace plateforme
