/*
 * Copies byte blocks, choosing by size and by the distance between the two addresses whether
 * memcpy or a vector loop does the work. CopieRepliee makes that choice for both public functions,
 * and CopierParVecteurs picks the AVX2 or SSE2 loop from what the processor supports, or memcpy
 * when not built for x86-64.
 */
#include "platform/rtl/CopieMemoire.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace plateforme {

namespace {

// Below it the library copies with vector moves itself.
constexpr size_t KTailleCopieEnBloc = 2048;

// The destination 1 to 63 bytes past a multiple of 4 KiB from the source.
bool CopieRepliee(const void* ADestination, const void* ASource, size_t ATaille) {
    // The unsigned difference modulo 4096 holds whichever address is higher: destination 0x5010
    // and source 0x3000 give 16, which selects the vector copy from 2048 bytes up.
    const uintptr_t ecart =
        (reinterpret_cast<uintptr_t>(ADestination) - reinterpret_cast<uintptr_t>(ASource)) & 4095;
    return ATaille >= KTailleCopieEnBloc && ecart != 0 && ecart < 64;
}

#if defined(__x86_64__)
// The attribute allows AVX2 instructions in this function alone, so it may be called only after
// the processor check.
__attribute__((target("avx2"))) void CopierParVecteursAvx2(uint8_t* ADestination,
                                                           const uint8_t* ASource, size_t ATaille) {
    size_t i = 0;
    for (; i + 128 <= ATaille; i += 128) {
        const auto* s = reinterpret_cast<const __m256i*>(ASource + i);
        auto* d = reinterpret_cast<__m256i*>(ADestination + i);
        // All four loads come before the stores, so no load in a block has to follow a store of
        // the same block.
        const __m256i a = _mm256_loadu_si256(s);
        const __m256i b = _mm256_loadu_si256(s + 1);
        const __m256i c = _mm256_loadu_si256(s + 2);
        const __m256i e = _mm256_loadu_si256(s + 3);
        _mm256_storeu_si256(d, a);
        _mm256_storeu_si256(d + 1, b);
        _mm256_storeu_si256(d + 2, c);
        _mm256_storeu_si256(d + 3, e);
    }
    // Clears the upper register halves, which would otherwise slow SSE code that runs afterwards.
    _mm256_zeroupper();
    // The remaining 0 to 127 bytes.
    std::memcpy(ADestination + i, ASource + i, ATaille - i);
}

// Needs no processor check, SSE2 being part of x86-64 itself.
void CopierParVecteursSse2(uint8_t* ADestination, const uint8_t* ASource, size_t ATaille) {
    size_t i = 0;
    for (; i + 64 <= ATaille; i += 64) {
        const auto* s = reinterpret_cast<const __m128i*>(ASource + i);
        auto* d = reinterpret_cast<__m128i*>(ADestination + i);
        const __m128i a = _mm_loadu_si128(s);
        const __m128i b = _mm_loadu_si128(s + 1);
        const __m128i c = _mm_loadu_si128(s + 2);
        const __m128i e = _mm_loadu_si128(s + 3);
        _mm_storeu_si128(d, a);
        _mm_storeu_si128(d + 1, b);
        _mm_storeu_si128(d + 2, c);
        _mm_storeu_si128(d + 3, e);
    }
    std::memcpy(ADestination + i, ASource + i, ATaille - i);
}
#endif

void CopierParVecteurs(uint8_t* ADestination, const uint8_t* ASource, size_t ATaille) {
#if defined(__x86_64__)
    // Asked once; the features are read first, in case a copy runs before the constructors.
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    if (avx2)
        CopierParVecteursAvx2(ADestination, ASource, ATaille);
    else
        CopierParVecteursSse2(ADestination, ASource, ATaille);
#else
    std::memcpy(ADestination, ASource, ATaille);
#endif
}

} // namespace

void CopierMemoire(void* ADestination, const void* ASource, size_t ATaille) {
    // A size of 0 reaches neither copy, so null pointers are accepted with it; memcpy does not
    // allow them.
    if (CopieRepliee(ADestination, ASource, ATaille))
        CopierParVecteurs(static_cast<uint8_t*>(ADestination), static_cast<const uint8_t*>(ASource),
                          ATaille);
    else if (ATaille != 0)
        std::memcpy(ADestination, ASource, ATaille);
}

void AjouterOctets(std::vector<uint8_t>& ADestination, const uint8_t* ASource, size_t ATaille) {
    const size_t debut = ADestination.size();
    // Room is made before the addresses are compared, because a reallocation would change the
    // destination. After this neither insert nor resize moves the block.
    if (ADestination.capacity() - debut < ATaille) ADestination.reserve(debut + ATaille);
    if (!CopieRepliee(ADestination.data() + debut, ASource, ATaille)) {
        ADestination.insert(ADestination.end(), ASource, ASource + ATaille);
        return;
    }
    // Zero-filled first, which costs far less than the library's copy would here.
    ADestination.resize(debut + ATaille);
    CopierParVecteurs(ADestination.data() + debut, ASource, ATaille);
}

} // namespace plateforme
