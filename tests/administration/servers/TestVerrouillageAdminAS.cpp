// The console lock over a set of servers: the first unlock at construction leaves every
// server needing its log-in; a forced lock locks every server and the remote-server list's
// entity; unlocking after a log-in unlocks the active server alone; a connection notice
// changes its server alone. The active server is forgotten when it leaves the set, and a
// lock whose log-off runs the loop, in which servers leave or the set stops, touches no
// server that left and still locks the others when one fails.

#include "administration/servers/ImplVerrouillageAdminAS.h"

#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using essais_serveurs::TBancServeurs;
using essais_serveurs::TServeurEssai;

// A server whose locking may run something more, as a log-off that runs the loop does.
class TServeurVerrou : public TServeurEssai {
public:
    using TServeurEssai::TServeurEssai;
    void SetAuthentificationNecessaire(bool AValeur) override {
        TServeurEssai::SetAuthentificationNecessaire(AValeur);
        if (Pendant) {
            const std::function<void()> pendant = std::move(Pendant);
            Pendant = nullptr;
            pendant();
        }
    }
    std::function<void()> Pendant;
};

// The set of servers as the lock sees it. A server leaves after its removal notice and is
// freed when the last counted reference goes.
class TEnsembleEssai : public TObjetInterfacable, public virtual IGestionServeursAdministres {
    KT_CLASSE(TEnsembleEssai, TObjetInterfacable)
public:
    TEnsembleEssai()
        : TObjetInterfacable(true),
          FAbonnes(TInvocateurMultiple::Creer<IAbonneGestionServeursAdministres>(geiAbandonner)) {}
    ~TEnsembleEssai() override { Arreter(); }

    Ref<IInvocateurMultiple<IAbonneGestionServeursAdministres>> GetInvocateurAbonnes() override {
        return FAbonnes;
    }
    TServeursAdministres GetServeurs() override { return Serveurs; }
    bool ExisteServeur(const String&) override { return false; }
    TGestionServeurAdministreSignale* TrouverServeur(const String&) override { return nullptr; }
    void Demarrer(TEntiteAdministrable* AEntite) override { Liste = AEntite; }
    void SupprimerServeur(TGestionServeurAdministreSignale* AServeur, bool) override {
        const auto it = std::find_if(Serveurs.begin(), Serveurs.end(),
                                     [&](const auto& s) { return s.Get() == AServeur; });
        if (it == Serveurs.end()) return;
        FAbonnes->Invocateur()->SurSuppressionServeur(AServeur);
        Ref<TGestionServeurAdministreSignale> parti = *it;
        Serveurs.erase(it);
        parti->Liberer();
    }
    bool PeutAjouterServeur() override { return false; }
    void AjouterServeurLocal(const String&) override {}
    String GetTitreMenuAjoutServeur() override { return {}; }
    String GetCheminExecutableCompatible() override { return {}; }
    TypeEtatServeurAdministre GetEtatServeur(const String&) override { return {}; }
    TEntiteAdministrable* GetEntiteListeServeursADistance() override { return Liste; }
    void Arreter() override {
        if (Liste) Liste->Liberer();
        Liste = nullptr;
        while (!Serveurs.empty())
            SupprimerServeur(Serveurs.back().Get(), false);
    }

    void Ajouter(TGestionServeurAdministreSignale* AServeur) {
        Serveurs.push_back(AServeur);
        FAbonnes->Invocateur()->SurAjoutServeur(AServeur);
    }
    // What the main window sends when the user picks a server.
    void Activer(TGestionServeurAdministreSignale* AServeur) {
        FAbonnes->Invocateur()->SurChangementServeurActif(nullptr, AServeur, false);
    }

    TServeursAdministres Serveurs;
    TEntiteAdministrable* Liste = nullptr;

private:
    Ref<IInvocateurMultiple<IAbonneGestionServeursAdministres>> FAbonnes;
};

// The countdown, noted: the base runs it while something stays unlocked.
class TControleurNote : public TObjetInterfacable, public virtual IControleurActiviteUtilisateur {
    KT_CLASSE(TControleurNote, TObjetInterfacable)
public:
    TControleurNote() : TObjetInterfacable(true) {}
    void Arreter() override { Actif = false; }
    void Demarrer(IInterface*) override { Actif = true; }
    void SetDelai(int32_t) override {}
    bool EstActif() override { return Actif; }
    int32_t GetDelai() override { return 180; }
    void InitialiserDelaiParDefaut() override {}
    TDateTime GetEcheance() override { return 0; }
    bool Actif = false;
};

// Its check of everything, open to the tests.
class TVerrouillageOuvert : public TVerrouillageAdminAS {
public:
    using TVerrouillageAdminAS::TousVerrouilles;
    using TVerrouillageAdminAS::TVerrouillageAdminAS;
};

struct TChangements : TObject {
    std::vector<bool> Recus;
    void SurChangement(bool AVerrou) { Recus.push_back(AVerrou); }
};

} // namespace

KT_DEFINIR_CLASSE(TEnsembleEssai, TObjetInterfacable, IGestionServeursAdministres)
KT_DEFINIR_CLASSE(TControleurNote, TObjetInterfacable, IControleurActiviteUtilisateur)

class VerrouillageAdminAS : public ::testing::Test {
protected:
    void SetUp() override {
        ensemble_ = Creer<TEnsembleEssai>();
        controleur_ = Creer<TControleurNote>();
        verrou_ = Creer<TVerrouillageOuvert>(ensemble_.Get(), nullptr, controleur_.Get());
        verrou_->GetNotificateur()->Abonner(
            TEvenementNotificationChangementVerrouillageIU::De<&TChangements::SurChangement>(
                &changements_),
            false);
    }
    void TearDown() override {
        ensemble_->Arreter();
        verrou_ = nullptr;
        ensemble_ = nullptr;
        banc_.reset();
    }

    // A remote server without address: it never connects.
    TServeurVerrou* Serveur() {
        return Creer<TServeurVerrou>(nullptr, verrou_.Get(), banc_->Gestion.Get(), nullptr,
                                     banc_->Attente.Get());
    }
    // Three servers in the set and the remote-server list's entity.
    void Peupler() {
        for (int i = 0; i < 3; ++i) {
            serveurs_.push_back(Serveur());
            ensemble_->Ajouter(serveurs_.back());
        }
        liste_ = Serveur();
        ensemble_->Demarrer(liste_);
    }
    // Who needs a log-in: the three servers, then the list's entity.
    std::vector<bool> Verrous() const {
        std::vector<bool> v;
        for (TServeurVerrou* s : serveurs_)
            v.push_back(s->AuthentificationNecessaire());
        v.push_back(liste_->AuthentificationNecessaire());
        return v;
    }

    std::unique_ptr<TBancServeurs> banc_ = std::make_unique<TBancServeurs>();
    Ref<TEnsembleEssai> ensemble_;
    Ref<TControleurNote> controleur_;
    Ref<TVerrouillageOuvert> verrou_;
    TChangements changements_;
    std::vector<TServeurVerrou*> serveurs_; // held by the set
    TServeurVerrou* liste_ = nullptr;       // held by the set
};

TEST_F(VerrouillageAdminAS, VerrouillageForceEtDeverrouillageApresLogin) {
    Peupler();
    // The first unlock ran before the set was known: every server still needs its log-in.
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), Verrous());
    ensemble_->Activer(serveurs_[1]);
    EXPECT_EQ(serveurs_[1], verrou_->ServeurActif());
    EXPECT_TRUE(verrou_->EstVerrouille());

    // A log-in on the active server unlocks it alone; the countdown runs.
    verrou_->DefinirVerrouillage(false);
    EXPECT_EQ((std::vector<bool>{true, false, true, true}), Verrous());
    EXPECT_FALSE(verrou_->EstVerrouille());
    EXPECT_FALSE(verrou_->TousVerrouilles());
    EXPECT_TRUE(controleur_->Actif);

    serveurs_[0]->SetAuthentificationNecessaire(false);
    liste_->SetAuthentificationNecessaire(false);
    verrou_->VerrouillerTout();
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), Verrous());
    EXPECT_TRUE(verrou_->TousVerrouilles());
    EXPECT_TRUE(verrou_->EstVerrouille());
    EXPECT_FALSE(controleur_->Actif);

    // Unlocked again after a new log-in: the others stay locked.
    verrou_->DefinirVerrouillage(false);
    EXPECT_EQ((std::vector<bool>{true, false, true, true}), Verrous());
    EXPECT_TRUE(controleur_->Actif);
    EXPECT_EQ((std::vector<bool>{false, true, false}), changements_.Recus);
}

TEST_F(VerrouillageAdminAS, SansServeurActif) {
    Peupler();
    for (TServeurVerrou* s : serveurs_)
        s->SetAuthentificationNecessaire(false);
    EXPECT_FALSE(verrou_->EstVerrouille());
    verrou_->ChangerVerrouillage(true);
    EXPECT_EQ((std::vector<bool>{false, false, false, true}), Verrous());
    EXPECT_FALSE(verrou_->EstVerrouille());

    // An empty set without the list's entity counts as all locked.
    ensemble_->Arreter();
    EXPECT_TRUE(verrou_->TousVerrouilles());
    controleur_->Actif = true;
    verrou_->ChangerVerrouillage(false);
    EXPECT_FALSE(controleur_->Actif);
}

TEST_F(VerrouillageAdminAS, SignalementDeConnexion) {
    Peupler();
    // The entities find the notice's side from the console lock they were given.
    Ref<IVerrouillageAdminAS> cote;
    ASSERT_TRUE(Supports(Ref<IInterface>(serveurs_[2]->Verrouillage()), cote));
    EXPECT_EQ(static_cast<IVerrouillageAdminAS*>(verrou_.Get()), cote.Get());
    verrou_->VerrouillerTout();
    changements_.Recus.clear();
    verrou_->SignalerConnexionServeur(serveurs_[2], false);
    EXPECT_EQ((std::vector<bool>{true, true, false, true}), Verrous());
    EXPECT_FALSE(verrou_->TousVerrouilles());
    verrou_->SignalerConnexionServeur(serveurs_[2], true);
    EXPECT_TRUE(verrou_->TousVerrouilles());
    EXPECT_EQ((std::vector<bool>{false, true}), changements_.Recus);
}

TEST_F(VerrouillageAdminAS, LeServeurActifQuiPartEstOublie) {
    Peupler();
    ensemble_->Activer(serveurs_[0]);
    verrou_->DefinirVerrouillage(false);
    ASSERT_FALSE(verrou_->EstVerrouille());

    ensemble_->SupprimerServeur(serveurs_[0], false); // freed: nothing holds it any more
    serveurs_.erase(serveurs_.begin());
    EXPECT_EQ(nullptr, verrou_->ServeurActif());
    EXPECT_FALSE(verrou_->EstVerrouille());
    verrou_->ChangerVerrouillage(true); // reaches no freed server
    verrou_->ChangerVerrouillage(false);
    EXPECT_EQ((std::vector<bool>{true, true, true}), Verrous());

    // A stop of the set forgets it too.
    ensemble_->Activer(serveurs_[1]);
    ensemble_->Arreter();
    serveurs_.clear();
    liste_ = nullptr;
    EXPECT_EQ(nullptr, verrou_->ServeurActif());
    verrou_->ChangerVerrouillage(true);
}

TEST_F(VerrouillageAdminAS, DesServeursPartentPendantLeVerrouillage) {
    Peupler();
    for (TServeurVerrou* s : serveurs_)
        s->SetAuthentificationNecessaire(false);
    // Held here only to read them once they left; the set frees what it lets go.
    const Ref<TGestionServeurAdministreSignale> deuxieme(serveurs_[1]);
    const Ref<TGestionServeurAdministreSignale> troisieme(serveurs_[2]);
    // The first server's log-off runs the loop, in which the other two leave, or the whole
    // set stops (the list's entity with it).
    serveurs_[0]->Pendant = [&] {
        ensemble_->SupprimerServeur(serveurs_[1], false);
        ensemble_->SupprimerServeur(serveurs_[2], false);
    };
    ensemble_->Activer(serveurs_[1]);
    verrou_->VerrouillerTout();
    EXPECT_TRUE(serveurs_[0]->AuthentificationNecessaire());
    EXPECT_FALSE(deuxieme->AuthentificationNecessaire());
    EXPECT_FALSE(troisieme->AuthentificationNecessaire());
    EXPECT_TRUE(liste_->AuthentificationNecessaire());
    EXPECT_EQ(nullptr, verrou_->ServeurActif());

    liste_->SetAuthentificationNecessaire(false);
    serveurs_[0]->SetAuthentificationNecessaire(false);
    serveurs_[0]->Pendant = [&] { ensemble_->Arreter(); };
    verrou_->VerrouillerTout(); // the list's entity, freed, is not reached
    EXPECT_TRUE(ensemble_->Serveurs.empty());
    serveurs_.clear();
    liste_ = nullptr;
    EXPECT_TRUE(verrou_->TousVerrouilles());
}

TEST_F(VerrouillageAdminAS, UnServeurQuiEchoueNEmpechePasLesAutres) {
    Peupler();
    for (TServeurVerrou* s : serveurs_)
        s->SetAuthentificationNecessaire(false);
    liste_->SetAuthentificationNecessaire(false);
    serveurs_[0]->Pendant = [] { throw Exception(u"canal perdu"); };
    try {
        verrou_->VerrouillerTout();
        ADD_FAILURE() << "the failure must reach the caller";
    } catch (const Exception& e) {
        EXPECT_EQ(u"canal perdu", e.Message);
    }
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), Verrous());
}

TEST_F(VerrouillageAdminAS, RecenseSousLeGuidDuVerrouDeLaConsole) {
    Ref<TVerrouillageAdminAS> recense =
        ImplVerrouillageAdminAS::CreerEtRecenser(ensemble_.Get(), nullptr);
    const Ref<IVerrouillageAdministrationAuthentification> trouve =
        TSingletonDictionnaireExtensions::Get<IVerrouillageAdministrationAuthentification>(true);
    TSingletonDictionnaireExtensions::SupprimerExtension(
        IVerrouillageAdministrationAuthentification::IID);
    EXPECT_EQ(static_cast<IVerrouillageAdministrationAuthentification*>(recense.Get()),
              trouve.Get());
    EXPECT_TRUE(recense->Controleur() != nullptr);
}
