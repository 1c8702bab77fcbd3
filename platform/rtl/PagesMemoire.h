#pragma once
// Large memory blocks straight from the system, for the block allocators of big structures.

#include <cstddef>

namespace plateforme {

// Size of the system's large pages.
constexpr size_t TailleGrandePage = size_t(2) << 20;

// A zero-filled region of at least ATaille bytes, aligned on a large page; the whole large
// pages inside it are backed by large pages where the system grants them, which spares the
// translation misses and the page faults of random accesses over many megabytes. Throws
// std::bad_alloc when the system refuses.
void* AllouerPages(size_t ATaille);
// Gives back a region from AllouerPages, with the size it was asked with.
void LibererPages(void* AAdresse, size_t ATaille) noexcept;

} // namespace plateforme
