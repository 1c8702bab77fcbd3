#pragma once
// Unit Generics.Ensemble: TypeEnsemble<T>, a sorted set without duplicates kept inside its
// owner and copied by value. Its first count elements are in strictly ascending order of
// the comparer. Copies share the element array until one of them changes.
//
// A default-constructed set is empty and needs no construction. A failed operation leaves
// the set unchanged.

#include "foundation/containers/GenericsCommun.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

struct AccesEssaisConteneurs;

template <class T>
class TypeEnsemble : public GenericsCommun::TElementsPartages<T> {
    using TEtat = GenericsCommun::TEtatInstanciation<T, TypeEnsemble<T>>;
    using TBase = GenericsCommun::TElementsPartages<T>;
    using TBase::FElements;
    using TBase::FNombre;
    using TBase::InsererElement;

public:
    using TBase::VerifierInitialisation;
    using typename TBase::TIterateurFwd;
    using typename TBase::TTableau;

    // Below this many values, Assigner adds one by one; from it on, it sorts in bulk.
    static constexpr int32_t SeuilChargement = TEtat::SeuilChargement;

    // Count to 0; the array stays for reuse.
    void Vider() noexcept { FNombre = 0; }

    // Inserts at the sorted place unless present; true when added. Ascending additions
    // append after one comparison with the last element, without a search.
    bool Ajouter(const T& AValeur) {
        VerifierInitialisation();
        if (FNombre == 0 || TEtat::Comparer(FElements[FNombre - 1], AValeur) < 0) {
            InsererA(FNombre, AValeur);
            return true;
        }
        int32_t position;
        if (Chercher(AValeur, position, 0)) return false;
        InsererA(position, AValeur);
        return true;
    }

    bool Contient(const T& AValeur) const {
        int32_t position;
        return Chercher(AValeur, position, 0);
    }

    // Binary search from APremier: true with the value's position, or false with the
    // position where it would be inserted.
    bool Chercher(const T& AValeur, int32_t& APosition, int32_t APremier = 0) const {
        VerifierInitialisation();
        if (APremier < 0 || APremier > FNombre) plateforme::LeverErreurEtendue();
        return TEtat::Appliquer(
            [&](auto cmp) { return ChercherAvec(cmp, AValeur, APosition, APremier); });
    }

    // Inserts at a position in 0..count, the following elements moving up; the caller
    // keeps the order (Ajouter does).
    void InsererA(int32_t APosition, const T& AValeur) {
        VerifierInitialisation();
        if (APosition < 0 || APosition > FNombre) plateforme::LeverErreurEtendue();
        InsererElement(APosition, AValeur);
    }

    // From -count to count-1.
    const T& GetElement(int32_t AIndice) const {
        VerifierInitialisation();
        const int32_t i = AIndice < 0 ? AIndice + FNombre : AIndice;
        if (i < 0 || i >= FNombre) plateforme::LeverErreurEtendue();
        return FElements[i];
    }
    const T& operator[](int32_t AIndice) const { return GetElement(AIndice); }

    // Replaces the content by the distinct values.
    void Assigner(std::span<const T> AValeurs) {
        const auto n = static_cast<int32_t>(AValeurs.size());
        TypeEnsemble r; // built aside: the values may come from this set
        if (n < SeuilChargement) {
            r.FElements = TTableau(n);
            for (const T& v : AValeurs)
                r.Ajouter(v);
        } else {
            r.FElements = TTableau(AValeurs);
            T* e = r.FElements.Donnees();
            TEtat::Appliquer([&](auto cmp) {
                GenericsCommun::TrierRapide(e, n, cmp);
                int32_t k = 1;
                for (int32_t i = 1; i < n; ++i)
                    if (cmp(e[k - 1], e[i]) != 0) {
                        if (k != i) e[k] = std::move(e[i]);
                        ++k;
                    }
                r.FNombre = k;
                return 0;
            });
            if constexpr (GenericsCommun::EstTypeGere<T>)
                std::fill(e + r.FNombre, e + n, T{}); // drop what the duplicates held
        }
        *this = std::move(r);
    }
    void Assigner(std::initializer_list<T> AValeurs) {
        Assigner(std::span<const T>(AValeurs.begin(), AValeurs.size()));
    }

    static TypeEnsemble Create(std::span<const T> AValeurs) {
        TypeEnsemble r;
        r.Assigner(AValeurs);
        return r;
    }
    static TypeEnsemble Create(std::initializer_list<T> AValeurs) {
        return Create(std::span<const T>(AValeurs.begin(), AValeurs.size()));
    }

    // The elements of A that are not in B, in one forward pass over A: both ascend, so
    // each search in B starts where the previous one ended.
    friend TypeEnsemble operator-(const TypeEnsemble& A, const TypeEnsemble& B) {
        A.VerifierInitialisation();
        B.VerifierInitialisation();
        TypeEnsemble r;
        if (A.FNombre == 0) return r;
        r.FElements = TTableau(A.FNombre);
        TEtat::Appliquer([&](auto cmp) {
            int32_t depuis = 0;
            for (int32_t i = 0; i < A.FNombre; ++i) {
                const T& v = A.FElements[i];
                int32_t position;
                if (!B.ChercherAvec(cmp, v, position, depuis)) r.FElements[r.FNombre++] = v;
                depuis = position;
            }
            return 0;
        });
        return r;
    }

    // Removes every element of the other set; gives how many were removed.
    int32_t Retirer(const TypeEnsemble& AAutre) {
        const int32_t avant = FNombre;
        *this = *this - AAutre;
        return avant - FNombre;
    }

    // Removes the values (made a set first).
    void RetirerTableau(std::span<const T> AValeurs) { Retirer(Create(AValeurs)); }
    void RetirerTableau(std::initializer_list<T> AValeurs) {
        RetirerTableau(std::span<const T>(AValeurs.begin(), AValeurs.size()));
    }

    // The union when AGarderCommuns, else the elements in exactly one of the two sets.
    static TypeEnsemble Fusionner(const TypeEnsemble& A, const TypeEnsemble& B,
                                  bool AGarderCommuns) {
        A.VerifierInitialisation();
        B.VerifierInitialisation();
        TypeEnsemble r;
        const NativeInt total = static_cast<NativeInt>(A.FNombre) + B.FNombre;
        if (total == 0) return r;
        r.FElements = TTableau(total);
        TEtat::Appliquer([&](auto cmp) {
            const T* a = A.FElements.Donnees();
            const T* b = B.FElements.Donnees();
            T* e = r.FElements.Donnees();
            int32_t i = 0, j = 0, k = 0;
            while (i < A.FNombre && j < B.FNombre) {
                const int c = cmp(a[i], b[j]);
                if (c < 0) {
                    e[k++] = a[i++];
                } else if (c > 0) {
                    e[k++] = b[j++];
                } else {
                    if (AGarderCommuns) e[k++] = a[i];
                    ++i;
                    ++j;
                }
            }
            while (i < A.FNombre)
                e[k++] = a[i++];
            while (j < B.FNombre)
                e[k++] = b[j++];
            r.FNombre = k;
            return 0;
        });
        return r;
    }

    // Replaces the comparer of T for all sets, once for the whole process.
    static void DefinirComparateur(TComparateur<T> AComparateur) {
        TEtat::DefinirComparateur(AComparateur);
    }
    static TComparateur<T> Comparateur() noexcept { return TEtat::Comparateur; }

private:
    friend struct ::AccesEssaisConteneurs;

    template <class Cmp>
    bool ChercherAvec(Cmp& cmp, const T& AValeur, int32_t& APosition, int32_t APremier) const {
        const T* e = FElements.Donnees();
        int32_t bas = APremier;
        int32_t haut = FNombre - 1;
        while (bas <= haut) {
            // Unsigned halving: no overflow of the sum.
            const auto milieu = static_cast<int32_t>(
                (static_cast<uint32_t>(bas) + static_cast<uint32_t>(haut)) >> 1);
            const int c = cmp(e[milieu], AValeur);
            if (c < 0) {
                bas = milieu + 1;
            } else if (c > 0) {
                haut = milieu - 1;
            } else {
                APosition = milieu;
                return true;
            }
        }
        APosition = bas;
        return false;
    }
};

namespace GenericsEnsemble {
// Unit start-up: installs the locale-aware comparer of sets of strings.
void Initialiser();
} // namespace GenericsEnsemble
