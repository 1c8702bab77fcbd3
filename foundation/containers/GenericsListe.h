#pragma once
// Unit Generics.Liste: TypeListe<T>, a growable list kept inside its owner and copied by
// value, which remembers whether its elements are still in ascending order of the
// comparer (searches are then binary). Copies share the element array until one of them
// changes: every change first makes the array private.
//
// A default-constructed list is empty and needs no construction. Indices are 0-based; a
// negative index counts from the end (see GetElement). A failed operation leaves the list
// unchanged.

#include "foundation/containers/GenericsCommun.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

struct AccesEssaisConteneurs;

template <class T>
class TypeListe : public GenericsCommun::TElementsPartages<T> {
    using TEtat = GenericsCommun::TEtatInstanciation<T, TypeListe<T>>;
    using TBase = GenericsCommun::TElementsPartages<T>;
    using TBase::FElements;
    using TBase::FNombre;
    using TBase::InsererElement;
    using TBase::RetirerPlage;

public:
    using TBase::RendreUnique;
    using TBase::VerifierInitialisation;
    using typename TBase::TIterateurFwd;
    using typename TBase::TTableau;

    // Count and unsorted flag to 0; the array stays for reuse.
    void Vider() noexcept {
        FNombre = 0;
        FNonTrie = false;
    }

    void Ajouter(const T& AValeur) {
        VerifierInitialisation();
        const bool nonTrie =
            FNonTrie || (FNombre > 0 && TEtat::Comparer(AValeur, FElements[FNombre - 1]) < 0);
        if (FNombre == FElements.Longueur() || FElements.NombreReferences() > 1) {
            // The value may live in the array about to be replaced.
            T copie(AValeur);
            Preparer(FNombre == FElements.Longueur() ? GenericsCommun::Croissance(FNombre)
                                                     : FElements.Longueur());
            FElements[FNombre] = std::move(copie);
        } else {
            FElements[FNombre] = AValeur;
        }
        ++FNombre;
        FNonTrie = nonTrie;
    }

    // Grows once to hold all the values, then appends each in order.
    void AjouterTableau(std::span<const T> AValeurs) {
        VerifierInitialisation();
        if (AValeurs.empty()) return;
        const T* source = FElements.Donnees();
        if (std::less_equal<const T*>()(source, AValeurs.data()) &&
            std::less<const T*>()(AValeurs.data(), source + FElements.Longueur())) {
            // Values taken from this list's own array, which growth may free.
            const TTableau copie(AValeurs);
            AjouterTableau(std::span<const T>(copie));
            return;
        }
        const NativeInt besoin = FNombre + static_cast<NativeInt>(AValeurs.size());
        const int32_t ancienNombre = FNombre;
        const bool ancienNonTrie = FNonTrie;
        try {
            if (FElements.Longueur() < besoin)
                Preparer(GenericsCommun::Croissance(besoin));
            else
                RendreUnique();
            for (const T& v : AValeurs)
                Ajouter(v);
        } catch (...) {
            // The slots past the count are free: dropping the count undoes the appends.
            FNombre = ancienNombre;
            FNonTrie = ancienNonTrie;
            throw;
        }
    }
    void AjouterTableau(std::initializer_list<T> AValeurs) {
        AjouterTableau(std::span<const T>(AValeurs.begin(), AValeurs.size()));
    }

    void AjouterListe(const TypeListe& AAutre) {
        AAutre.VerifierInitialisation();
        // Held here so that appending a list to itself reads a stable array.
        const TTableau elements = AAutre.FElements;
        AjouterTableau(std::span<const T>(elements.Donnees(), static_cast<size_t>(AAutre.FNombre)));
    }

    static TypeListe Create(std::span<const T> AValeurs) {
        TypeListe l;
        l.AjouterTableau(AValeurs);
        return l;
    }
    static TypeListe Create(std::initializer_list<T> AValeurs) {
        return Create(std::span<const T>(AValeurs.begin(), AValeurs.size()));
    }

    // From -2×count to count-1 (a negative index counts from the end, twice at most).
    const T& GetElement(int32_t AIndice) const {
        VerifierInitialisation();
        return FElements[IndiceValide(AIndice)];
    }
    const T& operator[](int32_t AIndice) const { return GetElement(AIndice); }

    void SetElement(int32_t AIndice, const T& AValeur) {
        VerifierInitialisation();
        const int32_t i = IndiceValide(AIndice);
        const bool nonTrie = FNonTrie || HorsOrdreA(i, AValeur, i + 1);
        if (FElements.NombreReferences() > 1) {
            T copie(AValeur);
            RendreUnique();
            FElements[i] = std::move(copie);
        } else {
            FElements[i] = AValeur;
        }
        FNonTrie = nonTrie;
    }

    // Linear when unsorted or short (fewer than 8), else binary giving the first of equal
    // elements; -(count+1) when absent.
    int32_t IndiceDe(const T& AValeur) const {
        VerifierInitialisation();
        const T* e = FElements.Donnees();
        const int32_t n = FNombre;
        const bool lineaire = FNonTrie || n < 8;
        return TEtat::Appliquer([&](auto cmp) -> int32_t {
            if (lineaire) {
                for (int32_t i = 0; i < n; ++i)
                    if (cmp(e[i], AValeur) == 0) return i;
                return ~n;
            }
            int32_t bas = 0;
            int32_t haut = n;
            while (bas < haut) {
                const int32_t milieu = bas + (haut - bas) / 2;
                if (cmp(e[milieu], AValeur) < 0)
                    bas = milieu + 1;
                else
                    haut = milieu;
            }
            return bas < n && cmp(e[bas], AValeur) == 0 ? bas : ~n;
        });
    }

    bool Contient(const T& AValeur) const { return IndiceDe(AValeur) >= 0; }

    // Linear from the last element backwards; -(count+1) when absent.
    int32_t IndiceDeDepuisFin(const T& AValeur) const {
        VerifierInitialisation();
        const T* e = FElements.Donnees();
        const int32_t n = FNombre;
        return TEtat::Appliquer([&](auto cmp) -> int32_t {
            for (int32_t i = n - 1; i >= 0; --i)
                if (cmp(e[i], AValeur) == 0) return i;
            return ~n;
        });
    }

    // Inserts before the element at the (normalised) index, which may equal count.
    void Inserer(int32_t AIndice, const T& AValeur) {
        VerifierInitialisation();
        const int32_t i = NormaliserIndice(AIndice);
        if (i < 0 || i > FNombre) plateforme::LeverErreurEtendue();
        const bool nonTrie = FNonTrie || HorsOrdreA(i, AValeur, i);
        InsererElement(i, AValeur);
        FNonTrie = nonTrie;
    }

    // Removes the element at the (normalised) index and returns it.
    T Supprimer(int32_t AIndice) {
        VerifierInitialisation();
        const int32_t i = NormaliserIndice(AIndice);
        if (i < 0 || i >= FNombre) plateforme::LeverErreurEtendue();
        RendreUnique();
        T valeur(std::move(FElements[i]));
        RetirerPlage(i, 1);
        return valeur;
    }

    // Removes ANombre elements from AIndice; the following ones move down.
    void SupprimerPlage(int32_t AIndice, int32_t ANombre) {
        VerifierInitialisation();
        if (ANombre <= 0) GenericsCommun::LeverArgumentNonValide();
        if (AIndice < 0 || AIndice > FNombre - ANombre) plateforme::LeverErreurEtendue();
        RendreUnique();
        RetirerPlage(AIndice, ANombre);
    }

    // Removes the value found (from the end when asked) and gives its former index; when
    // absent, gives -(count+1) and changes nothing.
    int32_t Remove(const T& AValeur, bool ADepuisFin = false) {
        const int32_t i = ADepuisFin ? IndiceDeDepuisFin(AValeur) : IndiceDe(AValeur);
        if (i >= 0) Supprimer(i);
        return i;
    }

    void Deplacer(int32_t ADe, int32_t AVers) {
        VerifierInitialisation();
        const int32_t de = NormaliserIndice(ADe);
        const int32_t vers = NormaliserIndice(AVers);
        if (de < 0 || de >= FNombre || vers < 0 || vers >= FNombre)
            plateforme::LeverErreurEtendue();
        RendreUnique();
        T* e = FElements.Donnees();
        if (de < vers)
            std::rotate(e + de, e + de + 1, e + vers + 1);
        else if (vers < de)
            std::rotate(e + vers, e + de, e + de + 1);
        FNonTrie = true;
    }

    // Sorts with the instantiation's comparer; nothing when already sorted.
    void Trier() {
        if (FNombre <= 1 || !FNonTrie) return;
        TrierSelonComparateur();
    }
    // Sorts with a given three-way comparer. Unless it is the instantiation's comparer,
    // the list is then flagged unsorted: its order is not the one the searches use. A
    // null comparer stands for none.
    template <class F>
    requires std::is_invocable_r_v<int, F&, const T&, const T&>
    void Trier(F AComparateur) {
        if constexpr (std::is_convertible_v<F, TComparateur<T>>) {
            const TComparateur<T> c = AComparateur;
            if (c == nullptr) return Trier();
            if (c == TEtat::Comparateur) {
                if (FNombre > 1) TrierSelonComparateur();
                return;
            }
        }
        if (FNombre <= 1) return;
        VerifierInitialisation();
        PreparerTri();
        GenericsCommun::TrierRapide(FElements.Donnees(), FNombre, AComparateur);
        FNonTrie = true;
    }

    // A negative index counts from the end.
    int32_t NormaliserIndice(int32_t AIndice) const noexcept {
        return AIndice < 0 ? AIndice + FNombre : AIndice;
    }

    // Replaces the comparer of T for all lists, once for the whole process.
    static void DefinirComparateur(TComparateur<T> AComparateur) {
        TEtat::DefinirComparateur(AComparateur);
    }
    static TComparateur<T> Comparateur() noexcept { return TEtat::Comparateur; }

    bool NonTrie() const noexcept { return FNonTrie; }

private:
    friend struct ::AccesEssaisConteneurs;

    int32_t IndiceValide(int32_t AIndice) const {
        int32_t i = NormaliserIndice(AIndice);
        if (i < 0) i += FNombre;
        if (i < 0 || i >= FNombre) plateforme::LeverErreurEtendue();
        return i;
    }

    // True when the value placed between the elements at AAvant-1 and AApres breaks the
    // ascending order.
    bool HorsOrdreA(int32_t AAvant, const T& AValeur, int32_t AApres) const {
        if (AAvant > 0 && TEtat::Comparer(AValeur, FElements[AAvant - 1]) < 0) return true;
        return AApres < FNombre && TEtat::Comparer(AValeur, FElements[AApres]) > 0;
    }

    // Capacity ACapacite in a private array.
    void Preparer(NativeInt ACapacite) { FElements.Redimensionner(ACapacite); }

    void TrierSelonComparateur() {
        VerifierInitialisation();
        PreparerTri();
        TEtat::Appliquer([&](auto cmp) {
            GenericsCommun::TrierRapide(FElements.Donnees(), FNombre, cmp);
            return 0;
        });
        FNonTrie = false;
    }

    // Private and trimmed to the count before an in-place sort.
    void PreparerTri() {
        if (FElements.Longueur() > FNombre)
            FElements.Tronquer(FNombre);
        else
            RendreUnique();
    }

    bool FNonTrie = false;
};

namespace GenericsListe {
// Unit start-up: installs the locale-aware comparer of lists of strings.
void Initialiser();
} // namespace GenericsListe
