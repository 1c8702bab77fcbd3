// The product's HTTP server entity joined by a server of the test (an interlocutor whose
// proxies are local objects): the data-server connection state it derives from what its
// managers read, told to its subscribers; the captions and states of its bar actions and its
// tabs in each state; what a click on each action does.

#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/screens/GestionASConnexionServeurSecondaire.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "communication/Interlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/declarations/ServiceASConnexionServeurSecondaire.h"
#include "foundation/declarations/ServiceASPublicationDataServeurHttp.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/vcl/Panneaux.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/json/I_RefJsonObject.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace essais_serveurs;

namespace {

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// The peer's image as the routing gives it: roles, identity, proxies; nothing to load.
class TInterlocuteurHttpEssai : public TInterlocuteur {
    KT_CLASSE(TInterlocuteurHttpEssai, TInterlocuteur)
public:
    TInterlocuteurHttpEssai(int32_t ARoles, IRefJsonObject* AIdentite)
        : TInterlocuteur(ARoles, nullptr, AIdentite, false, nullptr, nullptr, false, nullptr,
                         nullptr) {}
    void ChargerProxies(TGestionnaireInvocateursMultiplesCS*) override {}
};

// A proxy whose target is the local object: nothing goes through it.
class TProxyLocalHttpEssai : public TProxyServiceInvocable {
    KT_CLASSE(TProxyLocalHttpEssai, TProxyServiceInvocable)
public:
    explicit TProxyLocalHttpEssai(const TGUID& AGuid)
        : TProxyServiceInvocable(AGuid, TYPE_CLIENT_TOUS, false) {}
    bool PeutEtreAsynchrone() override { return false; }
    TBytes InvoquerMethode(int32_t, IContexteSerialisation*, const TBytes&, uint32_t,
                           IJournalInvocationsServices*) override {
        return TBytes();
    }
};

// The data-server connection of the HTTP server, as the test sets it.
class TConnexionEssai : public TObjetInterfacable,
                        public virtual IServiceASConnexionServeurSecondaire,
                        public virtual IServiceASConnexionServeurSecondaireAsync {
    KT_CLASSE(TConnexionEssai, TObjetInterfacable)
public:
    TConnexionEssai() : TObjetInterfacable(true) {}
    TypeParametresConnexion GetParametresConnexion() override { return Parametres; }
    TypeInfosEtatConnexionServeur GetInfosEtatConnexionServeur() override { return Etat; }
    void InitialiserParametres() override {}
    void SetAdresseIpServeur(String AAdresse) override { Parametres.AdresseIp = AAdresse; }
    void SetPortTcpServeur(uint16_t APort) override { Parametres.PortTcp = APort; }
    void SeConnecterAuServeur(const TypeLoginOffusque&, const TypeMotDePasseOffusque&) override {
        ++Connexions;
    }
    void SeDeconnecterDuServeur() override { ++Deconnexions; }

    TypeInfosEtatConnexionServeur Etat;
    TypeParametresConnexion Parametres;
    int Connexions = 0, Deconnexions = 0;
};

class EPublicationEssai : public EExceptionSerialisableAvecTitre {
    KT_EXCEPTION(EPublicationEssai, EExceptionSerialisableAvecTitre)
};

class TPublicationEssai : public TObjetInterfacable,
                          public virtual IServiceASPublicationDataServeurHttp {
    KT_CLASSE(TPublicationEssai, TObjetInterfacable)
public:
    TPublicationEssai() : TObjetInterfacable(true) {}
    TypeInfosPublicationDataServeurHttp GetInfos() override { return Infos; }
    void Publier() override {
        Appels.push_back("Publier");
        if (!Refus.empty()) {
            EPublicationEssai e(Refus);
            e.SetTitre(u"Publication");
            throw e;
        }
        Infos.Publie = true;
    }
    void Depublier() override {
        Appels.push_back("Depublier");
        Infos.Publie = false;
    }
    TypeInfosPublicationDataServeurHttp Infos;
    std::vector<std::string> Appels;
    String Refus;
};

// What the data-server connection and the publication say.
struct TEtatServeurDonnees {
    bool Actif, Connecte, Reconnexion, BaseChargee, Publie;
};

class ActionsServeurHttp_ : public ::testing::Test {
protected:
    void SetUp() override {
        TSingletonDictionnaireExtensions::AjouterExtensions(
            {IVerrouillageAdministrationAuthentification::IID},
            static_cast<IVerrouillageAdministrationAuthentification*>(banc->Verrou.Get()));
        instanciateur = Ref<IInstanciateurGestionServeurAdministre>(
            Creer<TInstanciateurGestionServeurAdministreServeurHttpVellary>(
                nullptr, banc->Attente.Get(), nullptr, nullptr, nullptr, banc->Gestion.Get(),
                InformationConsole().Get(), nullptr));
    }
    void TearDown() override {
        if (entite) entite->Liberer();
        entite = nullptr;
        if (pair) pair->Liberer();
        pair = nullptr;
        instanciateur = nullptr;
        panneau.reset();
        ServicesWindowsServeurAdministre::Services() = {};
        TSingletonDictionnaireExtensions::SupprimerExtension(
            IVerrouillageAdministrationAuthentification::IID);
        banc.reset();
    }

    // A local server (its pipe never connects) that the test's server then joins, offering
    // the connection and publication services; its managers then read them.
    TGestionServeurAdministreServeurHttpVellary* Joindre(const TEtatServeurDonnees& AEtat) {
        entite = dynamic_cast<TGestionServeurAdministreServeurHttpVellary*>(
            instanciateur->Instancier(Ref<IFabriqueConnecteursServicesCommunication>(
                                          Creer<TFabriqueConnecteursClientsTubesNommes>(String()))
                                          .Get(),
                                      u"Essai"));
        EXPECT_TRUE(entite);
        entite->GetAbonnesGestionServeurAdministre()->Abonner(
            Ref<IAbonneGestionServeurAdministre>(abonne.Get()), false);
        pair = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(Creer<TInterlocuteurHttpEssai>(
            0x100, Identite(InformationServeur(TypeVersion::Create({1, 0, 0, 0})).Get()).Get())));
        Offrir<IServiceASConnexionServeurSecondaire>(connexion.Get());
        Offrir<IServiceASConnexionServeurSecondaireAsync>(connexion.Get());
        Offrir<IServiceASPublicationDataServeurHttp>(publication.Get());
        entite->SurConnexion(pair.Get());
        Fixer(AEtat);
        return entite;
    }
    // The server now says this; the next full refresh reads it.
    void Fixer(const TEtatServeurDonnees& AEtat) {
        connexion->Etat.Actif = AEtat.Actif;
        connexion->Etat.Connecte = AEtat.Connecte;
        connexion->Etat.ReconnexionAutomatique = AEtat.Reconnexion;
        publication->Infos.BaseChargee = AEtat.BaseChargee;
        publication->Infos.Publie = AEtat.Publie;
        entite->ServiceActualisation()->Actualiser(true);
        for (TActionServeurAdministre* a :
             {entite->ActionConnexion(), entite->ActionPublication(),
              entite->ActionArretApplication(), entite->ActionServiceWindows()})
            a->Update();
    }
    template <class I>
    void Offrir(I* AService) {
        Ref<IProxyServiceInvocable> proxy(Creer<TProxyLocalHttpEssai>(I::IID));
        proxy->SetCible(AService);
        pair->GetListeProxies()->SetProxy(I::IID, proxy.Get());
    }
    // The tab strip shown: the entity is the current one.
    void Montrer() {
        panneau.reset(Creer<TPanel>(nullptr));
        entite->SetControleAffichage(panneau.get());
    }

    std::unique_ptr<TBancServeurs> banc = std::make_unique<TBancServeurs>();
    Ref<TAbonneEssai> abonne{Creer<TAbonneEssai>()};
    Ref<TConnexionEssai> connexion{Creer<TConnexionEssai>()};
    Ref<TPublicationEssai> publication{Creer<TPublicationEssai>()};
    Ref<IInstanciateurGestionServeurAdministre> instanciateur;
    TGestionServeurAdministreServeurHttpVellary* entite = nullptr;
    Ref<IInterlocuteur> pair;
    struct TLiberer {
        void operator()(TObject* A) const { A->Free(); }
    };
    std::unique_ptr<TPanel, TLiberer> panneau;
};

} // namespace

KT_DEFINIR_CLASSE(TInterlocuteurHttpEssai, TInterlocuteur)
KT_DEFINIR_CLASSE(TProxyLocalHttpEssai, TProxyServiceInvocable)
KT_DEFINIR_CLASSE(TConnexionEssai, TObjetInterfacable, IServiceASConnexionServeurSecondaire,
                  IServiceASConnexionServeurSecondaireAsync)
KT_DEFINIR_CLASSE(EPublicationEssai, EExceptionSerialisableAvecTitre)
KT_DEFINIR_CLASSE(TPublicationEssai, TObjetInterfacable, IServiceASPublicationDataServeurHttp)

// State by state: the data-server state, the two data actions, and the three tabs that need
// the data server; "Choix du serveur" always enabled.
TEST_F(ActionsServeurHttp_, ActionsEtOngletsSelonLeServeurDeDonnees) {
    struct TCas {
        TEtatServeurDonnees Etat;
        uint8_t EtatDonnees;
        const char* Connexion;
        bool ConnexionActive;
        const char* Publication;
        bool PublicationActive;
    };
    const TCas cas[] = {
        {{false, false, false, false, false}, 1, "Se connecter", true, "Publier", false},
        {{true, false, false, false, false}, 2, "Interrompre", true, "Publier", false},
        {{false, false, true, false, false}, 2, "Interrompre", true, "Publier", false},
        {{true, true, false, false, false}, 3, "Se déconnecter", true, "Publier", false},
        {{true, true, false, true, false}, 3, "Se déconnecter", true, "Publier", true},
        {{true, true, false, true, true},
         3,
         "Se déconnecter",
         false,
         "Arrêter la publication",
         true},
    };
    Joindre(cas[0].Etat);
    for (const TCas& c : cas) {
        SCOPED_TRACE(std::to_string(c.EtatDonnees) + " " + c.Connexion + " " + c.Publication);
        Fixer(c.Etat);
        EXPECT_EQ(c.EtatDonnees, entite->GetEtat().EtatConnexionServeurDonnees);
        EXPECT_EQ(c.Connexion, U8(entite->ActionConnexion()->Caption()));
        EXPECT_EQ(c.ConnexionActive, entite->ActionConnexion()->Enabled());
        EXPECT_EQ(c.Publication, U8(entite->ActionPublication()->Caption()));
        EXPECT_EQ(c.PublicationActive, entite->ActionPublication()->Enabled());
        entite->MettreAJourAffichages();
        TCollectionAffichage* onglets = entite->CollectionAffichage();
        EXPECT_TRUE(onglets->GetItemFromID(u"CHOIXSERVEUR")->Accessible());
        for (const char16_t* id :
             {u"PARAMETRESCONNEXION", u"DELEGUERAUTHENTIFICATION", u"PARAMETRESSECURITE"})
            EXPECT_EQ(c.EtatDonnees == 3, onglets->GetItemFromID(id)->Accessible()) << U8(id);
        EXPECT_TRUE(onglets->GetItemFromID(u"JOURNALADMIN")->Accessible());
    }
    // Each change of the record told once, with the state it brought: the arrival, the
    // data-server states 1, 2 (twice the same record: told once) and 3, then the base loaded
    // and the publication at state 3.
    EXPECT_EQ((std::vector<std::string>{"etat 1/1/0", "etat 1/1/1", "etat 1/1/2", "etat 1/1/3",
                                        "etat 1/1/3", "etat 1/1/3"}),
              abonne->Notes);
}

// Without a data server chosen, "Se connecter" opens "Choix du serveur" and says why, when
// the entity is shown (with one, the log-in dialog for the data server would come: not here);
// connected and not in service, or trying to connect, it disconnects after the log-in; fully
// in service, it does nothing.
TEST_F(ActionsServeurHttp_, CliquerSurLaConnexion) {
    Joindre({false, false, false, false, false});
    entite->ActionConnexion()->Execute();
    EXPECT_EQ(std::vector<String>{}, banc->Boites);

    Montrer();
    entite->CollectionAffichage()->SetObjetAffichageCourant(
        entite->CollectionAffichage()->GetItemFromID(u"JOURNALADMIN"));
    entite->ActionConnexion()->Execute();
    EXPECT_EQ(std::vector<String>{u"Vous devez choisir un serveur avant de vous connecter."},
              banc->Boites);
    EXPECT_EQ(u"CHOIXSERVEUR",
              entite->CollectionAffichage()->ObjetAffichageCourant()->Identifiant());

    // Logged in, connected and not publishing: the disconnection goes to the server; while it
    // tries to connect, "Interrompre" interrupts (no new connection, no log-in asked).
    entite->SetAuthentificationNecessaire(false);
    Fixer({true, true, false, true, false});
    entite->ActionConnexion()->Execute();
    EXPECT_EQ(1, connexion->Deconnexions);
    Fixer({true, false, false, false, false});
    EXPECT_EQ("Interrompre", U8(entite->ActionConnexion()->Caption()));
    entite->ActionConnexion()->Execute();
    EXPECT_EQ(2, connexion->Deconnexions);
    Fixer({true, true, false, true, true});
    entite->ActionConnexion()->Execute();
    EXPECT_EQ(2, connexion->Deconnexions);
    EXPECT_EQ(0, connexion->Connexions);
}

// The publish action, once logged in: publishes, stops publishing; a refusal is shown with its
// message and the state read again.
TEST_F(ActionsServeurHttp_, CliquerSurLaPublication) {
    Joindre({true, true, false, true, false});
    entite->SetAuthentificationNecessaire(false);
    entite->ActionPublication()->Execute();
    Fixer({true, true, false, true, true});
    EXPECT_EQ("Arrêter la publication", U8(entite->ActionPublication()->Caption()));
    entite->ActionPublication()->Execute();
    Fixer({true, true, false, true, false});
    publication->Refus = u"La base n'est pas prête.";
    entite->ActionPublication()->Execute();
    EXPECT_EQ((std::vector<std::string>{"Publier", "Depublier", "Publier"}), publication->Appels);
    EXPECT_EQ(std::vector<String>{u"La base n'est pas prête."}, banc->Boites);
    EXPECT_EQ("Publier", U8(entite->ActionPublication()->Caption()));
}

// A local server whose Windows service runs: no stop-application action, and the service
// action offers the stop, disabled while the server publishes; without the administration
// right the stop is refused with "Droits insuffisants" and nothing is stopped or locked.
// Not installed, the action installs the service through the Windows-services
// administration.
TEST_F(ActionsServeurHttp_, ServiceWindowsDUnServeurLocal) {
    auto& administration = TGestionServeurAdministreServeurHttp::AdministrationServicesWindows();
    const auto ancienne = administration;
    std::vector<std::string> operations;
    administration.Installer = [&](const plateforme::TDefinitionService& ADefinition) {
        operations.push_back("installer " + U8(ADefinition.CheminExecutable));
    };
    administration.Demarrer = [&](const String& ANom) {
        operations.push_back("demarrer " + U8(ANom));
    };
    administration.Arreter = [&](const String& ANom) {
        operations.push_back("arreter " + U8(ANom));
    };
    bool installe = false;
    int32_t etatService = 1;
    auto& services = ServicesWindowsServeurAdministre::Services();
    services.ServiceEstInstalle = [&](const String&) { return installe; };
    services.EtatService = [&](const String&) { return etatService; };

    Joindre({true, true, false, true, true});
    entite->SetIdentifiantServiceWindows(u"ServeurVELNET_essai");
    entite->SetCheminExecutable(u"/opt/vellary/bin/serveur-http");
    Fixer({true, true, false, true, true});
    EXPECT_TRUE(entite->ActionServiceWindows()->Visible());
    EXPECT_EQ(U8(u"Installer le service Windows de ") + U8(entite->NomApplication()),
              U8(entite->ActionServiceWindows()->Caption()));
    // No channel open to the server here (the test's server has none): it may be installed.
    ASSERT_FALSE(entite->EstEnCommunication());
    EXPECT_TRUE(entite->ActionServiceWindows()->Enabled());
    entite->ActionServiceWindows()->Execute();

    installe = true;
    etatService = 4;
    Fixer({true, true, false, true, true});
    EXPECT_FALSE(entite->ActionArretApplication()->Visible());
    EXPECT_EQ(U8(u"Arrêter le service Windows de ") + U8(entite->NomApplication()),
              U8(entite->ActionServiceWindows()->Caption()));
    EXPECT_FALSE(entite->ActionServiceWindows()->Enabled());
    Fixer({true, true, false, true, false});
    EXPECT_TRUE(entite->ActionServiceWindows()->Enabled());

    entite->SetAuthentificationNecessaire(false);
    entite->ActionServiceWindows()->Execute();
    EXPECT_EQ(std::vector<String>{u"Droits insuffisants"}, banc->Boites);
    EXPECT_TRUE(banc->Verrou->Etats.empty());

    etatService = 1;
    Fixer({true, true, false, true, false});
    EXPECT_EQ(U8(u"Démarrer le service Windows de ") + U8(entite->NomApplication()),
              U8(entite->ActionServiceWindows()->Caption()));
    entite->ActionServiceWindows()->Execute();
    administration = ancienne;
    EXPECT_EQ((std::vector<std::string>{"installer /opt/vellary/bin/serveur-http",
                                        "demarrer ServeurVELNET_essai"}),
              operations);
}

// Stopping the application needs the administration right (no session here).
TEST_F(ActionsServeurHttp_, ArretDeLApplicationSansDroit) {
    Joindre({false, false, false, false, false});
    // Without a channel of its own the application is not offered to be stopped.
    EXPECT_FALSE(entite->ActionArretApplication()->Visible());
    entite->SetAuthentificationNecessaire(false);
    entite->ExecuterActionArretApplication(nullptr);
    EXPECT_EQ(std::vector<String>{u"Droits insuffisants"}, banc->Boites);
}
