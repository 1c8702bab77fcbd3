#pragma once
// Whole messages as one zlib stream (header, deflate data, Adler-32), through zlib.

#include "platform/rtl/Flux.h"

#include <cstddef>
#include <cstdint>

namespace plateforme {

// One zlib stream at zlib's default level.
TBytes CompresserZlib(const uint8_t* ADonnees, size_t ATaille);
// The same stream appended to ASortie, whose bytes before stay where they are (room kept in
// front of a send); capacity is left for 16 bytes more.
void AjouterCompresseZlib(const uint8_t* ADonnees, size_t ATaille, TBytes& ASortie);
// False, the result emptied, for a damaged or truncated stream, bytes after its end, or more
// than ATailleMax inflated bytes (checked as it inflates, so nothing larger is allocated).
bool EssayerDecompresserZlib(const uint8_t* ADonnees, size_t ATaille, size_t ATailleMax,
                             TBytes& AResultat);

} // namespace plateforme
