#include "foundation/text/Comparaisons_TypesCommuns.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

using namespace Comparaisons_TypesCommuns;

TEST(Comparaisons_TypesCommuns, EntiersEtOctets) {
    Integer r = 99;
    EXPECT_TRUE(ComparerEntiers(-5, 3, r));
    EXPECT_EQ(r, -1);
    EXPECT_FALSE(ComparerEntiers(7, 7, r));
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(ComparerCardinaux(0xFFFFFFFFu, 1, r)); // unsigned
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(ComparerMots(1, 0xFFFF, r));
    EXPECT_EQ(r, -1);
    // Bytes give their difference, not -1 or 1.
    EXPECT_TRUE(ComparerOctets(200, 10, r));
    EXPECT_EQ(r, 190);
    EXPECT_TRUE(ComparerOctets(0, 255, r));
    EXPECT_EQ(r, -255);
    EXPECT_FALSE(ComparerOctets(4, 4, r));
    // Booleans as bytes: a byte of 2 is above the True of 1.
    EXPECT_TRUE(ComparerBooleens(false, true, r));
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(ComparerBooleens(Byte(2), Byte(1), r));
    EXPECT_EQ(r, 1);
}

TEST(Comparaisons_TypesCommuns, Reels) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Integer r;
    EXPECT_TRUE(ComparerReels(nan, 1, r));
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(ComparerReels(1, nan, r));
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(ComparerReels(-0.0, 0.0, r));
    EXPECT_TRUE(ComparerReels(-1, 2, r));
    EXPECT_EQ(r, -1);
}

TEST(Comparaisons_TypesCommuns, OrdreTotalDesReels) {
    auto depuisBits = [](uint64_t b) { return std::bit_cast<double>(b); };
    const double inf = std::numeric_limits<double>::infinity();
    // In increasing order; the two zeros are equal.
    const std::vector<double> ordre = {
        depuisBits(0xFFF8000000000001), // negative NaNs: the larger pattern first
        depuisBits(0xFFF8000000000000),
        -inf,
        -1e300,
        -1,
        -std::numeric_limits<double>::denorm_min(),
        -0.0,
        0.0,
        std::numeric_limits<double>::denorm_min(),
        1,
        1e300,
        inf,
        depuisBits(0x7FF8000000000000), // positive NaNs: by pattern
        depuisBits(0x7FF8000000000001),
    };
    for (size_t i = 0; i < ordre.size(); ++i)
        for (size_t j = 0; j < ordre.size(); ++j) {
            const bool zeros = ordre[i] == 0 && ordre[j] == 0;
            const Integer attendu = (i == j || zeros) ? 0 : (i < j ? -1 : 1);
            Integer r;
            EXPECT_EQ(attendu != 0, ComparerReelsOrdreTotal(ordre[i], ordre[j], r));
            EXPECT_EQ(attendu, r) << i << " " << j;
        }
}

TEST(Comparaisons_TypesCommuns, Chaines) {
    Integer r;
    EXPECT_TRUE(ComparerChaines(u"cote", u"côte", r));
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(ComparerChaines(u"école", u"École", r));
    EXPECT_EQ(r, -1);
    EXPECT_FALSE(ComparerChainesSansCasse(u"école", u"École", r));
    EXPECT_TRUE(ComparerChainesSansCasse(u"ecole", u"École", r));
    EXPECT_EQ(r, -1);
    EXPECT_EQ(0, ComparerChainesSansCasseNiAccents(u"Élève", u"eleve"));
    EXPECT_EQ(0, ComparerChainesSansCasseNiAccents(u"ÇA", u"ca"));
    EXPECT_EQ(-1, ComparerChainesSansCasseNiAccents(u"élève", u"elevez"));
    EXPECT_EQ(1, ComparerChainesSansCasseNiAccents(u"b", u"À"));
}

TEST(Comparaisons_TypesCommuns, TamponsEtTableaux) {
    const uint8_t a[] = {1, 0x80, 3}, b[] = {1, 0x7F, 9};
    Integer r;
    EXPECT_TRUE(ComparerTampons(a, b, 3, r));
    EXPECT_EQ(r, 1); // bytes unsigned
    EXPECT_FALSE(ComparerTampons(a, b, 1, r));
    EXPECT_FALSE(ComparerTampons(nullptr, nullptr, 0, r));

    EXPECT_TRUE(ComparerTableauxCardinaux({1, 2}, {1, 2, 0}, r));
    EXPECT_EQ(r, -1);
    EXPECT_TRUE(ComparerTableauxCardinaux({1, 3}, {1, 2, 0}, r));
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(ComparerTableauxCardinaux({}, {}, r));

    const std::vector<Byte> x = {1, 2, 3};
    EXPECT_EQ(0, ComparerTableauxOctets(x, x));
    EXPECT_EQ(2, ComparerTableauxOctets(x, {9})); // lengths first
    EXPECT_EQ(-3, ComparerTableauxOctets({}, x));
    EXPECT_EQ(-1, ComparerTableauxOctets(x, {1, 2, 4}));
    EXPECT_EQ(0, ComparerTableauxOctets(x, {1, 2, 3}));
}
