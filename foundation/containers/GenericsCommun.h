#pragma once
// Unit Generics.Commun: what the generic lists and sets share. The comparer of an element
// type (three-way: negative, zero, positive), the per-instantiation state (comparer,
// set-once flag, bulk-load threshold), the forward iterator, the in-place sort and the
// storage of the elements.
//
// The comparer is a plain function pointer: a list or set compares through one indirect
// call, and while the comparer of an instantiation is still the default one, the loops
// of searches and sorts call the default comparison directly (inlined) instead.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TableauDynamique.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

// Defined with unit Generics.Liste.
extern const TChaineRessource RS_ErreurInitialisation;  // "Initialisation manquante"
extern const TChaineRessource RS_ErreurNonReaffectable; // "Réaffectation double non autorisée"

template <class T>
using TComparateur = int (*)(const T&, const T&);

namespace GenericsCommun {

// A counted interface reference (Ref<I>): ordered by the interface pointer.
template <class T>
concept EstReferenceInterface = requires(const T& t) {
    { t.Get() } -> std::convertible_to<const volatile void*>;
};

// The platform's default comparison of T: objects (pointers) and interfaces by address,
// everything else through its own order (compare, or < and ==).
template <class T>
int ComparerParDefaut(const T& a, const T& b) {
    if constexpr (std::is_pointer_v<T>) {
        const auto x = reinterpret_cast<uintptr_t>(a);
        const auto y = reinterpret_cast<uintptr_t>(b);
        return (x > y) - (x < y);
    } else if constexpr (EstReferenceInterface<T>) {
        const auto x = reinterpret_cast<uintptr_t>(a.Get());
        const auto y = reinterpret_cast<uintptr_t>(b.Get());
        return (x > y) - (x < y);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return (a > b) - (a < b);
    } else if constexpr (requires {
                             { a.compare(b) } -> std::convertible_to<int>;
                         }) {
        const int r = a.compare(b);
        return (r > 0) - (r < 0);
    } else if constexpr (requires {
                             { a < b } -> std::convertible_to<bool>;
                         }) {
        if (a < b) return -1;
        if constexpr (std::equality_comparable<T>)
            return a == b ? 0 : 1;
        else
            return b < a ? 1 : 0;
    } else {
        // A plain record without an order of its own: its bytes, as the platform compares
        // records (padding included, so such records should have none).
        static_assert(std::is_trivially_copyable_v<T>, "T needs an order (operator<)");
        const int r = std::memcmp(&a, &b, sizeof(T));
        return (r > 0) - (r < 0);
    }
}

// Elements that need construction and destruction (strings, interfaces, dynamic arrays,
// records holding them), as opposed to plain values.
template <class T>
inline constexpr bool EstTypeGere =
    !(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

// The locale-aware comparison that units Generics.Liste and Generics.Ensemble install for
// strings: one and the same string compares equal without a look at its text.
inline int ComparerChainesLocales(const String& a, const String& b) {
    if (a.data() == b.data() && a.size() == b.size()) return 0;
    return plateforme::ComparerChainesLocale(a, b);
}

[[noreturn]] void LeverErreurInitialisation();
[[noreturn]] void LeverErreurNonReaffectable();
[[noreturn]] void LeverArgumentNonValide();

} // namespace GenericsCommun

template <class T>
struct TComparerObjetsParRefs {
    static int Comparer(const T& a, const T& b) { return GenericsCommun::ComparerParDefaut(a, b); }
    static constexpr TComparateur<T> Default = &TComparerObjetsParRefs::Comparer;
};

namespace GenericsCommun {

// The state of one instantiation (one per element type and per owner: all lists of T
// share one, all sets of T another). Constant-initialised, so it exists before any unit
// starts and needs neither creation nor release.
template <class T, class Proprietaire>
struct TEtatInstanciation {
    static inline TComparateur<T> Comparateur = TComparerObjetsParRefs<T>::Default;
    static inline bool ComparateurReaffecte = false;
    static constexpr int32_t SeuilChargement = EstTypeGere<T> ? 3000 : 60;

    // Set once for the whole process, at start-up.
    static void DefinirComparateur(TComparateur<T> AComparateur) {
        if (ComparateurReaffecte) LeverErreurNonReaffectable();
        if (AComparateur == nullptr) LeverArgumentNonValide();
        Comparateur = AComparateur;
        ComparateurReaffecte = true;
    }

    static int Comparer(const T& a, const T& b) {
        const TComparateur<T> c = Comparateur;
        if (c == TComparerObjetsParRefs<T>::Default) return ComparerParDefaut(a, b);
        return c(a, b);
    }

    // Runs f with a comparison functor chosen once: the default comparison inlined, or a
    // call through the replaced comparer.
    template <class F>
    static decltype(auto) Appliquer(F&& f) {
        const TComparateur<T> c = Comparateur;
        if (c == TComparerObjetsParRefs<T>::Default)
            return f([](const T& a, const T& b) { return ComparerParDefaut(a, b); });
        return f([c](const T& a, const T& b) { return c(a, b); });
    }
};

// The end of a forward iteration, for range-for.
struct TFinIteration {};

// Iterator over the elements present when it was made: it holds the array as it was, so
// later changes of the collection (which copy the array first) never reach it.
template <class T>
class TIterateurTableau {
public:
    TIterateurTableau() = default;
    TIterateurTableau(plateforme::TTableauDynamique<T> AElements, int32_t ANombre) noexcept
        : FElements(std::move(AElements)), FNombre(ANombre) {}

    bool ResteElements() const noexcept { return FPosition != FNombre; }
    // The element at the position, then advances.
    const T& Suivant() noexcept { return FElements[FPosition++]; }

    const T& operator*() const noexcept { return FElements[FPosition]; }
    TIterateurTableau& operator++() noexcept {
        ++FPosition;
        return *this;
    }
    bool operator==(TFinIteration) const noexcept { return !ResteElements(); }
    TIterateurTableau begin() const noexcept { return *this; }
    TFinIteration end() const noexcept { return {}; }

private:
    plateforme::TTableauDynamique<T> FElements;
    int32_t FNombre = 0;
    int32_t FPosition = 0;
};

// The unstable quicksort of the platform (middle element as pivot), with bounds guarded
// so that an inconsistent comparer can spoil the order but never leave the range.
template <class T, class Cmp>
void TrierRapide(T* v, NativeInt bas, NativeInt haut, Cmp& cmp) {
    constexpr NativeInt kSeuilInsertion = 16;
    while (haut - bas > kSeuilInsertion) {
        NativeInt i = bas;
        NativeInt j = haut;
        const T pivot = v[bas + (haut - bas) / 2];
        do {
            while (i < haut && cmp(v[i], pivot) < 0)
                ++i;
            while (j > bas && cmp(v[j], pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j) std::swap(v[i], v[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        // Recursion on the smaller side keeps the stack logarithmic.
        if (j - bas < haut - i) {
            if (bas < j) TrierRapide(v, bas, j, cmp);
            bas = i;
        } else {
            if (i < haut) TrierRapide(v, i, haut, cmp);
            haut = j;
        }
    }
    for (NativeInt i = bas + 1; i <= haut; ++i) {
        if (!(cmp(v[i], v[i - 1]) < 0)) continue;
        T valeur = std::move(v[i]);
        NativeInt j = i;
        do {
            v[j] = std::move(v[j - 1]);
            --j;
        } while (j > bas && cmp(valeur, v[j - 1]) < 0);
        v[j] = std::move(valeur);
    }
}

template <class T, class Cmp>
void TrierRapide(T* v, NativeInt nombre, Cmp cmp) {
    if (nombre > 1) TrierRapide(v, 0, nombre - 1, cmp);
}

// The capacity after growth from a count: 8 up to 7, else half as much again.
inline NativeInt Croissance(NativeInt ANombre) noexcept {
    return ANombre <= 7 ? 8 : ANombre + ANombre / 2;
}

// The storage of the lists and sets: a count and an element array that copies share until
// one of them changes (every change first makes the array private). The slots past the
// count are free. The array comes first so that a derived flag fits in the padding.
template <class T>
class TElementsPartages {
public:
    using TTableau = plateforme::TTableauDynamique<T>;
    using TIterateurFwd = TIterateurTableau<T>;

    // A new array holding exactly the elements.
    TTableau CopieTableau() const {
        VerifierInitialisation();
        return FElements.Copie(0, FNombre);
    }

    // The array trimmed to the count, shared: a stable snapshot, since the collection
    // copies it before its next change.
    TTableau GetTableau() {
        VerifierInitialisation();
        FElements.Tronquer(FNombre);
        return FElements;
    }

    TIterateurFwd GetIterateurFwd() const { return TIterateurFwd(FElements, FNombre); }
    TIterateurFwd begin() const { return GetIterateurFwd(); }
    TFinIteration end() const noexcept { return {}; }

    // Refuses a record whose array is absent while its count is not 0.
    void VerifierInitialisation() const {
        if (FNombre != 0 && FElements.EstVide()) LeverErreurInitialisation();
    }

    int32_t Nombre() const noexcept { return FNombre; }
    NativeInt Capacite() const noexcept { return FElements.Longueur(); }

protected:
    // A private copy of the array when it is shared.
    void RendreUnique() {
        if (FElements.NombreReferences() > 1) FElements.Redimensionner(FElements.Longueur());
    }

    // Inserts at a position in 0..count (checked by the caller), the following elements
    // moving up; the array grows or is made private first.
    void InsererElement(int32_t APosition, const T& AValeur) {
        T copie(AValeur); // the value may be an element that the gap moves
        if (FNombre == FElements.Longueur())
            FElements.Redimensionner(Croissance(FNombre));
        else
            RendreUnique();
        T* e = FElements.Donnees();
        std::move_backward(e + APosition, e + FNombre, e + FNombre + 1);
        e[APosition] = std::move(copie);
        ++FNombre;
    }

    // Removes ANombre elements from AIndice, the following ones moving down; the array is
    // private here.
    void RetirerPlage(int32_t AIndice, int32_t ANombre) {
        T* e = FElements.Donnees();
        std::move(e + AIndice + ANombre, e + FNombre, e + AIndice);
        std::fill(e + FNombre - ANombre, e + FNombre, T{});
        FNombre -= ANombre;
    }

    TTableau FElements;
    int32_t FNombre = 0;
};

} // namespace GenericsCommun
