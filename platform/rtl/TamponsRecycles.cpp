#include "platform/rtl/TamponsRecycles.h"

#include "platform/rtl/StockageRecycle.h"

#include <array>
#include <utility>

namespace plateforme {

namespace {

// A call's messages are a few per thread at a time; a 64 KiB payload with its headers fits.
constexpr size_t KNombreMax = 8;
constexpr size_t KCapaciteMax = 80 * 1024;
// What one thread keeps at most, all its vectors together.
constexpr size_t KTotalMax = 256 * 1024;

struct TTamponsLibres {
    std::array<std::vector<uint8_t>, KNombreMax> Tampons;
    size_t Nombre = 0;
    size_t Total = 0;
};

TTamponsLibres& Libres() {
    thread_local TTamponsLibres libres;
    return libres;
}

} // namespace

std::vector<uint8_t> PrendreTampon(size_t ATaille) {
    if constexpr (KT_STOCKAGE_RECYCLE != 0) {
        TTamponsLibres& l = Libres();
        // The most recent first: the likeliest to be in the cache still.
        for (size_t i = l.Nombre; i-- > 0;) {
            if (l.Tampons[i].capacity() < ATaille) continue;
            std::vector<uint8_t> tampon = std::move(l.Tampons[i]);
            l.Total -= tampon.capacity();
            --l.Nombre;
            if (i != l.Nombre) l.Tampons[i] = std::move(l.Tampons[l.Nombre]);
            tampon.clear();
            return tampon;
        }
    }
    std::vector<uint8_t> tampon;
    tampon.reserve(ATaille);
    return tampon;
}

void RendreTamponConserve(std::vector<uint8_t>&& ATampon) noexcept {
    std::vector<uint8_t> tampon = std::move(ATampon);
    if constexpr (KT_STOCKAGE_RECYCLE != 0) {
        const size_t capacite = tampon.capacity();
        if (capacite > KCapaciteMax) return;
        TTamponsLibres& l = Libres();
        // Full: this one goes back to the heap.
        if (l.Nombre == KNombreMax || l.Total + capacite > KTotalMax) return;
        l.Total += capacite;
        l.Tampons[l.Nombre++] = std::move(tampon);
    }
}

} // namespace plateforme
