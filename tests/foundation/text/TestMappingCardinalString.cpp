#include "foundation/text/MappingCardinalString.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

using MappingCardinalString::_TEMPLATE_MAPPING;

namespace {

std::vector<Cardinal> Cles(const _TEMPLATE_MAPPING& AMap, bool AParValeur, bool AInverse) {
    std::vector<Cardinal> cles;
    for (Cardinal c : AMap.Keys(AParValeur, AInverse))
        cles.push_back(c);
    return cles;
}

std::vector<String> Valeurs(const _TEMPLATE_MAPPING& AMap, bool AParValeur, bool AInverse) {
    std::vector<String> valeurs;
    for (const String& v : AMap.Values(AParValeur, AInverse))
        valeurs.push_back(v);
    return valeurs;
}

using VC = std::vector<Cardinal>;
using VS = std::vector<String>;

// Checks the invariants the operations keep, for both indices.
void VerifierCoherence(const _TEMPLATE_MAPPING& AMap) {
    ASSERT_GE(AMap.NbAssocs, AMap.NbAssocsIndexees);
    for (int32_t i = 1; i < AMap.NbAssocsIndexees; ++i) {
        EXPECT_LT(AMap.Assocs[AMap.IndexParCle[i - 1]].Cle, AMap.Assocs[AMap.IndexParCle[i]].Cle);
        if (!AMap.AvecLookupInverse) continue;
        const auto& a = AMap.Assocs[AMap.IndexParValeur[i - 1]];
        const auto& b = AMap.Assocs[AMap.IndexParValeur[i]];
        EXPECT_TRUE(a.Valeur < b.Valeur || (a.Valeur == b.Valeur && a.Cle < b.Cle));
    }
}

} // namespace

TEST(MappingCardinalString, ValeursEtRemplacement) {
    _TEMPLATE_MAPPING m = _TEMPLATE_MAPPING::Create(false);
    EXPECT_EQ(m.GetValue(7), u"");
    m.SetValue(7, u"sept");
    m.SetValue(4294967295u, u"max");
    EXPECT_EQ(m.Count(), 2);
    m.SetValue(7, u"Sept");
    EXPECT_EQ(m.Count(), 2);
    EXPECT_EQ(m.GetValue(7), u"Sept");
    EXPECT_EQ(m.GetValue(8), u"");
    EXPECT_TRUE(m.HasKey(4294967295u));
    EXPECT_FALSE(m.HasKey(0));
    // Keys are unsigned: the largest sorts last.
    EXPECT_EQ(Cles(m, false, false), (VC{7, 4294967295u}));
}

TEST(MappingCardinalString, ParcoursParCleDansLesDeuxSens) {
    for (bool inverse : {false, true}) {
        _TEMPLATE_MAPPING m = _TEMPLATE_MAPPING::Create(inverse);
        m.SetValue(30, u"c");
        m.SetValue(10, u"a");
        m.SetValue(20, u"b");
        EXPECT_EQ(Cles(m, false, false), (VC{10, 20, 30}));
        EXPECT_EQ(Cles(m, false, true), (VC{30, 20, 10}));
        EXPECT_EQ(Valeurs(m, false, true), (VS{u"c", u"b", u"a"}));
    }
}

TEST(MappingCardinalString, ParcoursParValeurSuitLesRemplacements) {
    _TEMPLATE_MAPPING m = _TEMPLATE_MAPPING::Create(true);
    m.SetValue(1, u"b");
    m.SetValue(2, u"a");
    m.SetValue(3, u"a");
    EXPECT_EQ(Cles(m, true, false), (VC{2, 3, 1}));
    EXPECT_EQ(Cles(m, true, true), (VC{1, 3, 2}));
    m.SetValue(2, u"c");
    EXPECT_EQ(Cles(m, true, false), (VC{3, 1, 2}));
    EXPECT_EQ(Valeurs(m, true, false), (VS{u"a", u"b", u"c"}));
    // Ordinal and case-sensitive: "B" (0x42) before "a" (0x61).
    m.SetValue(4, u"B");
    EXPECT_EQ(Cles(m, true, false), (VC{4, 3, 1, 2}));
    VerifierCoherence(m);

    // Without the inverse index, "by value" walks by key.
    _TEMPLATE_MAPPING sans = _TEMPLATE_MAPPING::Create(false);
    sans.SetValue(1, u"b");
    sans.SetValue(2, u"a");
    EXPECT_EQ(Cles(sans, true, false), (VC{1, 2}));
}

TEST(MappingCardinalString, CarteVide) {
    _TEMPLATE_MAPPING m = _TEMPLATE_MAPPING::Create(true);
    for (bool parValeur : {false, true})
        for (bool inverse : {false, true})
            EXPECT_TRUE(Cles(m, parValeur, inverse).empty());
    auto it = m.Keys(false, false);
    EXPECT_FALSE(it.MoveNext());
    EXPECT_FALSE(it.MoveNext()); // stays at its end
    _TEMPLATE_MAPPING parDefaut;
    EXPECT_EQ(parDefaut.Count(), 0);
    EXPECT_EQ(parDefaut.GetValue(1), u"");
}

TEST(MappingCardinalString, CopieIndependante) {
    for (bool inverse : {false, true}) {
        _TEMPLATE_MAPPING original = _TEMPLATE_MAPPING::Create(inverse);
        for (Cardinal k = 1; k <= 12; ++k)
            original.SetValue(k, String(1, static_cast<Char>(u'a' + 12 - k)));
        const _TEMPLATE_MAPPING copie = original;
        auto iterateur = original.Keys(true, false); // made before the changes
        original.SetValue(5, u"zz");
        original.SetValue(40, u"nouveau");
        original.DelKey(1);
        original.Clear();
        EXPECT_EQ(copie.Count(), 12);
        EXPECT_EQ(copie.GetValue(5), u"h");
        EXPECT_EQ(copie.GetValue(1), u"l");
        EXPECT_FALSE(copie.HasKey(40));
        VerifierCoherence(copie);
        std::vector<Cardinal> vus;
        while (iterateur.MoveNext())
            vus.push_back(iterateur.Current());
        EXPECT_EQ(vus.size(), 12u);
        if (inverse) {
            EXPECT_EQ(vus.front(), 12u);
        }

        // The other way round: changing the copy leaves the original.
        _TEMPLATE_MAPPING source = _TEMPLATE_MAPPING::Create(inverse);
        source.SetValue(1, u"un");
        _TEMPLATE_MAPPING autre;
        autre.Assign(source);
        autre.SetValue(1, u"uno");
        autre.SetValue(2, u"dos");
        EXPECT_EQ(source.GetValue(1), u"un");
        EXPECT_EQ(source.Count(), 1);
    }
}

TEST(MappingCardinalString, SuppressionReutiliseLesEmplacements) {
    _TEMPLATE_MAPPING m = _TEMPLATE_MAPPING::Create(true);
    for (Cardinal k = 1; k <= 25; ++k)
        m.SetValue(k * 10, IntToStr(100 - k));
    EXPECT_EQ(m.NbAssocs, 25);
    EXPECT_TRUE(m.DelKey(50));
    EXPECT_TRUE(m.DelKey(120));
    EXPECT_FALSE(m.DelKey(120));
    EXPECT_EQ(m.Count(), 23);
    EXPECT_FALSE(m.HasKey(50));
    EXPECT_FALSE(m.HasValue(u"95"));
    VerifierCoherence(m);
    // Last freed, first reused; no new slot while a free one remains.
    m.SetValue(1, u"x");
    EXPECT_EQ(m.Assocs[11].Cle, 1u);
    m.SetValue(2, u"y");
    EXPECT_EQ(m.Assocs[4].Cle, 2u);
    m.SetValue(3, u"z");
    EXPECT_EQ(m.NbAssocs, 26);
    EXPECT_EQ(m.Count(), 26);
    EXPECT_EQ(Cles(m, false, false).front(), 1u);
    VerifierCoherence(m);

    Cardinal cle = 0;
    EXPECT_TRUE(m.HasValue(u"y", cle));
    EXPECT_EQ(cle, 2u);
    EXPECT_EQ(m.IndexOf(1), 0);
    EXPECT_EQ(m.IndexOf(51), -1);
    EXPECT_EQ(m.KeyOfIndex(3), 10u);
    EXPECT_EQ(m.ValueOfIndex(3), u"99");
    EXPECT_THROW(m.KeyOfIndex(26), ERangeError);
    String v;
    EXPECT_FALSE(m.TryGetValue(50, v));
    EXPECT_TRUE(m.TryGetValue(30, v));
    EXPECT_EQ(v, u"97");

    m.Clear();
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.NbAssocs, 0);
    m.SetValue(9, u"neuf");
    EXPECT_EQ(Cles(m, true, false), (VC{9}));
}

TEST(MappingCardinalString, ValeurLueDansLaCarteElleMeme) {
    // A value passed by reference into the map's own block survives the copy-on-write.
    _TEMPLATE_MAPPING m = _TEMPLATE_MAPPING::Create(true);
    m.SetValue(1, u"un");
    const _TEMPLATE_MAPPING copie = m;
    m.SetValue(2, copie.Assocs[0].Valeur);
    m.SetValue(1, m.Assocs[1].Valeur);
    EXPECT_EQ(m.GetValue(1), u"un");
    EXPECT_EQ(m.GetValue(2), u"un");
}
