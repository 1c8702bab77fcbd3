#include "platform/rtl/PagesMemoire.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace plateforme {

namespace {
size_t ArrondiA(size_t ATaille, size_t AMultiple) {
    return (ATaille + AMultiple - 1) & ~(AMultiple - 1);
}

size_t TaillePage() {
    static const size_t taille = size_t(sysconf(_SC_PAGESIZE));
    return taille;
}
} // namespace

void* AllouerPages(size_t ATaille) {
    const size_t taille = ArrondiA(ATaille, TaillePage());
    // One large page more than asked, so that an aligned start exists inside the mapping.
    const size_t reserve = taille + TailleGrandePage;
    void* p = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t debut = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligne = ArrondiA(debut, TailleGrandePage);
    if (aligne > debut) munmap(p, aligne - debut);
    const uintptr_t fin = debut + reserve;
    if (fin > aligne + taille)
        munmap(reinterpret_cast<void*>(aligne + taille), fin - aligne - taille);
    // Only the whole large pages: a partial one at the end would take a whole large page of
    // memory once touched. Only a hint: without large pages the region works the same.
    const size_t grandes = taille & ~(TailleGrandePage - 1);
    if (grandes > 0) madvise(reinterpret_cast<void*>(aligne), grandes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligne);
}

void LibererPages(void* AAdresse, size_t ATaille) noexcept {
    if (AAdresse != nullptr) munmap(AAdresse, ArrondiA(ATaille, TaillePage()));
}

} // namespace plateforme
