/*
 * Checks how a type's default comparer, serializer and text form are found from its RTTI
 * description and size, and how the basic comparers order raw values. Small types are declared and
 * described here, then helpers pass their type info and size to the registries, and the tests
 * match the returned functions or instances against the expected ones. A type can also carry its
 * own comparer and text form as attributes, which the lookup then uses. The later tests call the
 * comparers directly, with values picked so that a different ordering rule would give a different
 * answer.
 */
#include "foundation/rtti/AttributsRTTI.h"
#include "foundation/rtti/BaseComparer.h"
#include "foundation/rtti/BaseSerializer.h"
#include "foundation/rtti/BaseStringRepr.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/TypesBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

enum class TypeCompteurPropre : uint32_t {};
enum class TypePetitSigne : int16_t {};
enum class TypeOctetSigne : int8_t {};
enum class TypeGrandNonSigne : uint64_t {};
enum TypeQuatreOctets : uint32_t { q0, q1 };
enum TypeTrois : uint8_t { t0, t1, t2 };
enum TypeCent : uint8_t {}; // described as a 0..127 range below
enum class TypeSeize : uint8_t {};

// A type that declares its own order (reversed) and text form.
struct TypeInverse {
    int32_t Valeur;
};

// Valeur is the first member of TypeInverse, so a pointer to the record can be read as a pointer
// to its integer. A field placed before it would break this.
int32_t ComparerInverse(const void* A, const void* B) {
    return -TBaseComparer::ComparerInteger(A, B);
}

// Counts the calls to GetComparateur, so that DeclarationsDuType can tell a kept comparer from one
// created again. A request for TypeInverse's comparer made before that test resets the counter
// could leave the count at 0 instead of 1.
int gAppelsDeclaration = 0;
class TComparerInverseDecl : public TComparerDecl {
public:
    Ref<IComparateurNonType> GetComparateur() const override {
        ++gAppelsDeclaration;
        return Ref<IComparateurNonType>(
            Creer<TComparateurNonTypeFoncComparaison>(&ComparerInverse));
    }
};
// The attribute stores this object's address, so it needs static storage.
const TComparerInverseDecl kComparerInverse;

// Only the writing direction is overridden; FromStrinRepr stays the inherited one, which refuses
// the text. The minus sign is a plain prefix, so 2 gives "-2" and -2 would give "--2".
class TStringReprInverse : public TStringReprDecl {
public:
    String ToStringRepr(const void* AContenu) const override {
        return u"-" + IntToStr(static_cast<const TypeInverse*>(AContenu)->Valeur);
    }
};
const TStringReprInverse kStringReprInverse;

// The cast yields null for a comparer that is not built on a plain function, so such a result
// shows up as a mismatch in the table of cases.
TypeFoncComparaisonNonType FonctionDe(const Ref<IComparateurNonType>& c) {
    auto* f = dynamic_cast<TComparateurNonTypeFoncComparaison*>(c.Get());
    return f ? f->Fonction() : nullptr;
}

template <class T>
Ref<IComparateurNonType> ComparateurDe() {
    return BaseComparer::ComparateurDuType(TypeInfo<T>(), sizeof(T));
}
template <class T>
TSerialiseur_ SerialiseurDe() {
    return BaseSerializer::SerialiseurDuType(TypeInfo<T>(), sizeof(T));
}

} // namespace

KT_INFOS_ENTIER(TypeCompteurPropre, uint32_t)
KT_INFOS_ENTIER(TypePetitSigne, int16_t)
KT_INFOS_ENTIER(TypeOctetSigne, int8_t)
KT_INFOS_ENTIER(TypeGrandNonSigne, uint64_t)
KT_INFOS_ENUMERATION(TypeQuatreOctets, q0, q1)
KT_INFOS_ENUMERATION(TypeTrois, t0, t1, t2)
KT_INFOS_INTERVALLE(TypeCent, uint8_t, 0, 127)
KT_INFOS_INTERVALLE(TypeSeize, uint8_t, 0, 15)
KT_INFOS_RECORD(TypeInverse,
                KT_ATTRIBUTS(KT_ATTRIBUT(DefaultComparer, &kComparerInverse),
                             KT_ATTRIBUT(DefaultStringRepr, &kStringReprInverse)),
                KT_CHAMP(Valeur))

TEST(RegistresRTTI, ComparateursParTypeDeclare) {
    struct Cas {
        Ref<IComparateurNonType> comparateur;
        TypeFoncComparaisonNonType attendu;
    };
    const Cas cas[] = {
        {ComparateurDe<TDateTime>(), &TBaseComparer::ComparerDate},
        {ComparateurDe<double>(), &TBaseComparer::ComparerDouble},
        {ComparateurDe<Cardinal>(), &TBaseComparer::ComparerCardinal},
        {ComparateurDe<Integer>(), &TBaseComparer::ComparerInteger},
        // Other integer types keep their own sign.
        {ComparateurDe<TypeCompteurPropre>(), &TBaseComparer::ComparerCardinal},
        {ComparateurDe<TypePetitSigne>(), &TBaseComparer::ComparerSmallInt},
        {ComparateurDe<TypeOctetSigne>(), &TBaseComparer::ComparerShortInt},
        {ComparateurDe<Byte>(), &TBaseComparer::ComparerByte},
        {ComparateurDe<TypeTrois>(), &TBaseComparer::ComparerByte},
        {ComparateurDe<Boolean>(), &TBaseComparer::ComparerBoolean},
        {ComparateurDe<String>(), &TBaseComparer::ComparerTexte},
        {ComparateurDe<TGUID>(), &TBaseComparer::ComparerTGUID},
        {ComparateurDe<TCustomAttribute*>(), &TBaseComparer::ComparerTObject},
        {ComparateurDe<Ensemble<TypeSeize>>(), &TBaseComparer::ComparerEnsembleDeuxOctets},
    };
    // The index is printed because a function address alone would not tell which row failed.
    for (size_t i = 0; i < std::size(cas); ++i)
        EXPECT_EQ(cas[i].attendu, FonctionDe(cas[i].comparateur)) << i;

    EXPECT_FALSE(ComparateurDe<TypeGrandNonSigne>()); // no default for 64-bit kinds
    EXPECT_TRUE(ComparateurDe<Int64>());              // registered
    EXPECT_FALSE(ComparateurDe<TypeQuatreOctets>());  // a 4-byte enumeration
    // Without type information the size alone is not enough to choose a comparer, even a size as
    // common as 4.
    EXPECT_FALSE(BaseComparer::ComparateurDuType(nullptr, 4));
    EXPECT_FALSE(BaseComparer::ComparateurDuType(nullptr, 4));

    // A 16-byte set gets a byte-wise comparer of its width; the same instance every time.
    const Ref<IComparateurNonType> seize = ComparateurDe<Ensemble<TypeCent>>();
    auto* ensemble = dynamic_cast<TComparateurEnsemble*>(seize.Get());
    ASSERT_NE(nullptr, ensemble);
    // The range 0..127 has 128 possible members at one bit each, hence 128 / 8 = 16 bytes.
    EXPECT_EQ(16, ensemble->Taille());
    EXPECT_EQ(seize, ComparateurDe<Ensemble<TypeCent>>());
}

TEST(RegistresRTTI, DeclarationsDuType) {
    gAppelsDeclaration = 0;
    const Ref<IComparateurNonType> c = ComparateurDe<TypeInverse>();
    const Ref<IComparateurNonType> encore = ComparateurDe<TypeInverse>();
    EXPECT_EQ(c, encore);
    // Two requests but one call to the declaration: the second request got the comparer already
    // created.
    EXPECT_EQ(1, gAppelsDeclaration);
    const TypeInverse un{1}, deux{2};
    // ComparerInteger gives -1 for 1 against 2, and the reversed order turns it into 1.
    EXPECT_EQ(1, c->Comparer(&un, &deux));

    TClassStringReprDecl repr =
        BaseStringRepr::StringReprDuType(TypeInfo<TypeInverse>(), sizeof(TypeInverse));
    // The registry hands back the declared object itself, not a copy. The assertion stops the test
    // here because the next lines dereference the pointer.
    ASSERT_EQ(&kStringReprInverse, repr);
    EXPECT_EQ(u"-2", repr->ToStringRepr(&deux));
    TypeInverse valeur{5};
    EXPECT_FALSE(repr->FromStrinRepr(u"7", &valeur));
    // A refused text must leave the destination as it was.
    EXPECT_EQ(5, valeur.Valeur);
    EXPECT_EQ(nullptr, BaseStringRepr::StringReprDuType(TypeInfo<Integer>(), 4));
}

TEST(RegistresRTTI, Serialiseurs) {
    EXPECT_EQ(&TBaseSerialiseur::SerialiserCardinal, SerialiseurDe<Cardinal>());
    EXPECT_EQ(&TBaseSerialiseur::SerialiserTDateTime, SerialiseurDe<TDateTime>());
    EXPECT_EQ(&TBaseSerialiseur::SerialiserDouble, SerialiseurDe<double>());
    EXPECT_EQ(&TBaseSerialiseur::SerialiserString, SerialiseurDe<String>());
    EXPECT_EQ(&TBaseSerialiseur::SerialiserBool, SerialiseurDe<Boolean>());
    EXPECT_EQ(&TBaseSerialiseur::SerialiserSmallInt, SerialiseurDe<TypePetitSigne>());
    EXPECT_EQ(&TBaseSerialiseur::SerialiserCardinal, SerialiseurDe<TypeCompteurPropre>());
    EXPECT_EQ(nullptr, SerialiseurDe<TypeTrois>());
    EXPECT_EQ(nullptr, SerialiseurDe<Ensemble<TypeSeize>>());
    // Int64 has a registered comparer but no default serializer: the two registries are filled
    // independently.
    EXPECT_EQ(nullptr, SerialiseurDe<Int64>());
}

TEST(RegistresRTTI, OrdreDesDoublesEtDesDates) {
    const double nanPositif = std::numeric_limits<double>::quiet_NaN();
    // Negation flips only the sign bit, so the value is still a NaN; the comparer uses that sign
    // to place it below -infinity, and the positive one above +infinity.
    const double nanNegatif = -nanPositif;
    const double inf = std::numeric_limits<double>::infinity();
    // Strictly ascending, so the indexes give the expected answer for each pair: 0 against 7 is
    // -1. On the diagonal a NaN must equal itself, which the == operator would deny. Only one zero
    // can appear, since both zeros compare equal; they are checked apart below.
    const double valeurs[] = {nanNegatif, -inf, -1e308, -0.0, 1.0, 1e308, inf, nanPositif};
    for (size_t i = 0; i < std::size(valeurs); ++i)
        for (size_t j = 0; j < std::size(valeurs); ++j) {
            const int attendu = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(attendu, TBaseComparer::ComparerDouble(&valeurs[i], &valeurs[j]))
                << i << " " << j;
        }
    const double zero = 0.0, moinsZero = -0.0;
    EXPECT_EQ(0, TBaseComparer::ComparerDouble(&zero, &moinsZero));
    // A NaN date is not equal to every date.
    EXPECT_EQ(1, TBaseComparer::ComparerDate(&nanPositif, &zero));
    EXPECT_EQ(-1, TBaseComparer::ComparerDate(&zero, &nanPositif));
}

TEST(RegistresRTTI, OctetsEtBlobs) {
    const std::vector<uint8_t> vide, absent, court{1, 2}, long_{0, 0, 0};
    EXPECT_EQ(0, TBaseComparer::ComparerBlob(&vide, &absent));
    // Length decides before content: two bytes come before three, although the first byte, 1, is
    // greater than 0.
    EXPECT_EQ(-1, TBaseComparer::ComparerBlob(&court, &long_));
    // In memory the first groups are 02 00 00 00 and 00 01 00 00, so a sorts after b on the first
    // byte, although 2 is less than 0x100 as a number.
    const TGUID a = TGUID::Lire("{00000002-0000-0000-0000-000000000000}");
    const TGUID b = TGUID::Lire("{00000100-0000-0000-0000-000000000000}");
    // Byte-wise: the first group is little-endian in memory.
    EXPECT_EQ(1, TBaseComparer::ComparerTGUID(&a, &b));
    // The first byte decides, 1 against 2. Read as little-endian 16-bit numbers, 0xFF01 against
    // 0x0002, the order would be the opposite.
    const uint8_t x[] = {1, 0xFF}, y[] = {2, 0};
    EXPECT_EQ(-1, TBaseComparer::ComparerEnsembleDeuxOctets(&x, &y));
    // The same four bytes are 2147483648 unsigned but -2147483648 signed, so the two comparers
    // must disagree.
    const uint32_t grand = 0x80000000u, petit = 1;
    EXPECT_EQ(1, TBaseComparer::ComparerCardinal(&grand, &petit));
    EXPECT_EQ(-1, TBaseComparer::ComparerInteger(&grand, &petit));
}

// Seven ANSI bytes make two groups of three and one byte left over, hence the "==" padding. In
// UTF-8 the é would take two bytes and change the end of the result.
TEST(RegistresRTTI, Base64Ansi) {
    EXPECT_EQ(u"dXNlcjpw6Q==", EncoderBase64Ansi(u"user:pé")); // é is one byte (E9) in ANSI
    EXPECT_EQ(u"", EncoderBase64Ansi(u""));
}
