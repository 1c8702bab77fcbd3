#pragma once
// Digests of texts and bytes.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern const Char* const RS_TailleHachageIncorrecte; // "La valeur de hachage n'a pas ..."

namespace Hachage {

// The 16-byte MD5 digest of the text's UTF-8 bytes.
std::vector<uint8_t> Md5Chaine(const String& AChaine);
// The 32-byte SHA-256 digest of the text's UTF-8 bytes.
std::vector<uint8_t> Sha256Chaine(const String& AChaine);
// The same over bytes.
std::vector<uint8_t> Sha256Octets(const void* AOctets, size_t ATaille);

} // namespace Hachage
