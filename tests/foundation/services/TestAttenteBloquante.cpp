#include "foundation/services/AttenteBloquante.h"

#include "foundation/services/ServiceKorva.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"
#include "platform/system/PortCompletion.h"
#include "tests/support/ConditionEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using essais::Condition;

namespace {

class TServiceCompteur : public TServiceKorvaNonReentrant {
    KT_CLASSE(TServiceCompteur, TServiceKorvaNonReentrant)
public:
    explicit TServiceCompteur(bool AResultat)
        : TServiceKorvaNonReentrant(true), FResultat(AResultat) {}
    bool Executer() override {
        ++Appels;
        return FResultat;
    }
    int Appels = 0;

private:
    bool FResultat;
};

class TThreadCourt : public TThread {
    KT_CLASSE(TThreadCourt, TThread)
public:
    TThreadCourt() : TThread(true) {}

protected:
    void Execute() override {}
};

// Watches a descriptor (or nothing when ADescripteur is -1) and takes one byte per service.
class TSourceEssai : public TObjetInterfacable, public virtual ISourceAttente {
    KT_CLASSE(TSourceEssai, TObjetInterfacable)
public:
    explicit TSourceEssai(int ADescripteur)
        : TObjetInterfacable(true), FDescripteur(ADescripteur),
          FObjet(plateforme::HandleDepuisDescripteur(ADescripteur)) {}
    plateforme::TObjetAttente* PreparerSommeil() override {
        ++Preparations;
        return FDescripteur >= 0 ? &FObjet : nullptr;
    }
    void Servir() override {
        char octet;
        if (read(FDescripteur, &octet, 1) == 1) ++Servis;
        ThreadServi = plateforme::IdThreadCourant();
    }
    void FinirAttente() override { ++Fins; }

    int Preparations = 0, Servis = 0, Fins = 0;
    uint64_t ThreadServi = 0;

private:
    int FDescripteur;
    plateforme::TAttenteDescripteur FObjet;
};

} // namespace

KT_DEFINIR_CLASSE(TSourceEssai, TObjetInterfacable, ISourceAttente)
KT_DEFINIR_CLASSE(TServiceCompteur, TServiceKorvaNonReentrant)
KT_DEFINIR_CLASSE(TThreadCourt, TThread)

TEST(ConditionsAttente, DelaiEtArret) {
    const uint64_t debut = KtTickCount::TickCount();
    Ref<IConditionFinDAttente> zero(Creer<TConditionAttenteDelai>(0));
    const bool aussitot = zero->EstAtteinte(false, false);
    if (KtTickCount::TickCount() == debut) {
        EXPECT_FALSE(aussitot);
    }
    EXPECT_TRUE(essais::AttendreQue([&] { return zero->EstAtteinte(false, false); }));

    Ref<IConditionFinDAttente> longue(Creer<TConditionAttenteDelai>(3600000));
    EXPECT_FALSE(longue->EstAtteinte(false, true));
    EXPECT_TRUE(longue->EstAtteinte(true, false));
    EXPECT_TRUE(longue->EstAtteinte(false, false)); // latched
}

TEST(ConditionsAttente, BouclePrincipaleNeTourneQueQuandInactive) {
    TServicesApplication::BouclePrincipaleActive = true;
    Ref<IServiceKorva> service(Creer<TServiceCompteur>(false));
    TServicesApplication::Ajouter(service.Get(), dsiBouclePrincApp, psiIndifferent, true);
    Ref<IConditionFinDAttente> condition = CreerConditionAttenteBouclePrincipale();
    EXPECT_FALSE(condition->EstAtteinte(false, false));
    EXPECT_EQ(0, dynamic_cast<TServiceCompteur*>(service.Get())->Appels);
    // A main-loop service not done: the loop must not sleep.
    EXPECT_TRUE(condition->EstAtteinte(false, true));
    EXPECT_EQ(1, dynamic_cast<TServiceCompteur*>(service.Get())->Appels);
    TServicesApplication::Enlever(service.Get());
    EXPECT_FALSE(condition->EstAtteinte(true, true));
    TServicesApplication::BouclePrincipaleActive = false;
}

TEST(AttenteBloquante, LesAttentesImbriqueesPrennentLePlusPetitIntervalle) {
    Ref<IAttente> ref(Creer<TAttenteBloquante>());
    auto* attente = dynamic_cast<TAttenteBloquante*>(ref.Get());
    std::vector<int64_t> vus;
    auto interieure = Condition([&](bool, bool) {
        vus.push_back(attente->DelaiSommeil());
        return true;
    });
    bool fait = false;
    auto exterieure = Condition([&](bool, bool) {
        vus.push_back(attente->DelaiSommeil());
        if (!fait) {
            fait = true;
            attente->Attendre(interieure.Get(), 500);
            vus.push_back(attente->DelaiSommeil());
            attente->Attendre(interieure.Get(), 5000); // larger: the outer one stays
        }
        return true;
    });
    attente->Attendre(exterieure.Get(), 2000);
    EXPECT_EQ((std::vector<int64_t>{2000, 500, 2000, 2000}), vus);
    EXPECT_EQ(0, attente->DelaiMaxAvantVerif());
    EXPECT_FALSE(attente->EstEnAttente());

    // A long-inactivity request leaves each sleep its own limit: the process's periodic
    // wake-up signals the event every 60000 ms instead.
    attente->ActiverReveilSurInactiviteLongue();
    vus.clear();
    for (int64_t intervalle : {int64_t(0), int64_t(100000), int64_t(5000)})
        attente->Attendre(interieure.Get(), intervalle);
    EXPECT_EQ((std::vector<int64_t>{0, 100000, 5000}), vus);
    attente->DesactiverReveilSurInactiviteLongue();
    vus.clear();
    attente->Attendre(interieure.Get(), 0);
    EXPECT_EQ((std::vector<int64_t>{0}), vus);
}

TEST(AttenteBloquante, ReveillerTermineUnSommeilSansLimite) {
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    std::atomic<bool> fin{false};
    std::thread autre([&] {
        fin = true;
        attente->Reveiller(nullptr);
    });
    // No interval: only the wake-up can end the sleep.
    attente->Attendre(Condition([&](bool, bool) { return fin.load(); }).Get(), 0);
    autre.join();
    EXPECT_TRUE(fin);
}

// The sleeps of a wait also watch its sources: one that comes ends the sleep and is served
// on the waiting thread; the end of the wait gives back each source watched, once; a source
// with nothing to watch is asked at each sleep and never given back.
TEST(AttenteBloquante, SourcesSurveilleesPendantLesSommeils) {
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    Ref<IAttenteAvecSources> avecSources;
    ASSERT_TRUE(Supports(attente, avecSources));
    int tube[2];
    ASSERT_EQ(0, pipe2(tube, O_CLOEXEC | O_NONBLOCK));
    Ref<TSourceEssai> source(Creer<TSourceEssai>(tube[0]));
    Ref<TSourceEssai> vide(Creer<TSourceEssai>(-1));
    avecSources->AjouterSource(vide.Get());
    avecSources->AjouterSource(source.Get());
    std::thread ecrivain([&] { EXPECT_EQ(1, write(tube[1], "x", 1)); });
    // No interval and no wake-up: only the source can end the sleeps.
    attente->Attendre(Condition([&](bool, bool) { return source->Servis > 0; }).Get(), 0);
    ecrivain.join();
    EXPECT_EQ(1, source->Servis);
    EXPECT_EQ(plateforme::IdThreadCourant(), source->ThreadServi);
    EXPECT_EQ(1, source->Fins);
    EXPECT_EQ(source->Preparations, vide->Preparations);
    EXPECT_EQ(0, vide->Fins);

    // Removed while nobody waits: not given back again.
    avecSources->RetirerSource(source.Get());
    EXPECT_EQ(1, source->Fins);
    const int preparations = source->Preparations;
    std::thread reveil([&] { attente->Reveiller(nullptr); });
    bool dormi = false;
    attente->Attendre(Condition([&](bool, bool) { return std::exchange(dormi, true); }).Get(), 0);
    reveil.join();
    EXPECT_EQ(preparations, source->Preparations);
    avecSources->RetirerSource(vide.Get());
    close(tube[0]);
    close(tube[1]);
}

TEST(AttenteApplicationConsole, LesServicesIdleTournentPendantLAttente) {
    if (essais::DansUnProcessusAPart()) return; // its end stops the idle trigger
    Ref<IAttente> attente(Creer<TAttenteApplicationConsole>());
    auto* pasFini = Creer<TServiceCompteur>(false);
    Ref<IServiceKorva> refPasFini(pasFini);
    TServicesApplication::Ajouter(pasFini, dsiIdle, psiIndifferent, true);
    // A service never done keeps the wait turning without sleeping: with no interval, a
    // sleep would never end, so reaching 50 runs shows that none happened.
    attente->Attendre(Condition([&](bool, bool) { return pasFini->Appels >= 50; }).Get(), 0);
    EXPECT_EQ(50, pasFini->Appels);
    // A wait on a delay runs the idle services too. A wait whose delay has already passed
    // when it first looks (a loaded machine) runs none: a few tries rule that out.
    for (int essai = 0; essai < 100 && pasFini->Appels <= 50; ++essai)
        AttendreDelai(attente.Get(), 5, 0);
    EXPECT_GT(pasFini->Appels, 50);
    TServicesApplication::Enlever(pasFini);

    auto* fini = Creer<TServiceCompteur>(true);
    Ref<IServiceKorva> refFini(fini);
    TServicesApplication::Ajouter(fini, dsiIdle, psiIndifferent, true);
    int testsInactifs = 0;
    attente->Attendre(Condition([&](bool, bool AInactif) {
                          testsInactifs += AInactif;
                          return testsInactifs >= 2;
                      }).Get(),
                      1);
    EXPECT_GE(fini->Appels, 2);

    // The end of a thread wakes the wait through the main-thread hook.
    TThreadCourt* thread = Creer<TThreadCourt>();
    thread->Start();
    attente->Attendre(Condition([&](bool, bool) { return thread->Finished(); }).Get(), 0);
    thread->Free();

    attente = nullptr;
    EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiIdle));
    EXPECT_FALSE(plateforme::ReveilThreadPrincipalInstalle());
}

TEST(AttenteBloquante, ExceptionArretApplication) {
    std::unique_ptr<EAbort> e(CreerExceptionArretApplication());
    EXPECT_EQ(u"Arrêt de l'application en cours...", e->Message);
}
