#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Minuteries.h"
#include "windows/TachePlanifiee.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kHeure = 1.0 / 24;
constexpr double kMinute = kHeure / 60;
constexpr double kMilliseconde = kMinute / 60000;

TDateTime A(int AHeure, int AMinute, int ASeconde = 0, int AMilliseconde = 0) {
    return plateforme::DateTimeDepuisElements(2024, 5, 6, AHeure, AMinute, ASeconde, AMilliseconde);
}

struct TErreurAutre {};

// A task on a clock the test advances; it notes each run and the thread it ran on.
class TTacheEssai : public TTachePlanifiee {
    KT_CLASSE(TTacheEssai, TTachePlanifiee)
public:
    TTacheEssai(bool AParServices, double& AHorloge)
        : TTachePlanifiee(AParServices, false, dsiIdle), FHorloge(AHorloge) {}

    void Executer() override {
        Executions.push_back(FHorloge);
        Fils.push_back(std::this_thread::get_id());
        if (Lever == 1) throw Exception(u"échec de la tâche");
        if (Lever == 2) throw TErreurAutre{};
    }

    std::vector<double> Executions;
    std::vector<std::thread::id> Fils;
    std::vector<String> Erreurs;
    int Lever = 0;

protected:
    void SurErreur(Exception& AErreur) override { Erreurs.push_back(AErreur.Message); }
    TDateTime Maintenant() override { return FHorloge; }

private:
    double& FHorloge;
};

class TachePlanifiee : public ::testing::Test {
protected:
    void TearDown() override { TSingletonTachesPlanifiees::Finaliser(); }
    double horloge_ = A(9, 0);
};

} // namespace

KT_DEFINIR_CLASSE(TTacheEssai, TTachePlanifiee)

TEST_F(TachePlanifiee, ParLesServicesUneFoisALHeureSurLeFilProprietaire) {
    TTacheEssai* tache = Creer<TTacheEssai>(true, horloge_);
    tache->SetDateDebut(A(10, 0));
    tache->SetActif(true);
    EXPECT_EQ(nullptr, tache->Timer());
    for (const TDateTime instant : {A(9, 59), A(10, 0), A(10, 0, 0, 50)}) {
        horloge_ = instant;
        TServicesApplication::Invoquer(dsiIdle);
    }
    EXPECT_TRUE(tache->Executions.empty()); // not yet due, nor within 86 ms of it
    horloge_ = A(10, 0, 0, 100);
    TServicesApplication::Invoquer(dsiIdle);
    ASSERT_EQ(1u, tache->Executions.size());
    EXPECT_EQ(std::vector<std::thread::id>{std::this_thread::get_id()}, tache->Fils);
    EXPECT_FALSE(tache->GetActif()); // no period: done
    horloge_ = A(11, 0);
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(1u, tache->Executions.size());
    tache->Free();
    // The services no longer reach a freed task.
    TServicesApplication::Invoquer(dsiIdle);
}

TEST_F(TachePlanifiee, ExecutionsManqueesSautees) {
    TTacheEssai* tache = Creer<TTacheEssai>(true, horloge_);
    tache->SetDateDebut(A(10, 0));
    tache->SetPeriode(kHeure);
    tache->SetActif(true);
    horloge_ = A(12, 30);
    EXPECT_TRUE(tache->TraiterSiEchue());
    EXPECT_EQ(1u, tache->Executions.size());
    EXPECT_NEAR(A(13, 0), tache->ProchaineExecution(), kMilliseconde);
    horloge_ = A(12, 59);
    EXPECT_FALSE(tache->TraiterSiEchue());
    horloge_ = A(13, 0, 1);
    EXPECT_TRUE(tache->TraiterSiEchue());
    EXPECT_EQ(2u, tache->Executions.size());
    EXPECT_NEAR(A(14, 0), tache->ProchaineExecution(), kMilliseconde);
    EXPECT_TRUE(tache->GetActif());
    tache->Free();
}

TEST_F(TachePlanifiee, ErreursDeLExecution) {
    TTacheEssai* tache = Creer<TTacheEssai>(true, horloge_);
    tache->SetDateDebut(A(10, 0));
    tache->SetPeriode(kHeure);
    tache->SetActif(true);
    tache->Lever = 1;
    horloge_ = A(10, 30);
    EXPECT_TRUE(tache->TraiterSiEchue());
    EXPECT_EQ(std::vector<String>{u"échec de la tâche"}, tache->Erreurs);
    EXPECT_NEAR(A(11, 0), tache->ProchaineExecution(), kMilliseconde);
    // Any other raised object goes on to the caller; the services ignore it.
    tache->Lever = 2;
    horloge_ = A(11, 30);
    EXPECT_THROW(tache->TraiterSiEchue(), TErreurAutre);
    tache->Lever = 0;
    horloge_ = A(12, 30);
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(3u, tache->Executions.size());
    EXPECT_EQ(1u, tache->Erreurs.size());
    tache->Free();
}

TEST_F(TachePlanifiee, ExecutionImmediate) {
    TTacheEssai* tache = Creer<TTacheEssai>(true, horloge_);
    tache->SetDateDebut(A(8, 0));
    tache->SetPeriode(kHeure);
    EXPECT_FALSE(tache->GetActif());
    horloge_ = A(9, 15);
    tache->SetExecutionImmediate(true);
    EXPECT_TRUE(tache->GetActif());
    EXPECT_TRUE(tache->GetExecutionUnique());
    EXPECT_EQ(0.0, tache->GetPeriode());
    EXPECT_EQ(A(9, 15), tache->GetDateDebut());
    horloge_ = A(9, 15, 0, 50);
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_TRUE(tache->Executions.empty());
    horloge_ = A(9, 15, 0, 100);
    TServicesApplication::Invoquer(dsiIdle);
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(1u, tache->Executions.size());
    EXPECT_FALSE(tache->GetActif());
    tache->Free();
}

TEST_F(TachePlanifiee, MinuterieArmeePourLaProchaineEcheance) {
    TApplication* application = Creer<TApplication>(nullptr);
    TTacheEssai* tache = Creer<TTacheEssai>(false, horloge_);
    TTimer* timer = tache->Timer();
    ASSERT_NE(nullptr, timer);
    EXPECT_FALSE(timer->Enabled());
    // Without a start date the task is never armed.
    tache->SetPeriode(kHeure);
    tache->SetActif(true);
    EXPECT_FALSE(timer->Enabled());

    tache->SetDateDebut(A(10, 0));
    horloge_ = A(10, 30);
    tache->SetActif(true);
    EXPECT_TRUE(timer->Enabled());
    // 30 min, and a margin of 5 % capped to one minute.
    EXPECT_EQ(1860000u, timer->Interval());
    horloge_ = A(9, 59, 50);
    tache->SetActif(true);
    EXPECT_EQ(10500u, timer->Interval()); // 10 s and 500 ms

    // A tick that finds the task due runs it, then arms for the next hour.
    horloge_ = A(11, 0, 1, 500);
    ASSERT_TRUE(timer->OnTimer);
    timer->OnTimer(timer);
    EXPECT_EQ(1u, tache->Executions.size());
    EXPECT_EQ(std::vector<std::thread::id>{std::this_thread::get_id()}, tache->Fils);
    EXPECT_EQ(3598500u + 60000u, timer->Interval()); // 59 min 58.5 s, one minute late

    tache->SetActif(false);
    EXPECT_FALSE(timer->Enabled());
    // Once only: one second, 50 ms late.
    tache->SetExecutionUnique(true);
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(1050u, timer->Interval());
    tache->Free();
    application->Free();
}

TEST_F(TachePlanifiee, ExecutionImmediateDUneTacheAMinuterieSansDate) {
    TApplication* application = Creer<TApplication>(nullptr);
    TTacheEssai* tache = Creer<TTacheEssai>(false, horloge_);
    tache->SetExecutionImmediate(true);
    EXPECT_TRUE(tache->Timer()->Enabled());
    EXPECT_EQ(1050u, tache->Timer()->Interval());
    horloge_ += 1050 * kMilliseconde;
    tache->Timer()->OnTimer(tache->Timer());
    EXPECT_EQ(1u, tache->Executions.size());
    EXPECT_FALSE(tache->GetActif());
    EXPECT_FALSE(tache->Timer()->Enabled());
    tache->Free();
    application->Free();
}
