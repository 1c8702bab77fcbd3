/*
 * Adds up heap requests through the address sanitizer's hook: Allocation feeds one atomic total,
 * and a counter subtracts the total it read at construction. Without the sanitizer the same
 * functions exist but report false and zero.
 */
#include "tests/support/AllocationsEssai.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define KT_COMPTE_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KT_COMPTE_ALLOCATIONS 1
#endif
#endif

#ifdef KT_COMPTE_ALLOCATIONS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*AAllocation)(const volatile void*,
                                                                             size_t),
                                                         void (*ALiberation)(const volatile void*));
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace essais {
namespace {

// Grows only: a counter reads the difference, so counters can overlap.
std::atomic<size_t> GTotal{0};

#ifdef KT_COMPTE_ALLOCATIONS
void Allocation(const volatile void*, size_t ATaille) {
    // This runs inside the allocator, so it must not allocate itself; only the sum matters, hence
    // the relaxed order.
    GTotal.fetch_add(ATaille, std::memory_order_relaxed);
}

void Liberation(const volatile void*) {}

// The sanitizer keeps a handful of hook slots: installed once for the whole program.
bool Installer() {
    static const bool installe = __sanitizer_install_malloc_and_free_hooks(Allocation, Liberation);
    return installe;
}
#else
bool Installer() {
    return false;
}
#endif

} // namespace

bool AllocationsComptees() {
    return Installer();
}

CompteurAllocations::CompteurAllocations() {
    // Installed before the reading, so that requests from here on are counted.
    Installer();
    FDepart = GTotal.load();
}

size_t CompteurAllocations::Octets() const {
    return GTotal.load() - FDepart;
}

size_t OctetsVivants() {
#ifdef KT_COMPTE_ALLOCATIONS
    return __sanitizer_get_current_allocated_bytes();
#else
    return 0;
#endif
}

} // namespace essais
