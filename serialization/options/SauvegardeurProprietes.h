#pragma once
// Property trees: typed values addressed by dotted paths ("xi.SeuilSuppressionMultiple").
// Each level keeps its names sorted, without duplicates, compared without regard to case
// under the user's locale; a name whose value is a sub-tree opens the next level. The tree
// owns its values, their sub-trees and their blob buffers. Also the abstract saver of a
// tree and the exceptions of trees and savers.
//
//   TProprietes props;
//   props.Ajouter(u"trace.actif", true);             // creates the level "trace"
//   int32_t seuil = 10;
//   props.Lier(u"xi.Seuil", &seuil, TProprietes::sEcrire);
//   props.Lier(u"xi.Seuil", &seuil, TProprietes::sLire);
//   for (const auto& couple : props) ...             // every leaf, depth first, sorted

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

extern const TChaineRessource RS_SeparateurMalPlace_SS;   // "Séparateur "%s" mal placé dans "%s""
extern const TChaineRessource RS_PathInvalideLecture_DD;  // through a leaf, on a lookup
extern const TChaineRessource RS_PathInvalideEcriture_DD; // through a leaf, on a store (no accent)
extern const TChaineRessource RS_ProprieteNonTrouvee_S;   // "Propriété non trouvée : %s"
extern const TChaineRessource RS_IndexProprieteHorsLimites_D; // "Index propriété hors limites (%d)"
extern const TChaineRessource RS_TypeMismatch_DD;     // "Type mismatch : %d attendu %d trouvé"
extern const TChaineRessource RS_DoublonsInterdits_S; // a name already at that level
extern const TChaineRessource RS_TailleInvalide_D;    // a set or blob size out of range

class EExceptionPropriete : public Exception {
    KT_EXCEPTION(EExceptionPropriete, Exception)
};

class EExceptionProprieteTypeMismatch : public EExceptionPropriete {
    KT_EXCEPTION(EExceptionProprieteTypeMismatch, EExceptionPropriete)
};

class EExceptionProprieteInexistante : public EExceptionPropriete {
    KT_EXCEPTION(EExceptionProprieteInexistante, EExceptionPropriete)
};

class EExceptionProprietePathInvalide : public EExceptionPropriete {
    KT_EXCEPTION(EExceptionProprietePathInvalide, EExceptionPropriete)
};

class EExceptionSauvegardeur : public EExceptionPropriete {
    KT_EXCEPTION(EExceptionSauvegardeur, EExceptionPropriete)
};

class TProprietes : public TObject {
    KT_CLASSE(TProprietes, TObject)
public:
    // Kinds of values; messages print them as these ordinals.
    enum TypeTypeProp : uint8_t {
        tvInteger = 0,
        tvCardinal = 1,
        tvInt64 = 2,
        tvDouble = 3,
        tvString = 4,
        tvBoolean = 5,
        tvProprietes = 6,
        tvSet = 7,
        tvBlob = 8,
        tvTDateTime = 9,
    };

    // A set of 0..255: 32 bytes, bit j of byte k standing for the ordinal 8k + j.
    using TypeByteSet = Ensemble<Byte>;
    static_assert(sizeof(TypeByteSet) == 32);

    enum TypeSensLiaison : uint8_t {
        sLire = 0,   // from the tree into the variable
        sEcrire = 1, // from the variable into the tree
    };

    // One value. A copy shares the sub-tree or the blob buffer of the value copied.
    // `SeraFinalise` tells whether the value owns that payload; a value made from a tree
    // does not, and the tree that stores it takes the sub-tree over. A blob buffer that a
    // tree may take over is allocated with new uint8_t[].
    struct TypeValeurProp {
        std::string VString; // UTF-8
        Boolean SeraFinalise = false;
        TypeTypeProp TypeProp = tvInteger;
        union {
            TypeByteSet VSet{}; // the widest member: the whole payload starts zeroed
            int32_t VInteger;
            uint32_t VCardinal;
            int64_t VInt64;
            double VDouble;
            double VTDateTime; // days since 1899-12-30
            Boolean VBoolean;  // any byte, as bound: read it through VersBoolean
            TProprietes* VProprietes;
            uint8_t* VBuffer;
        };
        int32_t VTaille = 0; // of the blob

        TypeValeurProp() = default;
        TypeValeurProp(int32_t AValeur);
        TypeValeurProp(uint32_t AValeur);
        TypeValeurProp(double AValeur);
        TypeValeurProp(TDateTime AValeur);
        TypeValeurProp(int64_t AValeur);
        TypeValeurProp(const String& AValeur);
        TypeValeurProp(const Char* AValeur);
        TypeValeurProp(Boolean AValeur);
        TypeValeurProp(TProprietes* AValeur);
        // Narrow text would otherwise pass as a Boolean.
        TypeValeurProp(const char*) = delete;

        // Conversions; a value of another kind raises EExceptionProprieteTypeMismatch.
        int32_t VersInteger() const;
        uint32_t VersCardinal() const;
        double VersDouble() const;
        TDateTime VersTDateTime() const;
        int64_t VersInt64() const;
        String VersString() const;
        Boolean VersBoolean() const;
        TProprietes* VersProprietes() const;
        TypeByteSet VersByteSet() const;

        // Frees the sub-tree of a tvProprietes value, or the buffer of a tvBlob value (its
        // length becomes 0).
        void Finaliser();

        // Values of different kinds differ; doubles are equal within a relative tolerance
        // of 1e-12, sub-trees by identity. An operand that does not own its payload is
        // finalised afterwards: a value made on the spot from a tree or a blob does not
        // outlive the comparison.
        friend bool operator==(TypeValeurProp A, TypeValeurProp B);
    };

    // The holder of one stored value; a stored value always owns its payload.
    class TValeurProp;

    struct TypeCoupleEnumere {
        String PathProp; // the full dotted path
        TypeValeurProp ValeurProp;
    };

    class TEnumerateurProprietes;
    class TIterateurProprietes;

    TProprietes();
    ~TProprietes() override;
    TProprietes(const TProprietes&) = delete;
    TProprietes& operator=(const TProprietes&) = delete;

    // Frees every value of this level, sub-trees with them.
    void Vider();

    // Stores the value at the path, creating the missing levels. Not modifiable: a name
    // that exists is refused (EListError); modifiable: the old value is replaced. The tree
    // takes the value over, also when it fails. A failed store leaves the tree unchanged.
    void SetValeur(const String& APathProp, TValeurProp* AValeur, bool AModifiable);
    // A copy of the value, not modifiable.
    void Ajouter(const String& APathProp, const TypeValeurProp& AVal);
    // A tvSet value of the first ATaille bytes of ASet (at most 32), not modifiable.
    void AjouterSet(const String& APathProp, const void* ASet, int32_t ATaille);
    // A copy of the value, replacing the one at the path.
    void Affecter(const String& APathProp, const TypeValeurProp& AVal);

    // Binds one variable: sEcrire adds its value (refused when the path exists), sLire
    // assigns it the stored value (kind checked) and leaves it alone when the path is
    // missing.
    void Lier(const String& APathProp, int32_t* AVariable, TypeSensLiaison AMode);
    void Lier(const String& APathProp, uint32_t* AVariable, TypeSensLiaison AMode);
    void Lier(const String& APathProp, int64_t* AVariable, TypeSensLiaison AMode);
    void Lier(const String& APathProp, double* AVariable, TypeSensLiaison AMode);
    void Lier(const String& APathProp, TDateTime* AVariable, TypeSensLiaison AMode);
    void Lier(const String& APathProp, String* AVariable, TypeSensLiaison AMode);
    void Lier(const String& APathProp, Boolean* AVariable, TypeSensLiaison AMode);
    // A one-byte enumeration stored by its ordinal as tvInteger; read back from the lowest
    // byte of the stored payload, whatever its kind.
    void LierEnum(const String& APathProp, void* AVariable, TypeSensLiaison AMode);
    template <class E>
    requires(std::is_enum_v<E> && sizeof(E) == 1) void LierEnum(const String& APathProp,
                                                                E* AVariable,
                                                                TypeSensLiaison AMode) {
        LierEnum(APathProp, static_cast<void*>(AVariable), AMode);
    }
    // A set of ATaille bytes (at most 32); read back without a check of the kind.
    void LierSet(const String& APathProp, void* ASet, int32_t ATaille, TypeSensLiaison AMode);
    template <class E>
    void LierSet(const String& APathProp, Ensemble<E>* ASet, TypeSensLiaison AMode) {
        LierSet(APathProp, ASet->Octets(), static_cast<int32_t>(Ensemble<E>::Taille), AMode);
    }
    // Binds a variable known by its type information: Boolean, Integer, Cardinal, Int64,
    // Double, TDateTime and string by identity; other 32-bit and 64-bit integers by their
    // storage, other 8-byte floats as Double, one-byte enumerations, sets. False, and
    // nothing done, for a type that no kind holds.
    bool LierSelonType(const String& APathProp, void* AVariable, PTypeInfo AType,
                       TypeSensLiaison AMode);

    // Copies the first ATaille bytes of the stored 32 when the path exists.
    bool GetSet(const String& APathProp, void* ASet, int32_t ATaille) const;
    // Raises EExceptionProprieteInexistante when the path is missing.
    TypeValeurProp GetAvecException(const String& APathProp) const;
    // A copy of the value at the path; false, the value untouched, when it is missing.
    bool Chercher(const String& APathProp, TypeValeurProp& AValeur) const;
    // False also when a middle name holds a leaf.
    bool ProprieteExiste(const String& APathProp) const;

    // The names of this level, leaves and sub-trees, in sorted order.
    int32_t NbProprietes() const;
    void GetPropNumero(int32_t ANumero, String& ANom, TypeValeurProp& AValeur) const;

    // Every leaf, depth first, in the sorted order of each level. The values handed out
    // by these and the lookups share the payloads of the stored values: they are neither
    // freed nor finalised by the caller and live as long as the tree is not changed.
    TEnumerateurProprietes GetEnumerator() const;
    TIterateurProprietes begin() const;
    std::default_sentinel_t end() const { return {}; }

private:
    struct TElementPropriete {
        String Nom;
        TValeurProp* Valeur;
    };

    bool Trouver(std::u16string_view ANom, size_t& AIndice) const;
    const TypeValeurProp* Localiser(const String& APathProp, bool ALeverSousFeuille) const;
    void VerifierStockage(const String& APathProp, bool AModifiable) const;
    bool ContientValeur(const TValeurProp* AValeur) const;

    // Sorted, no duplicates; the tree owns the values.
    std::vector<TElementPropriete> FProps;
};

class TProprietes::TValeurProp : public TObject {
    KT_CLASSE(TValeurProp, TObject)
public:
    // A copy of the value, owning its payload: a payload the value did not own is taken
    // over, one it owned (a blob, a sub-tree) is copied.
    static TValeurProp* Create(const TypeValeurProp& AVal);
    // A tvSet value whose first ATaille bytes (at most 32) come from ASet, the rest zero.
    static TValeurProp* CreateSet(int32_t ATaille, const void* ASet);
    // A blob of a copy of ATaille bytes.
    static TValeurProp* CreateBlob(const void* ABuffer, int32_t ATaille);
    static TValeurProp* CreateBlobVide();

    ~TValeurProp() override;

    const TypeValeurProp& Valeur() const { return FValeur; }

private:
    TValeurProp() = default;

    TypeValeurProp FValeur;

    friend class TProprietes;
};

class TProprietes::TEnumerateurProprietes {
public:
    explicit TEnumerateurProprietes(const TProprietes* AProps, String APrefixe = {});

    bool MoveNext();
    // Raises EExceptionProprieteInexistante before the first leaf and after the last.
    TypeCoupleEnumere Current() const;

private:
    const TProprietes* Props;
    int32_t Indice = -1;
    String Prefixe;
    std::unique_ptr<TEnumerateurProprietes> Fils;
};

// The enumerator as a range-for iterator.
class TProprietes::TIterateurProprietes {
public:
    explicit TIterateurProprietes(const TProprietes* AProps);

    TIterateurProprietes& operator++() {
        FValide = FEnumerateur.MoveNext();
        return *this;
    }
    TypeCoupleEnumere operator*() const { return FEnumerateur.Current(); }
    bool operator==(std::default_sentinel_t) const { return !FValide; }

private:
    TEnumerateurProprietes FEnumerateur;
    bool FValide;
};

// The abstract saver of a tree.
class TSauvegardeur : public TObject {
    KT_CLASSE(TSauvegardeur, TObject)
public:
    // Fills the tree; the number of values read.
    virtual int32_t Lire(TProprietes* AProps) = 0;
    virtual void Ecrire(TProprietes* AProps) = 0;
    virtual void Rewind() = 0;

protected:
    TSauvegardeur() = default;
};
