#pragma once
// Base64 (RFC 4648 standard alphabet, padded). The coding is OpenSSL's; the lines and what
// a text may hold are the formats'.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plateforme {

// With ASautsDeLigne, lines of 76 characters separated by CR LF, as the run time's default
// encoder writes them.
String EncoderBase64(const uint8_t* AOctets, size_t ATaille, bool ASautsDeLigne);
// Ignores CR, LF and blanks; false on any other invalid input.
bool DecoderBase64(std::u16string_view ATexte, std::vector<uint8_t>& AOctets);

} // namespace plateforme
