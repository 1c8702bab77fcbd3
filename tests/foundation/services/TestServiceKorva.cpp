/*
 * Checks the static registry of services, grouped by trigger, and the scheduled tasks that run
 * through it. Test services and tasks write their names in a shared journal as they run, so the
 * order and the number of calls are compared as one list. A test registers services with a
 * trigger, a priority and an active flag, invokes a trigger, then reads the journal. The registry
 * outlives a fixture object, so the fixture finalises it after each test.
 */
#include "foundation/services/ServiceKorva.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gJournal;

// Service with a replaceable action. Its name is journaled before the action runs, so the entry is
// there even when the action throws or starts a nested turn. A false result tells the registry
// that the work is not done.
class TServiceEssai : public TServiceKorvaNonReentrant {
    KT_CLASSE(TServiceEssai, TServiceKorvaNonReentrant)
public:
    explicit TServiceEssai(std::string ANom, bool AResultat = true)
        : TServiceKorvaNonReentrant(true), FNom(std::move(ANom)), FResultat(AResultat) {}

    bool Executer() override {
        gJournal.push_back(FNom);
        // Calling an empty std::function would throw, and services without an action of their own
        // are the common case here.
        if (FAction) FAction();
        return FResultat;
    }
    void SetActif(bool AActif) override {
        inherited::SetActif(AActif);
        // Only deactivation leaves a trace, so registering active services does not add entries to
        // the expected lists.
        if (!AActif) gJournal.push_back(FNom + ":inactif");
    }

    std::function<void()> FAction;

private:
    std::string FNom;
    bool FResultat;
};

class TTacheEssai : public TObjetInterfacable, public virtual ITachePlanifieeMin {
    KT_CLASSE(TTacheEssai, TObjetInterfacable)
public:
    explicit TTacheEssai(std::string ANom, bool ALever = false)
        : TObjetInterfacable(true), FNom(std::move(ANom)), FLever(ALever) {}
    bool TraiterSiEchue() override {
        gJournal.push_back(FNom);
        // Thrown after the journal entry: the test can tell a task that failed from one that was
        // not called.
        if (FLever) throw Exception(u"tâche en échec");
        return true;
    }

private:
    std::string FNom;
    bool FLever;
};

} // namespace

KT_DEFINIR_CLASSE(TServiceEssai, TServiceKorvaNonReentrant)
KT_DEFINIR_CLASSE(TTacheEssai, TObjetInterfacable, ITachePlanifieeMin)

class ServicesApplication : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        // With this flag false, requests for the main-loop trigger go to the idle services, and
        // the two triggers could not be told apart.
        TServicesApplication::BouclePrincipaleActive = true;
    }
    void TearDown() override {
        TServicesApplication::Finaliser();
        TServicesApplication::BouclePrincipaleActive = false;
    }

    static Ref<IServiceKorva> Service(const std::string& nom, bool resultat = true) {
        return Ref<IServiceKorva>(Creer<TServiceEssai>(nom, resultat));
    }
    // Gives access to FAction and the reference count without taking a reference, so the counts
    // checked by the tests stay true.
    static TServiceEssai* Objet(const Ref<IServiceKorva>& service) {
        return dynamic_cast<TServiceEssai*>(service.Get());
    }
};

TEST_F(ServicesApplication, PrioritesDansLOrdreEtResultatDuTour) {
    const auto a = Service("A"), b = Service("B"), c = Service("C", false), inactif = Service("I");
    TServicesApplication::Ajouter(a.Get(), dsiIdle, psiEnDernier, true);
    TServicesApplication::Ajouter(b.Get(), dsiIdle, psiEnPremier, true);
    TServicesApplication::Ajouter(c.Get(), dsiIdle, psiIndifferent, true);
    TServicesApplication::Ajouter(inactif.Get(), dsiIdle, psiEnPremier, false);
    // C returns false, which makes the whole turn false, yet A still runs after it.
    EXPECT_FALSE(TServicesApplication::Invoquer(dsiIdle)); // C is not done
    EXPECT_EQ((std::vector<std::string>{"B", "C", "A"}), gJournal);

    EXPECT_TRUE(TServicesApplication::Enlever(c.Get()));
    EXPECT_FALSE(TServicesApplication::Enlever(c.Get()));
    EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
    EXPECT_TRUE(TServicesApplication::Invoquer(dsiBouclePrincApp)); // nothing registered
}

TEST_F(ServicesApplication, RecenserANouveauDeplaceLeService) {
    const auto a = Service("A");
    EXPECT_TRUE(TServicesApplication::Ajouter(a.Get(), dsiIdle, psiEnPremier, true));
    // False means the service was already known. It still moves: idle no longer runs it, and the
    // main-loop trigger does.
    EXPECT_FALSE(TServicesApplication::Ajouter(a.Get(), dsiBouclePrincApp, psiEnDernier, true));
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_TRUE(gJournal.empty());
    TServicesApplication::Invoquer(dsiBouclePrincApp);
    EXPECT_EQ((std::vector<std::string>{"A"}), gJournal);
}

TEST_F(ServicesApplication, SansBouclePrincipaleLesDemandesVontAuxServicesIdle) {
    TServicesApplication::BouclePrincipaleActive = false;
    const auto a = Service("A");
    TServicesApplication::Ajouter(a.Get(), dsiBouclePrincApp, psiIndifferent, true);
    TServicesApplication::Invoquer(dsiIdle);
    TServicesApplication::Invoquer(dsiBouclePrincApp); // runs the idle services
    EXPECT_EQ((std::vector<std::string>{"A", "A"}), gJournal);
}

TEST_F(ServicesApplication, UnTourImbriqueSauteLeServiceEnCours) {
    const auto a = Service("A"), b = Service("B");
    // Without the skip of the running service this would recurse endlessly. The trace is A, then B
    // in the nested turn, then B again when the outer turn goes on.
    Objet(a)->FAction = [] { TServicesApplication::Invoquer(dsiIdle); };
    TServicesApplication::Ajouter(a.Get(), dsiIdle, psiEnPremier, true);
    TServicesApplication::Ajouter(b.Get(), dsiIdle, psiIndifferent, true);
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "B"}), gJournal);
}

TEST_F(ServicesApplication, UnServiceQuiLeveEstSauteEtSortQuandMeme) {
    const auto a = Service("A"), b = Service("B");
    Objet(a)->FAction = [] { throw Exception(u"échec"); };
    TServicesApplication::Ajouter(a.Get(), dsiIdle, psiEnPremier, true);
    TServicesApplication::Ajouter(b.Get(), dsiIdle, psiIndifferent, true);
    // A service that throws does not make the turn false, unlike one that returns false.
    EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
    EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
    // Sortir ran: A is entered again at the second turn.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A", "B"}), gJournal);
}

TEST_F(ServicesApplication, UnAjoutPendantUnTourCompteAuTourSuivant) {
    const auto a = Service("A"), b = Service("B");
    Objet(a)->FAction = [&] {
        // B asks for first place while A is running, but the turn under way does not pick it up.
        TServicesApplication::Ajouter(b.Get(), dsiIdle, psiEnPremier, true);
    };
    TServicesApplication::Ajouter(a.Get(), dsiIdle, psiEnPremier, true);
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ((std::vector<std::string>{"A"}), gJournal);
}

TEST_F(ServicesApplication, Arreter) {
    // A stop is for good: it is tried in a process of its own.
    if (essais::DansUnProcessusAPart()) return;
    const auto a = Service("A"), b = Service("B");
    TServicesApplication::Ajouter(a.Get(), dsiIdle, psiEnPremier, true);
    TServicesApplication::Ajouter(b.Get(), dsiBouclePrincApp, psiEnPremier, true);
    TServicesApplication::Arreter(dsiIdle);
    EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiIdle));
    EXPECT_FALSE(TServicesApplication::GetArretEnCours(dsiBouclePrincApp));
    // Stopping deactivates the idle service without running it, and B, under the other trigger, is
    // untouched.
    EXPECT_EQ((std::vector<std::string>{"A:inactif"}), gJournal);
    EXPECT_EQ(1, Objet(a)->RefCount()); // the registry dropped it
    try {
        TServicesApplication::Ajouter(a.Get(), dsiIdle, psiEnPremier, true);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(u"Arrêt de l'application en cours...", e.Message);
    }
    // The refusal concerns the stopped trigger alone: the same service is accepted by the other
    // one while the main loop is active.
    EXPECT_TRUE(TServicesApplication::Ajouter(a.Get(), dsiBouclePrincApp, psiEnPremier, true));
    TServicesApplication::BouclePrincipaleActive = false;
    // Redirected to the stopping idle trigger.
    EXPECT_THROW(TServicesApplication::Ajouter(a.Get(), dsiBouclePrincApp, psiEnPremier, true),
                 Exception);
}

TEST_F(ServicesApplication, TachesPlanifiees) {
    // T1 throws at each run; T2 still runs after it, and the turn as a whole still counts as done.
    Ref<ITachePlanifieeMin> t1(Creer<TTacheEssai>("T1", true));
    Ref<ITachePlanifieeMin> t2(Creer<TTacheEssai>("T2"));
    TSingletonTachesPlanifiees::Enlever(t1.Get(), dsiIdle); // no singleton yet: nothing
    TSingletonTachesPlanifiees::Ajouter(t1.Get(), dsiIdle);
    TSingletonTachesPlanifiees::Ajouter(t2.Get(), dsiIdle);
    // A second registration of the same task is kept, so T2 runs twice per turn.
    TSingletonTachesPlanifiees::Ajouter(t2.Get(), dsiIdle);
    EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
    EXPECT_EQ((std::vector<std::string>{"T1", "T2", "T2"}), gJournal);
    gJournal.clear();
    // Takes away one of the two registrations of T2, which leaves T1, T2 for the next turn.
    TSingletonTachesPlanifiees::Enlever(t2.Get(), dsiIdle);
    TSingletonTachesPlanifiees::Enlever(t1.Get(), dsiBouclePrincApp); // absent there
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ((std::vector<std::string>{"T1", "T2"}), gJournal);
    // Once the singleton is finalised, the idle trigger no longer reaches the tasks still
    // registered.
    TSingletonTachesPlanifiees::Finaliser();
    gJournal.clear();
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_TRUE(gJournal.empty());
}
