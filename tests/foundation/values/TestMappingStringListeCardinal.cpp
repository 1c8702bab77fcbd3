#include "foundation/values/MappingStringListeCardinal.h"

#include <gtest/gtest.h>

#include <vector>

using MappingStringListeCardinal::_TEMPLATE_MAPPING;
using MappingStringListeCardinal::TypeListeCardinal;

namespace {

std::vector<Cardinal> Elements(const TypeListeCardinal& AListe) {
    std::vector<Cardinal> v;
    for (Cardinal c : AListe)
        v.push_back(c);
    return v;
}

std::vector<String> ClesParValeur(const _TEMPLATE_MAPPING& AMap) {
    std::vector<String> cles;
    for (const String& c : AMap.Keys(true, false))
        cles.push_back(c);
    return cles;
}

using VC = std::vector<Cardinal>;
using VS = std::vector<String>;

} // namespace

TEST(MappingStringListeCardinal, AjoutsAuxListes) {
    _TEMPLATE_MAPPING m = _TEMPLATE_MAPPING::Create(false);
    EXPECT_FALSE(m.HasKey(u"a"));
    m.AddTo(u"a", 3);
    m.AddTo(u"a", 1);
    m.AddTo(u"B", 4000000000u);
    EXPECT_TRUE(m.HasKey(u"a"));
    EXPECT_FALSE(m.HasKey(u"A")); // case-sensitive
    EXPECT_EQ(2, m.Count());
    EXPECT_EQ((VC{3, 1}), Elements(m.GetValue(u"a")));
    EXPECT_EQ((VC{4000000000u}), Elements(m.GetValue(u"B")));
    // Ordinal keys: "B" (0x42) before "a" (0x61).
    VS cles;
    for (const String& c : m.Keys())
        cles.push_back(c);
    EXPECT_EQ((VS{u"B", u"a"}), cles);
}

TEST(MappingStringListeCardinal, OrdreInverseDesListes) {
    _TEMPLATE_MAPPING m = _TEMPLATE_MAPPING::Create(true);
    m.AddTo(u"x", 5);
    m.AddTo(u"x", 6); // [5, 6]
    m.AddTo(u"y", 9); // [9]
    m.AddTo(u"z", 7); // [7]
    // The shorter list first, then element by element.
    EXPECT_EQ((VS{u"z", u"y", u"x"}), ClesParValeur(m));
    m.AddTo(u"z", 1); // [7, 1]: now longer than [9], and [5, 6] < [7, 1]
    EXPECT_EQ((VS{u"y", u"x", u"z"}), ClesParValeur(m));
    m.AddTo(u"y", 0);
    m.AddTo(u"y", 0); // [9, 0, 0]
    EXPECT_EQ((VS{u"x", u"z", u"y"}), ClesParValeur(m));

    // The iterators give copies: changing one leaves the map.
    for (TypeListeCardinal liste : m.Values(true, true)) {
        liste.Ajouter(99);
        (void)liste;
    }
    EXPECT_EQ((VC{9, 0, 0}), Elements(m.GetValue(u"y")));
}

TEST(MappingStringListeCardinal, CopieIndependante) {
    _TEMPLATE_MAPPING m = _TEMPLATE_MAPPING::Create(true);
    m.AddTo(u"k", 1);
    const _TEMPLATE_MAPPING copie = m;
    const TypeListeCardinal lue = m.GetValue(u"k");
    m.AddTo(u"k", 2);
    m.AddTo(u"l", 3);
    EXPECT_EQ((VC{1}), Elements(copie.GetValue(u"k")));
    EXPECT_EQ((VC{1}), Elements(lue));
    EXPECT_FALSE(copie.HasKey(u"l"));
    EXPECT_EQ((VC{1, 2}), Elements(m.GetValue(u"k")));
}
