#pragma once
// The platform's one table of handles. A handle is an opaque 64-bit value made of the kind of
// its object, a slot index and the slot's generation: freeing a handle bumps its slot's
// generation, so a freed handle is refused for ever, even when its slot, or the address of
// its object, serves again; a handle of one kind is refused where another kind is expected.
// A slot whose generation would wrap is retired, so no value is ever given twice.
//
// Values: never 0 or -1, 0 in the low four bits (never a CNG pseudo-handle), never below
// 2^36 (never a descriptor number nor a predefined registry key).
//
// Lifetime: a lookup gives a shared_ptr taken under the kind's short lock. A close racing a
// use is therefore safe: the close removes the handle at once, and the object goes when its
// last holder lets it go, never under the table's lock. Each kind has its own lock. A caller
// whose every close of the kind runs under a lock of its own may instead look up without
// the table's lock nor a reference, under its lock (TrouverBrut: an index and a compare).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace plateforme {

enum class GenreHandle : uint8_t {
    Fenetre = 1,
    FournisseurCng,
    CleCng,
    CleAsymetriqueCng,
    HachageCng,
    CleNCrypt,
    SignatureXml,
    PortCompletion,
    MagasinCertificats,
    ContexteCryptoApi,
    CleCryptoApi,
    HachageCryptoApi,
    IdentificationSspi,
    ContexteSspi,
    CleRegistre,
    Curseur,
    DeposeFichiers,
    PolicePrivee,
    Moniteur,
};
inline constexpr size_t kNombreGenresHandles = static_cast<size_t>(GenreHandle::Moniteur) + 1;

class TTableHandles {
public:
    // A slot serves this many handles at most (the generation's 28 bits); a smaller number
    // lets a test see a slot retire.
    static constexpr uint32_t kGenerationMaximum = (1u << 28) - 1;
    static constexpr uint32_t kNombreMaximumEmplacements = 1u << 24;

    explicit TTableHandles(uint32_t AGenerationMaximum = kGenerationMaximum);
    ~TTableHandles();
    TTableHandles(const TTableHandles&) = delete;
    TTableHandles& operator=(const TTableHandles&) = delete;

    // A new handle for the object (not null); 0 when every slot of the kind is taken.
    uint64_t Ajouter(GenreHandle AGenre, std::shared_ptr<void> AObjet);
    // The object of a live handle of that kind; null for any other value.
    std::shared_ptr<void> Trouver(uint64_t AHandle, GenreHandle AGenre) const;
    // Without the table's lock; the answer may be outdated by a racing close.
    bool Contient(uint64_t AHandle, GenreHandle AGenre) const;
    // The object of a live handle, with neither lock nor reference: valid only while the caller
    // keeps every close of the kind from running (a lock of its own that each close takes).
    void* TrouverBrut(uint64_t AHandle, GenreHandle AGenre) const;
    // Frees the handle and gives its object to the caller; null when it was not live.
    std::shared_ptr<void> Retirer(uint64_t AHandle, GenreHandle AGenre);
    // Live handles of the kind.
    size_t Nombre(GenreHandle AGenre) const;

private:
    struct TGenre;
    TGenre& Genre(GenreHandle AGenre) const;

    uint32_t FGenerationMaximum;
    std::unique_ptr<TGenre[]> FGenres;
};

// The process's table; never destroyed, so that handles freed late at exit stay refused.
TTableHandles& TableHandles();

// A handle's value in the type a platform interface gives it (a pointer or an integer of 64
// bits), and back.
template <class H>
H HandleDepuisValeur(uint64_t AValeur) {
    static_assert(sizeof(H) == sizeof(uint64_t));
    if constexpr (std::is_pointer_v<H>)
        return reinterpret_cast<H>(static_cast<uintptr_t>(AValeur));
    else
        return static_cast<H>(AValeur);
}
template <class H>
uint64_t ValeurDeHandle(H AHandle) {
    static_assert(sizeof(H) == sizeof(uint64_t));
    if constexpr (std::is_pointer_v<H>)
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(AHandle));
    else
        return static_cast<uint64_t>(AHandle);
}

// The process table's handles of one kind, whose objects are all of type T, in the handle
// type H of their interface.
template <class T, GenreHandle AGenre, class H>
struct THandlesDe {
    static H Ajouter(std::shared_ptr<T> AObjet) {
        return HandleDepuisValeur<H>(TableHandles().Ajouter(AGenre, std::move(AObjet)));
    }
    static std::shared_ptr<T> Trouver(H AHandle) {
        return std::static_pointer_cast<T>(TableHandles().Trouver(ValeurDeHandle(AHandle), AGenre));
    }
    static bool Contient(H AHandle) {
        return TableHandles().Contient(ValeurDeHandle(AHandle), AGenre);
    }
    static T* TrouverBrut(H AHandle) {
        return static_cast<T*>(TableHandles().TrouverBrut(ValeurDeHandle(AHandle), AGenre));
    }
    static std::shared_ptr<T> Retirer(H AHandle) {
        return std::static_pointer_cast<T>(TableHandles().Retirer(ValeurDeHandle(AHandle), AGenre));
    }
    static size_t Nombre() { return TableHandles().Nombre(AGenre); }
};

} // namespace plateforme
