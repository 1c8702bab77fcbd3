#include "foundation/values/Mathematique.h"
#include "foundation/values/OrdreDouble.h"
#include "platform/rtl/Ensemble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(Mathematique, DoubleEnEntierSelonLeSens) {
    struct Cas {
        double Valeur;
        int32_t Proche, Bas, Haut, Tronque;
    };
    const Cas cas[] = {
        {2.5, 3, 2, 3, 2},
        {-2.5, -2, -3, -2, -2}, // halves go upward
        {2.4, 2, 2, 3, 2},
        {-2.6, -3, -3, -2, -2},
        {2.9999999999999, 3, 3, 3, 3}, // the 1e-12 nudge
        {3.0000000000001, 3, 3, 3, 3},
        {-2.9999999999999, -3, -3, -3, -3},
        {0.0, 0, 0, 0, 0},
        {-0.0, 0, 0, 0, 0},
        {2147483647.0, 2147483647, 2147483647, 2147483647, 2147483647},
        {2147483646.6, 2147483647, 2147483646, 2147483647, 2147483646},
        {-2147483647.0, -2147483647, -2147483647, -2147483647, -2147483647},
        {-2147483646.6, -2147483647, -2147483647, -2147483646, -2147483646},
        // Out of range, infinite or NaN: the bounds (never -2147483648), and 0 for NaN.
        {1e10, 2147483647, 2147483647, 2147483647, 2147483647},
        {-1e10, -2147483647, -2147483647, -2147483647, -2147483647},
        {-2147483648.0, -2147483647, -2147483647, -2147483647, -2147483647},
        {kInf, 2147483647, 2147483647, 2147483647, 2147483647},
        {-kInf, -2147483647, -2147483647, -2147483647, -2147483647},
        {kNaN, 0, 0, 0, 0},
        {-kNaN, 0, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Valeur);
        EXPECT_EQ(c.Proche, TMethodesMathematique::DoubleEnEntier(c.Valeur, rmNearest));
        EXPECT_EQ(c.Bas, TMethodesMathematique::DoubleEnEntier(c.Valeur, rmDown));
        EXPECT_EQ(c.Haut, TMethodesMathematique::DoubleEnEntier(c.Valeur, rmUp));
        EXPECT_EQ(c.Tronque, TMethodesMathematique::DoubleEnEntier(c.Valeur, rmTruncate));
    }
    EXPECT_EQ(0, Mathematique::ArrondirSelonMode(kNaN, rmUp));
    // Beyond 32 bits, the rounding itself is not clamped.
    EXPECT_EQ(1e10 + 1, Mathematique::ArrondirSelonMode(1e10 + 0.5, rmNearest));
}

TEST(Mathematique, ValeursDeControleDesCrc) {
    const std::string chiffres = "123456789";
    EXPECT_EQ(0xBB3D, TMethodesMathematique::Crc16(chiffres.data(), 9));
    EXPECT_EQ(0, TMethodesMathematique::Crc16(chiffres.data(), 0));
    EXPECT_EQ(0xCBF43926u, TMethodesMathematique::Crc32(chiffres.data(), 9, 0));
    const std::vector<uint8_t> octets(chiffres.begin(), chiffres.end());
    EXPECT_EQ(0xCBF43926u, TMethodesMathematique::Crc32(octets, 0));
    // Continued: the CRC of the first part goes on over the rest.
    const uint32_t debut = TMethodesMathematique::Crc32(chiffres.data(), 4, 0);
    EXPECT_EQ(0xCBF43926u, TMethodesMathematique::Crc32(chiffres.data() + 4, 5, debut));
    // An empty or negative size leaves the CRC unchanged.
    EXPECT_EQ(0x1234u, TMethodesMathematique::Crc32(chiffres.data(), 0, 0x1234));
    EXPECT_EQ(0x1234u, TMethodesMathematique::Crc32(chiffres.data(), -5, 0x1234));
    EXPECT_EQ(0x1234u, TMethodesMathematique::Crc32(nullptr, 0, 0x1234));
    EXPECT_EQ(0x1234u, TMethodesMathematique::Crc32(std::vector<uint8_t>(), 0x1234));
}

namespace {
// The reflected CRC-32 register, bit by bit, from 0 and without the final inversion.
uint32_t RegistreCrc32(const std::vector<uint8_t>& AOctets) {
    uint32_t registre = 0;
    for (uint8_t o : AOctets) {
        registre ^= o;
        for (int bit = 0; bit < 8; ++bit)
            registre = (registre & 1) ? (registre >> 1) ^ 0xEDB88320u : registre >> 1;
    }
    return registre;
}
} // namespace

TEST(Mathematique, Crc32AncienDesTextes) {
    EXPECT_EQ(0u, TMethodesMathematique::Crc32_Old(u""));
    // Over the UTF-16LE bytes, whatever the machine's byte order.
    const std::vector<uint8_t> octets = {'1', 0, '2', 0, '3', 0, 'x', 0, 0xE9, 0, 0xAC, 0x20};
    EXPECT_EQ(RegistreCrc32(octets), TMethodesMathematique::Crc32_Old(u"123x\u00E9\u20AC"));
    EXPECT_NE(TMethodesMathematique::Crc32_Old(u"ab"), TMethodesMathematique::Crc32_Old(u"ba"));
}

namespace {
enum class TypeCent : uint8_t {};
} // namespace
KT_INFOS_INTERVALLE(TypeCent, uint8_t, 0, 99)

TEST(Mathematique, CompterElements) {
    Ensemble<TypeCent> e;
    EXPECT_EQ(0, TMethodesMathematique::CompterElements(e.Octets(), Ensemble<TypeCent>::Taille));
    for (int i : {0, 7, 8, 63, 64, 99})
        e.Inclure(static_cast<TypeCent>(i));
    EXPECT_EQ(6, TMethodesMathematique::CompterElements(e.Octets(), Ensemble<TypeCent>::Taille));
    const uint8_t plein[] = {0xFF, 0x0F, 0x80};
    EXPECT_EQ(13, TMethodesMathematique::CompterElements(plein, 3));
    EXPECT_EQ(8, TMethodesMathematique::CompterElements(plein, 1));
    EXPECT_EQ(0, TMethodesMathematique::CompterElements(plein, 0));
    EXPECT_EQ(0, TMethodesMathematique::CompterElements(plein, -1));
}

TEST(OrdreDouble, ClassesEtOrdreTotal) {
    using namespace OrdreDouble;
    const uint64_t nanNegatif14 = 0xFFF8000000000014ull;
    const uint64_t nanNegatif10 = 0xFFF8000000000010ull;
    const uint64_t nanPositif = DoubleEnBits(kNaN);
    const uint64_t nanPositifGrand = 0x7FFFFFFFFFFFFFFFull;
    const uint64_t nanSignalant = 0x7FF0000000000001ull;
    const uint64_t moinsInfini = DoubleEnBits(-kInf);
    const uint64_t plusInfini = DoubleEnBits(kInf);
    const uint64_t denormal = 0x0000000000000001ull;

    EXPECT_EQ(cdNaNNegatif, ClasseDouble(nanNegatif10));
    EXPECT_EQ(cdMoinsInfini, ClasseDouble(moinsInfini));
    EXPECT_EQ(cdFini, ClasseDouble(denormal));
    EXPECT_EQ(cdFini, ClasseDouble(DoubleEnBits(-0.0)));
    EXPECT_EQ(cdPlusInfini, ClasseDouble(plusInfini));
    EXPECT_EQ(cdNaNPositif, ClasseDouble(nanSignalant));
    EXPECT_EQ(1.5, BitsEnDouble(DoubleEnBits(1.5)));

    // Ascending: every pair in this list is in order.
    const uint64_t ordre[] = {0xFFFFFFFFFFFFFFFFull,
                              nanNegatif14,
                              nanNegatif10,
                              moinsInfini,
                              DoubleEnBits(-1e308),
                              DoubleEnBits(-1.0),
                              DoubleEnBits(0.0),
                              denormal,
                              DoubleEnBits(2.0),
                              DoubleEnBits(1e308),
                              plusInfini,
                              nanSignalant,
                              nanPositif,
                              nanPositifGrand};
    for (size_t i = 0; i < std::size(ordre); ++i)
        for (size_t j = 0; j < std::size(ordre); ++j) {
            const int32_t attendu = (i > j) - (i < j);
            EXPECT_EQ(attendu, ComparerDoubles(ordre[i], ordre[j])) << i << " " << j;
            EXPECT_EQ(i == j, DoublesEgaux(ordre[i], ordre[j])) << i << " " << j;
        }
    EXPECT_EQ(0, ComparerDoubles(DoubleEnBits(-0.0), DoubleEnBits(0.0)));
    EXPECT_TRUE(DoublesEgaux(DoubleEnBits(-0.0), DoubleEnBits(0.0)));
}
