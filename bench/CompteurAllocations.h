#pragma once
// Counts the heap allocations of the whole process (every thread, every library that goes
// through malloc: operator new does), for the benchmarks that report allocations per
// operation. Included by one benchmark's source only: it replaces malloc for that program.

#include <atomic>
#include <cstddef>
#include <cstdint>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace bancs {

inline std::atomic<uint64_t> gAllocations{0};

// The allocations made so far in this process.
inline uint64_t Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

} // namespace bancs

extern "C" {
void* malloc(size_t ATaille) {
    bancs::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(ATaille);
}
void* calloc(size_t ANombre, size_t ATaille) {
    bancs::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(ANombre, ATaille);
}
void* realloc(void* APointeur, size_t ATaille) {
    bancs::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(APointeur, ATaille);
}
void* aligned_alloc(size_t AAlignement, size_t ATaille) {
    bancs::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(AAlignement, ATaille);
}
int posix_memalign(void** APointeur, size_t AAlignement, size_t ATaille) {
    bancs::gAllocations.fetch_add(1, std::memory_order_relaxed);
    *APointeur = __libc_memalign(AAlignement, ATaille);
    return *APointeur != nullptr ? 0 : 12; // ENOMEM
}
}
