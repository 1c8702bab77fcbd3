#pragma once
// The sorted association map: a value type from keys to values, held as an array of
// associations with an index sorted by key and, on request, a second index sorted by value
// then key, walked in either order and direction by range loops.
//
// Copies share their arrays; every change first gives the changed array a private block
// (copy-on-write), so a copy never sees the changes of the original. The iterators hold
// the arrays as they were when made.
//
// Instances name themselves per unit (MappingCardinalString, MappingStringListeCardinal):
// TOrdre gives the two orders, as static int ComparerCles(a, b) and ComparerValeurs(a, b),
// each negative, zero or positive.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TableauDynamique.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <utility>

template <class TCle, class TValeur>
struct TAssociationMapping {
    TCle Cle{};
    TValeur Valeur{};
};

// The end of a walk, for range loops.
struct TFinIterationMapping {};

// Range-loop adapter over an iterator that has MoveNext, EnCours and Current.
template <class TIterateur>
class TPasMapping {
public:
    explicit TPasMapping(TIterateur* AIterateur) : FIterateur(AIterateur) {}
    decltype(auto) operator*() const { return FIterateur->Current(); }
    TPasMapping& operator++() {
        FIterateur->MoveNext();
        return *this;
    }
    bool operator==(TFinIterationMapping) const { return !FIterateur->EnCours(); }

private:
    TIterateur* FIterateur;
};

template <class TCle, class TValeur, class TOrdre>
class TTemplateMapping;

// A walk over one of the two indices of a map, forwards or backwards.
template <class TCle, class TValeur, class TOrdre>
class TIterateurMappingBase {
public:
    using TMapping = TTemplateMapping<TCle, TValeur, TOrdre>;

    // Positions 0 to count - 1, or count - 1 down to 0 when reversed; by value only when
    // the map keeps its inverse index.
    TIterateurMappingBase(const TMapping& AMapping, bool AParValeur, bool AInverse)
        : FAssocs(AMapping.Assocs),
          FIndex(AParValeur && AMapping.AvecLookupInverse ? AMapping.IndexParValeur
                                                          : AMapping.IndexParCle),
          FPas(AInverse ? -1 : 1) {
        const int32_t nombre = AMapping.NbAssocsIndexees;
        FPosition = AInverse ? nombre : -1;
        FLimite = AInverse ? -1 : nombre;
    }

    // One step in the walk's direction; false once the limit is reached.
    bool MoveNext() {
        if (FPosition == FLimite) return false;
        FPosition += FPas;
        return FPosition != FLimite;
    }
    // After a first MoveNext: whether the position holds an entry.
    bool EnCours() const { return FPosition != FLimite; }

protected:
    const TAssociationMapping<TCle, TValeur>& AssocCourante() const {
        return FAssocs[FIndex[FPosition]];
    }

private:
    plateforme::TTableauDynamique<TAssociationMapping<TCle, TValeur>> FAssocs;
    plateforme::TTableauDynamique<int32_t> FIndex;
    int32_t FPosition = -1;
    int32_t FLimite = 0;
    int32_t FPas = 1;
};

// Walks the keys.
template <class TCle, class TValeur, class TOrdre>
class TIterateurMappingClefT : public TIterateurMappingBase<TCle, TValeur, TOrdre> {
public:
    using TIterateurMappingBase<TCle, TValeur, TOrdre>::TIterateurMappingBase;
    TCle Current() const { return this->AssocCourante().Cle; }
    TIterateurMappingClefT GetEnumerator() const { return *this; }
    TPasMapping<TIterateurMappingClefT> begin() {
        this->MoveNext();
        return TPasMapping<TIterateurMappingClefT>(this);
    }
    TFinIterationMapping end() const { return {}; }
};

// Walks the values (each a copy).
template <class TCle, class TValeur, class TOrdre>
class TIterateurMappingValeurT : public TIterateurMappingBase<TCle, TValeur, TOrdre> {
public:
    using TIterateurMappingBase<TCle, TValeur, TOrdre>::TIterateurMappingBase;
    TValeur Current() const { return this->AssocCourante().Valeur; }
    TIterateurMappingValeurT GetEnumerator() const { return *this; }
    TPasMapping<TIterateurMappingValeurT> begin() {
        this->MoveNext();
        return TPasMapping<TIterateurMappingValeurT>(this);
    }
    TFinIterationMapping end() const { return {}; }
};

template <class TCle, class TValeur, class TOrdre>
class TTemplateMapping {
public:
    using TAssoc = TAssociationMapping<TCle, TValeur>;
    using TIterateurClef = TIterateurMappingClefT<TCle, TValeur, TOrdre>;
    using TIterateurValeur = TIterateurMappingValeurT<TCle, TValeur, TOrdre>;

    TTemplateMapping() = default;

    void Init(bool AAvecLookupInverse) {
        AvecLookupInverse = AAvecLookupInverse;
        Clear();
    }
    static TTemplateMapping Create(bool AAvecLookupInverse) {
        TTemplateMapping m;
        m.Init(AAvecLookupInverse);
        return m;
    }
    // A copy sharing the arrays until one side changes.
    static TTemplateMapping Create(const TTemplateMapping& AAutre) { return AAutre; }
    void Assign(const TTemplateMapping& AAutre) { *this = AAutre; }

    // No association, no free slot; the arrays keep their capacity.
    void Clear() {
        Vider(Assocs);
        Vider(Trous);
        Vider(IndexParCle);
        Vider(IndexParValeur);
        NbAssocs = 0;
        NbAssocsIndexees = 0;
    }

    // Inserts the association, or replaces the value of an existing key.
    void SetValue(const TCle& ACle, const TValeur& AValeur) {
        int32_t position;
        if (ChercherCle(ACle, position))
            Remplacer(position, AValeur);
        else
            Inserer(position, ACle, AValeur);
    }

    // The key's value; an empty value when the key is absent.
    TValeur GetValue(const TCle& ACle) const {
        int32_t position;
        if (!ChercherCle(ACle, position)) return TValeur{};
        return Assocs[IndexParCle[position]].Valeur;
    }
    bool TryGetValue(const TCle& ACle, TValeur& AValeur) const {
        int32_t position;
        if (!ChercherCle(ACle, position)) return false;
        AValeur = Assocs[IndexParCle[position]].Valeur;
        return true;
    }

    bool HasKey(const TCle& ACle) const {
        int32_t position;
        return ChercherCle(ACle, position);
    }
    bool HasValue(const TValeur& AValeur) const {
        TCle cle;
        return HasValue(AValeur, cle);
    }
    // The key of the first association holding the value (in value then key order with
    // the inverse index, in key order without).
    bool HasValue(const TValeur& AValeur, TCle& ACle) const {
        if (AvecLookupInverse) {
            int32_t bas = 0, haut = NbAssocsIndexees;
            while (bas < haut) {
                const int32_t milieu = bas + (haut - bas) / 2;
                if (TOrdre::ComparerValeurs(Assocs[IndexParValeur[milieu]].Valeur, AValeur) < 0)
                    bas = milieu + 1;
                else
                    haut = milieu;
            }
            if (bas == NbAssocsIndexees ||
                TOrdre::ComparerValeurs(Assocs[IndexParValeur[bas]].Valeur, AValeur) != 0)
                return false;
            ACle = Assocs[IndexParValeur[bas]].Cle;
            return true;
        }
        for (int32_t i = 0; i < NbAssocsIndexees; ++i) {
            const TAssoc& a = Assocs[IndexParCle[i]];
            if (TOrdre::ComparerValeurs(a.Valeur, AValeur) == 0) {
                ACle = a.Cle;
                return true;
            }
        }
        return false;
    }

    // Removes the association; its slot is reused by the next insertion. False when the
    // key is absent.
    bool DelKey(const TCle& ACle) {
        int32_t position;
        if (!ChercherCle(ACle, position)) return false;
        const int32_t trou = IndexParCle[position];
        // Grown before anything changes, so a failed allocation leaves the map whole.
        const int32_t nbTrous = NbAssocs - NbAssocsIndexees;
        PreparerEcriture(Trous, nbTrous + 1);
        PreparerEcriture(IndexParCle, 0);
        PreparerEcriture(Assocs, 0);
        if (AvecLookupInverse) {
            PreparerEcriture(IndexParValeur, 0);
            Retirer(IndexParValeur, PositionInverseDe(trou));
        }
        Retirer(IndexParCle, position);
        Assocs[trou] = TAssoc{};
        Trous[nbTrous] = trou;
        --NbAssocsIndexees;
        return true;
    }

    int32_t Count() const { return NbAssocsIndexees; }

    // The position of the key in key order; -1 when absent.
    int32_t IndexOf(const TCle& ACle) const {
        int32_t position;
        return ChercherCle(ACle, position) ? position : -1;
    }
    // The key and the value at a position of key order (0 to count - 1); another position
    // raises the range-check error.
    TCle KeyOfIndex(int32_t AIndice) const { return AssocA(AIndice).Cle; }
    TValeur ValueOfIndex(int32_t AIndice) const { return AssocA(AIndice).Valeur; }

    TIterateurClef Keys(bool AParValeur = false, bool AInverse = false) const {
        return TIterateurClef(*this, AParValeur, AInverse);
    }
    TIterateurValeur Values(bool AParValeur = false, bool AInverse = false) const {
        return TIterateurValeur(*this, AParValeur, AInverse);
    }

    bool AvecInverse() const { return AvecLookupInverse; }

private:
    static constexpr NativeInt kCroissance = 10;

    template <class T>
    static void Vider(plateforme::TTableauDynamique<T>& ATableau) {
        if (ATableau.EstVide()) return;
        if (ATableau.NombreReferences() > 1) {
            ATableau = plateforme::TTableauDynamique<T>(ATableau.Longueur());
            return;
        }
        for (T& e : ATableau)
            e = T{};
    }

    // A private block holding at least AMinimum elements (grown by ten when short).
    template <class T>
    static void PreparerEcriture(plateforme::TTableauDynamique<T>& ATableau, NativeInt AMinimum) {
        NativeInt longueur = ATableau.Longueur();
        if (longueur < AMinimum) longueur += kCroissance;
        if (longueur < AMinimum) longueur = AMinimum;
        if (longueur != ATableau.Longueur() || ATableau.NombreReferences() > 1)
            ATableau.Redimensionner(longueur);
    }

    const TAssoc& AssocA(int32_t AIndice) const {
        if (AIndice < 0 || AIndice >= NbAssocsIndexees) plateforme::LeverErreurEtendue();
        return Assocs[IndexParCle[AIndice]];
    }

    // Lower bound on the key: found flag and insertion position.
    bool ChercherCle(const TCle& ACle, int32_t& APosition) const {
        int32_t bas = 0, haut = NbAssocsIndexees;
        bool trouve = false;
        while (bas < haut) {
            const int32_t milieu = bas + (haut - bas) / 2;
            const int c = TOrdre::ComparerCles(Assocs[IndexParCle[milieu]].Cle, ACle);
            if (c < 0) {
                bas = milieu + 1;
            } else {
                trouve = trouve || c == 0;
                haut = milieu;
            }
        }
        APosition = bas;
        return trouve;
    }

    int ComparerValeurCle(const TAssoc& A, const TValeur& AValeur, const TCle& ACle) const {
        const int c = TOrdre::ComparerValeurs(A.Valeur, AValeur);
        return c != 0 ? c : TOrdre::ComparerCles(A.Cle, ACle);
    }

    // Lower bound on (value, key) in the inverse index.
    int32_t PositionInverse(const TValeur& AValeur, const TCle& ACle) const {
        int32_t bas = 0, haut = NbAssocsIndexees;
        while (bas < haut) {
            const int32_t milieu = bas + (haut - bas) / 2;
            if (ComparerValeurCle(Assocs[IndexParValeur[milieu]], AValeur, ACle) < 0)
                bas = milieu + 1;
            else
                haut = milieu;
        }
        return bas;
    }
    int32_t PositionInverseDe(int32_t ASlot) const {
        return PositionInverse(Assocs[ASlot].Valeur, Assocs[ASlot].Cle);
    }

    // Inserts in an index holding ANombre live entries (the block is private and long
    // enough).
    static void Placer(plateforme::TTableauDynamique<int32_t>& AIndex, int32_t ANombre,
                       int32_t APosition, int32_t ASlot) {
        int32_t* e = AIndex.Donnees();
        for (int32_t i = ANombre; i > APosition; --i)
            e[i] = e[i - 1];
        e[APosition] = ASlot;
    }
    void Retirer(plateforme::TTableauDynamique<int32_t>& AIndex, int32_t APosition) {
        int32_t* e = AIndex.Donnees();
        for (int32_t i = APosition; i + 1 < NbAssocsIndexees; ++i)
            e[i] = e[i + 1];
    }

    void Inserer(int32_t APosition, const TCle& ACle, const TValeur& AValeur) {
        const int32_t nbTrous = NbAssocs - NbAssocsIndexees;
        // Every block made private and long enough first: nothing changes when one fails.
        TAssoc nouvelle{ACle, AValeur};
        PreparerEcriture(Assocs, nbTrous == 0 ? NbAssocs + 1 : 0);
        PreparerEcriture(IndexParCle, NbAssocsIndexees + 1);
        if (AvecLookupInverse) PreparerEcriture(IndexParValeur, NbAssocsIndexees + 1);
        int32_t slot;
        if (nbTrous == 0) {
            slot = NbAssocs++;
        } else {
            slot = Trous[nbTrous - 1];
        }
        Assocs[slot] = std::move(nouvelle);
        if (AvecLookupInverse) {
            const int32_t positionValeur = PositionInverse(AValeur, ACle);
            Placer(IndexParValeur, NbAssocsIndexees, positionValeur, slot);
        }
        Placer(IndexParCle, NbAssocsIndexees, APosition, slot);
        ++NbAssocsIndexees;
    }

    void Remplacer(int32_t APosition, const TValeur& AValeur) {
        const int32_t slot = IndexParCle[APosition];
        TValeur nouvelle(AValeur); // the value may live in the block about to be copied
        PreparerEcriture(Assocs, 0);
        if (!AvecLookupInverse) {
            Assocs[slot].Valeur = std::move(nouvelle);
            return;
        }
        PreparerEcriture(IndexParValeur, 0);
        // Out of the inverse index under its old value, back in under the new one; keys
        // are unique, so the key index keeps its order.
        Retirer(IndexParValeur, PositionInverseDe(slot));
        --NbAssocsIndexees;
        const int32_t position = PositionInverse(nouvelle, Assocs[slot].Cle);
        Placer(IndexParValeur, NbAssocsIndexees, position, slot);
        ++NbAssocsIndexees;
        Assocs[slot].Valeur = std::move(nouvelle);
    }

public:
    // The fields, in their declared order: read them freely, change them only through the
    // operations above.
    plateforme::TTableauDynamique<TAssoc> Assocs;
    plateforme::TTableauDynamique<int32_t> Trous;
    plateforme::TTableauDynamique<int32_t> IndexParCle;
    plateforme::TTableauDynamique<int32_t> IndexParValeur;
    int32_t NbAssocs = 0;
    int32_t NbAssocsIndexees = 0;
    bool AvecLookupInverse = false;
};
