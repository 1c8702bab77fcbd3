// The bound on the configuration tests' workers: workers that block until the test lets
// them go show that no more than the bound ever run, that the others wait unstarted, and
// that one freed while waiting is simply dropped.

#include "http/client/PoolTravailleursConfigClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementConfigClientsHttp.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace {

using plateforme::DeUtf8;

// What the workers did, and the gate they wait at.
struct TCompteur {
    std::mutex Verrou;
    std::condition_variable Changement;
    int EnCours = 0;
    int Max = 0;
    int Finis = 0;
    bool Ouvert = false;

    // Long enough never to be reached by a worker that is due; a hang shows as a failure.
    bool Attendre(const std::function<bool()>& ACondition) {
        std::unique_lock<std::mutex> verrou(Verrou);
        return Changement.wait_for(verrou, std::chrono::seconds(20), ACondition);
    }
};

class TThreadBloque : public TThreadTraitementConfigClientsHttp {
public:
    TThreadBloque(TThreadConfigClientsHttp* AThreadConfig, TCompteur& ACompteur)
        : TThreadTraitementConfigClientsHttp(AThreadConfig), FCompteur(ACompteur) {}

protected:
    void Execute() override {
        std::unique_lock<std::mutex> verrou(FCompteur.Verrou);
        FCompteur.Max = std::max(FCompteur.Max, ++FCompteur.EnCours);
        FCompteur.Changement.notify_all();
        FCompteur.Changement.wait(verrou, [this] { return FCompteur.Ouvert; });
        --FCompteur.EnCours;
        ++FCompteur.Finis;
        FCompteur.Changement.notify_all();
    }

private:
    TCompteur& FCompteur;
};

class TTraitementBloque : public TTraitementConfigClientsHttp {
public:
    TTraitementBloque(TThreadConfigClientsHttp* AThreadConfig,
                      TPoolTravailleursConfigClientsHttp* APool, TCompteur& ACompteur)
        : TTraitementConfigClientsHttp(nullptr) {
        DemarrerThread(Creer<TThreadBloque>(AThreadConfig, ACompteur), APool);
    }
    void Traiter(TypeConfigClientsHttp&) override {}
    bool Demarre() const { return FThread->Started(); }
};

TEST(PoolTravailleursConfigClientsHttp, JamaisPlusQueLaTailleEnMemeTemps) {
    auto* surveillant =
        Creer<TThreadConfigClientsHttp>(DeUtf8(essais::DossierDuTestEnCours() + "/"), u"Essai/1.0");
    surveillant->Start();
    surveillant->AttendreFinInitialisation();
    {
        TCompteur compteur;
        TPoolTravailleursConfigClientsHttp pool(2);
        std::vector<Ref<TTraitementBloque>> traitements;
        for (int i = 0; i < 6; ++i)
            traitements.push_back(Creer<TTraitementBloque>(surveillant, &pool, compteur));
        ASSERT_TRUE(compteur.Attendre([&] { return compteur.EnCours == 2; }));
        EXPECT_EQ(pool.EnAttente(), 4u);
        int demarres = 0;
        for (const Ref<TTraitementBloque>& t : traitements)
            demarres += t->Demarre() ? 1 : 0;
        EXPECT_EQ(demarres, 2);
        // Released while it waits: taken out of the queue, freed without a wait.
        ASSERT_FALSE(traitements.back()->Demarre());
        traitements.pop_back();
        EXPECT_EQ(pool.EnAttente(), 3u);
        {
            std::lock_guard<std::mutex> verrou(compteur.Verrou);
            compteur.Ouvert = true;
        }
        compteur.Changement.notify_all();
        ASSERT_TRUE(compteur.Attendre([&] { return compteur.Finis == 5; }));
        EXPECT_EQ(compteur.Max, 2);
        EXPECT_EQ(pool.MaxEnCours(), 2u);
        EXPECT_EQ(pool.EnAttente(), 0u);
        traitements.clear();
    }
    surveillant->ArreterEtAttendre();
    FreeAndNil(surveillant);
}

} // namespace
