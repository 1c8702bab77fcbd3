#include "foundation/text/Codage.h"
#include "foundation/text/KtFactoryGUID.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using essais::MessageDe;
using plateforme::EnUtf8;

namespace {

bool DansCorpus(Char c, TypePwdChar classe) {
    return String(TCustomCodage::CorpusGeneration(classe)).find(c) != String::npos;
}

} // namespace

TEST(Codage, ChaineAleatoireSansClasseObligatoire) {
    for (int essai = 0; essai < 50; ++essai) {
        const String s = TCustomCodage::GetRandomString(10, false, {tcNum, tcMaj}, {});
        ASSERT_EQ(s.size(), 10u);
        for (Char c : s)
            EXPECT_TRUE(DansCorpus(c, tcNum) || DansCorpus(c, tcMaj)) << EnUtf8(s);
    }
    // Without repetition the whole corpus can be drawn, each character once.
    String tous = TCustomCodage::GetRandomString(8, true, {tcNum}, {});
    std::sort(tous.begin(), tous.end());
    EXPECT_EQ(tous, u"23456789");
}

TEST(Codage, ClassesObligatoires) {
    for (int essai = 0; essai < 50; ++essai) {
        const String s = TCustomCodage::GetRandomString(3, false, {}, {tcNum, tcMin, tcSpe});
        ASSERT_EQ(s.size(), 3u);
        for (TypePwdChar k : {tcNum, tcMin, tcSpe})
            EXPECT_EQ(1,
                      std::count_if(s.begin(), s.end(), [&](Char c) { return DansCorpus(c, k); }))
                << EnUtf8(s);
    }
    for (int essai = 0; essai < 20; ++essai) {
        String s = TCustomCodage::GetRandomString(8, true, {tcNum}, {tcNum});
        std::sort(s.begin(), s.end());
        EXPECT_EQ(s, u"23456789");
    }
}

TEST(Codage, ChaqueClasseAutantDeChances) {
    // The class is drawn first, whatever the size of its corpus: about half the characters
    // are digits, though digits are 8 of the 54 characters offered.
    const String s = TCustomCodage::GetRandomString(2000, false, {tcNum, tcLet}, {tcNum});
    const auto chiffres =
        std::count_if(s.begin(), s.end(), [](Char c) { return DansCorpus(c, tcNum); });
    EXPECT_GT(chiffres, 800);
    EXPECT_LT(chiffres, 1200);
}

TEST(Codage, BorneParClasse) {
    TypeOccurences bornes = TCustomCodage::OccurencesParDefaut();
    bornes[tcNum] = 2;
    for (int essai = 0; essai < 20; ++essai) {
        const String s = TCustomCodage::GetRandomString(30, false, {tcNum, tcMin}, {tcNum}, bornes);
        ASSERT_EQ(s.size(), 30u);
        const auto chiffres =
            std::count_if(s.begin(), s.end(), [](Char c) { return DansCorpus(c, tcNum); });
        EXPECT_GE(chiffres, 1);
        EXPECT_LE(chiffres, 2);
    }
}

TEST(Codage, DemandesImpossibles) {
    EXPECT_EQ(MessageDe<EArgumentOutOfRangeException>([] {
                  TCustomCodage::GetRandomString(2, false, {}, {tcNum, tcMin, tcSpe});
              }),
              u"Le nombre de caractères demandé (2) doit être supérieur ou égal aux nombres "
              u"d'éléments obligatoires à insérer (3)");
    EXPECT_EQ(MessageDe<EArgumentOutOfRangeException>(
                  [] { TCustomCodage::GetRandomString(9, true, {tcNum}, {}); }),
              u"Le nombre de caractères demandé sans doublons (9) dépasse l'ensemble des "
              u"caractères disponibles (8)");
    // The corpora of allowed and required classes add up (a letter of two classes twice).
    EXPECT_EQ(MessageDe<EArgumentOutOfRangeException>(
                  [] { TCustomCodage::GetRandomString(100, true, {tcLet}, {tcMin}); }),
              u"Le nombre de caractères demandé sans doublons (100) dépasse l'ensemble des "
              u"caractères disponibles (69)");
}

TEST(Codage, VerifierString) {
    struct Cas {
        String Texte;
        Integer Minimum;
        bool SansRepetition;
        TypesPwdChar Obligatoires;
        std::vector<String> Interdits;
        TypesPwdChar Manquants;
        bool TropCourt, Repetitions, Interdit;
    };
    const Cas cas[] = {
        {u"abc", 0, false, {tcNum}, {}, {tcNum}, false, false, false},
        {u"Azerty", 0, false, {}, {u"AZERTY"}, {}, false, false, true},
        {u"Azerty1", 0, false, {}, {u"AZERTY"}, {}, false, false, false}, // equality, not
                                                                          // containment
        {u"abca", 0, true, {}, {}, {}, false, true, false},
        {u"abca", 0, false, {}, {}, {}, false, false, false},
        {u"ab", 3, false, {}, {}, {}, true, false, false},
        {u"aB3!", 4, true, {tcNum, tcLet, tcMin, tcMaj, tcSpe}, {}, {}, false, false, false},
        {u"é0lI", 0, false, {tcSpe, tcMaj, tcMin}, {}, {}, false, false, false}, // é is special
        {u"abc", 0, false, {tcMaj, tcSpe}, {}, {tcMaj, tcSpe}, false, false, false},
        {u"ÉLÈVE", 0, false, {}, {u"élève"}, {}, false, false, true},
    };
    for (const Cas& c : cas) {
        TypesPwdChar manquants{tcLet};
        Boolean court = true, repetitions = true, interdit = false;
        const bool ok = TCustomCodage::VerifierString(
            c.Texte, c.Minimum, c.SansRepetition, c.Obligatoires, c.Interdits,
            TCustomCodage::OccurencesParDefaut(), manquants, court, repetitions, interdit);
        SCOPED_TRACE(EnUtf8(c.Texte));
        EXPECT_TRUE(manquants == c.Manquants);
        EXPECT_EQ(court, c.TropCourt);
        EXPECT_EQ(repetitions, c.Repetitions);
        EXPECT_EQ(interdit, c.Interdit);
        EXPECT_EQ(ok, c.Manquants.EstVide() && !c.TropCourt && !c.Repetitions && !c.Interdit);
    }
}

TEST(KtFactoryGUID, FormeRegistre) {
    std::set<String> vus;
    for (int i = 0; i < 20; ++i) {
        const String g = TKtFactoryGUID::CreateGUID();
        ASSERT_EQ(g.size(), 38u);
        EXPECT_EQ(g[0], u'{');
        EXPECT_EQ(g[37], u'}');
        for (size_t p : {9u, 14u, 19u, 24u})
            EXPECT_EQ(g[p], u'-');
        for (size_t p = 1; p < 37; ++p) {
            if (g[p] == u'-') continue;
            EXPECT_TRUE((g[p] >= u'0' && g[p] <= u'9') || (g[p] >= u'A' && g[p] <= u'F'))
                << EnUtf8(g);
        }
        EXPECT_EQ(g[15], u'4'); // a random GUID
        EXPECT_TRUE(vus.insert(g).second);
    }
}
