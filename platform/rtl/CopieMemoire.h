#pragma once
// Copies of large blocks that stay fast whatever the blocks' addresses. The C library's copy
// of a block of a few kilobytes and more (a string move) runs up to twenty times slower when
// the destination lies a few bytes past a multiple of 4 KiB from its source: each store then
// looks to the processor like one to an address that a load still to come reads (4 KiB
// aliasing). Two buffers of about the same size made one after the other often lie so (a
// 64 KiB frame and the array read out of it): those copies go through vector moves instead.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plateforme {

// ATaille bytes from ASource to ADestination, which do not overlap.
void CopierMemoire(void* ADestination, const void* ASource, size_t ATaille);
// ATaille bytes from ASource, which lies outside ADestination, appended to ADestination.
void AjouterOctets(std::vector<uint8_t>& ADestination, const uint8_t* ASource, size_t ATaille);

} // namespace plateforme
