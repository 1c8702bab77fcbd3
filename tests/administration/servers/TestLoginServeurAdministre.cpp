// Log-ins of an administered-server entity on the simulated server, the prompts and the
// first-user form answered by script: the table of log-in cases (case and accent variants,
// wrong passwords, a user not allowed, refused challenges, answers that are not authentic,
// automatic log-ins), the special-hosting question, the first super-administrator, and the
// channel key the log-in installs and the log-off takes back, over a pipe and over TCP.

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionCreationSessionUtilisateur.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "administration/servers/OptionsServicesServeurAdministre.h"
#include "application/ImplGestionTraitementDiffere.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "sessions/fillers/RemplisseurSessionAdministratifAS.h"
#include "sessions/identities/CleLoginAutomatique.h"
#include "sessions/manager/GestionSessionCourante.h"
#include "sessions/manager/I_GestionSessionsUtilisateurs.h"
#include "tests/administration/servers/EssaisLogin.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/Outils.h"
#include "tests/support/SecretMachineEssai.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using essais::TransportSimule;
using essais::TSaisieLogin;
using essais::TUtilisateurSimule;

// A test key of the automatic log-in, shared with the peer for the time of a test.
const std::string kCleAutomatique =
    "8c1f2e3d4a5b6c7d8e9f00112233445566778899aabbccddeeff0123456789ab";

const std::string kIncorrect = "Identifiant ou mot de passe incorrect";
const std::string kDroits = "Vos droits sont insuffisants.";
const std::string kTemporairement = "Vous n'êtes temporairement plus autorisé à vous "
                                    "authentifier, veuillez réessayer plus tard.";
const std::string kNonAuthentique =
    "Ce serveur n'est pas authentique, veuillez contacter votre administrateur.";

// The server of these tests, with the first super-administrator offered or not.
class TServeurLogin : public TGestionServeurAdministreSignale {
    KT_CLASSE(TServeurLogin, TGestionServeurAdministreSignale)
public:
    TServeurLogin(IFabriqueConnecteursServicesCommunication* AFabrique,
                  essais_serveurs::TBancServeurs& ABanc, bool AProposerCreation)
        : TGestionServeurAdministreSignale(
              AFabrique, false, String(), ABanc.Verrou.Get(), ABanc.Gestion.Get(),
              essais_serveurs::InformationConsole().Get(), nullptr, AProposerCreation, u"IconeNet",
              u"IconeNet64", GAI_ServeurHttp, ABanc.Attente.Get(), nullptr) {}

    std::unique_ptr<TCollectionAffichage> CreerCollectionAffichage() override {
        return std::make_unique<TCollectionAffichage>(nullptr);
    }
    TGestionOptionsDynamiques* CreerGestionOptionsDynamiques() override { return nullptr; }
    // The administrative pair, as the server entities of the console register it.
    void DeclarerInstanciateursSessions() override {
        GestionSessions()->AjouterInstanciateurQui(
            Ref<IInstanciateurQui>(Creer<TInstanciateurQuiAdministratifAS>()).Get());
        GestionSessions()->AjouterRemplisseur(
            Ref<IRemplisseurSessionUtilisateur>(Creer<TRemplisseurSessionAdministratifAS>()).Get());
    }
    void ActualiserActionConnexion(TObject*) override {}
    void ExecuterActionConnexion(TObject*) override {}
    void GetEtatService(bool& AActif, bool& ABaseChargee, bool& APublie) override {
        AActif = ABaseChargee = APublie = true;
    }
    uint8_t GetProblemeAcces() override { return 0; }
    uint8_t GetEtatConnexionServeurDonnees() override { return 3; }
    String GetTexteProblemeAcces() override { return String(); }
    String GetTexteServeurLocalInaccessible() override { return String(); }
    void GetLibelleActionServiceWindows(String& ATexte, uint8_t) override { ATexte.clear(); }
    Ref<IInterface> GetDefinitionServiceWindows() override { return nullptr; }
};

class LoginServeurAdministre : public ::testing::Test {
protected:
    void SetUp() override {
        if (Application == nullptr) FApplication = Creer<TApplication>(nullptr);
        OptionsServicesServeurAdministre::Declarer();
        FCle = std::make_unique<essais::TSecretMachineEssai>(
            plateforme::EnUtf8(CleLoginAutomatique::KNomReglage));
        ASSERT_TRUE(FCle->Ecrire(kCleAutomatique));
    }
    void TearDown() override {
        FScript.reset();
        FCreation.reset();
        if (FServeur) FServeur->Liberer();
        FServeur = nullptr;
        FPilote.reset();
        if (FApplication != nullptr) FreeAndNil(FApplication);
    }

    // The peer started from the table, the entity connected to it (the special-hosting mode
    // read), the console's session made at each log-in, and the prompts scripted.
    void Demarrer(essais::TTableServeurSimule ATable, TransportSimule ATransport,
                  bool AProposerCreation = false) {
        // The console's own description, so that a remote server is found compatible.
        ATable.Lignes.insert(ATable.Lignes.begin(),
                             "application VELLARY\t" + std::to_string(PKT_Vellary) + "\t" +
                                 std::to_string(GAI_ServeurHttp) + "\t1.0.0.0\t" +
                                 std::to_string(win64) + "\t" + std::to_string(FRANCE));
        FPilote = std::make_unique<essais::TPiloteServeurSimule>(std::move(ATable), ATransport);
        ASSERT_TRUE(FPilote->Demarrer());
        Ref<IFabriqueConnecteursServicesCommunication> fabrique;
        if (ATransport == TransportSimule::Tube)
            fabrique = Ref<IFabriqueConnecteursServicesCommunication>(
                Creer<TFabriqueConnecteursClientsTubesNommes>(FPilote->NomTube()));
        else
            fabrique = Ref<IFabriqueConnecteursServicesCommunication>(
                Creer<TFabriqueConnecteursClientsSockets>(FPilote->AdresseTcp()));
        FServeur = Creer<TServeurLogin>(fabrique.Get(), FBanc, AProposerCreation);
        FCreation = std::make_unique<TGestionCreationSessionUtilisateur>(FServeur);
        ASSERT_TRUE(Attendre([&] { return FServeur->EstConnecte(); }))
            << plateforme::EnUtf8(FServeur->DerniereErreur());
        // The special-hosting mode, read once the server joined.
        ASSERT_TRUE(Attendre([&] {
            return !FBanc.Gestion->TraitementEnAttente(
                u"GestionAuthentificationSpecialHebergement");
        }));
        FScript = std::make_unique<essais::TScriptLogin>(*Application);
    }

    bool Attendre(const std::function<bool()>& ACondition) {
        const auto echeance = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ACondition()) {
            if (std::chrono::steady_clock::now() > echeance) return false;
            FBanc.Tourner();
        }
        return true;
    }

    // A call under the channel key that carries the session: the labels given to the server.
    String AffecterLibelles(const String& ANom) {
        try {
            FServeur->GetService<IServiceAdministrationApplicatifServeur>()->AffecterLibelles(
                ANom, u"essai");
        } catch (const Exception& e) {
            return e.Message;
        }
        return String();
    }

    // The genre of the console's current session on the server (-1: none), and whether it is
    // an executable client's made for the user the server answered.
    int GenreSessionCourante() {
        const Ref<ISessionUtilisateur> s =
            FServeur->GestionSessions()->GetAccesseurSessionCourante()->GetSessionCourante();
        return s ? static_cast<int>(s->GetGenreSession()) : -1;
    }

    TApplication* FApplication = nullptr;
    std::unique_ptr<essais::TSecretMachineEssai> FCle;
    essais_serveurs::TBancServeurs FBanc;
    std::unique_ptr<essais::TPiloteServeurSimule> FPilote;
    TServeurLogin* FServeur = nullptr;
    std::unique_ptr<TGestionCreationSessionUtilisateur> FCreation;
    std::unique_ptr<essais::TScriptLogin> FScript;
};

TUtilisateurSimule Utilisateur(const char* ALogin, const char* AMotDePasse, uint32_t ACodeLogin = 3,
                               uint32_t ACodeMotDePasse = 0, bool AAutorise = true) {
    TUtilisateurSimule u;
    u.Login = ALogin;
    u.MotDePasse = AMotDePasse;
    u.CodeLogin = ACodeLogin;
    u.CodeMotDePasse = ACodeMotDePasse;
    u.Sel = "9A4C";
    u.Ident = 41;
    u.Autorise = AAutorise;
    return u;
}

TSaisieLogin Saisie(const char16_t* ALogin, const char16_t* AMotDePasse) {
    TSaisieLogin s;
    s.Login = ALogin;
    s.MotDePasse = AMotDePasse;
    return s;
}

TSaisieLogin Annuler() {
    TSaisieLogin s;
    s.Annuler = true;
    return s;
}

TEST_F(LoginServeurAdministre, TableDesConnexions) {
    struct TCas {
        const char* Nom;
        std::vector<TUtilisateurSimule> Utilisateurs;
        std::string Authentification;
        std::vector<std::string> Lignes;
        std::vector<TSaisieLogin> Invites;
        bool Identifie;
        std::vector<std::string> Messages;
        size_t NombreInvites;
        // Sessions the server opened.
        const char* Sessions;
    };
    const TUtilisateurSimule eleve = Utilisateur("Élève.Dupont", "secret");
    const TCas cas[] = {
        // Case and accents ignored: the login digest and the key use the normalised login.
        {"casse et accents ignorés",
         {eleve},
         "identifiants",
         {},
         {Saisie(u"ELEVE.DUPONT", u"secret")},
         true,
         {},
         1,
         "1"},
        {"saisi comme enregistré",
         {eleve},
         "identifiants",
         {},
         {Saisie(u"Élève.Dupont", u"secret")},
         true,
         {},
         1,
         "1"},
        // Case ignored but accents kept: the key differs without the accents.
        {"accents comptés",
         {Utilisateur("Élève.Dupont", "secret", 1)},
         "identifiants",
         {},
         {Saisie(u"ÉLÈVE.DUPONT", u"secret")},
         true,
         {},
         1,
         "1"},
        {"accents comptés, saisis sans",
         {Utilisateur("Élève.Dupont", "secret", 1)},
         "identifiants",
         {},
         {Saisie(u"eleve.dupont", u"secret"), Saisie(u"eleve.dupont", u"secret"),
          Saisie(u"eleve.dupont", u"secret")},
         false,
         {kIncorrect, kIncorrect, kIncorrect},
         3,
         "0"},
        // A password compared without case and accents is normalised into its digest.
        {"mot de passe normalisé",
         {Utilisateur("admin", "Très-Secret", 3, 3)},
         "identifiants",
         {},
         {Saisie(u"admin", u"TRES-secret")},
         true,
         {},
         1,
         "1"},
        {"mot de passe exact",
         {Utilisateur("admin", "Très-Secret")},
         "identifiants",
         {},
         {Saisie(u"admin", u"très-secret"), Annuler()},
         false,
         {kIncorrect},
         2,
         "0"},
        {"trois mots de passe faux",
         {eleve},
         "identifiants",
         {},
         {Saisie(u"eleve.dupont", u"x1"), Saisie(u"eleve.dupont", u"x2"),
          Saisie(u"eleve.dupont", u"x3"), Saisie(u"eleve.dupont", u"secret")},
         false,
         {kIncorrect, kIncorrect, kIncorrect},
         3,
         "0"},
        // Refusals that do not count: the prompt comes a third time for credentials.
        {"deux faux, un refusé, puis juste",
         {eleve, Utilisateur("invite", "secret", 3, 0, false)},
         "identifiants",
         {},
         {Saisie(u"eleve.dupont", u"x1"), Saisie(u"eleve.dupont", u"x2"),
          Saisie(u"invite", u"secret"), Saisie(u"eleve.dupont", u"secret")},
         true,
         {kIncorrect, kIncorrect, kDroits},
         4,
         "1"},
        {"non autorisé",
         {Utilisateur("invite", "secret", 3, 0, false)},
         "identifiants",
         {},
         {Saisie(u"invite", u"secret"), Annuler()},
         false,
         {kDroits},
         2,
         "0"},
        {"message d'échec du serveur",
         {eleve},
         "identifiants",
         {"echec Compte suspendu."},
         {Saisie(u"eleve.dupont", u"secret"), Annuler()},
         false,
         {"Compte suspendu."},
         2,
         "0"},
        {"défi refusé",
         {eleve},
         "identifiants",
         {"defivide 1"},
         {Saisie(u"eleve.dupont", u"secret"), Annuler()},
         false,
         {kTemporairement},
         2,
         "0"},
        // Not authentic: its message, and no prompt again.
        {"réponse non authentique",
         {eleve},
         "identifiants",
         {"forgee 1"},
         {Saisie(u"eleve.dupont", u"secret"), Saisie(u"eleve.dupont", u"secret")},
         false,
         {kNonAuthentique},
         1,
         "0"},
        {"automatique", {}, "automatique", {}, {}, true, {}, 0, "1"},
        // Not authentic without credentials: never a prompt that would hand out a proof.
        {"automatique non authentique",
         {eleve},
         "automatique",
         {"forgee 1"},
         {Saisie(u"eleve.dupont", u"secret")},
         false,
         {kNonAuthentique},
         0,
         "0"},
        {"automatique refusé",
         {eleve},
         "automatique",
         {"refus Connexion suspendue."},
         {Saisie(u"eleve.dupont", u"secret")},
         true,
         {"Connexion suspendue."},
         1,
         "1"},
        {"sans service d'authentification", {}, "aucune", {}, {}, true, {}, 0, "0"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        essais::TTableServeurSimule table;
        table.Authentification = c.Authentification;
        table.Utilisateurs = c.Utilisateurs;
        table.CleAutomatique = kCleAutomatique;
        table.Lignes = c.Lignes;
        Demarrer(table, TransportSimule::Tube);
        if (HasFatalFailure()) return;
        FScript->Invites.assign(c.Invites.begin(), c.Invites.end());

        EXPECT_EQ(FServeur->Authentifier(), c.Identifie);
        EXPECT_EQ(FScript->Messages->Textes(), c.Messages);
        EXPECT_EQ(FScript->LoginsProposes.size(), c.NombreInvites);
        EXPECT_EQ(FPilote->Etat()["sessions"], c.Sessions);
        EXPECT_EQ(FServeur->AuthentificationNecessaire(), !c.Identifie);
        // Logged in: the console's session made for it is the current one (without an
        // authentication service too, as the server asks nothing).
        EXPECT_EQ(GenreSessionCourante() == GS_ClientExecutable, c.Identifie);
        TearDown();
        SetUp();
    }
}

// Three wrong passwords, then the server refuses the challenges: the right password is met
// with the refusal, which does not count, and the prompt comes again.
TEST_F(LoginServeurAdministre, TroisEchecsPuisLeServeurRefuse) {
    essais::TTableServeurSimule table;
    table.Utilisateurs = {Utilisateur("admin", "secret")};
    table.Lignes = {"tentatives 3"};
    Demarrer(table, TransportSimule::Tube);
    ASSERT_FALSE(HasFatalFailure());
    FScript->Invites = {Saisie(u"admin", u"a"), Saisie(u"admin", u"b"), Saisie(u"admin", u"c")};
    EXPECT_FALSE(FServeur->Authentifier());
    EXPECT_EQ(FPilote->Etat()["echecs"], "3");
    FScript->Invites = {Saisie(u"admin", u"secret"), Annuler()};
    EXPECT_FALSE(FServeur->Authentifier());
    EXPECT_EQ(FScript->Messages->Textes(),
              (std::vector<std::string>{kIncorrect, kIncorrect, kIncorrect, kTemporairement}));
    // The name typed last is offered again at each prompt.
    EXPECT_EQ(FScript->LoginsProposes,
              (std::vector<String>{u"", u"admin", u"admin", u"admin", u"admin"}));
    EXPECT_EQ(FPilote->Etat()["sessions"], "0");
}

TEST_F(LoginServeurAdministre, DeverrouillageSpecialHebergement) {
    for (const int reponse : {6, 7}) {
        SCOPED_TRACE(reponse);
        essais::TTableServeurSimule table;
        table.Authentification = "automatique";
        table.CleAutomatique = kCleAutomatique;
        table.Lignes = {"hebergement 1"};
        Demarrer(table, TransportSimule::Tube);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(FServeur->ModeDeverrouillageSpecialHebergement(), 1);
        FScript->Messages->Reponses = {reponse};
        EXPECT_TRUE(FServeur->Authentifier());
        ASSERT_EQ(FScript->Messages->Messages.size(), 1u);
        EXPECT_EQ(FScript->Messages->Messages[0].Texte,
                  u"Voulez-vous déverrouiller l'interface utilisateur ?");
        EXPECT_EQ(FScript->Messages->Messages[0].Titre, u"SPECIAL HEBERGEMENT !!!");
        EXPECT_EQ(FPilote->Etat()["hebergementdemande"], reponse == 6 ? "1" : "0");
        TearDown();
        SetUp();
    }
    // Any other mode asks nothing.
    essais::TTableServeurSimule table;
    table.Authentification = "automatique";
    table.CleAutomatique = kCleAutomatique;
    table.Lignes = {"hebergement 2"};
    Demarrer(table, TransportSimule::Tube);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(FServeur->Authentifier());
    EXPECT_TRUE(FScript->Messages->Messages.empty());
    EXPECT_EQ(FPilote->Etat()["hebergementdemande"], "0");
}

// A new base: after the automatic log-in the first super-administrator is created through
// the form (a refusal of the server shown, the form again), then the console logs in as him.
TEST_F(LoginServeurAdministre, PremierSuperAdministrateur) {
    essais::TTableServeurSimule table;
    table.Authentification = "automatique";
    table.CleAutomatique = kCleAutomatique;
    table.Lignes = {"superadmin 1"};
    Demarrer(table, TransportSimule::Tube, true);
    ASSERT_FALSE(HasFatalFailure());
    TSaisieLogin premier;
    premier.Nom = u"Dupont";
    premier.Prenom = u"Élise";
    premier.Login = u"Élise.Dupont";
    premier.MotDePasse = u"Gr4nd-Secret!";
    FScript->Creations = {premier};
    EXPECT_TRUE(FServeur->Authentifier());
    EXPECT_EQ(FScript->TitresCreation, (std::vector<String>{u"Création d'un superadministrateur"}));
    EXPECT_TRUE(FScript->LoginsProposes.empty());
    EXPECT_EQ(FPilote->Etat()["superadmin"], "Élise.Dupont");
    EXPECT_EQ(FServeur->LoginPrecedent().EnClair(), u"Élise.Dupont");
    // The automatic session, then the super-administrator's.
    EXPECT_EQ(FPilote->Etat()["sessions"], "2");
    EXPECT_FALSE(FServeur->AuthentificationNecessaire());

    // Cancelling the form leaves the console locked.
    TearDown();
    SetUp();
    Demarrer(table, TransportSimule::Tube, true);
    ASSERT_FALSE(HasFatalFailure());
    FScript->Creations = {Annuler()};
    EXPECT_FALSE(FServeur->Authentifier());
    EXPECT_TRUE(FServeur->AuthentificationNecessaire());
    ASSERT_FALSE(FBanc.Verrou->Etats.empty());
    EXPECT_TRUE(FBanc.Verrou->Etats.back());

    // Created, but the log-in as the new user refused: the console stays locked, never
    // unlocked as if the log-in had gone through.
    TearDown();
    SetUp();
    table.Lignes.push_back("echec Compte en cours de création.");
    Demarrer(table, TransportSimule::Tube, true);
    ASSERT_FALSE(HasFatalFailure());
    FScript->Creations = {premier};
    EXPECT_FALSE(FServeur->Authentifier());
    EXPECT_EQ(FPilote->Etat()["superadmin"], "Élise.Dupont");
    EXPECT_TRUE(FServeur->AuthentificationNecessaire());
    ASSERT_FALSE(FBanc.Verrou->Etats.empty());
    EXPECT_TRUE(FBanc.Verrou->Etats.back());
}

// The server of the user base ready: once logged in, the session is completed by a silent
// re-login when the base answers 0, waits while it answers 2, and is dropped otherwise.
TEST_F(LoginServeurAdministre, SessionCompleteSelonLaBaseUtilisateurs) {
    const String nom = u"CreerSessionComplete";
    for (const char* base : {"0", "2", "1"}) {
        SCOPED_TRACE(base);
        essais::TTableServeurSimule table;
        table.Utilisateurs = {Utilisateur("admin", "secret")};
        table.Lignes = {std::string("base ") + base};
        Demarrer(table, TransportSimule::Tube);
        ASSERT_FALSE(HasFatalFailure());
        // Not logged in yet: nothing to complete.
        FCreation->SurServeurBaseUtilisateursPret();
        EXPECT_FALSE(FBanc.Gestion->TraitementEnAttente(nom));
        FScript->Invites = {Saisie(u"admin", u"secret")};
        ASSERT_TRUE(FServeur->Authentifier());
        FCreation->SurServeurBaseUtilisateursPret();
        EXPECT_TRUE(FBanc.Gestion->TraitementEnAttente(nom));
        for (int i = 0; i < 5; ++i)
            FBanc.Tourner();
        if (std::string(base) == "2") {
            EXPECT_TRUE(FBanc.Gestion->TraitementEnAttente(nom));
            EXPECT_EQ(FPilote->Etat()["sessions"], "1");
            EXPECT_EQ(FPilote->Commander("base 0"), "ok");
            EXPECT_TRUE(Attendre([&] { return !FBanc.Gestion->TraitementEnAttente(nom); }));
        }
        EXPECT_FALSE(FBanc.Gestion->TraitementEnAttente(nom));
        EXPECT_EQ(FPilote->Etat()["sessions"], std::string(base) == "1" ? "1" : "2");
        EXPECT_EQ(GenreSessionCourante(), GS_ClientExecutable);
        TearDown();
        SetUp();
    }
}

// The prompt when the current server changes: only for the server shown, while it still
// needs a log-in and the main window is not minimised.
TEST_F(LoginServeurAdministre, InviteAuChangementDeServeur) {
    essais::TTableServeurSimule table;
    table.Utilisateurs = {Utilisateur("admin", "secret")};
    Demarrer(table, TransportSimule::Tube);
    ASSERT_FALSE(HasFatalFailure());
    bool minimisee = true;
    TGestionServeurAdministreSignale::ServicesConsole().FenetrePrincipaleMinimisee = [&] {
        return minimisee;
    };
    const auto changer = [&] {
        FBanc.Gestion->AjouterTraitement(
            Creer<TTraitementDiffereDeverrouillerGestionServeurAdministre>(FServeur), true);
        EXPECT_TRUE(Attendre([&] {
            return !FBanc.Gestion->TraitementEnAttente(u"DeverrouillerGestionServeurAdministre");
        }));
    };
    FScript->Invites = {Saisie(u"admin", u"secret")};
    changer(); // not the current server
    std::unique_ptr<TWinControl> onglets = std::make_unique<TWinControl>(nullptr);
    FServeur->SetControleAffichage(onglets.get());
    changer(); // minimised
    EXPECT_TRUE(FScript->LoginsProposes.empty());
    minimisee = false;
    changer();
    EXPECT_EQ(FScript->LoginsProposes.size(), 1u);
    EXPECT_FALSE(FServeur->AuthentificationNecessaire());
    changer(); // logged in already
    EXPECT_EQ(FScript->LoginsProposes.size(), 1u);
    FServeur->SetControleAffichage(nullptr);
}

// No key provisioned on this installation: the server's automatic answer cannot be read, so
// credentials are asked, and a wrong key is a server that is not authentic.
TEST_F(LoginServeurAdministre, CleAutomatiqueDeLInstallation) {
    essais::TTableServeurSimule table;
    table.Authentification = "automatique";
    table.CleAutomatique = kCleAutomatique;
    table.Utilisateurs = {Utilisateur("admin", "secret")};
    FCle.reset();
    Demarrer(table, TransportSimule::Tube);
    ASSERT_FALSE(HasFatalFailure());
    FScript->Invites = {Saisie(u"admin", u"secret")};
    EXPECT_TRUE(FServeur->Authentifier());
    EXPECT_EQ(FScript->LoginsProposes.size(), 1u);
    EXPECT_TRUE(FScript->Messages->Messages.empty());

    TearDown();
    SetUp();
    ASSERT_TRUE(FCle->Ecrire(std::string(64, '7')));
    Demarrer(table, TransportSimule::Tube);
    ASSERT_FALSE(HasFatalFailure());
    FScript->Invites = {Saisie(u"admin", u"secret")};
    EXPECT_FALSE(FServeur->Authentifier());
    EXPECT_TRUE(FScript->LoginsProposes.empty());
    EXPECT_EQ(FScript->Messages->Textes(), std::vector<std::string>{kNonAuthentique});
    EXPECT_EQ(FPilote->Etat()["sessions"], "0");
}

class CleCanalApresLogin : public LoginServeurAdministre,
                           public ::testing::WithParamInterface<TransportSimule> {};

// The log-in installs the channel key on both ends: a call that needs it works, carrying the
// session; the log-off takes it back on both ends, and the same call is refused.
TEST_P(CleCanalApresLogin, InstalleeAuLoginRetireeAuDelogin) {
    essais::TTableServeurSimule table;
    table.Utilisateurs = {Utilisateur("admin", "secret")};
    Demarrer(table, GetParam());
    ASSERT_FALSE(HasFatalFailure());
    const String sansCle = u"Clé de chiffrement non définie.";
    EXPECT_EQ(AffecterLibelles(u"avant"), sansCle);

    FScript->Invites = {Saisie(u"Admin", u"secret")};
    ASSERT_TRUE(FServeur->Authentifier());
    EXPECT_FALSE(FPilote->Etat()["cle"].empty());
    EXPECT_EQ(AffecterLibelles(u"connecté"), String());
    EXPECT_EQ(FPilote->Etat()["nom"], "connecté");
    EXPECT_EQ(GenreSessionCourante(), GS_ClientExecutable);

    FServeur->SetAuthentificationNecessaire(true);
    ASSERT_TRUE(Attendre([&] { return FPilote->Etat()["delogues"] == "1"; }));
    EXPECT_EQ(FPilote->Etat()["cle"], "");
    EXPECT_EQ(AffecterLibelles(u"après"), sansCle);
    EXPECT_NE(GenreSessionCourante(), GS_ClientExecutable);
    EXPECT_EQ(FPilote->Etat()["nom"], "connecté");

    // And in again.
    FScript->Invites = {Saisie(u"admin", u"secret")};
    ASSERT_TRUE(FServeur->Authentifier());
    EXPECT_EQ(AffecterLibelles(u"de nouveau"), String());
    EXPECT_EQ(FPilote->Etat()["sessions"], "2");
}

INSTANTIATE_TEST_SUITE_P(Transports, CleCanalApresLogin,
                         ::testing::Values(TransportSimule::Tube, TransportSimule::Tcp),
                         [](const ::testing::TestParamInfo<TransportSimule>& AInfo) {
                             return AInfo.param == TransportSimule::Tube ? "Tube" : "Tcp";
                         });

} // namespace

KT_DEFINIR_CLASSE(TServeurLogin, TGestionServeurAdministreSignale)
