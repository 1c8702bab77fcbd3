#pragma once
// A key stream and the wiping of secrets, over OpenSSL.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plateforme {

// The first ATaille bytes of the ChaCha20 key stream under the 32-byte key, with the block
// counter and the nonce at zero. False when the stream could not be made.
bool FluxChaCha20(const uint8_t (&ACle)[32], size_t ATaille, std::vector<uint8_t>& AFlux);
// Overwrites the bytes in a way the compiler does not drop.
void EffacerSecret(void* ADebut, size_t ATaille);

} // namespace plateforme
