// The administered-server entity without a real peer: the server's interlocutor stands in
// as an interlocutor of the test whose proxies are local objects.

#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/TraitementDiffereAbonneEntiteAdministrable.h"
#include "communication/ConnecteurServiceCommunication.h"
#include "communication/Interlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/declarations/I_ClientSvcMaj.h"
#include "foundation/declarations/NotifAS_AdministrationApplicatifServeur.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/json/I_RefJsonObject.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace essais_serveurs;

namespace {

// The peer's image as the routing gives it: roles, identity, proxies; nothing to load.
class TInterlocuteurEssai : public TInterlocuteur {
    KT_CLASSE(TInterlocuteurEssai, TInterlocuteur)
public:
    TInterlocuteurEssai(int32_t ARoles, IRefJsonObject* AIdentite)
        : TInterlocuteur(ARoles, nullptr, AIdentite, false, nullptr, nullptr, false, nullptr,
                         nullptr) {}
    void ChargerProxies(TGestionnaireInvocateursMultiplesCS*) override {
        ++Chargements;
        if (!Echec.empty()) throw Exception(Echec);
    }
    int Chargements = 0;
    String Echec;
};

// A proxy whose target is the local object: nothing goes through it.
class TProxyLocalEssai : public TProxyServiceInvocable {
    KT_CLASSE(TProxyLocalEssai, TProxyServiceInvocable)
public:
    explicit TProxyLocalEssai(const TGUID& AGuid)
        : TProxyServiceInvocable(AGuid, TYPE_CLIENT_TOUS, false) {}
    bool PeutEtreAsynchrone() override { return false; }
    TBytes InvoquerMethode(int32_t, IContexteSerialisation*, const TBytes&, uint32_t,
                           IJournalInvocationsServices*) override {
        return TBytes();
    }
};

class TAdministrationEssai : public TObjetInterfacable,
                             public virtual IServiceAdministrationApplicatifServeur {
    KT_CLASSE(TAdministrationEssai, TObjetInterfacable)
public:
    TAdministrationEssai() : TObjetInterfacable(true) {}
    void StopperApplication() override {
        ++Arrets;
        if (!Refus.empty()) throw Exception(Refus);
    }
    void AffecterLibelles(String, String) override {}
    bool GetConfigRapportErreur() override { return false; }
    void SetConfigRapportErreur(bool) override {}
    void GenererException() override {}
    String Refus;
    int Arrets = 0;
};

class TAbonneLoginEssai : public TObjetInterfacable,
                          public virtual IAbonneEvenementLoginServeurAdministre {
    KT_CLASSE(TAbonneLoginEssai, TObjetInterfacable)
public:
    TAbonneLoginEssai() : TObjetInterfacable(true) {}
    void SurMemorisationLogin(String) override {}
    void SurServeurBaseUtilisateursPret() override { Notes.push_back("base prete"); }
    void SurReussiteLogin(String, TGUID, uint32_t) override {}
    void SurDeLogin(bool AAvecDeconnexion) override {
        Notes.push_back(AAvecDeconnexion ? "delogin avec deconnexion" : "delogin");
    }
    std::vector<std::string> Notes;
};

class TActualisableEssai : public TObjetInterfacable, public virtual IActualisable {
    KT_CLASSE(TActualisableEssai, TObjetInterfacable)
public:
    TActualisableEssai() : TObjetInterfacable(true) {}
    void Actualiser() override { ++Passages; }
    int Passages = 0;
};

} // namespace

KT_DEFINIR_CLASSE(TInterlocuteurEssai, TInterlocuteur)
KT_DEFINIR_CLASSE(TProxyLocalEssai, TProxyServiceInvocable)
KT_DEFINIR_CLASSE(TAdministrationEssai, TObjetInterfacable, IServiceAdministrationApplicatifServeur)
KT_DEFINIR_CLASSE(TActualisableEssai, TObjetInterfacable, IActualisable)
KT_DEFINIR_CLASSE(TAbonneLoginEssai, TObjetInterfacable, IAbonneEvenementLoginServeurAdministre)

class GestionServeurAdministre_ : public ::testing::Test {
protected:
    void TearDown() override {
        for (TServeurEssai* s : serveurs)
            s->Liberer();
        serveurs.clear();
        // An interlocutor's routes hold itself until it is let go.
        for (Ref<IInterlocuteur>& p : pairs)
            p->Liberer();
        pairs.clear();
        banc.reset();
    }

    // A local server (a pipe without name: it never connects) or a remote one (no address).
    TServeurEssai* Serveur(bool ALocal, IClientSvcMajSecondaire* AClient = nullptr) {
        Ref<IFabriqueConnecteursServicesCommunication> fabrique;
        if (ALocal)
            fabrique = Ref<IFabriqueConnecteursServicesCommunication>(
                Creer<TFabriqueConnecteursClientsTubesNommes>(String()));
        auto* s = Creer<TServeurEssai>(fabrique.Get(), banc->Verrou.Get(), banc->Gestion.Get(),
                                       AClient, banc->Attente.Get());
        serveurs.push_back(s);
        s->GetAbonnesGestionServeurAdministre()->Abonner(
            Ref<IAbonneGestionServeurAdministre>(abonne.Get()), false);
        return s;
    }

    // The server's image joining, carrying the console's own description unless told.
    Ref<IInterlocuteur> Pair(int32_t ARoles, IInformationApplication* AInformation = nullptr) {
        Ref<IInformationApplication> information(AInformation);
        if (!information) information = InformationServeur(TypeVersion::Create({1, 0, 0, 0}));
        pairs.push_back(Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(
            Creer<TInterlocuteurEssai>(ARoles, Identite(information.Get()).Get()))));
        return pairs.back();
    }

    template <class I>
    static void Offrir(IInterlocuteur* APair, I* AService) {
        Ref<IProxyServiceInvocable> proxy(Creer<TProxyLocalEssai>(I::IID));
        proxy->SetCible(AService);
        APair->GetListeProxies()->SetProxy(I::IID, proxy.Get());
    }

    template <class I>
    static Ref<I> Notifieur(TServeurEssai* AServeur) {
        return AServeur->InterlocuteurCommunication()
            ->GetGestionnaireInvocateursMultiples()
            ->GetInvocateur<I>()
            ->Invocateur();
    }

    std::unique_ptr<TBancServeurs> banc = std::make_unique<TBancServeurs>();
    Ref<TAbonneEssai> abonne{Creer<TAbonneEssai>()};
    std::vector<TServeurEssai*> serveurs;
    std::vector<Ref<IInterlocuteur>> pairs;
};

// Only the notified bytes count: a change of the access problem alone is kept at the next
// change and told to nobody.
TEST_F(GestionServeurAdministre_, EtatNotifieSeulementQuandUnOctetSuiviChange) {
    TServeurEssai* s = Serveur(true);
    s->GetEtat();
    abonne->Notes.clear();
    struct Cas {
        const char* Nom;
        std::function<void()> Changer;
        bool Notifie;
    };
    const std::vector<Cas> cas = {
        {"rien", [] {}, false},
        {"probleme d'acces", [&] { s->ProblemeAcces = 1; }, false},
        {"actif", [&] { s->Actif = true; }, true},
        {"serveur de donnees", [&] { s->EtatServeurDonnees = 2; }, true},
        {"meme serveur de donnees", [&] { s->EtatServeurDonnees = 2; }, false},
        {"publie", [&] { s->Publie = true; }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const size_t avant = abonne->Notes.size();
        c.Changer();
        s->GetEtat();
        EXPECT_EQ(c.Notifie ? avant + 1 : avant, abonne->Notes.size());
    }
    EXPECT_EQ(1, s->Etat().ProblemeAcces);
    EXPECT_EQ((std::vector<std::string>{"etat 0/1/0", "etat 0/1/2", "etat 0/1/2"}), abonne->Notes);
}

TEST_F(GestionServeurAdministre_, LibellesNotifiesSeulementQuandIlsChangent) {
    TServeurEssai* s = Serveur(true);
    s->SetLibelles(u"Serveur A", u"Salle 12");
    s->SetLibelles(u"Serveur A", u"Salle 12");
    s->SetLibelles(u"Serveur A", u"Salle 14");
    EXPECT_EQ(
        (std::vector<std::string>{"libelles Serveur A|Salle 12", "libelles Serveur A|Salle 14"}),
        abonne->Notes);
    EXPECT_EQ(u"Serveur A\r\n\r\nSalle 14", s->GetIndication());
    s->SetIdentifiantServiceWindows(u"VellaryHttp1");
    EXPECT_EQ(u"Serveur A\r\n\r\nSalle 14\r\n\r\nService Windows associé : VellaryHttp1",
              s->GetIndication());
}

TEST_F(GestionServeurAdministre_, DiodeEtatSelonConnexionEtServices) {
    struct Cas {
        bool Local, Connecte, Actif, Base, Publie;
        const char16_t* Icone;
        const char16_t* Texte;
    };
    const Cas cas[] = {
        {true, false, true, true, true, u"", u"Eteint"},
        {false, false, true, true, true, u"", u"Inaccessible"},
        {true, true, true, true, true, u"DiodeVerte", u"En service"},
        {false, true, true, true, false, u"DiodeRouge", u"Arrêté"},
        {true, true, false, true, true, u"DiodeRouge", u"Arrêté"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Local << c.Connecte << c.Actif << c.Base << c.Publie);
        TServeurEssai* s = Serveur(c.Local);
        s->Actif = c.Actif;
        s->BaseChargee = c.Base;
        s->Publie = c.Publie;
        if (c.Connecte) s->SurConnexion(Pair(0x100).Get());
        String icone, texte;
        s->GetDiodeEtat(icone, texte);
        EXPECT_EQ(c.Icone, icone);
        EXPECT_EQ(c.Texte, texte);
        EXPECT_EQ(c.Connecte && c.Actif && c.Base && c.Publie, s->GetEtat().EnService());
    }
}

// Each arrival of the server is told, after the fields are set; its departure too, and the
// console lock hears of both.
TEST_F(GestionServeurAdministre_, ConnexionEtDeconnexionDuServeurNotifiees) {
    TServeurEssai* s = Serveur(true);
    Ref<IInterlocuteur> pair = Pair(0x100);
    s->SurConnexion(pair.Get());
    s->SurConnexion(pair.Get());
    EXPECT_EQ(pair.Get(), s->InterlocuteurServeur());
    EXPECT_TRUE(s->ServiceActualisationActif());
    EXPECT_EQ(2, dynamic_cast<TInterlocuteurEssai*>(pair.Get())->Chargements);
    s->SurDeconnexion(pair.Get());
    EXPECT_EQ(nullptr, s->InterlocuteurServeur());
    EXPECT_FALSE(s->ServiceActualisationActif());
    EXPECT_TRUE(s->EstDeconnecte());
    EXPECT_EQ((std::vector<std::string>{"etat 1/1/0", "etat 1/1/0", "etat 0/1/0"}), abonne->Notes);
    EXPECT_EQ((std::vector<bool>{true, true, false}), banc->Verrou->Connexions);

    // The user-base server going while the entity is shown locks the console.
    s->SurConnexion(pair.Get());
    s->SurDeconnexion(Pair(8).Get());
    EXPECT_EQ((std::vector<bool>{true}), banc->Verrou->Etats);
}

// The main window's caption: for a local server the console's name then the server's version;
// for a remote one both with their versions around the server's address.
TEST_F(GestionServeurAdministre_, TitreSelonLeServeur) {
    TServeurEssai* local = Serveur(true);
    EXPECT_EQ(u"Administration Vellary.net - 1.0.0.0 (64bit)", local->GetTitre());
    TServeurEssai* distant = Serveur(false);
    distant->SetAdresseServeur(u"srv.lycee.example:8092");
    distant->DefinirVersionApplication(TypeVersion::Create({1, 0, 3, 12}), win64, FRANCE);
    EXPECT_EQ(u"Administration Vellary.net - 1.0.0.0 (64bit) / srv.lycee.example:8092 - "
              u"Vellary.net - 1.0.3.12 (64bit)",
              distant->GetTitre());
    EXPECT_EQ(u"Arrêter l'application Vellary", distant->ActionArretApplication()->Caption());
}

// A server whose services cannot be had has not joined: nobody is told, the reason is kept.
TEST_F(GestionServeurAdministre_, ServeurSansSesServicesNonConnecte) {
    TServeurEssai* s = Serveur(true);
    Ref<IInterlocuteur> pair = Pair(0x100);
    dynamic_cast<TInterlocuteurEssai*>(pair.Get())->Echec = u"Canal fermé";
    EXPECT_THROW(s->SurConnexion(pair.Get()), Exception);
    EXPECT_EQ(nullptr, s->InterlocuteurServeur());
    EXPECT_EQ(u"Canal fermé", s->DerniereErreur());
    EXPECT_TRUE(abonne->Notes.empty());
    EXPECT_TRUE(banc->Verrou->Connexions.empty());
    banc->Tourner();
    EXPECT_FALSE(banc->Gestion->TraitementsEnAttente());
}

TEST_F(GestionServeurAdministre_, IdentifiantsMemorisesPourUnSeulUsage) {
    TServeurEssai* s = Serveur(true);
    s->MemoriserIdentifiants(u"Admin", TypeMotDePasseOffusque::Create(u"secret"));
    String login;
    TypeMotDePasseOffusque motDePasse;
    ASSERT_TRUE(s->ExtraireIdentifiants(login, motDePasse));
    EXPECT_EQ(u"Admin", login);
    EXPECT_EQ(u"secret", motDePasse.EnClair());
    EXPECT_FALSE(s->ExtraireIdentifiants(login, motDePasse));

    // The console lock's relock: the log-in subscribers hear of the log-off, the kept pair
    // goes; an unlock tells nobody.
    Ref<TAbonneLoginEssai> login_(Creer<TAbonneLoginEssai>());
    s->AbonnesEvenementLogin()->Abonner(Ref<IAbonneEvenementLoginServeurAdministre>(login_.Get()),
                                        false);
    s->SetAuthentificationNecessaire(false);
    EXPECT_FALSE(s->AuthentificationNecessaire());
    s->MemoriserIdentifiants(u"Admin", TypeMotDePasseOffusque::Create(u"secret"));
    s->SetAuthentificationNecessaire(true);
    EXPECT_TRUE(s->AuthentificationNecessaire());
    EXPECT_FALSE(s->ExtraireIdentifiants(login, motDePasse));
    EXPECT_EQ((std::vector<std::string>{"delogin avec deconnexion"}), login_->Notes);

    // The user-base server joining is told to the log-in subscribers, not as the server.
    s->SurConnexion(Pair(8).Get());
    EXPECT_EQ(nullptr, s->InterlocuteurServeur());
    EXPECT_EQ("base prete", login_->Notes.back());
}

TEST_F(GestionServeurAdministre_, ServiceAbsentSignaleAvecSonGuid) {
    TServeurEssai* s = Serveur(false);
    Ref<IServiceAdministrationApplicatifServeur> service;
    EXPECT_FALSE(s->TryGetService(service));
    EXPECT_EQ(nullptr, service.Get());
    try {
        s->GetService<IServiceAdministrationApplicatifServeur>();
        FAIL() << "pas d'exception";
    } catch (const EProxyNonRecense_GraveNePasIgnorer& e) {
        EXPECT_EQ(u"Service non recensé {FC1D84A2-E778-405E-9634-58BD2834E883}", e.Message);
    }

    Ref<IInterlocuteur> pair = Pair(0x100);
    Ref<IServiceAdministrationApplicatifServeur> offert(Creer<TAdministrationEssai>());
    Offrir(pair.Get(), offert.Get());
    s->SurConnexion(pair.Get());
    EXPECT_EQ(pair.Get(), s->GetInterlocuteurDeRole(0x100 | 8).Get());
    EXPECT_EQ(nullptr, s->GetInterlocuteurDeRole(8).Get());
    EXPECT_TRUE(s->EstServiceRecense(IServiceAdministrationApplicatifServeur::IID));
    ASSERT_TRUE(s->TryGetService(service));
    EXPECT_EQ(offert.Get(), service.Get());
}

TEST_F(GestionServeurAdministre_, DescriptionErreurConnexionSelonProbleme) {
    TServeurEssai* distant = Serveur(false);
    distant->SetIdentifiant(u"srv\"<1>");
    String texte;
    distant->GetDescriptionErreurConnexion(texte);
    EXPECT_EQ(u"", texte);
    distant->ProblemeAcces = 2;
    distant->GetDescriptionErreurConnexion(texte);
    EXPECT_EQ(u"problème d'accès", texte);
    distant->ProblemeAcces = 1;
    distant->GetDescriptionErreurConnexion(texte);
    EXPECT_EQ(u"<div style=\"font-size: 12px;\"><p style=\"font-weight: bold;\">Le serveur est "
              u"inaccessible.</p><div>Veuillez vérifier :</div><ul><li>que le serveur est "
              u"démarré,</li><li>que le serveur est administrable à distance,</li><li>que votre "
              u"adresse IP est autorisée sur le serveur,</li><li>que cet applicatif est "
              u"compatible avec le serveur,</li><li><a href=\"srv&quot;&lt;1&gt;\">les "
              u"paramètres de connexion</a></li></ul><div style=\"color: red;\" "
              u"id=\"IDErreurConnexion\" title=\"srv&quot;&lt;1&gt;\">Voir la dernière "
              u"erreur</div></div>",
              texte);
    TServeurEssai* local = Serveur(true);
    local->ProblemeAcces = 1;
    local->GetDescriptionErreurConnexion(texte);
    EXPECT_EQ(u"serveur local éteint", texte);
}

// The stop refused by the server is shown and the console stays as it was; a stop that
// went through locks the console.
TEST_F(GestionServeurAdministre_, ArretApplicationEchoueMontre) {
    TServeurEssai* s = Serveur(true);
    Ref<IInterlocuteur> pair = Pair(0x100);
    Ref<TAdministrationEssai> administration(Creer<TAdministrationEssai>());
    Offrir<IServiceAdministrationApplicatifServeur>(pair.Get(), administration.Get());
    s->SurConnexion(pair.Get());

    administration->Refus = u"Arrêt impossible : des clients sont connectés.";
    s->ArreterApplication();
    EXPECT_EQ(1, administration->Arrets);
    EXPECT_EQ((std::vector<String>{u"Arrêt impossible : des clients sont connectés."}),
              banc->Boites);
    EXPECT_TRUE(banc->Verrou->Etats.empty());

    administration->Refus.clear();
    s->ArreterApplication();
    EXPECT_EQ(2, administration->Arrets);
    EXPECT_EQ(1u, banc->Boites.size());
    EXPECT_EQ((std::vector<bool>{true}), banc->Verrou->Etats);
}

// Not connected, the stop cannot be asked: that is shown too.
TEST_F(GestionServeurAdministre_, ArretApplicationSansServeurMontre) {
    TServeurEssai* s = Serveur(false);
    s->ArreterApplication();
    ASSERT_EQ(1u, banc->Boites.size());
    EXPECT_EQ(0u, banc->Boites[0].find(u"Service non recensé"));
    EXPECT_TRUE(banc->Verrou->Etats.empty());
}

// No update client exists: a server's stop-for-update notice never ends the console; it is
// journalled.
TEST_F(GestionServeurAdministre_, ArretPourMajDuServeurRefuseEtJournalise) {
    TServeurEssai* s = Serveur(true);
    Notifieur<IAbonneClientSvcMaj>(s)->SurArretPourMaj();
    EXPECT_EQ(0, banc->Terminaisons);
    ASSERT_EQ(1u, banc->Journal->Lignes.size());
    EXPECT_NE(String::npos, banc->Journal->Lignes[0].find(u"Arrêt pour mise à jour refusé"));
}

TEST_F(GestionServeurAdministre_, CompatibiliteDuServeurDistant) {
    struct Cas {
        const char* Nom;
        TypeVersion Version;
        TypeGenreApplicationKorva Genre;
        TypePaysDistribution Pays;
        String Module;
        bool Compatible;
        bool LignePays;
    };
    const Cas cas[] = {
        {"meme version", TypeVersion::Create({1, 0, 0, 0}), GAI_ServeurHttp, FRANCE, u"VELLARY",
         true, false},
        {"troisieme numero", TypeVersion::Create({1, 0, 7, 3}), GAI_ServeurHttp, FRANCE, u"VELLARY",
         true, false},
        {"deuxieme numero", TypeVersion::Create({1, 1, 0, 0}), GAI_ServeurHttp, FRANCE, u"VELLARY",
         false, false},
        {"autre genre", TypeVersion::Create({1, 0, 0, 0}), GAI_ServeurDonnees, FRANCE, u"VELLARY",
         false, false},
        {"autre produit", TypeVersion::Create({1, 0, 0, 0}), GAI_ServeurHttp, FRANCE, u"ORMEL",
         false, false},
        {"autre pays", TypeVersion::Create({2, 0, 0, 0}), GAI_ServeurHttp, ITALIE, u"VELLARY",
         false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TServeurEssai* s = Serveur(false);
        Ref<IInterlocuteur> pair =
            Pair(0x100, InformationServeur(c.Version, c.Genre, c.Pays, c.Module).Get());
        if (c.Compatible) {
            s->SurConnexion(pair.Get());
            EXPECT_EQ(pair.Get(), s->InterlocuteurServeur());
            EXPECT_EQ(c.Version, s->InformationApplication()->GetVersion());
            continue;
        }
        try {
            s->SurConnexion(pair.Get());
            ADD_FAILURE() << "connexion acceptée";
        } catch (const EAbort& e) {
            EXPECT_EQ(u"Serveur incompatible", e.Message);
        }
        EXPECT_EQ(nullptr, s->InterlocuteurServeur());
        EXPECT_EQ(0u, s->DerniereErreur().find(u"Administration"));
        EXPECT_NE(String::npos,
                  s->DerniereErreur().find(u"Les deux applications sont incompatibles."));
        EXPECT_EQ(c.LignePays, s->DerniereErreur().find(u"(France - Italie)") != String::npos)
            << std::string(s->DerniereErreur().begin(), s->DerniereErreur().end());
    }
}

// The update is offered for a server newer than any seen, once the treatment runs.
TEST_F(GestionServeurAdministre_, MiseAJourProposeeSeulementPourUnServeurPlusRecent) {
    Ref<TClientMajEssai> client(Creer<TClientMajEssai>());
    client->PlusRecente = TypeVersion::Create({1, 0, 2, 0});
    TServeurEssai* s = Serveur(false, client.Get());
    s->SurConnexion(Pair(0x100, InformationServeur(TypeVersion::Create({1, 0, 1, 0})).Get()).Get());
    banc->Tourner();
    EXPECT_TRUE(client->Propositions.empty());
    s->SurConnexion(Pair(0x100, InformationServeur(TypeVersion::Create({1, 0, 5, 0})).Get()).Get());
    banc->Tourner();
    EXPECT_EQ((std::vector<String>{u"1.0.5.0"}), client->Propositions);
}

// Progress windows by GUID: an unknown GUID does nothing, a window shows only while the
// entity is the current one.
TEST_F(GestionServeurAdministre_, NotificationsDeProgression) {
    TServeurEssai* s = Serveur(true);
    Ref<IFabriqueProgressionAsync> fabrique = Notifieur<IFabriqueProgressionAsync>(s);
    const TGUID guid = TGUID::Lire("{11111111-2222-3333-4444-555555555555}");
    const TGUID inconnu = TGUID::Lire("{99999999-2222-3333-4444-555555555555}");
    fabrique->Instancier(guid, TKtPatienceOptions{}, u"Sauvegarde");
    ASSERT_EQ(1u, banc->Progressions.size());
    TProgressionEssai& p = *banc->Progressions[0];
    fabrique->SetValeurMax(guid, 40);
    fabrique->SetValeur(guid, 12);
    fabrique->SetTexteInfo(guid, u"base 1");
    fabrique->SetValeur(inconnu, 30);
    fabrique->Afficher(inconnu);
    EXPECT_EQ(12, p.Valeur);
    EXPECT_EQ(40, p.Max);
    EXPECT_EQ(u"base 1", p.Texte);

    fabrique->Afficher(guid);
    EXPECT_FALSE(p.Affiche);
    s->SetServiceActualisationActif(true);
    fabrique->Afficher(guid);
    EXPECT_TRUE(p.Affiche);
    EXPECT_TRUE(s->ProgressionAffichee());
    fabrique->Masquer(guid);
    EXPECT_FALSE(s->ProgressionAffichee());
    fabrique->Liberer(guid);
    EXPECT_EQ(0u, s->NombreProgressions());
}

TEST_F(GestionServeurAdministre_, LibellesNotifiesParLeServeur) {
    TServeurEssai* s = Serveur(true);
    Notifieur<INotifieurCSAdministrationApplicatifServeur>(s)->SurChangementsLibelles(u"Lycée",
                                                                                      u"Bât. B");
    EXPECT_EQ(u"Lycée", s->Nom());
    EXPECT_EQ(u"Bât. B", s->Descriptif());
    EXPECT_EQ(1u, abonne->Notes.size());
}

// A refresh every 400 ms during 4000 ms of the clock, and none once the entity is gone.
TEST_F(GestionServeurAdministre_, ActualisationForceePendantUneDuree) {
    essais::THorlogeEssai horloge;
    TServeurEssai* s = Serveur(true);
    Ref<TActualisableEssai> compteur(Creer<TActualisableEssai>());
    s->AbonnerActualisation(compteur.Get(), true);
    s->SetServiceActualisationActif(true);
    banc->Tourner();
    compteur->Passages = 0;
    s->ForcerActualisationDans(4000, 400);
    for (int i = 0; i < 60; ++i) {
        horloge.Avancer(100);
        banc->Tourner();
    }
    EXPECT_GE(compteur->Passages, 9);
    EXPECT_LE(compteur->Passages, 11);

    compteur->Passages = 0;
    s->ForcerActualisationDans(4000, 400);
    s->Liberer();
    serveurs.clear();
    for (int i = 0; i < 10; ++i) {
        horloge.Avancer(400);
        banc->Tourner();
    }
    EXPECT_EQ(0, compteur->Passages);
    EXPECT_FALSE(banc->Gestion->TraitementsEnAttente());
}

TEST(FabriquesConnecteurs_, TubeLocalEtSocketDistante) {
    Ref<IFabriqueConnecteursServicesCommunication> tube(
        Creer<TFabriqueConnecteursClientsTubesNommes>(u"Vellary.Essai"));
    EXPECT_TRUE(tube->EstConnexionLocale());
    sockaddr_storage adresse{};
    adresse.ss_family = AF_INET;
    auto* fabrique = Creer<TFabriqueConnecteursClientsSockets>(adresse);
    Ref<IFabriqueConnecteursServicesCommunication> socket(fabrique);
    EXPECT_FALSE(socket->EstConnexionLocale());
    Ref<IConnecteurServiceCommunication> connecteur = socket->CreerConnecteur(nullptr, nullptr);
    EXPECT_EQ(VERSION_ECHANGES_ACTUELLE, connecteur->GetVersionEchanges());
    sockaddr_storage autre{};
    autre.ss_family = AF_INET6;
    fabrique->SetAdresse(autre);
    socket->ActualiserConnecteur(connecteur.Get());
    Ref<IConnecteurSockets> sockets;
    ASSERT_TRUE(Supports(connecteur, sockets));
    EXPECT_EQ(AF_INET6, sockets->GetAdresse().ss_family);
    Ref<IConnecteurServiceCommunication> pipe = tube->CreerConnecteur(nullptr, nullptr);
    EXPECT_THROW(socket->ActualiserConnecteur(pipe.Get()), EIntfCastError);
    pipe->Liberer();
    connecteur->Liberer();
}
