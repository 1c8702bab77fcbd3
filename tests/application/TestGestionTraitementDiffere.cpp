#include "application/ApplicationKorvaVcl.h"
#include "application/GestionSaisies.h"
#include "application/ImplGestionTraitementDiffere.h"
#include "application/TraitementDiffereApresSortieSaisieEtFermetureFiches.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Minuteries.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A treatment whose answers and work are functions; it logs what it is asked.
class TTraitementEssai : public TTraitementDiffere {
    KT_CLASSE(TTraitementEssai, TTraitementDiffere)
public:
    TTraitementEssai(String ANom, std::vector<std::string>& AJournal)
        : TTraitementDiffere(std::move(ANom)), FJournal(AJournal) {}

    bool Executer() override {
        FJournal.push_back("exec " + plateforme::EnUtf8(FNom));
        if (Travail) Travail();
        return true;
    }
    int32_t EtatExecution(bool ATermine) override {
        ++Questions;
        if (ATermine) Termine = true;
        return Etat ? Etat(ATermine) : TTraitementDiffere::EtatExecution(ATermine);
    }
    bool GererException(bool AEnExecution, const Exception& E) override {
        FJournal.push_back(std::string(AEnExecution ? "erreur exec " : "erreur etat ") +
                           plateforme::EnUtf8(E.Message));
        return Accepter;
    }
    bool AutoriserReentrance() override { return Reentrance; }

    std::function<int32_t(bool)> Etat;
    std::function<void()> Travail;
    bool Accepter = false;
    bool Reentrance = false;
    bool Termine = false;
    int Questions = 0;

private:
    std::vector<std::string>& FJournal;
};

KT_DEFINIR_CLASSE(TTraitementEssai, TTraitementDiffere)

// Waits after the windows are closed, logging its run.
class TApresFermetureEssai : public TTraitementDiffereApresSortieSaisieEtFermetureFiches {
public:
    TApresFermetureEssai(TComponent* AControle, std::vector<std::string>& AJournal)
        : TTraitementDiffereApresSortieSaisieEtFermetureFiches(AControle, u"apres"),
          FJournal(AJournal) {}
    bool Executer() override {
        FJournal.push_back("exec apres");
        return true;
    }
    int32_t EtatExecution(bool ATermine) override {
        ++Questions;
        return TTraitementDiffereApresSortieSaisieEtFermetureFiches::EtatExecution(ATermine);
    }
    int Questions = 0;

private:
    std::vector<std::string>& FJournal;
};

class TApplicationEssai : public TApplicationKorvaVcl {
public:
    TApplicationEssai() : TApplicationKorvaVcl(nullptr, nullptr, false) {}
    std::function<void()> creer;

protected:
    void CreerFenetrePrincipale() override { creer(); }
};

class TServiceFonction : public TServiceKorvaNonReentrant {
public:
    explicit TServiceFonction(std::function<bool()> AFonction)
        : TServiceKorvaNonReentrant(true), FFonction(std::move(AFonction)) {}
    bool Executer() override { return FFonction(); }

private:
    std::function<bool()> FFonction;
};

void AjouterService(std::function<bool()> AFonction, TypeDeclenchementServiceKorva ADecl) {
    Ref<IServiceKorva> service(Creer<TServiceFonction>(std::move(AFonction)));
    TServicesApplication::Ajouter(service.Get(), ADecl, psiEnDernier, true);
}

class GestionTraitementDiffere : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        gestion_ = Ref<IGestionTraitementDiffere>(Creer<TGestionTraitementDiffere>());
        impl_ = dynamic_cast<TGestionTraitementDiffere*>(gestion_.Get());
    }
    void TearDown() override {
        gestion_ = nullptr;
        GestionSaisies::Enregistrer({});
        FreeAndNil(app_);
    }
    TTraitementEssai* Ajouter(const char* ANom, bool ABouclePrincipale = false) {
        auto* t = Creer<TTraitementEssai>(plateforme::DeUtf8(ANom), journal_);
        gestion_->AjouterTraitement(t, ABouclePrincipale);
        return t;
    }
    // One idle pass of the registry (without a windowed loop the main-loop queue runs too).
    bool Passe() { return TServicesApplication::Invoquer(dsiIdle); }

    TApplication* app_ = nullptr;
    Ref<IGestionTraitementDiffere> gestion_;
    TGestionTraitementDiffere* impl_ = nullptr;
    std::vector<std::string> journal_;
};

} // namespace

// The real application loop: one treatment per pass, oldest first; a treatment that opens a
// modal window and allows reentrance lets the idle queue run inside it while the main-loop
// queue and a treatment waiting for the windows to close wait until the modal window ends;
// what still waits at termination is dropped without running.
TEST_F(GestionTraitementDiffere, BoucleReelleModaleEtTerminaison) {
    if (essais::DansUnProcessusAPart()) return; // stops the triggers for the process
    TApplicationEssai app;
    int passe = 0;
    std::vector<int> passes;
    Ref<IGestionTraitementDiffere> gestion;
    TTraitementEssai* attendTerminaison = nullptr;
    TApresFermetureEssai* apres = nullptr;
    TComponent controle(nullptr);
    bool echeance = false;
    const auto ajouter = [&](const char* ANom, bool ABoucle) {
        auto* t = Creer<TTraitementEssai>(plateforme::DeUtf8(ANom), journal_);
        gestion->AjouterTraitement(t, ABoucle);
        return t;
    };
    app.creer = [&] {
        gestion = Ref<IGestionTraitementDiffere>(Creer<TGestionTraitementDiffere>());
        AjouterService(
            [&] {
                ++passe;
                return true;
            },
            dsiBouclePrincApp);
        auto* secours = Creer<TTimer>(Application);
        secours->SetInterval(20000);
        secours->SetOnTimer([&](TObject*) {
            echeance = true;
            Application->Terminate();
        });
        ajouter("a", true)->Travail = [&] { passes.push_back(passe); };
        ajouter("b", true)->Travail = [&] { passes.push_back(passe); };
        TTraitementEssai* modale = ajouter("modale", true);
        modale->Reentrance = true;
        modale->Travail = [&] {
            Application->ModalStarted();
            apres = Creer<TApresFermetureEssai>(&controle, journal_);
            gestion->AjouterTraitement(apres, false);
            gestion->AjouterCallback([&] { journal_.push_back("inactivite sous modale"); }, false);
            gestion->AjouterCallback([&] { journal_.push_back("boucle principale"); }, true);
            // The modal window's own loop: no main-loop condition. Two questions to the
            // waiting treatment need a tick of the 500 ms timer.
            while (!echeance && apres->Questions < 3)
                Application->HandleMessage();
            journal_.push_back("fin modale");
            Application->ModalFinished();
            ajouter("fin", true)->Travail = [&] {
                attendTerminaison = ajouter("attend", true);
                attendTerminaison->Etat = [](bool ATermine) { return ATermine ? 2 : 1; };
                Application->Terminate();
            };
        };
    };
    app.Execute();
    EXPECT_FALSE(echeance);
    EXPECT_EQ(
        (std::vector<std::string>{"exec a", "exec b", "exec modale", "inactivite sous modale",
                                  "fin modale", "exec apres", "boucle principale", "exec fin"}),
        journal_);
    ASSERT_EQ(2u, passes.size());
    EXPECT_LT(passes[0], passes[1]);
    ASSERT_NE(nullptr, attendTerminaison);
    EXPECT_FALSE(gestion->TraitementEnAttente(u"attend"));
    EXPECT_FALSE(gestion->TraitementsEnAttente());
    gestion->Arreter();
}

// What a treatment answers when asked, and what its failures do to the walk of the queue.
TEST_F(GestionTraitementDiffere, EtatsEtExceptionsDuParcours) {
    struct Cas {
        const char* nom;
        std::function<int32_t(bool)> etat;
        bool accepter;
        std::vector<std::string> premierePasse;
        bool resteEnFile;
    };
    const auto leve = [](bool) -> int32_t { throw Exception(u"mauvais état"); };
    const Cas cas[] = {
        {"pas encore: le suivant passe", [](bool) { return 1; }, false, {"exec suivant"}, true},
        {"abandon", [](bool) { return 2; }, false, {"exec suivant"}, false},
        {"autre réponse: ignorée", [](bool) { return 7; }, false, {"exec suivant"}, true},
        {"exception acceptée", leve, true, {"erreur etat mauvais état", "exec suivant"}, false},
        {"exception refusée: vers le registre", leve, false, {"erreur etat mauvais état"}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        journal_.clear();
        TTraitementEssai* premier = Ajouter("premier");
        premier->Etat = c.etat;
        premier->Accepter = c.accepter;
        Ajouter("suivant");
        Passe();
        EXPECT_EQ(c.premierePasse, journal_);
        EXPECT_EQ(c.resteEnFile, gestion_->TraitementEnAttente(u"premier"));
        gestion_->Arreter();
        gestion_ = Ref<IGestionTraitementDiffere>(Creer<TGestionTraitementDiffere>());
    }
}

TEST_F(GestionTraitementDiffere, EchecsDExecutionNArretentPasLaFile) {
    TTraitementEssai* abandon = Ajouter("abandon");
    abandon->Travail = [] { throw EAbort(u"silence"); };
    TTraitementEssai* panne = Ajouter("panne");
    panne->Travail = [] { throw Exception(u"panne"); };
    Ajouter("dernier");
    EXPECT_FALSE(Passe());
    EXPECT_FALSE(Passe());
    EXPECT_TRUE(Passe());
    EXPECT_EQ((std::vector<std::string>{"exec abandon", "exec panne", "erreur exec panne",
                                        "exec dernier"}),
              journal_);
    EXPECT_TRUE(Passe()); // nothing left
}

// The timer runs exactly while something is queued; a name is found until its run removes it.
TEST_F(GestionTraitementDiffere, ReveilEtRecherche) {
    EXPECT_FALSE(impl_->ReveilActif());
    TTraitementEssai* attente = Ajouter("attente", true);
    int reponses = 1;
    attente->Etat = [&](bool) { return reponses; };
    EXPECT_TRUE(impl_->ReveilActif());
    EXPECT_TRUE(gestion_->TraitementEnAttente(u"attente"));
    EXPECT_FALSE(gestion_->TraitementEnAttente(u"Attente"));
    EXPECT_TRUE(Passe());
    EXPECT_TRUE(impl_->ReveilActif());
    reponses = 0;
    EXPECT_TRUE(gestion_->TraitementsEnAttente());
    Passe();
    EXPECT_FALSE(gestion_->TraitementEnAttente(u"attente"));
    EXPECT_FALSE(impl_->ReveilActif());
    Ajouter("x");
    gestion_->Arreter();
    EXPECT_FALSE(gestion_->TraitementsEnAttente());
    EXPECT_FALSE(impl_->ReveilActif());
    Ajouter("y");
    Passe(); // no longer in the registry
    EXPECT_EQ((std::vector<std::string>{"exec attente"}), journal_);
}

// Inside a running treatment the queues run only when it allows it.
TEST_F(GestionTraitementDiffere, NonReentrance) {
    for (const bool autorise : {false, true}) {
        SCOPED_TRACE(autorise);
        journal_.clear();
        TTraitementEssai* externe = Ajouter("externe");
        externe->Reentrance = autorise;
        externe->Travail = [&] {
            Ajouter("interne");
            Passe();
            journal_.push_back("retour");
        };
        Passe();
        Passe();
        const std::vector<std::string> attendu =
            autorise ? std::vector<std::string>{"exec externe", "exec interne", "retour"}
                     : std::vector<std::string>{"exec externe", "retour", "exec interne"};
        EXPECT_EQ(attendu, journal_);
    }
}

TEST_F(GestionTraitementDiffere, MenusEtEvenements) {
    TMenu menu(nullptr);
    // A component name is unique among its owner's: the duplicate item has no owner (its
    // parent item frees it).
    const auto element = [&](TMenuItem* AParent, const char* ANom, bool APossede = true) {
        auto* e = Creer<TMenuItem>(APossede ? &menu : nullptr);
        e->SetName(plateforme::DeUtf8(ANom));
        e->OnClick = [this, ANom](TObject* ASender) {
            journal_.push_back(std::string(ANom) + " par " +
                               plateforme::EnUtf8(static_cast<TComponent*>(ASender)->Name()));
        };
        AParent->Add(e);
        return e;
    };
    TMenuItem* fichier = element(menu.Items(), "fichier");
    element(fichier, "ouvrir");
    element(fichier, "ouvrir", false); // a duplicate: the rest of this level is left out
    element(fichier, "fermer");
    TMenuItem* aide = element(menu.Items(), "aide");
    aide->Enabled = false;
    element(aide, "apropos");
    gestion_->RecenserMenu(&menu);
    try {
        gestion_->RecenserElementMenu(fichier);
        ADD_FAILURE() << "doublon accepté";
    } catch (const EListError& e) {
        EXPECT_EQ(u"Doublons non autorisés", e.Message);
    }

    EXPECT_FALSE(gestion_->ExecuterMenu(u"fermer", nullptr, true, false));
    EXPECT_FALSE(gestion_->ExecuterMenu(u"aide", nullptr, false, false)); // disabled
    EXPECT_FALSE(gestion_->TraitementsEnAttente());
    EXPECT_TRUE(gestion_->ExecuterMenu(u"apropos", nullptr, true, false));
    EXPECT_TRUE(gestion_->ExecuterMenu(u"ouvrir", fichier, false, false));
    EXPECT_TRUE(gestion_->ExecuterMenu(u"fichier", nullptr, false, false));
    EXPECT_EQ((std::vector<std::string>{"apropos par apropos"}), journal_);
    Passe();
    Passe();
    EXPECT_EQ((std::vector<std::string>{"apropos par apropos", "ouvrir par fichier",
                                        "fichier par fichier"}),
              journal_);

    // The sender is freed once the event ran, even when it raised.
    bool libere = false;
    struct TSender : TComponent {
        bool& Libere;
        explicit TSender(bool& ALibere) : TComponent(nullptr), Libere(ALibere) {}
        ~TSender() override { Libere = true; }
    };
    gestion_->AjouterNotifyEvent([](TObject*) { throw Exception(u"x"); }, Creer<TSender>(libere),
                                 true, false);
    EXPECT_FALSE(libere);
    Passe();
    EXPECT_TRUE(libere);
}

// The input in progress is abandoned when the treatment is made and each time it is asked;
// it runs once nothing was left to close.
TEST_F(GestionTraitementDiffere, AttendLaSortieDeSaisie) {
    int saisies = 2; // the user starts a second input once
    std::vector<bool> abandons;
    TRoutinesGestionSaisies routines;
    routines.EstEnSaisie = [&] { return saisies > 0; };
    routines.SortirSiEnSaisie = [&](bool AAbandonner) {
        abandons.push_back(AAbandonner);
        if (saisies == 0) return false;
        --saisies;
        return true;
    };
    GestionSaisies::Enregistrer(routines);
    EXPECT_TRUE(TSingletonGestionSaisies::EstEnSaisie());
    TComponent controle(nullptr);
    auto* apres = Creer<TApresFermetureEssai>(&controle, journal_);
    gestion_->AjouterTraitement(apres, false);
    Passe();
    EXPECT_TRUE(journal_.empty());
    Passe();
    EXPECT_EQ((std::vector<std::string>{"exec apres"}), journal_);
    EXPECT_EQ((std::vector<bool>{true, true, true}), abandons);
    EXPECT_FALSE(TSingletonGestionSaisies::EstEnSaisie());

    // Without a control nothing is closed; a terminating application drops it.
    GestionSaisies::Enregistrer({});
    std::vector<std::string> j;
    Ref<ITraitementDiffere> sans(Creer<TApresFermetureEssai>(nullptr, j));
    EXPECT_EQ(0, sans->EtatExecution(false));
    EXPECT_EQ(2, sans->EtatExecution(true));
}
