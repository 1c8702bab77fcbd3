// The C library's copy and fill functions, wrapped for the program they are linked into (a
// benchmark, never the product): each large one is counted, then done by the library's
// checked entry points, which do not come back through these. No string header here: its
// inline forms would clash with these definitions.

#include "bench/CompteurCopies.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t KGrande = 16 * 1024;
std::atomic<uint64_t> GCopies{0};
std::atomic<uint64_t> GRemplissages{0};

} // namespace

extern "C" {

void* __memcpy_chk(void* ADest, const void* ASource, size_t ATaille, size_t AMax) noexcept;
void* __memmove_chk(void* ADest, const void* ASource, size_t ATaille, size_t AMax) noexcept;
void* __memset_chk(void* ADest, int AOctet, size_t ATaille, size_t AMax) noexcept;

void* memcpy(void* __restrict ADest, const void* __restrict ASource, size_t ATaille) noexcept {
    if (ATaille >= KGrande) GCopies.fetch_add(1, std::memory_order_relaxed);
    return __memcpy_chk(ADest, ASource, ATaille, SIZE_MAX);
}

void* memmove(void* ADest, const void* ASource, size_t ATaille) noexcept {
    if (ATaille >= KGrande) GCopies.fetch_add(1, std::memory_order_relaxed);
    return __memmove_chk(ADest, ASource, ATaille, SIZE_MAX);
}

void* memset(void* ADest, int AOctet, size_t ATaille) noexcept {
    if (ATaille >= KGrande) GRemplissages.fetch_add(1, std::memory_order_relaxed);
    return __memset_chk(ADest, AOctet, ATaille, SIZE_MAX);
}

} // extern "C"

namespace bancs {

uint64_t CopiesGrandes() {
    return GCopies.load(std::memory_order_relaxed);
}

uint64_t RemplissagesGrands() {
    return GRemplissages.load(std::memory_order_relaxed);
}

} // namespace bancs
