#include "communication/ServiceCommunication.h"

#include "communication/PointsDAttacheCanaux.h"
#include "communication/SequenceurCommunication.h"
#include "communication/TrameCommunication.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tests/communication/EssaisCommunication.h"
#include "tests/support/ConditionEssai.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/PointDAttacheSocketAcceptee.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using essais::NomTubeDuTest;
using plateforme::EnUtf8;

namespace {

using TJournal = std::vector<std::string>;

class TAbonneJournal : public TObjetInterfacable,
                       public virtual IAbonneCommunication,
                       public virtual IAbonneServiceAvecDemandesDifferees {
    KT_CLASSE(TAbonneJournal, TObjetInterfacable)
public:
    TAbonneJournal() : TObjetInterfacable(true) {}

    void TraiterActivation() override { Noter("Activation"); }
    void TraiterDesactivation() override { Noter("Desactivation"); }
    void TraiterOuvertureCanal(uint64_t ACanal, const String&) override {
        Canal = ACanal;
        Noter("Ouverture");
    }
    void TraiterFermetureCanal(uint64_t) override { Noter("Fermeture"); }
    void TraiterEnvoiDonnees(uint64_t, int32_t AIdEchange) override {
        Noter("Envoi " + std::to_string(AIdEchange));
    }
    void TraiterReceptionDonnees(uint64_t, TBytes& ADonnees) override {
        // Long frames by their size, so that a failure stays readable.
        if (NoterReceptions)
            Noter("Reception " + (ADonnees.size() <= 32
                                      ? std::string(ADonnees.begin(), ADonnees.end())
                                      : std::to_string(ADonnees.size()) + " octets"));
        Recu.insert(Recu.end(), ADonnees.begin(), ADonnees.end());
        Trames.push_back(std::move(ADonnees));
        ADonnees.clear();
    }
    void TraiterErreur(uint64_t ACanal, const String& AMessage,
                       TypeGraviteErreurCommunication) override {
        Noter(std::string(ACanal == CANAL_INVALIDE ? "Erreur - " : "Erreur canal ") +
              EnUtf8(AMessage));
    }
    void TraiterTrace(const String&) override {}
    void ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) override {
        Noter(AOption == oedExecuterAvantTraitements ? "Avant" : "Apres");
        if (SurDemandeDifferee) SurDemandeDifferee();
    }
    void VerifierInactivite() override { ++NbVerificationsInactivite; }

    bool A(const std::string& AEvenement) const {
        for (const std::string& e : Journal)
            if (e.rfind(AEvenement, 0) == 0) return true;
        return false;
    }

    TJournal Journal;
    TBytes Recu;
    std::vector<TBytes> Trames;
    bool NoterReceptions = false; // each frame in the journal too
    uint64_t Canal = CANAL_INVALIDE;
    int NbVerificationsInactivite = 0;
    std::function<void()> SurDemandeDifferee;

private:
    void Noter(std::string AEvenement) { Journal.push_back(std::move(AEvenement)); }
};

} // namespace

KT_DEFINIR_CLASSE(TAbonneJournal, TObjetInterfacable, IAbonneCommunication,
                  IAbonneServiceAvecDemandesDifferees)

class ServiceCommunication_ : public ::testing::Test {
protected:
    void TearDown() override {
        // The services go first: their destruction stops their threads.
        FServices.clear();
        TServicesApplication::Finaliser();
    }

    struct TService {
        Ref<IServiceCommunication> Service;
        TServiceCommPointDAttache* Objet = nullptr;
        Ref<TAbonneJournal> Abonne;
    };

    TService Creer_(IPointDAttacheCanauxCommunication* APointDAttache, bool ARecenser = true) {
        TService s;
        s.Objet = Creer<TServiceCommPointDAttache>(APointDAttache, FAttente.Get(), true);
        s.Service = s.Objet;
        s.Abonne = Creer<TAbonneJournal>();
        s.Service->GetInvocateurAbonnes()->Abonner(s.Abonne.Get(), false);
        s.Service->GetInvocateurDemandesDifferees()->Abonner(s.Abonne.Get(), false);
        if (ARecenser) ::ServiceCommunication::Recenser(s.Service.Get());
        FServices.push_back(s.Service);
        return s;
    }

    // A client over loopback TCP, activated, its channel open and accepted; AAccepte is the
    // accepted socket, or -1 when the channel did not open.
    TService ConnecterClient(essais::TEcouteBoucle& AEcoute, int& AAccepte) {
        Ref<IPointDAttacheCanauxCommunication> point =
            Creer<TPointDAttacheClientSocket>(AEcoute.Adresse());
        TService client = Creer_(point.Get());
        client.Service->Activer(true);
        AAccepte = AEcoute.Accepter();
        if (!AttendreQue([&] { return client.Abonne->A("Ouverture"); })) AAccepte = -1;
        return client;
    }

    // Waits through the waiting service, so that the idle runs deliver the events.
    bool AttendreQue(const std::function<bool()>& AFonction) {
        const auto echeance = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool tenu = false;
        Ref<IConditionFinDAttente> condition = essais::Condition([&] {
            tenu = AFonction();
            return tenu || std::chrono::steady_clock::now() > echeance;
        });
        FAttente->Attendre(condition.Get(), 100);
        return tenu;
    }

    static Ref<IPointDAttacheCanauxCommunication> Serveur() {
        return Creer<TPointDAttacheServeurTubesNommes>(NomTubeDuTest(), 0x40080003, 0, 255, 65536,
                                                       65536, 50, u"D:(D;;GA;;;NU)(A;;GA;;;WD)");
    }
    static Ref<IPointDAttacheCanauxCommunication> Client() {
        return Creer<TPointDAttacheClientTubeNomme>(NomTubeDuTest(), 0xC0000000, 0);
    }
    static TBytes Octets(const std::string& ATexte) { return TBytes(ATexte.begin(), ATexte.end()); }
    // The sequencer's report of a failed connection.
    static std::string ErreurConnexion(uint32_t ACode) {
        return EnUtf8(::Format(RS_ErreurConnexion_DS, {ACode, plateforme::SysErrorMessage(ACode)}));
    }

    Ref<IAttente> FAttente = Ref<IAttente>(Creer<TAttenteTourInactif>());
    std::vector<Ref<IServiceCommunication>> FServices;
};

TEST_F(ServiceCommunication_, TubesNommesDeBoutEnBout) {
    TService serveur = Creer_(Serveur().Get());
    TService client = Creer_(Client().Get());
    EXPECT_FALSE(serveur.Service->EstActif());

    serveur.Service->Activer(true);
    EXPECT_TRUE(serveur.Service->GetActif());
    ASSERT_NE(nullptr, serveur.Objet->Thread());
    serveur.Service->Activer(true); // already active: nothing
    // A client's activation returns once its sequencer runs; the channel's opening follows.
    client.Service->Activer(true);
    EXPECT_TRUE(client.Service->GetActif());
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->A("Ouverture"); }));
    EXPECT_EQ((TJournal{"Activation", "Ouverture"}), client.Abonne->Journal);

    const int32_t id = client.Service->NouvelIdEchange();
    TBytes donnees = Octets("bonjour");
    client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, donnees, id);
    EXPECT_TRUE(donnees.empty());
    ASSERT_TRUE(AttendreQue([&] { return serveur.Abonne->Recu.size() == 7; }));
    EXPECT_EQ(Octets("bonjour"), serveur.Abonne->Recu);
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->A("Envoi"); }));

    // And back, with no completion event asked.
    donnees = Octets("salut");
    serveur.Service->DemanderEnvoiDonnees(serveur.Abonne->Canal, donnees, 0);
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->Recu.size() == 5; }));

    client.Service->Activer(false);
    EXPECT_FALSE(client.Service->GetActif());
    EXPECT_EQ(nullptr, client.Objet->Thread());
    EXPECT_FALSE(client.Objet->DernierArretForce());
    EXPECT_EQ((TJournal{"Activation", "Ouverture", "Envoi " + std::to_string(id), "Fermeture",
                        "Desactivation"}),
              client.Abonne->Journal);
    ASSERT_TRUE(AttendreQue([&] { return serveur.Abonne->A("Fermeture"); }));

    serveur.Service->SetActif(false);
    EXPECT_FALSE(serveur.Service->EstActif());
    EXPECT_EQ(nullptr, serveur.Objet->Thread());
    EXPECT_EQ("Desactivation", serveur.Abonne->Journal.back());
    const size_t nb = serveur.Abonne->Journal.size();
    serveur.Service->Activer(false); // already inactive: nothing
    EXPECT_EQ(nb, serveur.Abonne->Journal.size());

    // A new start makes a new thread on the same end point.
    serveur.Service->Activer(true);
    EXPECT_TRUE(serveur.Service->GetActif());
    serveur.Service->Activer(false);
}

// A client whose server is absent: the activation returns without error, then the error of the
// connection and the deactivation reach the subscribers, in that order.
TEST_F(ServiceCommunication_, ActivationDUnClientSansServeurSansErreur) {
    TService client = Creer_(Client().Get());
    EXPECT_NO_THROW(client.Service->Activer(true));
    ASSERT_TRUE(AttendreQue([&] { return !client.Service->EstActif(); }));
    EXPECT_EQ(nullptr, client.Objet->Thread());
    EXPECT_EQ(
        (TJournal{"Activation", "Erreur - " + ErreurConnexion(plateforme::ERROR_FILE_NOT_FOUND),
                  "Desactivation"}),
        client.Abonne->Journal);
}

TEST_F(ServiceCommunication_, ClientTcpConnecteEtRefuse) {
    essais::TEcouteBoucle ecoute;
    ASSERT_NE(plateforme::INVALID_SOCKET, ecoute.Socket());
    Ref<IPointDAttacheCanauxCommunication> point =
        Creer<TPointDAttacheClientSocket>(ecoute.Adresse());
    TService client = Creer_(point.Get());
    client.Service->Activer(true);
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->A("Ouverture"); }));
    EXPECT_EQ((TJournal{"Activation", "Ouverture"}), client.Abonne->Journal);

    // The accepted side through a service of its own: both ends in this process.
    const int accepte = ecoute.Accepter();
    ASSERT_GE(accepte, 0);
    Ref<IPointDAttacheCanauxCommunication> pointAccepte =
        Creer<TPointDAttacheSocketAcceptee>(accepte);
    TService serveur = Creer_(pointAccepte.Get());
    serveur.Service->Activer(true);
    ASSERT_TRUE(AttendreQue([&] { return serveur.Abonne->A("Ouverture"); }));
    TBytes donnees = Octets("trame");
    client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, donnees, 5);
    ASSERT_TRUE(AttendreQue([&] { return serveur.Abonne->Recu == Octets("trame"); }));
    // A network end point: the idle runs check inactivity.
    EXPECT_GT(client.Abonne->NbVerificationsInactivite, 0);
    client.Service->Activer(false);
    serveur.Service->Activer(false);

    // Nobody listens any more: the connection is refused, heard after the activation.
    ecoute.Fermer();
    TService refuse = Creer_(point.Get());
    client.Service->SetInvocateurAbonnes(nullptr); // the first service hears nothing now
    refuse.Service->Activer(true);
    ASSERT_TRUE(AttendreQue([&] { return !refuse.Service->EstActif(); }));
    EXPECT_EQ(
        (TJournal{"Activation", "Erreur canal " + ErreurConnexion(plateforme::WSAECONNREFUSED),
                  "Fermeture", "Desactivation"}),
        refuse.Abonne->Journal);
}

// A connection nobody answers (a listener whose queue is full drops the SYN) ends at the end
// point's deadline: the activation returns, then the time-out error, the channel's close and
// the deactivation.
TEST_F(ServiceCommunication_, ConnexionSansReponseFinitASonDelai) {
    essais::TEcouteBoucle ecoute(AF_INET, false);
    ASSERT_NE(plateforme::INVALID_SOCKET, ecoute.Socket());
    ASSERT_EQ(0, ::listen(static_cast<int>(ecoute.Socket()), 1));
    std::vector<int> enFile; // a queue of 1 holds 2 connections
    for (int i = 0; i < 2; ++i) {
        enFile.push_back(essais::ConnecterBoucle(ecoute.Port()));
        ASSERT_GE(enFile.back(), 0);
    }
    Ref<IPointDAttacheCanauxCommunication> point =
        Creer<TPointDAttacheClientSocket>(ecoute.Adresse(), 200);
    TService client = Creer_(point.Get());
    EXPECT_NO_THROW(client.Service->Activer(true));
    ASSERT_TRUE(AttendreQue([&] { return !client.Service->EstActif(); }));
    EXPECT_EQ((TJournal{"Activation", "Erreur canal " + ErreurConnexion(plateforme::WSAETIMEDOUT),
                        "Fermeture", "Desactivation"}),
              client.Abonne->Journal);
    for (const int s : enFile)
        close(s);
}

// A write the peer never reads keeps the channel through a non-forced stop: the stop is forced
// after the grace period, and the subscribers are told.
TEST_F(ServiceCommunication_, ArretForceApresLeDelai) {
    essais::TEcouteBoucle ecoute;
    Ref<IPointDAttacheCanauxCommunication> point =
        Creer<TPointDAttacheClientSocket>(ecoute.Adresse());
    TService client = Creer_(point.Get());
    EXPECT_EQ(3000, client.Objet->DelaiArretNonForce());
    client.Service->Activer(true);
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->A("Ouverture"); }));
    const int accepte = ecoute.Accepter();
    ASSERT_GE(accepte, 0);
    const int petit = 4096;
    ASSERT_EQ(0, setsockopt(accepte, SOL_SOCKET, SO_RCVBUF, &petit, sizeof petit));
    TBytes donnees(8 << 20, 0x5A);
    client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, donnees, 9);

    client.Service->Activer(false);
    EXPECT_FALSE(client.Service->GetActif());
    EXPECT_TRUE(client.Objet->DernierArretForce());
    EXPECT_EQ(nullptr, client.Objet->Thread());
    EXPECT_FALSE(client.Abonne->A("Envoi 9"));
    EXPECT_EQ("Erreur - " + EnUtf8(RS_ArretCommunicationForce), client.Abonne->Journal.back());
    EXPECT_TRUE(client.Abonne->A("Desactivation"));
    close(accepte);
}

TEST_F(ServiceCommunication_, IdentifiantsDEchange) {
    TService s = Creer_(Serveur().Get(), false);
    EXPECT_EQ(1, s.Service->NouvelIdEchange());
    EXPECT_EQ(2, s.Service->NouvelIdEchange());
    const int32_t max = std::numeric_limits<int32_t>::max();
    s.Objet->SetCompteurIdEchange(max - 1);
    EXPECT_EQ(max, s.Service->NouvelIdEchange());
    EXPECT_EQ(1, s.Service->NouvelIdEchange());
    EXPECT_EQ(2, s.Service->NouvelIdEchange());
}

// Without a thread, requests are dropped: a send gives its data up and nothing else happens.
TEST_F(ServiceCommunication_, DemandesSansThread) {
    TService s = Creer_(Serveur().Get());
    TBytes donnees = Octets("perdu");
    s.Service->DemanderEnvoiDonnees(0, donnees, 3);
    EXPECT_TRUE(donnees.empty());
    s.Service->DemanderFermetureCanal(0, u"raison", gecFatale);
    s.Service->DemanderArret(true);
    EXPECT_EQ(nullptr, s.Objet->Thread());
    EXPECT_FALSE(s.Service->EstActif());
    EXPECT_TRUE(s.Service->Executer());
    EXPECT_EQ(TJournal{}, s.Abonne->Journal);
}

// The deferred turns come before and after the delivery of the queued events; a request made
// during a turn waits for the next run.
TEST_F(ServiceCommunication_, DemandesDifferees) {
    TService s = Creer_(Serveur().Get(), false);
    s.Service->DemanderExecutionDifferee(oedExecuterApresTraitements);
    s.Service->DemanderExecutionDifferee(oedExecuterAvantTraitements);
    EXPECT_TRUE(s.Service->EstActif()); // work pending
    EXPECT_FALSE(s.Service->GetActif());
    bool redemande = false;
    s.Abonne->SurDemandeDifferee = [&] {
        if (redemande) return;
        redemande = true;
        s.Service->DemanderExecutionDifferee(oedExecuterAvantTraitements);
    };
    EXPECT_FALSE(s.Service->Executer());
    EXPECT_EQ((TJournal{"Avant", "Apres"}), s.Abonne->Journal);
    EXPECT_TRUE(s.Service->Executer());
    EXPECT_EQ((TJournal{"Avant", "Apres", "Avant"}), s.Abonne->Journal);
    EXPECT_FALSE(s.Service->EstActif());
    // A pipe is local: no inactivity checks.
    EXPECT_EQ(0, s.Abonne->NbVerificationsInactivite);
}

// A second service on an end point that another one runs: its start fails on its own thread's
// creation, and the first one goes on.
TEST_F(ServiceCommunication_, DeuxServicesSurUnPointDAttache) {
    Ref<IPointDAttacheCanauxCommunication> point = Serveur();
    TService premier = Creer_(point.Get());
    TService second = Creer_(point.Get());
    premier.Service->Activer(true);
    EXPECT_NE(String(), essais::MessageDe([&] { second.Service->Activer(true); }));
    EXPECT_FALSE(second.Service->GetActif());
    EXPECT_TRUE(premier.Service->GetActif());
}

// The last release of an active service that no idle turn reaches any more still stops and
// joins its thread, and gives the end point back.
TEST_F(ServiceCommunication_, DestructionArreteLeThread) {
    Ref<IPointDAttacheCanauxCommunication> point = Serveur();
    {
        TService s = Creer_(point.Get());
        s.Service->Activer(true);
        ASSERT_TRUE(::ServiceCommunication::Retirer(s.Service.Get()));
        FServices.clear();
    }
    EXPECT_FALSE(point->GetVerrouille());
    // Only started: destroyed before its activation was delivered.
    {
        TService s = Creer_(point.Get(), false);
        s.Service->Demarrer();
        FServices.clear();
    }
    EXPECT_FALSE(point->GetVerrouille());
    TService autre = Creer_(point.Get());
    autre.Service->Activer(true);
    EXPECT_TRUE(autre.Service->GetActif());
}

TEST_F(ServiceCommunication_, ArretDeLApplication) {
    if (essais::DansUnProcessusAPart()) return;
    TService s = Creer_(Serveur().Get());
    TServicesApplication::Arreter(dsiIdle);
    EXPECT_EQ(String(RS_ArretApplication), essais::MessageDe([&] { s.Service->Demarrer(); }));
    EXPECT_EQ(String(RS_ArretApplication), essais::MessageDe([&] { s.Service->Activer(true); }));
    EXPECT_EQ(nullptr, s.Objet->Thread());
}

// The main thread writes a send itself when its channel is idle: the bytes are on the socket
// when the call returns, the completion comes at the next idle run. A send asked after the
// channel's close never reaches the peer, even though the close is still on its way to the
// communication thread, and is reported as for a closed channel.
TEST_F(ServiceCommunication_, EnvoiDirectPuisFermeture) {
    essais::TEcouteBoucle ecoute;
    int accepte = -1;
    TService client = ConnecterClient(ecoute, accepte);
    ASSERT_GE(accepte, 0);
    TBytes donnees = Octets("premier");
    client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, donnees, 1);
    char tampon[256];
    const ssize_t premier = recv(accepte, tampon, sizeof tampon, MSG_DONTWAIT);
    EXPECT_GT(premier, 7);
    EXPECT_FALSE(client.Abonne->A("Envoi 1"));
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->A("Envoi 1"); }));

    client.Service->DemanderFermetureCanal(client.Abonne->Canal, u"", gecPonctuelle);
    donnees = Octets("second");
    client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, donnees, 2);
    // Refused either by the closed channel or, when the close has already stopped the
    // service (one channel per activation), as a send cancelled with it.
    ASSERT_TRUE(AttendreQue([&] {
        return client.Abonne->A("Fermeture") &&
               (client.Abonne->A("Erreur canal " + EnUtf8(RS_CanalFerme)) ||
                client.Abonne->A("Erreur canal La communication a dû être interrompue."));
    }));
    // Nothing after the first frame, up to the end of the stream.
    EXPECT_EQ(0, recv(accepte, tampon, sizeof tampon, 0));
    EXPECT_FALSE(client.Abonne->A("Envoi 2"));
    close(accepte);
}

// A payload longer than a frame may carry is refused before anything is written (the peer
// would close the channel on its header): an error of the channel, which stays open and
// carries the next send.
TEST_F(ServiceCommunication_, EnvoiTropVolumineuxRefuseCanalGarde) {
    essais::TEcouteBoucle ecoute;
    int accepte = -1;
    TService client = ConnecterClient(ecoute, accepte);
    ASSERT_GE(accepte, 0);
    const int64_t taille = int64_t{KTailleMaxTrameParDefaut} + 1;
    TBytes enorme(static_cast<size_t>(taille), 0x5A);
    client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, enorme, 1);
    EXPECT_TRUE(enorme.empty());
    const String refus = Format(RS_MessageTropVolumineux_DD, {taille, KTailleMaxTrameParDefaut});
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->A("Erreur canal " + EnUtf8(refus)); }));

    TBytes donnees = Octets("suite");
    client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, donnees, 2);
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->A("Envoi 2"); }));
    uint8_t recu[KTailleEnTeteTrame + 5];
    ASSERT_EQ(ssize_t(sizeof recu), recv(accepte, recu, sizeof recu, MSG_WAITALL));
    EXPECT_EQ(Octets("suite"), TBytes(recu + KTailleEnTeteTrame, recu + sizeof recu));
    EXPECT_FALSE(client.Abonne->A("Envoi 1"));
    EXPECT_FALSE(client.Abonne->A("Fermeture"));
    client.Service->Activer(false);
    close(accepte);
}

// Sends written by the main thread and sends handed to the communication thread (the rest of
// a large one that did not fit, those behind it) reach the peer in the order asked, and their
// completions come in that order too, once each.
TEST_F(ServiceCommunication_, OrdreDesEnvoisDirectsEtConfies) {
    essais::TEcouteBoucle ecoute;
    int accepte = -1;
    TService client = ConnecterClient(ecoute, accepte);
    ASSERT_GE(accepte, 0);
    Ref<IPointDAttacheCanauxCommunication> pointAccepte =
        Creer<TPointDAttacheSocketAcceptee>(accepte);
    TService serveur = Creer_(pointAccepte.Get());
    serveur.Service->Activer(true);
    ASSERT_TRUE(AttendreQue([&] { return serveur.Abonne->A("Ouverture"); }));

    TBytes attendu;
    TJournal envois;
    int32_t id = 0;
    const auto envoyer = [&](size_t ATaille) {
        ++id;
        TBytes message(ATaille, static_cast<uint8_t>(id));
        attendu.insert(attendu.end(), message.begin(), message.end());
        envois.push_back("Envoi " + std::to_string(id));
        client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, message, id);
    };
    for (int i = 0; i < 10; ++i)
        envoyer(10 + i);
    // More than both ends' socket buffers hold at their largest.
    envoyer(16 << 20);
    for (int i = 0; i < 10; ++i)
        envoyer(10 + i);
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->A(envois.back()); }));
    // The channel is idle again: the main thread writes once more.
    for (int i = 0; i < 10; ++i)
        envoyer(100 + i);
    ASSERT_TRUE(AttendreQue([&] { return serveur.Abonne->Recu.size() == attendu.size(); }));
    EXPECT_TRUE(serveur.Abonne->Recu == attendu);
    ASSERT_TRUE(AttendreQue([&] { return client.Abonne->A(envois.back()); }));
    TJournal recus;
    for (const std::string& e : client.Abonne->Journal)
        if (e.rfind("Envoi ", 0) == 0) recus.push_back(e);
    EXPECT_EQ(envois, recus);
    client.Service->Activer(false);
    serveur.Service->Activer(false);
}

namespace {

TFormatTrame FormatDe(TServiceCommPointDAttache* AService) {
    TFormatTrame format;
    format.Multiplicateur = AService->Thread()->Sequenceur()->MultiplicateurIntegrite();
    return format;
}

TBytes EnTrame(const TFormatTrame& AFormat, const std::string& ACharge) {
    TBytes t(ACharge.begin(), ACharge.end());
    AFormat.Encapsuler(t);
    return t;
}

void EcrireTout(int AFd, const TBytes& AOctets) {
    size_t fait = 0;
    while (fait < AOctets.size()) {
        const ssize_t n = ::send(AFd, AOctets.data() + fait, AOctets.size() - fait, MSG_NOSIGNAL);
        if (n <= 0) return;
        fait += static_cast<size_t>(n);
    }
}

} // namespace

// What comes while the main thread waits keeps its place among the channel's events, whoever
// reads it: the frames, then what ends the channel (the end of the stream, or a refused
// header with its report), then the close.
TEST_F(ServiceCommunication_, ReceptionsPendantLAttenteALeurPlaceParmiLesEvenements) {
    struct CasFin {
        const char* Nom;
        bool EnTeteRefuse;
    };
    for (const CasFin& c : {CasFin{"fin du flux", false}, CasFin{"en-tête refusé", true}}) {
        SCOPED_TRACE(c.Nom);
        essais::TEcouteBoucle ecoute;
        int accepte = -1;
        TService client = ConnecterClient(ecoute, accepte);
        ASSERT_GE(accepte, 0);
        client.Abonne->NoterReceptions = true;
        const TFormatTrame format = FormatDe(client.Objet);
        TBytes donnees = Octets("question");
        client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, donnees, 1);
        // The peer answers once the main thread waits, in pieces.
        std::thread pair([&] {
            TBytes flux = EnTrame(format, "un");
            const TBytes deux = EnTrame(format, std::string(30000, 'd'));
            flux.insert(flux.end(), deux.begin(), deux.begin() + 100);
            EcrireTout(accepte, flux);
            flux.assign(deux.begin() + 100, deux.end());
            const TBytes trois = EnTrame(format, "trois");
            flux.insert(flux.end(), trois.begin(), trois.end());
            if (c.EnTeteRefuse) flux.insert(flux.end(), 16, 0);
            EcrireTout(accepte, flux);
            if (!c.EnTeteRefuse) shutdown(accepte, SHUT_WR);
        });
        const bool ferme = AttendreQue([&] { return client.Abonne->A("Fermeture"); });
        pair.join();
        ASSERT_TRUE(ferme);
        TJournal attendu{
            "Activation",     "Ouverture", "Envoi 1", "Reception un", "Reception 30000 octets",
            "Reception trois"};
        if (c.EnTeteRefuse)
            attendu.push_back("Erreur canal Tentative de connexion à une application inconnue "
                              "(00000000000000000000000000000000).");
        attendu.push_back("Fermeture");
        const TJournal journal(client.Abonne->Journal.begin(),
                               client.Abonne->Journal.begin() +
                                   std::min(client.Abonne->Journal.size(), attendu.size()));
        EXPECT_EQ(attendu, journal);
        client.Service->Activer(false);
        close(accepte);
    }
}

// Answers read by the main thread while it waits and frames read by the communication thread
// between the waits (the peer's notifications, written before and with each answer) mix on
// one channel: every frame arrives once, in the peer's order.
TEST_F(ServiceCommunication_, AppelsRepondusPendantQueLeThreadDuCanalLitAussi) {
    essais::TEcouteBoucle ecoute;
    int accepte = -1;
    TService client = ConnecterClient(ecoute, accepte);
    ASSERT_GE(accepte, 0);
    // Small writes in a row, each sent at once.
    const int un = 1;
    ASSERT_EQ(0, setsockopt(accepte, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un));
    const TFormatTrame format = FormatDe(client.Objet);
    constexpr int KNbAppels = 200;
    // For each request, a notification at once, then another and the answer in one write.
    std::thread pair([&] {
        TBytes recus;
        int servis = 0;
        uint8_t tampon[4096];
        while (servis < KNbAppels) {
            const ssize_t n = ::recv(accepte, tampon, sizeof tampon, 0);
            if (n <= 0) return;
            recus.insert(recus.end(), tampon, tampon + n);
            uint32_t taille = KTailleLectureTrame;
            TBytes requete;
            TRefusTrame refus;
            while (format.Extraire(recus, taille, requete, refus) == ietTrame) {
                const std::string id(requete.begin(), requete.end());
                EcrireTout(accepte, EnTrame(format, "notif A " + id));
                TBytes suite = EnTrame(format, "notif B " + id);
                const TBytes reponse =
                    EnTrame(format, "reponse " + id + std::string(servis % 7 * 3000, 'r'));
                suite.insert(suite.end(), reponse.begin(), reponse.end());
                EcrireTout(accepte, suite);
                ++servis;
            }
        }
    });
    std::vector<std::string> attendues;
    for (int i = 0; i < KNbAppels; ++i) {
        const std::string id = std::to_string(i);
        TBytes requete = Octets(id);
        client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, requete, 0);
        attendues.push_back("notif A " + id);
        attendues.push_back("notif B " + id);
        attendues.push_back("reponse " + id + std::string(i % 7 * 3000, 'r'));
        const size_t nb = attendues.size();
        ASSERT_TRUE(AttendreQue([&] { return client.Abonne->Trames.size() >= nb; })) << i;
    }
    pair.join();
    std::vector<std::string> recues;
    for (const TBytes& t : client.Abonne->Trames)
        recues.emplace_back(t.begin(), t.end());
    EXPECT_EQ(attendues, recues);
    client.Service->Activer(false);
    close(accepte);
}

// A wait that ends keeps the channel lent to this thread, so that the next wait takes it
// again at no cost; outside a wait the first idle run gives it back: what the peer sends
// then is read by the communication thread and reaches the subscriber without a wait, and
// the service is idle once it is delivered.
TEST_F(ServiceCommunication_, PretGardeApresLAttenteRenduALaPasseInactiveSuivante) {
    essais::TEcouteBoucle ecoute;
    int accepte = -1;
    TService client = ConnecterClient(ecoute, accepte);
    ASSERT_GE(accepte, 0);
    const TFormatTrame format = FormatDe(client.Objet);
    // Answered once the main thread has slept in its wait, the channel lent to it.
    std::atomic<bool> endormi{false};
    std::thread pair([&] {
        uint8_t tampon[256];
        if (::recv(accepte, tampon, sizeof tampon, 0) <= 0) return;
        while (!endormi)
            std::this_thread::yield();
        EcrireTout(accepte, EnTrame(format, "reponse"));
    });
    TBytes requete = Octets("question");
    client.Service->DemanderEnvoiDonnees(client.Abonne->Canal, requete, 0);
    int tours = 0;
    const bool repondu = AttendreQue([&] {
        // A turn comes back from a sleep at least every 100 ms: by the third, one slept.
        if (++tours == 3) endormi = true;
        return client.Abonne->Trames.size() >= 1;
    });
    endormi = true;
    pair.join();
    ASSERT_TRUE(repondu);
    // Outside any wait from here on.
    EcrireTout(accepte, EnTrame(format, "notification"));
    const auto echeance = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool inactif = false;
    while (client.Abonne->Trames.size() < 2 && std::chrono::steady_clock::now() < echeance) {
        inactif = TServicesApplication::Invoquer(dsiIdle);
        std::this_thread::yield();
    }
    ASSERT_EQ(2u, client.Abonne->Trames.size());
    EXPECT_EQ("notification",
              std::string(client.Abonne->Trames[1].begin(), client.Abonne->Trames[1].end()));
    while (!inactif && std::chrono::steady_clock::now() < echeance)
        inactif = TServicesApplication::Invoquer(dsiIdle);
    EXPECT_TRUE(inactif);
    client.Service->Activer(false);
    close(accepte);
}
