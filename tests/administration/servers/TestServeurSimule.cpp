// The simulated administered server as the console's entities meet it, through its driver:
// its identity, the log-in services computed on this side from the stored routines, the
// channel key it installs and removes, its notifications, its stop and its restart on the
// same address.

#include "administration/servers/OptionsServicesServeurAdministre.h"
#include "application/IdentiteInformationApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/UtilitaireInterlocuteursDistants.h"
#include "foundation/declarations/I_ClientSvcMaj.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/NotifAS_AdministrationApplicatifServeur.h"
#include "foundation/declarations/ServiceASAuthentification.h"
#include "foundation/declarations/ServiceASConnexionServeurSecondaire.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/declarations/ServiceFournisseurJournalEvenements.h"
#include "foundation/system/OffuscationMemoire.h"
#include "foundation/text/Chaine.h"
#include "foundation/text/EmpreinteLogin.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/OrdreOctets.h"
#include "serialization/parameters/PersistanceInfosServeursAdministres.h"
#include "sessions/identities/ExceptionsServiceASAuthentification.h"
#include "sessions/identities/ServiceASGestionUtilisateurs.h"
#include "tests/communication/EssaisCommunication.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/Outils.h"
#include "windows/Chiffrement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TAbonneLibelles : public TObjetInterfacable,
                        public virtual INotifieurCSAdministrationApplicatifServeur {
    KT_CLASSE(TAbonneLibelles, TObjetInterfacable)
public:
    TAbonneLibelles() : TObjetInterfacable(true) {}
    void SurChangementsLibelles(String ANom, String ADescriptif) override {
        Recus.push_back(plateforme::EnUtf8(ANom) + "|" + plateforme::EnUtf8(ADescriptif));
    }
    std::vector<std::string> Recus;
};

class TAbonneProgressions : public TObjetInterfacable, public virtual IFabriqueProgressionAsync {
    KT_CLASSE(TAbonneProgressions, TObjetInterfacable)
public:
    TAbonneProgressions() : TObjetInterfacable(true) {}
    void Instancier(TGUID AId, TKtPatienceOptions, String ACaption) override {
        Noter("instancier", AId, plateforme::EnUtf8(ACaption));
    }
    void Liberer(TGUID AId) override { Noter("liberer", AId, ""); }
    void Afficher(TGUID AId) override { Noter("afficher", AId, ""); }
    void Masquer(TGUID AId) override { Noter("masquer", AId, ""); }
    void SetChangeTitre(TGUID AId, String ATexte) override {
        Noter("titre", AId, plateforme::EnUtf8(ATexte));
    }
    void SetTexteInfo(TGUID AId, String ATexte) override {
        Noter("info", AId, plateforme::EnUtf8(ATexte));
    }
    void SetValeur(TGUID AId, int32_t AValeur) override {
        Noter("valeur", AId, std::to_string(AValeur));
    }
    void SetValeurMin(TGUID AId, int32_t AValeur) override {
        Noter("min", AId, std::to_string(AValeur));
    }
    void SetValeurMax(TGUID AId, int32_t AValeur) override {
        Noter("max", AId, std::to_string(AValeur));
    }
    void SetOptions(TGUID AId, TKtPatienceOptions) override { Noter("options", AId, ""); }
    std::vector<std::string> Recus;

private:
    void Noter(const std::string& AVerbe, const TGUID& AId, const std::string& AValeur) {
        Recus.push_back(AVerbe + " " + plateforme::EnUtf8(GUIDToString(AId)) +
                        (AValeur.empty() ? "" : " " + AValeur));
    }
};

class TAbonneMaj : public TObjetInterfacable, public virtual IAbonneClientSvcMaj {
    KT_CLASSE(TAbonneMaj, TObjetInterfacable)
public:
    TAbonneMaj() : TObjetInterfacable(true) {}
    void SurArretPourMaj() override { ++Arrets; }
    void SurMajProgrammee(TypeProduitKorvaTessaline, TypeGenreApplicationKorva, TypeVersion,
                          int32_t, TypeNatureDelaiAvantMaj) override {}
    void SurMajAnnulee() override {}
    int Arrets = 0;
};

} // namespace

KT_DEFINIR_CLASSE(TAbonneMaj, TObjetInterfacable, IAbonneClientSvcMaj)
KT_DEFINIR_CLASSE(TAbonneLibelles, TObjetInterfacable, INotifieurCSAdministrationApplicatifServeur)
KT_DEFINIR_CLASSE(TAbonneProgressions, TObjetInterfacable, IFabriqueProgressionAsync)

namespace {

const std::string KCleAuto = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

std::string NomTransport(const ::testing::TestParamInfo<essais::TransportSimule>& AInfo) {
    return AInfo.param == essais::TransportSimule::Tube ? "Tube" : "Tcp";
}

TBytes OctetsHexa(const std::string& AHexa) {
    TBytes r(AHexa.size() / 2);
    EXPECT_TRUE(plateforme::HexaEnOctets(std::string_view(AHexa), r.data(), r.size()));
    return r;
}

std::string EnHexa(const TBytes& AOctets) {
    return plateforme::EnUtf8(plateforme::OctetsEnHexa(AOctets.data(), AOctets.size(), false));
}

// The console's side: an interlocutor of role 1024 over the driver's connector, the options
// the console declares, the server's image with its proxies and notifications loaded.
class ServeurSimule_ : public ::testing::TestWithParam<essais::TransportSimule> {
protected:
    void SetUp() override {
        pair_serveur::Declarer();
        OptionsServicesServeurAdministre::DeclarerInterfaces();
        for (const auto& [guid, options] : OptionsServicesServeurAdministre::Options())
            FOptions.push_back(std::make_unique<essais::TOptionsDeclarees>(guid, options));
    }
    void TearDown() override {
        Deconnecter();
        FServeur.reset();
        FOptions.clear();
        TServicesApplication::Finaliser();
    }

    void Demarrer(essais::TTableServeurSimule ATable) {
        if (ATable.ServicesSousCleFixe) {
            FOptions.clear();
            for (const auto& [guid, options] :
                 essais::SousCleFixe(OptionsServicesServeurAdministre::Options()))
                FOptions.push_back(std::make_unique<essais::TOptionsDeclarees>(guid, options));
        }
        FServeur = std::make_unique<essais::TPiloteServeurSimule>(std::move(ATable), GetParam());
        ASSERT_TRUE(FServeur->Demarrer());
        ASSERT_NO_FATAL_FAILURE(Connecter());
    }

    void Connecter() {
        FFabrique = Creer<TFabriqueInvocateursInterlocuteurs>(128, FAttente.Get(), nullptr);
        FConnecteur = FServeur->CreerConnecteurConsole(FAttente.Get(), FFabrique.Get());
        FObjet = Creer<TInterlocuteurServiceCommunication>(1024, FConnecteur.Get(), nullptr, false,
                                                           nullptr, nullptr);
        FInterlocuteur = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(FObjet));
        TGestionnaireInvocateursMultiplesCS* notifications =
            FObjet->GetGestionnaireInvocateursMultiples();
        notifications->GetInvocateur<INotifieurCSAdministrationApplicatifServeur>()->Abonner(
            Ref<INotifieurCSAdministrationApplicatifServeur>(FLibelles.Get()), false);
        notifications->GetInvocateur<IFabriqueProgressionAsync>()->Abonner(
            Ref<IFabriqueProgressionAsync>(FProgressions.Get()), false);
        notifications->GetInvocateur<IAbonneClientSvcMaj>()->Abonner(
            Ref<IAbonneClientSvcMaj>(FMaj.Get()), false);
        FInterlocuteur->ActiverConnecteur(true);
        ASSERT_TRUE(AttendreQue([&] { return Image() != nullptr; }));
        FDistant = Image();
        FDistant->ChargerProxies(notifications);
        ASSERT_TRUE(FDistant->ProxiesCharges());
    }

    void Deconnecter() {
        FDistant = nullptr;
        if (FObjet) FObjet->Liberer();
        FObjet = nullptr;
        FInterlocuteur = nullptr;
        FConnecteur = nullptr;
        FFabrique = nullptr;
    }

    Ref<IInterlocuteur> Image() {
        const auto connectes = FInterlocuteur->GetInterlocuteursConnectes();
        return connectes.empty() ? nullptr : connectes.front();
    }
    bool AttendreQue(const std::function<bool()>& AFonction) {
        return essais::AttendrePar(FAttente.Get(), AFonction);
    }
    template <class I>
    Ref<I> Service() {
        Ref<I> s;
        EXPECT_TRUE(FDistant->GetListeProxies()->TryGetService(s));
        return s;
    }

    // The console's half of a log-in with credentials, from the stored digest routines: the
    // secret of the answer, or empty when the server refused the proof.
    TBytes SeLoguer(const std::string& ALogin, const std::string& AMotDePasse) {
        const Ref<IServiceASAuthentification> auth = Service<IServiceASAuthentification>();
        TBytes alea = auth->InitialiserLogin();
        EXPECT_FALSE(alea.empty());
        const String login = plateforme::DeUtf8(ALogin);
        const TypeReponseIdentificationASUtilisateur identification = auth->IdentifierUtilisateur(
            alea, EmpreinteLogin::EmpreinteLogin(TypeLoginOffusque::Create(login)));
        const String empreinte =
            EmpreinteLogin::EmpreinteMotDePasse(
                TypeMotDePasseOffusque::Create(plateforme::DeUtf8(AMotDePasse)),
                identification.AleaPourEmpreinteMotDePasse,
                !identification.ModeComparaisonMotDePasse.EstVide())
                .EnClair();
        const Ref<IChiffreur> chiffreur = Chiffrement::CreerChiffreurAESDepuisPhrase(
            u"$" +
            Chaine::NormaliserPourComparaison(login, identification.ModeComparaisonLogin, true) +
            u"-" + empreinte + u"$");
        const TBytes chiffree = auth->AuthentifierUtilisateur(alea, chiffreur->Chiffrer(alea));
        if (chiffree.empty()) return {};
        TBytes reponse;
        EXPECT_TRUE(chiffreur->EssayerDechiffrer(chiffree, reponse));
        EXPECT_GE(reponse.size(), 5u);
        TypeJetonLogin jeton{};
        String message;
        EXPECT_TRUE(auth->SeLoguer(alea, jeton, message)) << plateforme::EnUtf8(message);
        DernierIdent = plateforme::LireLE32(reponse.data());
        DerniereCreationDemandee = reponse[4] != 0;
        return TBytes(reponse.begin() + 5, reponse.end());
    }

    std::vector<std::unique_ptr<essais::TOptionsDeclarees>> FOptions;
    std::unique_ptr<essais::TPiloteServeurSimule> FServeur;
    Ref<TAttenteTourInactif> FAttente{Creer<TAttenteTourInactif>()};
    Ref<TFabriqueInvocateursInterlocuteurs> FFabrique;
    Ref<IConnecteurServiceCommunication> FConnecteur;
    TInterlocuteurServiceCommunication* FObjet = nullptr;
    Ref<IInterlocuteur> FInterlocuteur;
    Ref<IInterlocuteur> FDistant;
    Ref<TAbonneLibelles> FLibelles{Creer<TAbonneLibelles>()};
    Ref<TAbonneProgressions> FProgressions{Creer<TAbonneProgressions>()};
    Ref<TAbonneMaj> FMaj{Creer<TAbonneMaj>()};
    uint32_t DernierIdent = 0;
    bool DerniereCreationDemandee = false;
};

essais::TTableServeurSimule TableIdentifiants() {
    essais::TTableServeurSimule table;
    table.Utilisateurs.push_back({"Élodie", "Secret-42", 3, 0, "A1B2", 7, true});
    table.Utilisateurs.push_back({"marc", "Marc!", 0, 0, "C3D4", 8, false});
    return table;
}

// The peer is an administered server: role 0x100, its application description that of the
// console's product as an HTTP server, its entry in the list of administrable servers that the
// console reads.
TEST_P(ServeurSimule_, IdentiteDeServeurAdministre) {
    essais::TTableServeurSimule table = TableIdentifiants();
    table.Lignes.push_back("liste SERVEURHTTP SVC-" + NomTransport({GetParam(), 0}));
    ASSERT_NO_FATAL_FAILURE(Demarrer(table));
    EXPECT_EQ(0x100, FDistant->GetRoles());
    const Ref<IInformationApplication> info =
        IdentiteInformationApplication::Lire(FDistant->GetInfoProtection().Get());
    ASSERT_NE(nullptr, info.Get());
    const Ref<IInformationApplication> console =
        InformationApplicationCommuneKorva::CreerInformationConsole();
    EXPECT_EQ(console->GetProduit(), info->GetProduit());
    EXPECT_EQ(GAI_ServeurHttp, info->GetGenre());
    EXPECT_EQ(console->GetVersion().EnChaine(), info->GetVersion().EnChaine());
    EXPECT_EQ(FRANCE, info->GetPays());

    const Ref<IDossierSpecial> dossiers(Creer<TDossierSpecial>(console.Get()));
    const TypeInfosServeurs liste =
        TPersistanceInfosServeursAdministres(console.Get(), dossiers.Get(), u"SERVEURHTTP")
            .GetInfosServeursAdministres();
    const String service = plateforme::DeUtf8("SVC-" + NomTransport({GetParam(), 0}));
    const TypeInfosServeurAdministre* entree = nullptr;
    for (const TypeInfosServeurAdministre& e : liste.InfosServeursSignales)
        if (e.IdentifiantServiceWindows == service) entree = &e;
    ASSERT_NE(nullptr, entree);
    EXPECT_EQ(FServeur->NomTube(), entree->NomTubeNomme);
    EXPECT_EQ(plateforme::DeUtf8(KT_CHEMIN_PAIR_SERVEUR), entree->CheminCompletExe);
    EXPECT_EQ(console->GetVersion().EnChaine(), entree->Version.EnChaine());
}

// A log-in with credentials (the login in another case and with its accent dropped) gives the
// user's id and a secret that the peer installs as its channel key: a call under that key
// then works, the log-off takes it away on both sides, and the same call fails again.
TEST_P(ServeurSimule_, LoginPuisAppelSousLaCleDuCanalPuisDelogue) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(TableIdentifiants()));
    const Ref<IServiceFournisseurJournalEvenements> journal =
        Service<IServiceFournisseurJournalEvenements>();
    EXPECT_EQ(u"Clé de chiffrement non définie.",
              essais::MessageDe([&] { journal->GetJournal({}, 0); }));

    const TBytes secret = SeLoguer("ELODIE", "Secret-42");
    ASSERT_EQ(32u, secret.size());
    EXPECT_EQ(7u, DernierIdent);
    EXPECT_EQ(EnHexa(secret), FServeur->Etat()["cle"]);
    UtilitaireInterlocuteursDistants::ActiverChiffrementCanal(FDistant.Get(), secret);
    const std::vector<String> categories{u"HIST"};
    const String page = journal->GetJournal(categories, 0);
    EXPECT_NE(String::npos, page.find(u"<MESSAGE>Démarrage du serveur</MESSAGE>"));
    EXPECT_EQ(String::npos, page.find(u"SECURITE"));
    EXPECT_EQ("0:HIST", FServeur->Etat()["journal"]);

    Service<IServiceASAuthentificationAsync>()->SeDeloguer();
    ASSERT_TRUE(AttendreQue([&] { return FServeur->Etat()["delogues"] == "1"; }));
    EXPECT_EQ("", FServeur->Etat()["cle"]);
    UtilitaireInterlocuteursDistants::ActiverChiffrementCanal(FDistant.Get(), TBytes());
    EXPECT_EQ(u"Clé de chiffrement non définie.",
              essais::MessageDe([&] { journal->GetJournal({}, 0); }));
    EXPECT_EQ("1", FServeur->Etat()["sessions"]);
}

// The refusals: a wrong password gives an empty answer (and counts), a user not authorised and
// an armed failure come back as the authentication exceptions with their texts, an empty
// challenge once the attempts are used up.
TEST_P(ServeurSimule_, RefusDuLogin) {
    essais::TTableServeurSimule table = TableIdentifiants();
    table.Lignes.push_back("tentatives 2");
    ASSERT_NO_FATAL_FAILURE(Demarrer(table));
    EXPECT_TRUE(SeLoguer("elodie", "mauvais").empty());
    EXPECT_EQ("1", FServeur->Etat()["echecs"]);
    EXPECT_EQ(u"Vos droits sont insuffisants.",
              essais::MessageDeClasse<ESANonAutorise>([&] { SeLoguer("marc", "Marc!"); }));
    EXPECT_EQ("ok", FServeur->Commander("echec Compte verrouillé"));
    EXPECT_EQ(u"Compte verrouillé", essais::MessageDeClasse<ESAEchecAuthentification>(
                                        [&] { SeLoguer("elodie", "Secret-42"); }));
    EXPECT_TRUE(SeLoguer("elodie", "encore faux").empty());
    EXPECT_TRUE(Service<IServiceASAuthentification>()->InitialiserLogin().empty());
    EXPECT_EQ("", FServeur->Etat()["cle"]);
}

// The automatic log-in answers under the automatic-login key; a forged answer is no cipher
// text at all.
TEST_P(ServeurSimule_, LoginAutomatiqueEtReponseForgee) {
    essais::TTableServeurSimule table;
    table.Authentification = "automatique";
    table.CleAutomatique = KCleAuto;
    table.Lignes = {"superadmin 1", "hebergement 1"};
    ASSERT_NO_FATAL_FAILURE(Demarrer(table));
    const Ref<IServiceASAuthentification> auth = Service<IServiceASAuthentification>();
    EXPECT_EQ(MDSH_Korva, auth->GetModeDeverrouillageSpecialHebergement());
    TBytes donnees;
    const TBytes chiffree = auth->AuthentificationNecessaire(true, donnees);
    TBytes reponse;
    ASSERT_TRUE(Chiffrement::CreerChiffreurAES(OctetsHexa(KCleAuto), TBytes())
                    ->EssayerDechiffrer(chiffree, reponse));
    ASSERT_EQ(37u, reponse.size());
    EXPECT_EQ(1, reponse[4]);
    EXPECT_EQ(EnHexa(TBytes(reponse.begin() + 5, reponse.end())), FServeur->Etat()["cle"]);
    TypeJetonLogin jeton{};
    String message;
    EXPECT_TRUE(auth->SeLoguer(donnees, jeton, message));
    EXPECT_EQ("1", FServeur->Etat()["hebergementdemande"]);

    EXPECT_EQ("ok", FServeur->Commander("forgee 1"));
    EXPECT_FALSE(
        Chiffrement::CreerChiffreurAES(OctetsHexa(KCleAuto), TBytes())
            ->EssayerDechiffrer(auth->AuthentificationNecessaire(false, donnees), reponse));
}

// The records and sets that cross with the other services: the password policy, the first
// super-administrator's obfuscated login and password (who then logs on, no creation needed
// any more), the data-server connection's state and login, a journal extraction's article.
TEST_P(ServeurSimule_, PremierSuperAdministrateurEtServeurDeDonnees) {
    essais::TTableServeurSimule table;
    table.Lignes = {"superadmin 1", "secondaire 1\t0\t1\t1\tBase Nord\tB-17"};
    table.Utilisateurs.push_back({"provisoire", "Prov-1", 3, 0, "99AA", 1, true});
    ASSERT_NO_FATAL_FAILURE(Demarrer(table));
    const TBytes secret = SeLoguer("provisoire", "Prov-1");
    ASSERT_FALSE(secret.empty());
    EXPECT_TRUE(DerniereCreationDemandee);
    UtilitaireInterlocuteursDistants::ActiverChiffrementCanal(FDistant.Get(), secret);

    const Ref<IServiceASGestionUtilisateurs> utilisateurs =
        Service<IServiceASGestionUtilisateurs>();
    TypeOptionsGenerationMotDePasse options;
    int32_t tailleMin = 0;
    utilisateurs->RecupererOptionsGenerationMotDePasse(options, tailleMin);
    EXPECT_EQ(8, tailleMin);
    EXPECT_TRUE(options.Contient(OGMDP_AvecAuMoinsUnChiffre));
    EXPECT_FALSE(options.Contient(OGMDP_AvecAuMoinsUnCaractereSpecial));
    utilisateurs->CreerPremierSuperAdministrateur(u"Durand", u"Anne",
                                                  TypeLoginOffusque::Create(u"anne.durand"),
                                                  TypeMotDePasseOffusque::Create(u"Très-Sûr-9"));
    EXPECT_EQ("anne.durand", FServeur->Etat()["superadmin"]);
    const TBytes secretAnne = SeLoguer("Anne.Durand", "Très-Sûr-9");
    ASSERT_FALSE(secretAnne.empty());
    EXPECT_EQ(2u, DernierIdent);
    EXPECT_FALSE(DerniereCreationDemandee);
    UtilitaireInterlocuteursDistants::ActiverChiffrementCanal(FDistant.Get(), secretAnne);

    const Ref<IServiceASConnexionServeurSecondaire> secondaire =
        Service<IServiceASConnexionServeurSecondaire>();
    const TypeInfosEtatConnexionServeur etat = secondaire->GetInfosEtatConnexionServeur();
    EXPECT_TRUE(etat.Actif);
    EXPECT_FALSE(etat.Connecte);
    EXPECT_TRUE(etat.ReconnexionAutomatique);
    EXPECT_EQ(u"Base Nord", etat.NomBaseOuverte);
    EXPECT_EQ(u"B-17", etat.IdentifiantBaseChargee);
    secondaire->SetPortTcpServeur(8093);
    secondaire->SeConnecterAuServeur(TypeLoginOffusque::Create(u"lecteur"),
                                     TypeMotDePasseOffusque::Create(u"l"));
    EXPECT_EQ(8093, secondaire->GetParametresConnexion().PortTcp);
    EXPECT_EQ("lecteur", FServeur->Etat()["secondairelogin"]);

    const TypeDescripteurArticle article{{tjEleve, 12, u"Martin", TDateTime{}},
                                         {tjLaDate, 0, u"", TDateTime{46000.5}}};
    Service<IServiceFournisseurJournalEvenements>()->GetExtractionJournal(article);
    EXPECT_EQ("extraction:2", FServeur->Etat()["journal"]);
}

// Notifications on demand reach the console's subscribers, and the labels set through the
// administration service are notified back.
TEST_P(ServeurSimule_, NotificationsALaDemande) {
    essais::TTableServeurSimule table = TableIdentifiants();
    table.ServicesSousCleFixe = true;
    ASSERT_NO_FATAL_FAILURE(Demarrer(table));
    const std::string guid = "{6F1D3C2A-9B8E-4D7C-A5F4-0E1D2C3B4A59}";
    EXPECT_EQ("ok", FServeur->Commander("progression instancier " + guid + " Sauvegarde"));
    EXPECT_EQ("ok", FServeur->Commander("progression valeur " + guid + " 40"));
    EXPECT_EQ("ok", FServeur->Commander("arretmaj"));
    EXPECT_EQ("ok", FServeur->Commander("libelles Serveur A\tSalle 12"));
    ASSERT_TRUE(AttendreQue([&] { return FLibelles->Recus.size() == 1; }));
    EXPECT_EQ(1, FMaj->Arrets);
    EXPECT_EQ(
        (std::vector<std::string>{"instancier " + guid + " Sauvegarde", "valeur " + guid + " 40"}),
        FProgressions->Recus);
    EXPECT_EQ("Serveur A|Salle 12", FLibelles->Recus[0]);

    Service<IServiceAdministrationApplicatifServeur>()->AffecterLibelles(u"Nord", u"Bâtiment B");
    ASSERT_TRUE(AttendreQue([&] { return FLibelles->Recus.size() == 2; }));
    EXPECT_EQ("Nord|Bâtiment B", FLibelles->Recus[1]);
    EXPECT_EQ("Nord", FServeur->Etat()["nom"]);
}

// StopperApplication armed to fail raises and the peer goes on; unarmed, it ends the peer
// after its answer; started again, it listens on the same
// pipe or port and the console reaches it there.
TEST_P(ServeurSimule_, ArretParLaConsolePuisRedemarrageSurLaMemeAdresse) {
    essais::TTableServeurSimule table = TableIdentifiants();
    table.ServicesSousCleFixe = true;
    ASSERT_NO_FATAL_FAILURE(Demarrer(table));
    const uint16_t port = FServeur->Port();
    const Ref<IServiceAdministrationApplicatifServeur> administration =
        Service<IServiceAdministrationApplicatifServeur>();
    EXPECT_EQ("ok", FServeur->Commander("panne StopperApplication Arrêt impossible"));
    EXPECT_EQ(u"Arrêt impossible", essais::MessageDeClasse<EErreurPairServeur>(
                                       [&] { administration->StopperApplication(); }));
    EXPECT_EQ("0", FServeur->Etat()["arrete"]);
    administration->StopperApplication();
    EXPECT_TRUE(FServeur->ArreteParLaConsole());
    ASSERT_TRUE(AttendreQue([&] { return Image() == nullptr; }));
    Deconnecter();

    ASSERT_TRUE(FServeur->Demarrer());
    EXPECT_EQ(port, FServeur->Port());
    ASSERT_NO_FATAL_FAILURE(Connecter());
    FServeur->Tuer();
    ASSERT_TRUE(AttendreQue([&] { return Image() == nullptr; }));
    ASSERT_TRUE(FServeur->Demarrer());
    EXPECT_EQ(port, FServeur->Port());
    FInterlocuteur->ActiverConnecteur(false);
    FInterlocuteur->ActiverConnecteur(true);
    ASSERT_TRUE(AttendreQue([&] { return Image() != nullptr; }));
    FDistant = Image();
    FDistant->ChargerProxies(FObjet->GetGestionnaireInvocateursMultiples());
    EXPECT_FALSE(Service<IServiceAdministrationApplicatifServeur>()->GetConfigRapportErreur());
}

// The server of the user base and a further peer join the administered server on demand: the
// console sees interlocutors of roles 8 and 2 connected beside it, and sees them go.
TEST_P(ServeurSimule_, ServeurDeLaBaseDesUtilisateurs) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(TableIdentifiants()));
    const auto deRole = [&](int32_t ARole) {
        for (const Ref<IInterlocuteur>& i : FInterlocuteur->GetInterlocuteursConnectes())
            if (i->GetRoles() & ARole) return true;
        return false;
    };
    EXPECT_FALSE(deRole(8));
    EXPECT_EQ("ok", FServeur->Commander("utilisateursbase 1"));
    EXPECT_TRUE(AttendreQue([&] { return deRole(8); }));
    EXPECT_TRUE(deRole(0x100));
    EXPECT_EQ("ok", FServeur->Commander("joint 2 1"));
    EXPECT_TRUE(AttendreQue([&] { return deRole(2); }));
    EXPECT_EQ("ok", FServeur->Commander("utilisateursbase 0"));
    EXPECT_TRUE(AttendreQue([&] { return !deRole(8); }));
    EXPECT_TRUE(deRole(0x100));
    EXPECT_TRUE(deRole(2));
}

INSTANTIATE_TEST_SUITE_P(Transports, ServeurSimule_,
                         ::testing::Values(essais::TransportSimule::Tube,
                                           essais::TransportSimule::Tcp),
                         NomTransport);

} // namespace
