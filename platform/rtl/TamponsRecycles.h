#pragma once
// The byte vectors of messages (a request, a frame read, a block opened, an answer), made and
// dropped once or more per call, kept per thread for the next ones instead of going back to
// the heap: a call takes one with room enough, and the floor that is done with it gives it
// back, on whichever thread.
//
//   TBytes tampon = plateforme::PrendreTampon(taille); // empty, with room for taille bytes
//   ...
//   plateforme::RendreTampon(std::move(tampon));       // kept, or freed when too large
//
// Only moderate sizes are kept, a few per thread. Under AddressSanitizer nothing is kept, so
// that a use after the end is still caught. What a kept vector held stays in it, as freed
// memory keeps it: a floor that held a secret wipes it first, as before a free.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plateforme {

// The smallest room kept: below it, the heap's own small lists serve as well.
inline constexpr size_t KCapaciteMinTamponRecycle = 64;

// An empty vector with room for at least ATaille bytes: a kept one when one fits.
std::vector<uint8_t> PrendreTampon(size_t ATaille);
// The vector's storage is kept for a next PrendreTampon on this thread (the vector is then left
// without storage), or freed; a vector with too little room is left as it is, to its owner.
void RendreTamponConserve(std::vector<uint8_t>&& ATampon) noexcept;
inline void RendreTampon(std::vector<uint8_t>&& ATampon) noexcept {
    // Inline: most vectors given back on the way are moved-from ones, with nothing to keep.
    if (ATampon.capacity() >= KCapaciteMinTamponRecycle) RendreTamponConserve(std::move(ATampon));
}

} // namespace plateforme
