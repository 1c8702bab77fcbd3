#include "platform/rtl/ComparaisonLocale.h"

#include "platform/rtl/Chaines.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using plateforme::ComparerChainesLocale;

namespace {

// Restores our own comparison when a test installed an interceptor.
struct TRestaurerIntercepteur {
    ~TRestaurerIntercepteur() { plateforme::DefinirIntercepteurComparaisonLocale(nullptr); }
};

std::string Nom(std::u16string_view t) {
    return plateforme::EnUtf8(t);
}

TEST(ComparaisonLocale, OrdreDesMotsFrancais) {
    // Each text sorts strictly before the next one.
    const std::vector<String> ordre = {
        u"",       u" ",     u"-",     u"0",     u"10",    u"9",    u"a",    u"A",
        u"à",      u"À",     u"ab",    u"b",     u"cote",  u"côte", u"Côte", u"coter",
        u"école",  u"École", u"élève", u"etude", u"étude", u"eu",   u"oe",   u"œ",
        u"oeuvre", u"œuvre", u"ss",    u"ß",     u"ssa",   u"z",    u"Z",    u"Ω",
    };
    for (size_t i = 0; i < ordre.size(); ++i)
        for (size_t j = 0; j < ordre.size(); ++j) {
            const int attendu = (i > j) - (i < j);
            EXPECT_EQ(ComparerChainesLocale(ordre[i], ordre[j]), attendu)
                << "\"" << Nom(ordre[i]) << "\" / \"" << Nom(ordre[j]) << "\"";
        }
}

TEST(ComparaisonLocale, AccentsPuisCassePuisCodes) {
    struct TCas {
        std::u16string_view a, b;
        int attendu;
    };
    const TCas cas[] = {
        {u"e", u"é", -1},       // accents after base letters
        {u"é", u"è", -1},       // acute before grave
        {u"è", u"ê", -1},       // then circumflex
        {u"ê", u"ë", -1},       // then diaeresis
        {u"éa", u"eb", -1},     // base letters first
        {u"cote", u"COTE", -1}, // lower case first
        {u"Cote", u"côte", -1}, // accents before case
        {u"e\u0301", u"é", -1}, // a combining mark counts as the accent; codes decide
        {u"e\u0301", u"e", 1},  {u"façade", u"facade", 1}, // cedilla is an accent
        {u"Ærø", u"aero", 1},   {u"a b", u"ab", -1},       // a space sorts below letters
        {u"a1", u"ab", -1},                                // digits below letters
        {u"même", u"même", 0},
    };
    for (const TCas& c : cas) {
        EXPECT_EQ(ComparerChainesLocale(c.a, c.b), c.attendu) << Nom(c.a) << " / " << Nom(c.b);
        EXPECT_EQ(ComparerChainesLocale(c.b, c.a), -c.attendu) << Nom(c.b) << " / " << Nom(c.a);
    }
}

TEST(ComparaisonLocale, SeulsLesTextesIdentiquesSontEgaux) {
    const std::vector<String> textes = {u"a", u"A", u"á", u"a\u0301", u"ae", u"æ", u"Æ", u"AE"};
    for (const String& a : textes)
        for (const String& b : textes)
            EXPECT_EQ(ComparerChainesLocale(a, b) == 0, a == b) << Nom(a) << " / " << Nom(b);
}

TEST(ComparaisonLocale, IndependanteDeLaLocaleDeLaMachine) {
    std::vector<String> mots = {u"île", u"Ilot", u"ilot", u"IMAGE", u"ıi", u"İle", u"hiver"};
    auto trier = [&] {
        std::vector<String> v = mots;
        std::sort(v.begin(), v.end(),
                  [](const String& a, const String& b) { return ComparerChainesLocale(a, b) < 0; });
        return v;
    };
    const std::vector<String> reference = trier();
    EXPECT_EQ(reference.front(), u"hiver");
    essais::SousChaqueLocale([&](const char* locale) { EXPECT_EQ(trier(), reference) << locale; },
                             {"tr_TR.UTF-8", "tr_TR", "C.UTF-8", "C"});
}

int ComparerALEnvers(std::u16string_view a, std::u16string_view b, uint32_t) {
    return -2 * a.compare(b);
}

TEST(ComparaisonLocale, IntercepteurPrendLaMain) {
    TRestaurerIntercepteur restaurer;
    EXPECT_EQ(plateforme::IntercepteurComparaisonLocale(), nullptr);
    plateforme::DefinirIntercepteurComparaisonLocale(&ComparerALEnvers);
    EXPECT_EQ(plateforme::IntercepteurComparaisonLocale(), &ComparerALEnvers);
    EXPECT_EQ(ComparerChainesLocale(u"a", u"b"), 1); // normalised to -1/0/1
    EXPECT_EQ(plateforme::ComparerChainesLocaleInterne(u"a", u"b"), -1);
    plateforme::DefinirIntercepteurComparaisonLocale(nullptr);
    EXPECT_EQ(ComparerChainesLocale(u"a", u"b"), -1);
}

} // namespace
