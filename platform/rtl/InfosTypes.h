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
#include "platform/rtl/Objets.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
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

// What a dynamic array type lets code that knows it only by its type information do.
struct TOperationsTableauDynamique {
    size_t TailleElement;
    size_t (*Longueur)(const void* ATableau);
    // New elements are value-initialised; the prefix is kept.
    void (*Redimensionner)(void* ATableau, size_t ALongueur);
    void* (*Elements)(void* ATableau);
};

// How a parameter of an interface operation is passed.
enum TModeParametre : uint8_t {
    pmValeur = 0, // by value
    pmConst = 1,  // by value, not changed (const reference)
    pmVar = 2,    // by reference, read and written
};

struct TParametreMethode {
    const TInfosType* Type;
    TModeParametre Mode;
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
    // The name of the parameter at that position.
    std::u16string_view NomParametre(size_t AIndice) const;
};

struct TChampRecord {
    std::u16string_view Nom;
    const TInfosType* Type;
    size_t Offset;
    TListeAttributs Attributs; // null: none
};

struct TInfosType {
    TTypeKind Kind = tkUnknown;
    std::u16string_view Nom;
    uint32_t Taille = 0; // bytes of a value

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

template <class T>
constexpr TInfosType DecrireEntier(std::u16string_view ANom) {
    TInfosType t;
    t.Kind = sizeof(T) == 8 ? tkInt64 : tkInteger;
    t.Nom = ANom;
    t.Taille = sizeof(T);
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
    t.TypeOrdinal = TypeOrdinalDe(sizeof(T), AMin < 0);
    t.MinValue = AMin;
    t.MaxValue = AMax;
    t.TypeBase = ABase->Kind == tkEnumeration ? ABase->TypeBase : nullptr;
    return t;
}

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
        static constexpr plateforme::TChampRecord Liste[] = {__VA_ARGS__};                         \
    };                                                                                             \
    template <>                                                                                    \
    inline constexpr plateforme::TInfosType plateforme::InfosDuType<Type> =                        \
        plateforme::DecrireRecord<Type>(u"" #Type, plateforme::ChampsRecord<Type>::Liste,          \
                                        AttributsType);

// --- built-in types ---------------------------------------------------------------------

namespace plateforme::detail {
inline constexpr std::u16string_view kNomsBooleen[] = {u"False", u"True"};

constexpr TInfosType DecrireBooleen() {
    TInfosType t;
    t.Kind = tkEnumeration;
    t.Nom = u"Boolean";
    t.Taille = 1;
    t.TypeOrdinal = otUByte;
    t.MinValue = 0;
    t.MaxValue = 1;
    t.NomsEnumeration = kNomsBooleen;
    t.NombreNoms = 2;
    return t;
}

constexpr TInfosType DecrireGenre(TTypeKind AGenre, std::u16string_view ANom, uint32_t ATaille) {
    TInfosType t;
    t.Kind = AGenre;
    t.Nom = ANom;
    t.Taille = ATaille;
    return t;
}

constexpr TInfosType DecrireCaractere(TTypeKind AGenre, std::u16string_view ANom,
                                      uint32_t ATaille) {
    TInfosType t = DecrireGenre(AGenre, ANom, ATaille);
    t.TypeOrdinal = ATaille == 1 ? otUByte : otUWord;
    t.MinValue = 0;
    t.MaxValue = ATaille == 1 ? 0xFF : 0xFFFF;
    return t;
}

constexpr TInfosType DecrireFlottant(std::u16string_view ANom, uint32_t ATaille, TFloatType AType) {
    TInfosType t = DecrireGenre(tkFloat, ANom, ATaille);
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
    plateforme::InfosDuType<String> = detail::DecrireGenre(tkUString, u"string", sizeof(String));
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<TClass> = detail::DecrireGenre(tkClassRef, u"TClass", sizeof(TClass));

namespace plateforme::detail {
inline constexpr TChampRecord kChampsGuid[] = {
    {u"D1", TypeInfo<uint32_t>(), offsetof(TGUID, D1), nullptr},
    {u"D2", TypeInfo<uint16_t>(), offsetof(TGUID, D2), nullptr},
    {u"D3", TypeInfo<uint16_t>(), offsetof(TGUID, D3), nullptr},
};
} // namespace plateforme::detail
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<TGUID> = DecrireRecord<TGUID>(u"TGUID", detail::kChampsGuid, nullptr);

// Object references of described classes.
template <class C>
requires std::is_base_of_v<TObject, C>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<C*> = [] {
    TInfosType t = detail::DecrireGenre(tkClass, {}, sizeof(C*));
    t.Classe = &C::Descripteur;
    return t;
}();

// Interface references; an interface whose operations are described (KT_INFOS_INTERFACE)
// carries them.
namespace plateforme {
template <class I>
struct MethodesInterface;

namespace detail {
template <class T>
struct TypeParametre {
    using Type = std::remove_cv_t<T>;
    static constexpr TModeParametre Mode = pmValeur;
};
template <class T>
struct TypeParametre<const T&> {
    using Type = std::remove_cv_t<T>;
    static constexpr TModeParametre Mode = pmConst;
};
template <class T>
struct TypeParametre<T&> {
    using Type = T;
    static constexpr TModeParametre Mode = pmVar;
};
// An interface passed as a plain pointer is an interface reference.
template <class J>
requires std::is_base_of_v<IInterface, J>
struct TypeParametre<J*> {
    using Type = Ref<J>;
    static constexpr TModeParametre Mode = pmValeur;
};

template <class T>
constexpr TParametreMethode DecrireParametre() {
    return {TypeInfo<typename TypeParametre<T>::Type>(), TypeParametre<T>::Mode};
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
    return {ANom, ANoms, P::Liste.data(), P::Nombre, P::Resultat()};
}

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
    TInfosType t = DecrireGenre(tkInterface, I::NomInterface, sizeof(Ref<I>));
    t.Guid = GuidDeTypeInterface<I>();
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
// names (types and modes come from the C++ declaration):
//   KT_INFOS_INTERFACE(IServiceFoo, IInterface,
//                      KT_METHODE(GetInfos), KT_METHODE(SetValeur, AValue))
// at global scope, after the interface and before any use of TypeInfo<Ref<IServiceFoo>>.
#define KT_METHODE(Methode, ...)                                                                   \
    plateforme::detail::DecrireMethode<&Interface::Methode>(u"" #Methode, u"" #__VA_ARGS__)

#define KT_INFOS_INTERFACE(I, ParentI, ...)                                                        \
    template <>                                                                                    \
    struct plateforme::MethodesInterface<I> {                                                      \
        using Interface = I;                                                                       \
        using Parent = ParentI;                                                                    \
        static constexpr plateforme::TMethodeInterface Liste[] = {__VA_ARGS__};                    \
    };

// Dynamic arrays.
namespace plateforme::detail {
template <class T>
inline constexpr TOperationsTableauDynamique OperationsTableau{
    sizeof(T),
    [](const void* ATableau) -> size_t {
        return static_cast<const std::vector<T>*>(ATableau)->size();
    },
    [](void* ATableau, size_t ALongueur) {
        static_cast<std::vector<T>*>(ATableau)->resize(ALongueur);
    },
    [](void* ATableau) -> void* { return static_cast<std::vector<T>*>(ATableau)->data(); }};

template <class T>
constexpr TInfosType DecrireTableau(std::u16string_view ANom) {
    TInfosType t = DecrireGenre(tkDynArray, ANom, sizeof(std::vector<T>));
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
