#include "foundation/tracing/TamponEvaluationsDebogueur.h"

#include "foundation/tracing/Assertions.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(TamponEvaluationsDebogueur, NumerosSuccessifsEtTailleLitterale) {
    const int32_t premier = TTamponEvaluationsDebogueur::AjouterEvaluation(u"l'a");
    EXPECT_GE(premier, 1);
    EXPECT_EQ(premier + 1, TTamponEvaluationsDebogueur::AjouterEvaluation(u"table"));
    EXPECT_EQ(0, TTamponEvaluationsDebogueur::AjouterEvaluation(u""));
    EXPECT_EQ(premier + 2, TTamponEvaluationsDebogueur::AjouterEvaluation(u"''"));

    EXPECT_EQ(String(u"l'a"), TTamponEvaluationsDebogueur::GetEvaluation(premier));
    EXPECT_EQ(6, TTamponEvaluationsDebogueur::TailleEvaluation(premier));
    EXPECT_EQ(6, TTamponEvaluationsDebogueur::TailleEvaluation(premier + 2));
    EXPECT_EQ(String(), TTamponEvaluationsDebogueur::GetEvaluation(0));
    EXPECT_EQ(2, TTamponEvaluationsDebogueur::TailleEvaluation(0));
    EXPECT_THROW(TTamponEvaluationsDebogueur::GetEvaluation(premier + 3), EListError);
    EXPECT_THROW(TTamponEvaluationsDebogueur::TailleEvaluation(-1), EListError);
}

TEST(TamponEvaluationsDebogueur, AjoutsConcurrentsNumerosDistincts) {
    constexpr int kThreads = 4, kParThread = 200;
    std::vector<std::vector<int32_t>> numeros(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kParThread; ++i)
                numeros[t].push_back(
                    TTamponEvaluationsDebogueur::AjouterEvaluation(IntToStr(t * 1000 + i)));
        });
    for (auto& th : threads)
        th.join();
    std::set<int32_t> tous;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kParThread; ++i) {
            tous.insert(numeros[t][i]);
            EXPECT_EQ(IntToStr(t * 1000 + i),
                      TTamponEvaluationsDebogueur::GetEvaluation(numeros[t][i]));
        }
    EXPECT_EQ(size_t(kThreads * kParThread), tous.size());
}

TEST(TamponEvaluationsDebogueur, InutilisableApresLaFinalisationPrecoce) {
    if (essais::DansUnProcessusAPart()) return;
    const int32_t n = TTamponEvaluationsDebogueur::AjouterEvaluation(u"avant");
    TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
    for (auto operation : {+[] { TTamponEvaluationsDebogueur::AjouterEvaluation(u"après"); },
                           +[] { TTamponEvaluationsDebogueur::TailleEvaluation(0); }}) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(String(u"Le tampon d'évaluations a déjà été détruit."), e.Message);
        }
    }
    EXPECT_THROW(TTamponEvaluationsDebogueur::GetEvaluation(n), Exception);
}

TEST(Assertions, LeGestionnaireStandardLeveEAssertionFailed) {
    KtAssert(true, u"jamais");
    try {
        KtAssert(false, u"liste vide");
        ADD_FAILURE() << "no exception";
    } catch (const EAssertionFailed& e) {
        EXPECT_NE(String::npos, e.Message.find(u"liste vide (")) << plateforme::EnUtf8(e.Message);
        EXPECT_NE(String::npos, e.Message.find(u"TestTamponEvaluationsDebogueur.cpp, ligne "));
    }
    try {
        KtAssert(false);
        ADD_FAILURE() << "no exception";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(0u, e.Message.find(u"Echec de l'assertion ("));
    }
}
