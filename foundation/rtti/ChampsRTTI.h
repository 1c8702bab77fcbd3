#pragma once
// Field information of record types: a record type described once as a flat list of its
// fields (name, place in the record, type, and the comparer, serialiser and text form the
// registries give for that type), read field by field without code written for each type;
// and multi-field comparers (index keys) built from key texts such as "!Nom^"
// (descending, text compared without case or accents).
//
// Fixed arrays are described here too (TTableauFixe, or a plain C array indexed from 0):
// their element type and index types travel as an attribute of the array type.

#include "foundation/rtti/AttributsRTTI.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

extern const TChaineRessource RS_ErreurCreationIndexChampInexistant_S;
// "Erreur lors de la création de l'index : pas de comparateur pour le champ \"%s\""
extern const TChaineRessource RS_ErreurCreationIndexSansComparateur_S;
// "<Invalide, exception dans TInfoChamp.StrContenuChamp>"
extern const TChaineRessource RS_ContenuChampInvalide;
extern const TChaineRessource RS_CleIndexSansComparateur;
extern const TChaineRessource RS_ValeurNonOrdinale;
extern const TChaineRessource RS_TableauIllisible_S;

// --- fixed arrays ------------------------------------------------------------------------------

// The shape of a fixed array type: its element type and one index type per dimension
// (null: unknown), and the number of elements of all dimensions.
class DescriptionTableauFixe : public TCustomAttribute {
    KT_CLASSE(DescriptionTableauFixe, TCustomAttribute)
public:
    DescriptionTableauFixe(PTypeInfo ATypeElement, std::initializer_list<PTypeInfo> ATypesIndice,
                           size_t ANombreElements)
        : FTypeElement(ATypeElement), FTypesIndice(ATypesIndice), FNombreElements(ANombreElements) {
    }

    PTypeInfo FTypeElement;
    std::vector<PTypeInfo> FTypesIndice;
    size_t FNombreElements;
};

namespace plateforme::detail {
// An ordinal type's number of values.
constexpr size_t NombreValeursIndice(PTypeInfo AIndice) {
    return static_cast<size_t>(AIndice->MaxValue - AIndice->MinValue + 1);
}
} // namespace plateforme::detail

// A fixed array of T with one dimension per index type I (an enumeration, a subrange or an
// integer range type described by TypeInfo), stored row by row as the language does:
//   TTableauFixe<SmallInt, TypeJour> Jours;   Jours[lundi] = 3;
template <class T, class... I>
struct TTableauFixe {
    static_assert(sizeof...(I) >= 1, "un tableau fixe a au moins une dimension");
    static constexpr size_t Nombre = (plateforme::detail::NombreValeursIndice(TypeInfo<I>()) * ...);

    T Elements[Nombre];

    T& operator()(I... AIndices) { return Elements[Position(AIndices...)]; }
    const T& operator()(I... AIndices) const { return Elements[Position(AIndices...)]; }
    T& operator[](std::tuple_element_t<0, std::tuple<I...>> AIndice) requires(sizeof...(I) == 1) {
        return Elements[Position(AIndice)];
    }
    const T& operator[](std::tuple_element_t<0, std::tuple<I...>> AIndice) const
        requires(sizeof...(I) == 1) {
        return Elements[Position(AIndice)];
    }

    static constexpr size_t Position(I... AIndices) {
        size_t position = 0;
        ((position = position * plateforme::detail::NombreValeursIndice(TypeInfo<I>()) +
                     static_cast<size_t>(static_cast<int64_t>(AIndices) - TypeInfo<I>()->MinValue)),
         ...);
        return position;
    }
};

namespace plateforme::detail {

// The index of a C array T[N]: the integers 0 to N - 1.
template <size_t N>
struct IndiceTableauC {};

template <class T, class... I>
TCustomAttribute* CreerDescriptionTableau() {
    return new DescriptionTableauFixe(TypeInfo<T>(), {TypeInfo<I>()...},
                                      (NombreValeursIndice(TypeInfo<I>()) * ...));
}

template <class T, class... I>
std::span<const TFabriqueAttribut> AttributsTableauFixe() {
    static constexpr TFabriqueAttribut liste[] = {&CreerDescriptionTableau<T, I...>};
    return liste;
}

template <class T, class... I>
constexpr TInfosType DecrireTableauFixe(uint32_t ATaille) {
    TInfosType t = DecrireTableauStatique<T>(
        ATaille, static_cast<uint32_t>((NombreValeursIndice(TypeInfo<I>()) * ...)));
    t.Attributs = &AttributsTableauFixe<T, I...>;
    return t;
}

} // namespace plateforme::detail

template <size_t N>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<plateforme::detail::IndiceTableauC<N>> = [] {
        plateforme::TInfosType t = plateforme::DecrireEntier<int32_t>(u"Integer");
        t.MinValue = 0;
        t.MaxValue = static_cast<int64_t>(N) - 1;
        return t;
    }();

template <class T, class... I>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<TTableauFixe<T, I...>> =
    detail::DecrireTableauFixe<T, I...>(sizeof(TTableauFixe<T, I...>));

template <class T, size_t N>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<T[N]> =
    detail::DecrireTableauFixe<T, detail::IndiceTableauC<N>>(sizeof(T[N]));

// std::array lays its elements out as the C array it wraps.
template <class T, size_t N>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<std::array<T, N>> =
    detail::DecrireTableauFixe<T, detail::IndiceTableauC<N>>(sizeof(std::array<T, N>));

// --- typed values ------------------------------------------------------------------------------

// A copy of a value of a described type, with that type. Texts are copied; arrays and
// records hold a value per element or field (in declaration order); other kinds hold the
// value's bytes (an interface reference is kept as its address, not counted).
class TValeurTypee {
public:
    TValeurTypee() = default;
    // The value at that address, of that type; no type gives an empty value. Raises
    // ENotSupportedException for an array whose elements cannot be reached.
    static TValeurTypee Lire(const void* AValeur, PTypeInfo AType);

    PTypeInfo TypeValeur() const { return FType; }
    TTypeKind Genre() const { return FType ? FType->Kind : tkUnknown; }
    bool EstVide() const { return FType == nullptr; }

    // Integers, characters and enumerations (Booleans included).
    bool EstOrdinal() const;
    // Raises EInvalidOperation on a value that is not ordinal.
    int64_t Ordinal() const;

    bool EstTableau() const { return Genre() == tkArray || Genre() == tkDynArray; }
    // The elements of an array or the fields of a record.
    size_t NombreElements() const { return FElements.size(); }
    const TValeurTypee& Element(size_t AIndice) const { return FElements.at(AIndice); }

    // The text of a text value ("" for other kinds).
    const String& Texte() const { return FTexte; }
    // The copied bytes of a value held as bytes (null otherwise).
    const void* Donnees() const { return FOctets.empty() ? nullptr : FOctets.data(); }

    // The default text: decimal for integers, the name for enumerations, the text itself,
    // "[a,b]" for arrays (and sets), the fr-FR general form for floating-point numbers and
    // "dd/mm/yyyy hh:nn:ss" for date-times; "(vide)" for an empty value.
    String ToString() const;

private:
    PTypeInfo FType = nullptr;
    std::vector<uint8_t> FOctets;
    String FTexte;
    std::vector<TValeurTypee> FElements;
};

// --- field list --------------------------------------------------------------------------------

enum TypeModeFiltreChamps : uint8_t {
    mfRaw = 0, // all fields
    mfStd = 1, // the fields a reader sees
};
KT_INFOS_ENUMERATION(TypeModeFiltreChamps, mfRaw, mfStd)

// One field of a record type, owned by the field list that holds it.
class TInfoChamp : public TObject {
    KT_CLASSE(TInfoChamp, TObject)
public:
    // Takes the kind from the type and asks the registries for the type's comparer,
    // serialiser and text form, with ASize as width.
    TInfoChamp(TInfoChamp* AParent, String ANom, Integer AOffset, Integer ASize,
               PTypeInfo ATypeInfo);

    // The field's place in the record at AData.
    const void* Adresse(const void* AData) const {
        return static_cast<const uint8_t*>(AData) + FOffset;
    }
    void* Adresse(void* AData) const { return static_cast<uint8_t*>(AData) + FOffset; }

    TValeurTypee GetValue(const void* AData) const;
    // The text of the field's value; never raises (a placeholder text instead).
    String StrContenuChamp(const void* AData) const;
    // False when the field is an enumeration holding a value outside its range.
    bool CheckValue(const void* AData) const;

    // The field as a Boolean or a Cardinal when its type is exactly that; otherwise the
    // read gives False or 0 and the write does nothing.
    bool GetBoolean(const void* APourContenu) const;
    void SetBoolean(void* APourContenu, bool ADeValeur) const;
    Cardinal GetCardinal(const void* APourContenu) const;
    void SetCardinal(void* APourContenu, Cardinal ADeValeur) const;

    // Whether an ancestor field has a text form.
    bool Parent_Has_Repr() const;
    bool PasseFiltre(TypeModeFiltreChamps AFiltre) const;
    // "Numero @0 : tkInteger".
    String ToString() const;

    String FNomChamp; // A, A.B, T[x]
    TInfoChamp* FParent;
    Integer FOffset; // from the start of the outermost record
    Integer FSize;   // -1 without type information
    PTypeInfo FTypeInfo;
    TTypeKind FTypeKind;
    Ref<IComparateurNonType> FComparateur;
    TSerialiseur_ FSerialiseur;
    TClassStringReprDecl FStringRepr;
    std::vector<String> FValeursEnum; // a one-dimension fixed array: its index values' names
};

struct TValueAffichable {
    String AsString;
    TValeurTypee Value;
};

// The field list of a record type, in depth-first order (a record or array field just
// before the fields inside it). Names are looked up without case.
class TInfosChamps : public TObject {
    KT_CLASSE(TInfosChamps, TObject)
public:
    TInfosChamps() = default;
    ~TInfosChamps() override;

    // Takes the field; a second field of the same lower-cased name raises EListError
    // "Doublons non autorisés" (the field is then released).
    TInfoChamp* AjouterChamp(std::unique_ptr<TInfoChamp> AChamp);
    // Null when no field has that name.
    TInfoChamp* GetInfoChamp(const String& ANomChamp) const;

    size_t NombreChamps() const { return FChamps.size(); }
    TInfoChamp* Champ(size_t AIndice) const { return FChamps.at(AIndice).get(); }

    std::vector<String> GetNomChamps() const;
    // The description of each field that passes the filter.
    std::vector<String> NomsChamps(TypeModeFiltreChamps AFiltre) const;
    // "<>" for each field that passes the filter: the row of an article that does not exist.
    std::vector<String> ContenuInexistant(TypeModeFiltreChamps AFiltre) const;
    std::vector<String> StrContenuSimple(const void* AData, TypeModeFiltreChamps AFiltre) const;
    std::vector<TValueAffichable> GetValuesAffichables(const void* AData,
                                                       TypeModeFiltreChamps AFiltre) const;
    // Each field's description followed by "; ".
    String ToString() const;

private:
    std::unordered_map<String, TInfoChamp*> FChampsParNom; // lower-cased name
    std::vector<std::unique_ptr<TInfoChamp>> FChamps;
};

namespace ChampsRTTI {

// The field list of a record type; empty for no type or a type that is not a record.
std::unique_ptr<TInfosChamps> ConstruireInfosChamps(PTypeInfo ATypeRecord);
// Adds the fields of a record type (nothing for another type) under a parent, their names
// after the prefix and their offsets from the base.
void AjouterChampsDuType(TInfosChamps& AListe, TInfoChamp* AParent, PTypeInfo AType,
                         const String& APrefixe, Integer AOffsetBase);
// As TInfosChamps::GetInfoChamp, and null on no list at all.
TInfoChamp* GetInfoChamp(const TInfosChamps* AInfosChamps, const String& ANomChamp);

} // namespace ChampsRTTI

// --- multi-field comparers ---------------------------------------------------------------------

class EExceptionErreurCreationIndex : public Exception {
    KT_EXCEPTION(EExceptionErreurCreationIndex, Exception)
};

// One key of a multi-field comparer.
struct TypeComparateur {
    TInfoChamp* FField = nullptr;
    Integer FOffset = 0;
    Ref<IComparateurNonType> FComparateur;
    bool FInverse = false; // descending

    // The comparer on the two records' fields, its sign changed when descending. Raises
    // EInvalidOperation on a key without comparer.
    int32_t AppliquerComparateur(const void* a, const void* b) const;
    // The field's name, "!" first when descending; "(nil)" without field.
    String ToString() const;
};

class TComparateurChamps : public TObject {
    KT_CLASSE(TComparateurChamps, TObject)
public:
    // One key per key text "[!]Nom[^]": "!" descending, "^" a text compared without
    // case or accents. Raises EExceptionErreurCreationIndex for a name that matches no
    // field or a field without comparer.
    static std::unique_ptr<TComparateurChamps> CreerDepuisChamps(const std::vector<String>& AChamps,
                                                                 const TInfosChamps* AInfosChamps);
    // One ascending key per field; a null entry makes a key that must not be compared.
    static std::unique_ptr<TComparateurChamps>
    CreerDepuisInfosChamps(const std::vector<TInfoChamp*>& ATableauChamps);

    // The first non-zero key result on the first ALevel keys (all when ALevel <= 0).
    int32_t ComparerArticles(const void* ARecord1, const void* ARecord2, Integer ALevel = 0) const;
    std::vector<TInfoChamp*> GetChamps() const;
    // "[!Nom, Numero]".
    String ToString() const;

    std::vector<TypeComparateur> FComparateurs;
    Integer FNbChamps = 0;

private:
    TComparateurChamps() = default;
};
