#pragma once
// The language's dynamic array: a heap block holding a reference count, a length and the
// elements, shared by every copy of the handle. An absent array (null) is the empty array.
//
// Copies share the block (the count is atomic, so copies may live in different threads);
// writing through an element writes for every holder, as the language's arrays do. Only
// `Redimensionner` gives a holder a private block when the array is shared.

#include "platform/rtl/TypesBase.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace plateforme {

template <class T>
class TTableauDynamique {
    static_assert(std::is_default_constructible_v<T>,
                  "the slots of a dynamic array are value-initialised");

public:
    using value_type = T;

    TTableauDynamique() noexcept = default;
    // A new array of value-initialised elements; absent when the length is 0 or less.
    explicit TTableauDynamique(NativeInt ALongueur) {
        if (ALongueur > 0) elements_ = Allouer(ALongueur);
    }
    TTableauDynamique(std::initializer_list<T> AValeurs)
        : TTableauDynamique(std::span<const T>(AValeurs.begin(), AValeurs.size())) {}
    // A new array holding a copy of the values.
    explicit TTableauDynamique(std::span<const T> AValeurs) {
        if (!AValeurs.empty())
            elements_ = Allouer(static_cast<NativeInt>(AValeurs.size()), AValeurs.data(),
                                static_cast<NativeInt>(AValeurs.size()));
    }

    TTableauDynamique(const TTableauDynamique& autre) noexcept : elements_(autre.elements_) {
        if (elements_) Entete(elements_)->References.fetch_add(1, std::memory_order_relaxed);
    }
    TTableauDynamique(TTableauDynamique&& autre) noexcept
        : elements_(std::exchange(autre.elements_, nullptr)) {}
    ~TTableauDynamique() { Relacher(elements_); }

    TTableauDynamique& operator=(const TTableauDynamique& autre) noexcept {
        // Counted before the old block is dropped, so self-assignment is harmless.
        if (autre.elements_)
            Entete(autre.elements_)->References.fetch_add(1, std::memory_order_relaxed);
        Relacher(std::exchange(elements_, autre.elements_));
        return *this;
    }
    TTableauDynamique& operator=(TTableauDynamique&& autre) noexcept {
        if (this != &autre)
            Relacher(std::exchange(elements_, std::exchange(autre.elements_, nullptr)));
        return *this;
    }
    TTableauDynamique& operator=(std::nullptr_t) noexcept {
        Relacher(std::exchange(elements_, nullptr));
        return *this;
    }

    NativeInt Longueur() const noexcept { return elements_ ? Entete(elements_)->Longueur : 0; }
    bool EstVide() const noexcept { return elements_ == nullptr; }
    // The number of holders of the block; 0 for an absent array.
    int32_t NombreReferences() const noexcept {
        return elements_ ? Entete(elements_)->References.load(std::memory_order_acquire) : 0;
    }

    // The first element, null for an absent array; identifies the block.
    T* Donnees() const noexcept { return elements_; }
    T& operator[](NativeInt i) const noexcept { return elements_[i]; }
    T* begin() const noexcept { return elements_; }
    T* end() const noexcept { return elements_ + Longueur(); }
    operator std::span<const T>() const noexcept {
        return std::span<const T>(elements_, static_cast<size_t>(Longueur()));
    }

    // Sets the length: the prefix is kept, new slots are value-initialised, a length of 0
    // or less releases the array. A shared block is never changed: the holder gets a
    // private copy (even at the same length), the others keep the old block.
    void Redimensionner(NativeInt ALongueur) {
        if (ALongueur <= 0) {
            Relacher(std::exchange(elements_, nullptr));
            return;
        }
        if (!elements_) {
            elements_ = Allouer(ALongueur);
            return;
        }
        const NativeInt ancienne = Longueur();
        const bool partage = NombreReferences() > 1;
        if (!partage && ALongueur == ancienne) return;
        if (!partage && ALongueur < ancienne && ALongueur >= ancienne / 2) {
            // A private block keeping at least half shrinks in place, without allocating;
            // its slack is freed with it.
            std::destroy(elements_ + ALongueur, elements_ + ancienne);
            Entete(elements_)->Longueur = ALongueur;
            return;
        }
        const NativeInt gardes = std::min(ancienne, ALongueur);
        // A private block may give its elements away; a shared one is only copied.
        T* nouveau = partage ? Allouer(ALongueur, static_cast<const T*>(elements_), gardes)
                             : Allouer(ALongueur, elements_, gardes);
        Relacher(std::exchange(elements_, nouveau));
    }

    // Shortens to ALongueur (when shorter): a private block in place, never allocating
    // (its slack is freed with it), a shared one as a private copy.
    void Tronquer(NativeInt ALongueur) {
        const NativeInt ancienne = Longueur();
        if (ALongueur >= ancienne) return;
        if (ALongueur <= 0 || NombreReferences() > 1) {
            Redimensionner(ALongueur);
            return;
        }
        std::destroy(elements_ + ALongueur, elements_ + ancienne);
        Entete(elements_)->Longueur = ALongueur;
    }

    // A new private array holding ANombre elements from ADebut (clamped to the array).
    TTableauDynamique Copie(NativeInt ADebut, NativeInt ANombre) const {
        const NativeInt longueur = Longueur();
        ADebut = std::clamp<NativeInt>(ADebut, 0, longueur);
        ANombre = std::clamp<NativeInt>(ANombre, 0, longueur - ADebut);
        TTableauDynamique r;
        if (ANombre > 0)
            r.elements_ = Allouer(ANombre, static_cast<const T*>(elements_ + ADebut), ANombre);
        return r;
    }
    TTableauDynamique Copie() const { return Copie(0, Longueur()); }

    void swap(TTableauDynamique& autre) noexcept { std::swap(elements_, autre.elements_); }

private:
    struct TEntete {
        std::atomic<int32_t> References;
        NativeInt Longueur;
    };
    static constexpr size_t kAlignement = std::max(alignof(TEntete), alignof(T));
    // The header sits just before the elements, so an element access is one indirection.
    static constexpr size_t kDecalage =
        (sizeof(TEntete) + alignof(T) - 1) / alignof(T) * alignof(T);

    static TEntete* Entete(T* elements) noexcept {
        return reinterpret_cast<TEntete*>(reinterpret_cast<std::byte*>(elements) - kDecalage);
    }

    // A block of ALongueur elements: the first ANombre built from ASource (moved from a
    // non-const source, copied from a const one), the rest value-initialised.
    template <class Source>
    static T* Allouer(NativeInt ALongueur, Source* ASource, NativeInt ANombre) {
        if (static_cast<size_t>(ALongueur) > (SIZE_MAX - kDecalage) / sizeof(T))
            throw std::bad_alloc();
        void* bloc = AllouerOctets(kDecalage + static_cast<size_t>(ALongueur) * sizeof(T));
        auto* entete = ::new (bloc) TEntete{{1}, ALongueur};
        T* elements = reinterpret_cast<T*>(static_cast<std::byte*>(bloc) + kDecalage);
        NativeInt construits = 0;
        try {
            if constexpr (std::is_trivially_copyable_v<T>) {
                if (ANombre > 0)
                    std::memcpy(static_cast<void*>(elements), ASource,
                                static_cast<size_t>(ANombre) * sizeof(T));
                construits = ANombre;
            } else {
                for (; construits < ANombre; ++construits) {
                    if constexpr (std::is_const_v<Source>)
                        ::new (static_cast<void*>(elements + construits)) T(ASource[construits]);
                    else
                        ::new (static_cast<void*>(elements + construits))
                            T(std::move_if_noexcept(ASource[construits]));
                }
            }
            std::uninitialized_value_construct_n(elements + construits, ALongueur - construits);
        } catch (...) {
            std::destroy_n(elements, construits);
            entete->~TEntete();
            LibererOctets(bloc);
            throw;
        }
        return elements;
    }
    static T* Allouer(NativeInt ALongueur) {
        return Allouer(ALongueur, static_cast<const T*>(nullptr), 0);
    }

    static void* AllouerOctets(size_t taille) {
        if constexpr (kAlignement > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return ::operator new(taille, std::align_val_t(kAlignement));
        else
            return ::operator new(taille);
    }
    static void LibererOctets(void* bloc) noexcept {
        if constexpr (kAlignement > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(bloc, std::align_val_t(kAlignement));
        else
            ::operator delete(bloc);
    }

    static void Relacher(T* elements) noexcept {
        if (!elements) return;
        TEntete* entete = Entete(elements);
        if (entete->References.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        std::destroy_n(elements, entete->Longueur);
        entete->~TEntete();
        LibererOctets(entete);
    }

    T* elements_ = nullptr;
};

template <class T>
void swap(TTableauDynamique<T>& a, TTableauDynamique<T>& b) noexcept {
    a.swap(b);
}

} // namespace plateforme
