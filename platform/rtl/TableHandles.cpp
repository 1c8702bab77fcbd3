#include "platform/rtl/TableHandles.h"

#include <atomic>
#include <bit>
#include <mutex>

namespace plateforme {

namespace {

constexpr uint32_t kAucun = UINT32_MAX;
constexpr unsigned kDecalageGenre = 4;
constexpr unsigned kDecalageIndice = 12;
constexpr unsigned kDecalageGeneration = 36;
constexpr uint32_t kMasqueIndice = TTableHandles::kNombreMaximumEmplacements - 1;

static_assert(sizeof(void*) == sizeof(uint64_t), "handles are 64-bit values");
static_assert(kNombreGenresHandles <= 256, "the kind has 8 bits");
static_assert(TTableHandles::kNombreMaximumEmplacements ==
              1u << (kDecalageGeneration - kDecalageIndice));
static_assert(TTableHandles::kGenerationMaximum == (1ull << (64 - kDecalageGeneration)) - 1);

// Slots live in blocks that never move, so that they can be read without the lock while
// another thread adds one: block 0 holds 64 slots, block b > 0 holds 2^(b+5).
constexpr unsigned kBitsPremierBloc = 6;
constexpr unsigned kNombreBlocs = 24 - kBitsPremierBloc + 1;

struct TEmplacement {
    std::atomic<uint64_t> Handle{0}; // the live handle, 0 while free: read without the lock
    std::atomic<void*> Brut{nullptr};
    // Under the lock.
    std::shared_ptr<void> Objet;
    uint32_t Generation = 1; // of the live handle; while free, of the next one
    uint32_t SuivantLibre = kAucun;
};

void Situer(uint32_t AIndice, unsigned& ABloc, uint32_t& APlace) {
    if (AIndice < (1u << kBitsPremierBloc)) {
        ABloc = 0;
        APlace = AIndice;
        return;
    }
    const unsigned bit = static_cast<unsigned>(std::bit_width(AIndice)) - 1;
    ABloc = bit - kBitsPremierBloc + 1;
    APlace = AIndice - (1u << bit);
}

uint32_t TailleBloc(unsigned ABloc) {
    return ABloc == 0 ? 1u << kBitsPremierBloc : 1u << (ABloc + kBitsPremierBloc - 1);
}

uint64_t Coder(GenreHandle AGenre, uint32_t AIndice, uint32_t AGeneration) {
    return (static_cast<uint64_t>(AGeneration) << kDecalageGeneration) |
           (static_cast<uint64_t>(AIndice) << kDecalageIndice) |
           (static_cast<uint64_t>(AGenre) << kDecalageGenre);
}

// Whether the value can be a handle of the kind at all, and its slot. Only the value is read.
bool Decoder(uint64_t AHandle, GenreHandle AGenre, uint32_t& AIndice) {
    if ((AHandle & 0xF) != 0 ||
        ((AHandle >> kDecalageGenre) & 0xFF) != static_cast<uint8_t>(AGenre))
        return false;
    AIndice = static_cast<uint32_t>(AHandle >> kDecalageIndice) & kMasqueIndice;
    return (AHandle >> kDecalageGeneration) != 0;
}

} // namespace

struct TTableHandles::TGenre {
    std::mutex Verrou;
    std::atomic<TEmplacement*> Blocs[kNombreBlocs] = {};
    // Under the lock.
    uint32_t Neufs = 0;             // slots ever used: the next fresh one
    uint32_t PremierLibre = kAucun; // the most recently freed slot first
    size_t Vivants = 0;

    ~TGenre() {
        for (auto& bloc : Blocs)
            delete[] bloc.load();
    }

    TEmplacement* Emplacement(uint32_t AIndice) const {
        unsigned bloc = 0;
        uint32_t place = 0;
        Situer(AIndice, bloc, place);
        TEmplacement* debut = Blocs[bloc].load(std::memory_order_acquire);
        return debut != nullptr ? debut + place : nullptr;
    }

    // The slot of a live handle; the handle being live is all that is read.
    TEmplacement* Vivant(uint64_t AHandle, GenreHandle AGenre) const {
        uint32_t indice = 0;
        if (!Decoder(AHandle, AGenre, indice)) return nullptr;
        TEmplacement* e = Emplacement(indice);
        return e != nullptr && e->Handle.load(std::memory_order_acquire) == AHandle ? e : nullptr;
    }
};

TTableHandles::TTableHandles(uint32_t AGenerationMaximum)
    : FGenerationMaximum(AGenerationMaximum == 0 || AGenerationMaximum > kGenerationMaximum
                             ? kGenerationMaximum
                             : AGenerationMaximum),
      FGenres(new TGenre[kNombreGenresHandles]) {}

TTableHandles::~TTableHandles() = default;

TTableHandles::TGenre& TTableHandles::Genre(GenreHandle AGenre) const {
    return FGenres[static_cast<size_t>(AGenre) % kNombreGenresHandles];
}

uint64_t TTableHandles::Ajouter(GenreHandle AGenre, std::shared_ptr<void> AObjet) {
    if (!AObjet) return 0;
    TGenre& g = Genre(AGenre);
    std::lock_guard verrou(g.Verrou);
    uint32_t indice = g.PremierLibre;
    TEmplacement* e = nullptr;
    if (indice != kAucun) {
        e = g.Emplacement(indice);
        g.PremierLibre = e->SuivantLibre;
    } else {
        if (g.Neufs >= kNombreMaximumEmplacements) return 0;
        indice = g.Neufs;
        unsigned bloc = 0;
        uint32_t place = 0;
        Situer(indice, bloc, place);
        if (place == 0)
            g.Blocs[bloc].store(new TEmplacement[TailleBloc(bloc)], std::memory_order_release);
        ++g.Neufs;
        e = g.Emplacement(indice);
    }
    const uint64_t handle = Coder(AGenre, indice, e->Generation);
    e->Brut.store(AObjet.get(), std::memory_order_relaxed);
    e->Objet = std::move(AObjet);
    e->SuivantLibre = kAucun;
    e->Handle.store(handle, std::memory_order_release);
    ++g.Vivants;
    return handle;
}

std::shared_ptr<void> TTableHandles::Trouver(uint64_t AHandle, GenreHandle AGenre) const {
    // A value that cannot be of the kind takes no lock: callers try one kind after another.
    uint32_t indice = 0;
    if (!Decoder(AHandle, AGenre, indice)) return nullptr;
    TGenre& g = Genre(AGenre);
    std::lock_guard verrou(g.Verrou);
    const TEmplacement* e = g.Vivant(AHandle, AGenre);
    return e != nullptr ? e->Objet : nullptr;
}

bool TTableHandles::Contient(uint64_t AHandle, GenreHandle AGenre) const {
    return Genre(AGenre).Vivant(AHandle, AGenre) != nullptr;
}

void* TTableHandles::TrouverBrut(uint64_t AHandle, GenreHandle AGenre) const {
    const TEmplacement* e = Genre(AGenre).Vivant(AHandle, AGenre);
    return e != nullptr ? e->Brut.load(std::memory_order_relaxed) : nullptr;
}

std::shared_ptr<void> TTableHandles::Retirer(uint64_t AHandle, GenreHandle AGenre) {
    TGenre& g = Genre(AGenre);
    std::lock_guard verrou(g.Verrou);
    TEmplacement* e = g.Vivant(AHandle, AGenre);
    if (e == nullptr) return nullptr;
    e->Handle.store(0, std::memory_order_release);
    e->Brut.store(nullptr, std::memory_order_relaxed);
    std::shared_ptr<void> objet = std::move(e->Objet);
    e->Objet.reset();
    --g.Vivants;
    // A slot that has served its last generation is never used again.
    if (e->Generation < FGenerationMaximum) {
        ++e->Generation;
        e->SuivantLibre = g.PremierLibre;
        g.PremierLibre = static_cast<uint32_t>(AHandle >> kDecalageIndice) & kMasqueIndice;
    }
    return objet; // destroyed by the caller, outside the lock
}

size_t TTableHandles::Nombre(GenreHandle AGenre) const {
    TGenre& g = Genre(AGenre);
    std::lock_guard verrou(g.Verrou);
    return g.Vivants;
}

TTableHandles& TableHandles() {
    static TTableHandles* const table = new TTableHandles;
    return *table;
}

} // namespace plateforme
