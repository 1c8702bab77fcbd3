#pragma once
// Type information: what the language's RTTI gave the original, described explicitly, once
// per declared type, next to its declaration. A type's identity is its declared type: each
// described C++ type has one constant TInfosType, found by TypeInfo<T>(), so TDateTime
// (a type of its own) is not Double, and a distinct unsigned type (an `enum class` over
// uint32_t) is not Cardinal.
//
//   enum TypeMode : uint8_t { mUn, mDeux };
//   KT_INFOS_ENUMERATION(TypeMode, mUn, mDeux)           // at global scope
//
//   struct TypeOptions { bool Actif; String Nom; };
//   KT_INFOS_RECORD(TypeOptions, KT_AUCUN_ATTRIBUT,
//                   KT_CHAMP(Actif, KT_ATTRIBUT(DeclOption, u"Actif")),
//                   KT_CHAMP(Nom))
//
// Built-in types, TDateTime, String, TGUID, class pointers, interface references, dynamic
// arrays (std::vector) and sets (Ensemble) are described here or by their own headers.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/MacrosListes.h"
#include "platform/rtl/Objets.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

enum TTypeKind : uint8_t {
    tkUnknown = 0,
    tkInteger = 1,
    tkChar = 2,
    tkEnumeration = 3,
    tkFloat = 4,
    tkString = 5,
    tkSet = 6,
    tkClass = 7,
    tkMethod = 8,
    tkWChar = 9,
    tkLString = 10,
    tkWString = 11,
    tkVariant = 12,
    tkArray = 13,
    tkRecord = 14,
    tkInterface = 15,
    tkInt64 = 16,
    tkDynArray = 17,
    tkUString = 18,
    tkClassRef = 19,
    tkPointer = 20,
    tkProcedure = 21,
    tkMRecord = 22,
};

enum TOrdType : uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

// The language's attributes: objects made on demand from their declaration.
class TCustomAttribute : public TObject {
    KT_CLASSE(TCustomAttribute, TObject)
public:
    TCustomAttribute() = default;
};

namespace plateforme {

using TFabriqueAttribut = TCustomAttribute* (*)();
using TListeAttributs = std::span<const TFabriqueAttribut> (*)();

struct TInfosType;
// What a method-pointer type lets code that knows it only by its type information do
// (platform/rtl/PtrMethode.h).
struct TOperationsPtrMethode;

// What a dynamic array type lets code that knows it only by its type information do.
struct TOperationsTableauDynamique {
    size_t TailleElement;
    size_t (*Longueur)(const void* ATableau);
    // New elements are value-initialised; the prefix is kept.
    void (*Redimensionner)(void* ATableau, size_t ALongueur);
    void* (*Elements)(void* ATableau);
    // Trivially copyable elements: replaced by ALongueur read from AElements, copied once
    // without being value-initialised first; null for other element types.
    void (*Copier)(void* ATableau, const void* AElements, size_t ALongueur) = nullptr;
};

// How a parameter of an interface operation is declared, as the run time's reader of method
// information gives it (bits 0 to 6).
enum TDrapeauParametre : uint8_t {
    pfVar = 0x01,       // by reference, read and written (T&)
    pfConst = 0x02,     // not changed (const T&, or a constant open array)
    pfArray = 0x04,     // an open array (std::span<const T>); its type is the element's
    pfAddress = 0x08,   // an object passed by value (C*)
    pfReference = 0x10, // unused by the declarations here
    pfOut = 0x20,       // written only (T& whose name is declared "out AName")
    pfResult = 0x40,    // unused by the declarations here
};

struct TParametreMethode {
    const TInfosType* Type;
    uint8_t Drapeaux; // TDrapeauParametre bits, without pfOut (see NomParametre)
};

// An operation of an interface, in its slot order: its name, its parameters' names (the
// declared list "A, B"), types and modes, and its result (null for none).
struct TMethodeInterface {
    std::u16string_view Nom;
    std::u16string_view NomsParametres;
    const TParametreMethode* Parametres;
    size_t NombreParametres;
    const TInfosType* Resultat;

    std::span<const TParametreMethode> ListeParametres() const {
        return {Parametres, NombreParametres};
    }
    // The name of the parameter at that position (without its "out" marker).
    std::u16string_view NomParametre(size_t AIndice) const;
    // Its flags: those of its C++ type, pfOut instead of pfVar when declared "out AName".
    uint8_t DrapeauxParametre(size_t AIndice) const;
};

struct TChampRecord {
    std::u16string_view Nom;
    const TInfosType* Type;
    size_t Offset;             // in our C++ struct
    TListeAttributs Attributs; // null: none
    // In the declared layout (see TInfosType::TailleDeclaree), computed with the record.
    uint32_t OffsetDeclare = 0;
};

struct TInfosType {
    TTypeKind Kind = tkUnknown;
    std::u16string_view Nom;
    uint32_t Taille = 0; // bytes of a value in our C++ representation

    // The declared layout, the original language's: what call frames, record images and
    // service descriptions are laid out from, never sizeof of our types. Strings, dynamic
    // arrays, interfaces and objects are 8-byte references; a record's fields sit at their
    // natural alignment; 0 for a type that has no declared layout.
    uint32_t TailleDeclaree = 0;
    uint32_t AlignementDeclare = 1;
    // tkArray (a static array): its element count; the element type is TypeBase.
    uint32_t NombreElements = 0;

    // Ordinal kinds (integers, characters, enumerations, Int64).
    TOrdType TypeOrdinal = otSLong;
    int64_t MinValue = 0;
    int64_t MaxValue = 0; // for an unsigned 64-bit type: -1, all bits set
    // An enumeration's base (itself unless a subrange); a set's and a dynamic array's
    // element type.
    const TInfosType* TypeBase = nullptr;
    const std::u16string_view* NomsEnumeration = nullptr; // of the base, from its lowest value
    size_t NombreNoms = 0;

    TFloatType TypeFlottant = ftDouble;

    const TClasseInfo* Classe = nullptr; // tkClass
    TGUID Guid{};                        // tkInterface
    // tkInterface: between a reference variable (Ref<I>) and the object's IInterface
    // (counted when given; null when the object has no I). tkClass: between a pointer
    // variable (C*) and the TObject (null when the object is not a C).
    IInterface* (*VersIInterface)(const void* AReference) = nullptr;
    void (*DepuisIInterface)(void* AReference, IInterface* AInterface) = nullptr;
    TObject* (*VersObjet)(const void* APointeur) = nullptr;
    void (*DepuisObjet)(void* APointeur, TObject* AObjet) = nullptr;
    // tkInterface: the operations the interface declares itself, in slot order (after
    // those of its parent), and its parent's description (null when described without
    // one). Functions, so that an operation may take its own interface as a parameter.
    std::span<const TMethodeInterface> (*ListeMethodes)() = nullptr;
    const TInfosType* (*InterfaceParente)() = nullptr;

    const TChampRecord* Champs = nullptr; // tkRecord
    size_t NombreChamps = 0;

    TListeAttributs Attributs = nullptr;

    // tkDynArray: its length, resizing and elements (null for arrays of Boolean, whose
    // storage is not an array of bytes).
    const TOperationsTableauDynamique* OperationsTableau = nullptr;
    // tkMethod: how to make a method pointer of the type whose calls reach one handler, and
    // how to call one with arguments given by address.
    const TOperationsPtrMethode* OperationsPtrMethode = nullptr;

    // The declared name (a class's own name for the class kind).
    std::u16string_view Name() const;
    std::span<const TChampRecord> ChampsRecord() const { return {Champs, NombreChamps}; }
    std::span<const TMethodeInterface> MethodesInterface() const {
        return ListeMethodes ? ListeMethodes() : std::span<const TMethodeInterface>();
    }
    const TInfosType* Parent() const { return InterfaceParente ? InterfaceParente() : nullptr; }
};

// The description of T; a type described nowhere does not link.
template <class T>
extern const TInfosType InfosDuType;

} // namespace plateforme

using PTypeInfo = const plateforme::TInfosType*;

template <class T>
constexpr PTypeInfo TypeInfo() {
    return &plateforme::InfosDuType<std::remove_cv_t<T>>;
}

// --- reading described values -----------------------------------------------------------

namespace plateforme {

// The ordinal of a value of an ordinal kind, read on the type's storage and sign.
int64_t LireOrdinal(const void* AValeur, PTypeInfo AType);
void EcrireOrdinal(void* AValeur, PTypeInfo AType, int64_t AOrdinal);

// The name of an enumeration value; "" outside the type's range.
String GetEnumName(PTypeInfo AType, int64_t AValeur);
// The value of an enumeration name, compared without regard to (ASCII) case; -1 when no
// value has that name.
int64_t GetEnumValue(PTypeInfo AType, std::u16string_view ANom);

// The attributes of a type or a field, made now and owned by the caller.
std::vector<std::unique_ptr<TCustomAttribute>> CreerAttributs(TListeAttributs AAttributs);
// The first attribute of the class (or a descendant), made now; null when none.
std::unique_ptr<TCustomAttribute> CreerAttribut(TListeAttributs AAttributs, TClass AClasse);

// Name of a kind, as the run time writes it ("tkInteger").
std::u16string_view NomGenreType(TTypeKind AGenre);

// --- building descriptions ----------------------------------------------------------------

constexpr TOrdType TypeOrdinalDe(size_t ATaille, bool ASigne) {
    return ATaille == 1   ? (ASigne ? otSByte : otUByte)
           : ATaille == 2 ? (ASigne ? otSWord : otUWord)
                          : (ASigne ? otSLong : otULong);
}

// The bytes of an ordinal of that storage.
constexpr uint32_t TailleOrdinal(TOrdType AType) {
    return AType == otSByte || AType == otUByte ? 1 : AType == otSWord || AType == otUWord ? 2 : 4;
}

template <class T>
constexpr TInfosType DecrireEntier(std::u16string_view ANom) {
    TInfosType t;
    t.Kind = sizeof(T) == 8 ? tkInt64 : tkInteger;
    t.Nom = ANom;
    t.Taille = sizeof(T);
    t.TailleDeclaree = t.AlignementDeclare = sizeof(T);
    t.TypeOrdinal = TypeOrdinalDe(sizeof(T), std::is_signed_v<T>);
    t.MinValue = static_cast<int64_t>(std::numeric_limits<T>::min());
    t.MaxValue = static_cast<int64_t>(std::numeric_limits<T>::max());
    return t;
}

// The names of a stringified list "a, b, c".
constexpr size_t CompterNoms(std::u16string_view ALISTE) {
    size_t n = 1;
    for (Char c : ALISTE)
        n += c == u',';
    return n;
}

template <size_t N>
constexpr std::array<std::u16string_view, N> DecouperNoms(std::u16string_view ALISTE) {
    std::array<std::u16string_view, N> noms{};
    size_t debut = 0;
    for (size_t i = 0; i < N; ++i) {
        size_t fin = ALISTE.find(u',', debut);
        if (fin == std::u16string_view::npos) fin = ALISTE.size();
        size_t a = debut, b = fin;
        while (a < b && (ALISTE[a] == u' ' || ALISTE[a] == u'\n' || ALISTE[a] == u'\t'))
            ++a;
        while (b > a && (ALISTE[b - 1] == u' ' || ALISTE[b - 1] == u'\n' || ALISTE[b - 1] == u'\t'))
            --b;
        noms[i] = ALISTE.substr(a, b - a);
        debut = fin + 1;
    }
    return noms;
}

template <class E, size_t N>
constexpr bool ValeursConsecutives(const E (&AValeurs)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (static_cast<int64_t>(AValeurs[i]) != static_cast<int64_t>(i)) return false;
    return true;
}

template <class E>
constexpr TInfosType DecrireEnumeration(std::u16string_view ANom, const std::u16string_view* ANoms,
                                        size_t ANombre) {
    TInfosType t;
    t.Kind = tkEnumeration;
    t.Nom = ANom;
    t.Taille = sizeof(E);
    t.TailleDeclaree = t.AlignementDeclare = sizeof(E);
    t.TypeOrdinal = TypeOrdinalDe(sizeof(E), false);
    t.MinValue = 0;
    t.MaxValue = static_cast<int64_t>(ANombre) - 1;
    t.TypeBase = &InfosDuType<E>;
    t.NomsEnumeration = ANoms;
    t.NombreNoms = ANombre;
    return t;
}

// A subrange of an enumeration or of an integer type.
template <class T>
constexpr TInfosType DecrireIntervalle(std::u16string_view ANom, PTypeInfo ABase, int64_t AMin,
                                       int64_t AMax) {
    TInfosType t = *ABase;
    t.Nom = ANom;
    t.Taille = sizeof(T);
    t.TailleDeclaree = t.AlignementDeclare = sizeof(T);
    t.TypeOrdinal = TypeOrdinalDe(sizeof(T), AMin < 0);
    t.MinValue = AMin;
    t.MaxValue = AMax;
    t.TypeBase = ABase->Kind == tkEnumeration ? ABase->TypeBase : nullptr;
    return t;
}

// The bytes that a value of n useful bytes takes in a frame or a record: n itself above 7,
// else the smallest power of two not below it (1 for 0).
constexpr uint32_t TailleStockage(uint32_t ATailleUtile) {
    if (ATailleUtile > 7) return ATailleUtile;
    uint32_t t = 1;
    while (t < ATailleUtile)
        t *= 2;
    return t;
}

constexpr uint32_t Arrondir(uint32_t AValeur, uint32_t AMultiple) {
    return AMultiple == 0 ? AValeur : (AValeur + AMultiple - 1) / AMultiple * AMultiple;
}

// The declared offsets of a record's fields: each at the running size rounded up to the
// field's alignment. A field without declared layout leaves the record without one.
template <size_t N>
constexpr std::array<TChampRecord, N> DisposerChamps(std::array<TChampRecord, N> AChamps) {
    uint32_t taille = 0;
    for (TChampRecord& c : AChamps) {
        c.OffsetDeclare = Arrondir(taille, c.Type->AlignementDeclare);
        taille = c.OffsetDeclare + c.Type->TailleDeclaree;
    }
    return AChamps;
}

template <class R>
constexpr TInfosType DecrireRecord(std::u16string_view ANom, const TChampRecord* AChamps, size_t N,
                                   TListeAttributs AAttributs) {
    TInfosType t;
    t.Kind = tkRecord;
    t.Nom = ANom;
    t.Taille = sizeof(R);
    t.Champs = AChamps;
    t.NombreChamps = N;
    t.Attributs = AAttributs;
    uint32_t alignement = 1, fin = 0;
    bool declare = N > 0;
    for (size_t i = 0; i < N; ++i) {
        declare = declare && AChamps[i].Type->TailleDeclaree != 0;
        alignement = std::max(alignement, AChamps[i].Type->AlignementDeclare);
        fin = std::max(fin, AChamps[i].OffsetDeclare + AChamps[i].Type->TailleDeclaree);
    }
    if (declare) {
        t.AlignementDeclare = alignement;
        t.TailleDeclaree = Arrondir(fin, alignement);
    }
    return t;
}

// A record described by hand, without declared layout.
template <class R, size_t N>
constexpr TInfosType DecrireRecord(std::u16string_view ANom, const TChampRecord (&AChamps)[N],
                                   TListeAttributs AAttributs) {
    TInfosType t;
    t.Kind = tkRecord;
    t.Nom = ANom;
    t.Taille = sizeof(R);
    t.Champs = AChamps;
    t.NombreChamps = N;
    t.Attributs = AAttributs;
    return t;
}

constexpr TListeAttributs ListeOuNulle() {
    return nullptr;
}
constexpr TListeAttributs ListeOuNulle(TListeAttributs AListe) {
    return AListe;
}

template <class R>
struct ChampsRecord;

template <class E>
struct NomsEnumeration;

} // namespace plateforme

// --- declaration macros (at global scope) --------------------------------------------------

// An enumeration whose values run from 0 in the order given.
#define KT_INFOS_ENUMERATION(Type, ...)                                                            \
    static_assert(plateforme::ValeursConsecutives<Type>({__VA_ARGS__}),                            \
                  "les valeurs de " #Type " doivent aller de 0 dans l'ordre donné");               \
    template <>                                                                                    \
    struct plateforme::NomsEnumeration<Type> {                                                     \
        static constexpr auto Noms =                                                               \
            plateforme::DecouperNoms<plateforme::CompterNoms(u"" #__VA_ARGS__)>(u"" #__VA_ARGS__); \
    };                                                                                             \
    template <>                                                                                    \
    inline constexpr plateforme::TInfosType plateforme::InfosDuType<Type> =                        \
        plateforme::DecrireEnumeration<Type>(u"" #Type,                                            \
                                             plateforme::NomsEnumeration<Type>::Noms.data(),       \
                                             plateforme::NomsEnumeration<Type>::Noms.size());

// A distinct integer type (an enum class over an integer) with its own identity.
#define KT_INFOS_ENTIER(Type, Base)                                                                \
    template <>                                                                                    \
    inline constexpr plateforme::TInfosType plateforme::InfosDuType<Type> = [] {                   \
        plateforme::TInfosType t = plateforme::DecrireEntier<Base>(u"" #Type);                     \
        t.Taille = sizeof(Type);                                                                   \
        t.TailleDeclaree = t.AlignementDeclare = sizeof(Type);                                     \
        return t;                                                                                  \
    }();

// A subrange type (an enum class over an integer) of a described base type.
#define KT_INFOS_INTERVALLE(Type, Base, Min, Max)                                                  \
    template <>                                                                                    \
    inline constexpr plateforme::TInfosType plateforme::InfosDuType<Type> =                        \
        plateforme::DecrireIntervalle<Type>(u"" #Type, TypeInfo<Base>(), Min, Max);

#define KT_ATTRIBUT(Classe, ...) []() -> TCustomAttribute* { return new Classe(__VA_ARGS__); }

#define KT_ATTRIBUTS(...)                                                                          \
    []() -> std::span<const plateforme::TFabriqueAttribut> {                                       \
        static constexpr plateforme::TFabriqueAttribut liste[] = {__VA_ARGS__};                    \
        return liste;                                                                              \
    }

#define KT_AUCUN_ATTRIBUT nullptr

// A field of the record being described (inside KT_INFOS_RECORD), with its attributes.
#define KT_CHAMP(Champ, ...)                                                                       \
    plateforme::TChampRecord {                                                                     \
        u"" #Champ, TypeInfo<decltype(Enregistrement::Champ)>(), offsetof(Enregistrement, Champ),  \
            KT_ATTRIBUTS_CHAMP(__VA_ARGS__)                                                        \
    }
#define KT_ATTRIBUTS_CHAMP(...) plateforme::ListeOuNulle(__VA_OPT__(KT_ATTRIBUTS(__VA_ARGS__)))

#define KT_INFOS_RECORD(Type, AttributsType, ...)                                                  \
    template <>                                                                                    \
    struct plateforme::ChampsRecord<Type> {                                                        \
        using Enregistrement = Type;                                                               \
        static constexpr auto Liste = plateforme::DisposerChamps(std::array{__VA_ARGS__});         \
    };                                                                                             \
    template <>                                                                                    \
    inline constexpr plateforme::TInfosType plateforme::InfosDuType<Type> =                        \
        plateforme::DecrireRecord<Type>(u"" #Type, plateforme::ChampsRecord<Type>::Liste.data(),   \
                                        plateforme::ChampsRecord<Type>::Liste.size(),              \
                                        AttributsType);

// --- built-in types ---------------------------------------------------------------------

namespace plateforme::detail {
inline constexpr std::u16string_view kNomsBooleen[] = {u"False", u"True"};

constexpr TInfosType DecrireBooleen() {
    TInfosType t;
    t.Kind = tkEnumeration;
    t.Nom = u"Boolean";
    t.Taille = t.TailleDeclaree = t.AlignementDeclare = 1;
    t.TypeOrdinal = otUByte;
    t.MinValue = 0;
    t.MaxValue = 1;
    t.NomsEnumeration = kNomsBooleen;
    t.NombreNoms = 2;
    return t;
}

// ATailleDeclaree 0: a type without declared layout.
constexpr TInfosType DecrireGenre(TTypeKind AGenre, std::u16string_view ANom, uint32_t ATaille,
                                  uint32_t ATailleDeclaree = 0) {
    TInfosType t;
    t.Kind = AGenre;
    t.Nom = ANom;
    t.Taille = ATaille;
    t.TailleDeclaree = ATailleDeclaree;
    t.AlignementDeclare = ATailleDeclaree == 0 ? 1 : ATailleDeclaree;
    return t;
}

constexpr TInfosType DecrireCaractere(TTypeKind AGenre, std::u16string_view ANom,
                                      uint32_t ATaille) {
    TInfosType t = DecrireGenre(AGenre, ANom, ATaille, ATaille);
    t.TypeOrdinal = ATaille == 1 ? otUByte : otUWord;
    t.MinValue = 0;
    t.MaxValue = ATaille == 1 ? 0xFF : 0xFFFF;
    return t;
}

// Extended is declared as the 8 bytes it has on the original's 64-bit platform.
constexpr TInfosType DecrireFlottant(std::u16string_view ANom, uint32_t ATaille, TFloatType AType) {
    TInfosType t = DecrireGenre(tkFloat, ANom, ATaille, ATaille > 8 ? 8 : ATaille);
    t.TypeFlottant = AType;
    return t;
}
} // namespace plateforme::detail

template <>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<bool> = detail::DecrireBooleen();
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<int8_t> = DecrireEntier<int8_t>(u"ShortInt");
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<uint8_t> = DecrireEntier<uint8_t>(u"Byte");
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<int16_t> = DecrireEntier<int16_t>(u"SmallInt");
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<uint16_t> = DecrireEntier<uint16_t>(u"Word");
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<int32_t> = DecrireEntier<int32_t>(u"Integer");
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<uint32_t> = DecrireEntier<uint32_t>(u"Cardinal");
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<int64_t> = DecrireEntier<int64_t>(u"Int64");
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<uint64_t> = DecrireEntier<uint64_t>(u"UInt64");
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<char> = detail::DecrireCaractere(tkChar, u"AnsiChar", 1);
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<char16_t> = detail::DecrireCaractere(tkWChar, u"Char", 2);
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<float> = detail::DecrireFlottant(u"Single", 4, ftSingle);
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<double> = detail::DecrireFlottant(u"Double", 8, ftDouble);
template <>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<long double> =
    detail::DecrireFlottant(u"Extended", sizeof(long double), ftExtended);
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<TDateTime> = detail::DecrireFlottant(u"TDateTime", 8, ftDouble);
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<String> = detail::DecrireGenre(tkUString, u"string", sizeof(String), 8);
template <>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<TClass> =
    detail::DecrireGenre(tkClassRef, u"TClass", sizeof(TClass), 8);

// Static arrays (described by foundation/rtti/ChampsRTTI.h): N elements of T.
namespace plateforme::detail {
template <class T>
constexpr TInfosType DecrireTableauStatique(uint32_t ATaille, uint32_t ANombreElements) {
    TInfosType t =
        DecrireGenre(tkArray, u"array", ATaille, ANombreElements * TypeInfo<T>()->TailleDeclaree);
    t.AlignementDeclare = TypeInfo<T>()->AlignementDeclare;
    t.TypeBase = TypeInfo<T>();
    t.NombreElements = ANombreElements;
    return t;
}
inline constexpr TInfosType kTypeD4Guid = DecrireTableauStatique<uint8_t>(8, 8);
} // namespace plateforme::detail

namespace plateforme::detail {
inline constexpr auto kChampsGuid = DisposerChamps(std::array{
    TChampRecord{u"D1", TypeInfo<uint32_t>(), offsetof(TGUID, D1), nullptr},
    TChampRecord{u"D2", TypeInfo<uint16_t>(), offsetof(TGUID, D2), nullptr},
    TChampRecord{u"D3", TypeInfo<uint16_t>(), offsetof(TGUID, D3), nullptr},
    TChampRecord{u"D4", &kTypeD4Guid, offsetof(TGUID, D4), nullptr},
});
} // namespace plateforme::detail
template <>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<TGUID> =
    DecrireRecord<TGUID>(u"TGUID", detail::kChampsGuid.data(), detail::kChampsGuid.size(), nullptr);

// Object references of described classes.
template <class C>
requires std::is_base_of_v<TObject, C>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<C*> = [] {
    TInfosType t = detail::DecrireGenre(tkClass, {}, sizeof(C*), 8);
    t.Classe = &C::Descripteur;
    t.VersObjet = [](const void* APointeur) -> TObject* {
        return *static_cast<C* const*>(APointeur);
    };
    t.DepuisObjet = [](void* APointeur, TObject* AObjet) {
        *static_cast<C**>(APointeur) = dynamic_cast<C*>(AObjet);
    };
    return t;
}();

// Interface references; an interface whose operations are described (KT_INFOS_INTERFACE)
// carries them.
namespace plateforme {
template <class I>
struct MethodesInterface;
struct TDispositionMethode;
// Calls one method of a real implementation from a call frame (InterfacesGenerees.h).
using TTransmissionMethode = void (*)(void* AInterface, uint8_t* ATrame,
                                      const TDispositionMethode& ADisposition);
// The generated overrides of I's own operations over the base B (KT_INFOS_INTERFACE).
template <class I, class B>
struct SurchargesInterface;

// The number of I's first own operation: after IInterface's three and its ancestors'.
template <class I>
constexpr int32_t PremierIndiceMethodes() {
    if constexpr (requires { typename MethodesInterface<I>::Parent; }) {
        using P = typename MethodesInterface<I>::Parent;
        if constexpr (!std::is_same_v<P, IInterface>)
            return PremierIndiceMethodes<P>() +
                   static_cast<int32_t>(std::size(MethodesInterface<P>::Liste));
    }
    return 3;
}

namespace detail {
template <class T>
struct TypeParametre {
    using Type = std::remove_cv_t<T>;
    static constexpr uint8_t Drapeaux = 0;
};
template <class T>
struct TypeParametre<const T&> {
    using Type = std::remove_cv_t<T>;
    static constexpr uint8_t Drapeaux = pfConst;
};
template <class T>
struct TypeParametre<T&> {
    using Type = T;
    static constexpr uint8_t Drapeaux = pfVar;
};
// An interface passed as a plain pointer is an interface reference (a pointer to one of our
// classes is an object, even when the class implements interfaces).
template <class J>
requires(std::is_base_of_v<IInterface, J> &&
         !std::is_base_of_v<TObject, J>) struct TypeParametre<J*> {
    using Type = Ref<J>;
    static constexpr uint8_t Drapeaux = 0;
};
// An object passed by value: the callee may change its fields.
template <class C>
requires std::is_base_of_v<TObject, C>
struct TypeParametre<C*> {
    using Type = C*;
    static constexpr uint8_t Drapeaux = pfAddress;
};
// A constant open array: described by its element type.
template <class T>
struct TypeParametre<std::span<const T>> {
    using Type = std::remove_cv_t<T>;
    static constexpr uint8_t Drapeaux = pfConst | pfArray;
};

template <class T>
constexpr TParametreMethode DecrireParametre() {
    return {TypeInfo<typename TypeParametre<T>::Type>(), TypeParametre<T>::Drapeaux};
}

template <auto M>
struct ParametresMethode;
template <class R, class I, class... A, R (I::*M)(A...)>
struct ParametresMethode<M> {
    static constexpr size_t Nombre = sizeof...(A);
    static constexpr std::array<TParametreMethode, sizeof...(A)> Liste{DecrireParametre<A>()...};
    static constexpr const TInfosType* Resultat() {
        if constexpr (std::is_void_v<R>)
            return nullptr;
        else
            return TypeInfo<typename TypeParametre<R>::Type>();
    }
};

constexpr size_t CompterNomsParametres(std::u16string_view ALISTE) {
    bool vide = true;
    for (Char c : ALISTE)
        vide = vide && (c == u' ');
    return vide ? 0 : CompterNoms(ALISTE);
}

template <auto M>
constexpr TMethodeInterface DecrireMethode(std::u16string_view ANom, std::u16string_view ANoms) {
    using P = ParametresMethode<M>;
    if (CompterNomsParametres(ANoms) != P::Nombre)
        throw "KT_METHODE : un nom par paramètre de la méthode";
    return {ANom, ANoms, P::Liste.data(), P::Nombre, P::Resultat()};
}

// The C++ types of a method, for the generated implementations.
template <auto M>
struct SignatureMethode;
template <class R, class I, class... A, R (I::*M)(A...)>
struct SignatureMethode<M> {
    using Resultat = R;
    template <size_t K>
    using Argument = std::tuple_element_t<K, std::tuple<A...>>;
};

template <class I>
std::span<const TMethodeInterface> ListeMethodesDe() {
    if constexpr (requires { MethodesInterface<I>::Liste; })
        return MethodesInterface<I>::Liste;
    else
        return {};
}

template <class I>
const TInfosType* InterfaceParenteDe() {
    if constexpr (requires { typename MethodesInterface<I>::Parent; }) {
        if constexpr (!std::is_same_v<typename MethodesInterface<I>::Parent, IInterface>)
            return TypeInfo<Ref<typename MethodesInterface<I>::Parent>>();
    }
    return nullptr;
}

template <class I>
constexpr TInfosType DecrireInterface() {
    TInfosType t = DecrireGenre(tkInterface, I::NomInterface, sizeof(Ref<I>), 8);
    t.Guid = GuidDeTypeInterface<I>();
    t.VersIInterface = [](const void* AReference) -> IInterface* {
        I* p = static_cast<const Ref<I>*>(AReference)->Get();
        if (p == nullptr) return nullptr;
        p->_AddRef();
        return static_cast<IInterface*>(p);
    };
    // By the interface's GUID when it declares one, else by the C++ type.
    t.DepuisIInterface = [](void* AReference, IInterface* AInterface) {
        Ref<I>& r = *static_cast<Ref<I>*>(AReference);
        if constexpr (GuidDeTypeInterface<I>() == TGUID{})
            r = dynamic_cast<I*>(AInterface);
        else
            r = Interroger<I>(AInterface);
    };
    t.ListeMethodes = &ListeMethodesDe<I>;
    t.InterfaceParente = &InterfaceParenteDe<I>;
    return t;
}
} // namespace detail
} // namespace plateforme

template <class I>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<Ref<I>> = detail::DecrireInterface<I>();

// The operations an interface declares itself, in slot order, each with its parameters'
// names; types and flags come from the C++ declaration, and a `T&` parameter written only
// is named "out AName":
//   KT_INFOS_INTERFACE(IServiceFoo, IInterface,
//                      KT_METHODE(GetInfos), KT_METHODE(Lire, AIndice, out AValeur))
// at global scope, after the interface and before any use of TypeInfo<Ref<IServiceFoo>>.
// The same list gives the generated implementation of the interface (see
// platform/rtl/InterfacesGenerees.h), whose entries relay every call to one handler; it is
// a template, compiled only where an implementation is made.
#define KT_METHODE(Methode, ...) (Methode __VA_OPT__(, ) __VA_ARGS__)

#define KT_INFOS_INTERFACE(I, ParentI, ...)                                                        \
    template <>                                                                                    \
    struct plateforme::MethodesInterface<I> {                                                      \
        using Interface = I;                                                                       \
        using Parent = ParentI;                                                                    \
        static constexpr plateforme::TMethodeInterface Liste[] = {                                 \
            KT_POUR_CHAQUE(KT_DECRIRE_METHODE_, __VA_ARGS__)};                                     \
    };                                                                                             \
    template <class B>                                                                             \
    struct plateforme::SurchargesInterface<I, B> : B {                                             \
        using Interface = I;                                                                       \
        KT_POUR_CHAQUE(KT_SURCHARGER_METHODE_, __VA_ARGS__)                                        \
        static constexpr plateforme::TTransmissionMethode Stubs[] = {                              \
            KT_POUR_CHAQUE(KT_STUB_METHODE_, __VA_ARGS__)};                                        \
    };

#define KT_DECRIRE_METHODE_(i, m) KT_APPLIQUER(KT_DECRIRE_METHODE_I_, KT_DEPAQUETER m),
#define KT_DECRIRE_METHODE_I_(Methode, ...)                                                        \
    plateforme::detail::DecrireMethode<&Interface::Methode>(u"" #Methode, u"" #__VA_ARGS__)
#define KT_STUB_METHODE_(i, m) KT_APPLIQUER(KT_STUB_METHODE_I_, KT_DEPAQUETER m),
#define KT_STUB_METHODE_I_(Methode, ...) &B::template StubDe<&Interface::Methode>::Transmettre
#define KT_SURCHARGER_METHODE_(i, m) KT_APPLIQUER(KT_SURCHARGER_METHODE_I_, i, KT_DEPAQUETER m)
#define KT_SURCHARGER_METHODE_I_(i, Methode, ...)                                                  \
    typename plateforme::detail::SignatureMethode<&Interface::Methode>::Resultat Methode(          \
        KT_CONCATENER(KT_PARAMETRES_, KT_COMPTER(__VA_ARGS__))(&Interface::Methode)) override {    \
        return this->template Relayer<&Interface::Methode,                                         \
                                      plateforme::PremierIndiceMethodes<Interface>() + (i)>(       \
            KT_CONCATENER(KT_NOMS_, KT_COMPTER(__VA_ARGS__)));                                     \
    }

// Dynamic arrays.
namespace plateforme::detail {
using TCopieTableau = void (*)(void* ATableau, const void* AElements, size_t ALongueur);
template <class T>
constexpr TCopieTableau CopieTableau() {
    if constexpr (std::is_trivially_copyable_v<T>)
        return [](void* ATableau, const void* AElements, size_t ALongueur) {
            const T* elements = static_cast<const T*>(AElements);
            static_cast<std::vector<T>*>(ATableau)->assign(elements, elements + ALongueur);
        };
    else
        return nullptr;
}

template <class T>
inline constexpr TOperationsTableauDynamique OperationsTableau{
    sizeof(T),
    [](const void* ATableau) -> size_t {
        return static_cast<const std::vector<T>*>(ATableau)->size();
    },
    [](void* ATableau, size_t ALongueur) {
        static_cast<std::vector<T>*>(ATableau)->resize(ALongueur);
    },
    [](void* ATableau) -> void* { return static_cast<std::vector<T>*>(ATableau)->data(); },
    CopieTableau<T>()};

template <class T>
constexpr TInfosType DecrireTableau(std::u16string_view ANom) {
    TInfosType t = DecrireGenre(tkDynArray, ANom, sizeof(std::vector<T>), 8);
    t.TypeBase = TypeInfo<T>();
    if constexpr (!std::is_same_v<T, bool>) t.OperationsTableau = &OperationsTableau<T>;
    return t;
}
} // namespace plateforme::detail

template <class T>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<std::vector<T>> = detail::DecrireTableau<T>(u"TArray");
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<std::vector<uint8_t>> = detail::DecrireTableau<uint8_t>(u"TBytes");
