/*
 * Runs the HTTP client against servers on the loopback address: a session, a connection made on
 * it, then a request whose Executer blocks in an IAttente until the answer is complete. Fixtures
 * hold a served folder, its test server and a wait. Tests steer that server with files named after
 * the one served (.statut, .coupe, .lent, .entetes, .mandataire) and ask it afterwards what it
 * received. Each object gets a pointer to the one before, so sessions are declared first and
 * requests last. TSessionEssai records the hooks a request calls.
 */
#include "foundation/services/AttenteBloquante.h"
#include "http/client/ClientHttp.h"
#include "http/client/ExceptionWinhttp.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/RequetesHttp.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using plateforme::DeUtf8;

TEST(EExceptionWinhttp, MessageDuCode) {
    // Code 0 means that there is no system error to describe: neither a number nor a second line
    // is added.
    EXPECT_EQ(EExceptionWinhttp(0, u"").Message, u"Échec de la requête http");
    EXPECT_EQ(EExceptionWinhttp(0, u"X").Message, u"Échec de la requête http (X)");
    // A URL that does not cut: no code, the call's name, no line break.
    EXPECT_EQ(EExceptionWinhttp(0, u"WinHttpCrackUrl").Message,
              u"Échec de la requête http (WinHttpCrackUrl)");
    // 12153 is 0x2F79. The number is padded to eight hexadecimal digits and its text follows on a
    // line of its own.
    EXPECT_EQ(EExceptionWinhttp(12153, u"").Message,
              u"Échec de la requête http (0x00002F79)\r\nEntête HTTP invalide.");
    // A number without a text keeps its place in the message, so the failure can still be
    // identified.
    EXPECT_EQ(EExceptionWinhttp(1, u"F").Message,
              u"Échec de la requête http (F - 0x00000001)\r\nErreur non précisée.");
    EXPECT_EQ(EExceptionWinhttp(12002, u"API_SEND_REQUEST").Message,
              u"Échec de la requête http (API_SEND_REQUEST - 0x00002EE2)\r\nLe délai d'attente "
              u"de la requête a expiré.");
}

// Every number a libcurl failure maps to has a text of its own.
TEST(EExceptionWinhttp, ChaqueCodeDuClientASonTexte) {
    // The range is walked without regard to the codes libcurl really defines, so the gaps must
    // also map to a number that has a text.
    for (int code = 1; code < 120; ++code) {
        const uint32_t numero = plateforme::CodeErreurDeCurl(code);
        SCOPED_TRACE(code);
        ASSERT_NE(numero, 0u);
        const String message = EExceptionWinhttp(numero, u"API_READ_DATA").Message;
        EXPECT_EQ(message.find(u"Erreur non précisée."), String::npos) << numero;
    }
    // 0 is libcurl's success and must not turn into an error number.
    EXPECT_EQ(plateforme::CodeErreurDeCurl(0), 0u);
}

// A session whose hooks record their calls and answer as told.
class TSessionEssai : public TSessionClientsHttp {
public:
    using TSessionClientsHttp::TSessionClientsHttp;
    void DebutRequete() override { Appels.push_back("debut"); }
    void FinRequete() override { Appels.push_back("fin"); }
    // Notes the host, port and scheme asked about, then answers with the two fields below. When it
    // returns false the session's own proxy setting stays in force, which the tunnel test relies
    // on.
    bool TryGetProxyRequete(const String& ANomServeur, uint16_t APortTcp, bool AHttps, IAttente*,
                            String& AProxy) override {
        Appels.push_back("proxy " + plateforme::EnUtf8(ANomServeur) + ":" +
                         std::to_string(APortTcp) + (AHttps ? " https" : " http"));
        AProxy = Proxy;
        return ProxyDeLaRequete;
    }
    // Reponses is a queue: each call takes its first answer, and an empty queue refuses. An
    // accepted call gives the same Basic credentials whatever schemes were offered, so the tests
    // can tell the calls apart only by Appels.
    bool TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                             TypeInfoAuthHttp& AInfoAuth) override {
        Appels.push_back("auth " + plateforme::EnUtf8(AProxy) + " " + std::to_string(ASchemas) +
                         " " + std::to_string(APremierSchema));
        if (Reponses.empty() || !Reponses.front()) {
            if (!Reponses.empty()) Reponses.erase(Reponses.begin());
            return false;
        }
        Reponses.erase(Reponses.begin());
        AInfoAuth.Schema = plateforme::kSchemaBasic;
        AInfoAuth.Identifiant = TypeLoginOffusque::Create(u"jean");
        AInfoAuth.MotDePasse = TypeMotDePasseOffusque::Create(u"s3cret");
        return true;
    }

    std::vector<std::string> Appels;
    String Proxy;
    bool ProxyDeLaRequete = false;
    std::vector<bool> Reponses; // of TryGetInfoAuthProxy, in order; false once empty
};

// Keeps the defaults except for the agent and the proxy kind. Without kSansProxy the session would
// follow the machine's default proxy, and the tests would depend on where they run.
TypeInfoCreationSessionClientsHttp SansProxy() {
    TypeInfoCreationSessionClientsHttp info;
    info.UserAgent = u"EssaiClientHttp";
    info.InfoProxy.GenreConfig = plateforme::kSansProxy;
    return info;
}

class RequeteHttp : public ::testing::Test {
protected:
    // One GET through a session, a connection and a request, as every caller chains them.
    String Obtenir(const std::string& AChemin, std::vector<uint8_t>* ACorps = nullptr,
                   uint16_t APort = 0) {
        // A new session at each call, so no connection or setting passes from one Obtenir to the
        // next.
        TSessionClientsHttp session(SansProxy());
        TClientHttp client(&session, u"127.0.0.1", APort ? APort : FServeur.Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", DeUtf8(AChemin), false, false,
                             u"HTTP/1.1");
        requete.Executer({}, u"X-Essai: 1\r\n", true, 0);
        // The body is copied out while the request still exists, as the three objects go away on
        // return.
        if (ACorps) *ACorps = requete.Reponse();
        return requete.StatutReponse();
    }

    std::string FDossier = essais::DossierDuTestEnCours("http");
    // Built from FDossier, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    essais::TServeurHttpEssai FServeur{FDossier};
    Ref<IAttente> FAttente = Ref<IAttente>(Creer<TAttenteBloquante>());
};

TEST_F(RequeteHttp, StatutEtCorpsDeLaReponse) {
    // Multiplying by 7 and keeping one byte runs through all 256 values. Zeros and line ends in
    // the body would reveal a reader that treats it as text.
    std::string contenu(100000, '\0');
    for (size_t i = 0; i < contenu.size(); ++i)
        contenu[i] = static_cast<char>(i * 7);
    essais::EcrireFichier(FDossier + "/f.bin", contenu);
    std::vector<uint8_t> corps;
    EXPECT_EQ(Obtenir("/f.bin", &corps), u"200");
    EXPECT_EQ(std::string(corps.begin(), corps.end()), contenu);

    // An HTTP error is an answer, not a failure.
    EXPECT_EQ(Obtenir("/absent", &corps), u"404");
    // The companion file imposes the status while the served file stays the same.
    essais::EcrireFichier(FDossier + "/f.bin.statut", "503");
    EXPECT_EQ(Obtenir("/f.bin"), u"503");
    // The path without a file was asked for as well: its 404 is the server's answer and not
    // something the client made up.
    EXPECT_EQ(FServeur.Requetes(), (std::vector<std::string>{"/f.bin", "/absent", "/f.bin"}));
}

TEST_F(RequeteHttp, UneReponseCouperLeve) {
    essais::EcrireFichier(FDossier + "/f.bin", std::string(50000, 'x'));
    // The companion file makes the server break off its answer, whatever its own content is.
    essais::EcrireFichier(FDossier + "/f.bin.coupe", "");
    try {
        Obtenir("/f.bin");
        FAIL() << "une réponse incomplète passe";
    } catch (const EExceptionWinhttp& e) {
        EXPECT_EQ(e.Code, plateforme::ERROR_WINHTTP_CONNECTION_ERROR);
        // 0x2EFE is 12030, the connection error. The name in front places the failure at the
        // reading of the body, after the status had arrived.
        EXPECT_NE(e.Message.find(u"(API_READ_DATA - 0x00002EFE)"), String::npos);
    }
}

// Interrupted once the server holds the request, which it would answer a minute later: the
// request can then go, and the session serves the next one.
TEST_F(RequeteHttp, InterrompreArreteLAttente) {
    essais::EcrireFichier(FDossier + "/f.bin", "x");
    essais::EcrireFichier(FDossier + "/lent.bin", "x");
    essais::EcrireFichier(FDossier + "/lent.bin.lent", "");
    // One session and one connection for both requests, so the second also shows that the
    // interruption left them usable.
    TSessionEssai session(SansProxy());
    TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
    {
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/lent.bin", false, false,
                             u"HTTP/1.1");
        // Waits until the server has noted the request, so that Interrompre strikes during the
        // wait and not before the sending. The 20-second limit lets the thread go on if the
        // request never arrives.
        std::thread interrupteur([&] {
            const auto echeance = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (FServeur.Requetes().empty() && std::chrono::steady_clock::now() < echeance)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            requete.Interrompre();
        });
        const auto debut = std::chrono::steady_clock::now();
        // An interruption is raised as EAbort, not as EExceptionWinhttp, so callers can tell it
        // from a network failure.
        EXPECT_EQ(essais::MessageDeClasse<EAbort>([&] { requete.Executer({}, u"", true, 0); }),
                  u"La requête HTTP a été interrompue.");
        // The thread uses requete by reference and has to be finished before the block destroys
        // it.
        interrupteur.join();
        // Well under the minute the server would take, so a wait that simply ran to its end would
        // fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(30));
    }
    TRequeteHttp suivante(&client, FAttente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
    suivante.Executer({}, u"", true, 0);
    EXPECT_EQ(suivante.StatutReponse(), u"200");
    // suivante has completed Executer and shows no end yet: FinRequete goes with the end of the
    // request object, not of its exchange. The one recorded comes from the block above.
    EXPECT_EQ(session.Appels,
              (std::vector<std::string>{
                  "debut", "proxy 127.0.0.1:" + std::to_string(FServeur.Port()) + " http", "fin",
                  "debut", "proxy 127.0.0.1:" + std::to_string(FServeur.Port()) + " http"}));
}

TEST_F(RequeteHttp, UnServeurAbsentLeve) {
    // The test server's port once it has gone: nothing listens there.
    uint16_t port;
    {
        essais::TServeurHttpEssai parti(essais::DossierDuTestEnCours("parti"));
        port = parti.Port();
    }
    try {
        // The port is passed explicitly, because the fixture's own server is still listening on
        // its port.
        Obtenir("/", nullptr, port);
        FAIL() << "une connexion refusée passe";
    } catch (const EExceptionWinhttp& e) {
        EXPECT_EQ(e.Code, plateforme::ERROR_WINHTTP_CANNOT_CONNECT);
        // The failure carries the name of the sending step: no answer was ever awaited.
        EXPECT_NE(e.Message.find(u"(API_SEND_REQUEST - 0x00002EFD)\r\nImpossible d'établir"),
                  String::npos)
            << plateforme::EnUtf8(e.Message);
    }
}

// Two requests of one session go over one connection, kept alive between them.
TEST_F(RequeteHttp, LaSessionGardeLaConnexion) {
    essais::EcrireFichier(FDossier + "/f.bin", "x");
    TSessionClientsHttp session(SansProxy());
    // The connection and request objects are new at each turn. Only the session lasts through
    // both, so a reuse can come from it alone.
    for (int i = 0; i < 2; ++i) {
        TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
        requete.Executer({}, u"", true, 0);
        EXPECT_EQ(requete.StatutReponse(), u"200");
    }
    const std::vector<std::string> connexions = FServeur.Connexions();
    // The server gives one identifier per request received, equal when two requests came over the
    // same connection.
    ASSERT_EQ(connexions.size(), 2u);
    EXPECT_EQ(connexions[0], connexions[1]);
}

namespace {

// A keep-alive peer of one answer per connection: it answers the first request of a
// connection, then closes it when told (and has closed it once Fermer returns).
class TPairFermant {
public:
    // Sets up the socket on the test's own thread, so the port is known and connections are
    // accepted by the system as soon as the constructor returns.
    TPairFermant() {
        FEcoute = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the address is still 0, which lets the system choose a free one; getsockname
        // then tells which.
        bind(FEcoute, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(FEcoute, 4);
        socklen_t n = sizeof a;
        getsockname(FEcoute, reinterpret_cast<sockaddr*>(&a), &n);
        FPort = ntohs(a.sin_port);
        // Started once the socket listens. It handles one connection at a time and stays on it
        // until told to close, so a second client would wait in the queue. The loop ends when
        // accept4 fails, after the destructor has shut the socket down.
        FThread = std::thread([this] {
            for (int c; (c = accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                ++FConnexions;
                std::string tete;
                char o[512];
                // The head may arrive in several pieces: reading goes on until the blank line that
                // ends it, or until the client closes or an error occurs.
                for (ssize_t r; tete.find("\r\n\r\n") == std::string::npos &&
                                (r = recv(c, o, sizeof o, 0)) > 0;)
                    tete.append(o, static_cast<size_t>(r));
                // The length tells the client where the answer ends, so it does not need the
                // connection to close and may keep it for a later request.
                const char reponse[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                (void)!send(c, reponse, sizeof reponse - 1, MSG_NOSIGNAL);
                std::unique_lock<std::mutex> verrou(FGarde);
                // The flag is tested as well as the signal, so an order given before this wait
                // begins is not lost and a spurious wake-up closes nothing.
                FSignal.wait(verrou, [this] { return FFermer; });
                // Consumed here, so the next connection stays open until an order of its own.
                FFermer = false;
                close(c);
                // Set after close, under the lock: whoever sees it knows that the descriptor has
                // already been closed.
                FFerme = true;
                FSignal.notify_all();
            }
        });
    }
    // The thread may be waiting for an order or for a connection. The flag releases the first wait
    // and shutdown the second, so both are needed before join.
    ~TPairFermant() {
        {
            const std::lock_guard<std::mutex> verrou(FGarde);
            FFermer = true;
        }
        FSignal.notify_all();
        shutdown(FEcoute, SHUT_RDWR);
        FThread.join();
        // Closed after the join, so the thread cannot use a descriptor number that the system has
        // given to something else.
        close(FEcoute);
    }
    uint16_t Port() const { return FPort; }
    int Connexions() const { return FConnexions; }
    void Fermer() {
        std::unique_lock<std::mutex> verrou(FGarde);
        FFermer = true;
        // Cleared under the same lock as the order is given, so the value awaited below belongs to
        // this closing and not to an earlier one.
        FFerme = false;
        FSignal.notify_all();
        FSignal.wait_for(verrou, std::chrono::seconds(10), [this] { return FFerme; });
    }

private:
    int FEcoute = -1;
    uint16_t FPort = 0;
    // Atomic because the test reads it without taking FGarde, while the thread increments it.
    std::atomic<int> FConnexions{0};
    std::mutex FGarde;
    std::condition_variable FSignal;
    // Both are read and written under FGarde: FFermer carries the order to the thread, FFerme its
    // completion back.
    bool FFermer = false, FFerme = false;
    std::thread FThread;
};

// Counts the turns of its waits.
class TAttenteComptee : public TAttenteBloquante {
public:
    int Tours = 0;

protected:
    // Counts, then leaves the work and both output arguments to the base class, so the wait
    // behaves as it would without the count.
    void TraiterTour(bool& ADormir, bool& AInactif) override {
        ++Tours;
        TAttenteBloquante::TraiterTour(ADormir, AInactif);
    }
};

} // namespace

// A kept connection that its peer closes while another request of the session waits: that
// wait does not spin on it, and the next request to that peer connects again.
TEST_F(RequeteHttp, UneConnexionGardeeFermeeParLePair) {
    essais::EcrireFichier(FDossier + "/f.bin", "x");
    TPairFermant pair;
    TSessionClientsHttp session(SansProxy());
    TClientHttp versPair(&session, u"127.0.0.1", pair.Port());
    TClientHttp versServeur(&session, u"127.0.0.1", FServeur.Port());
    // The request is gone when the lambda returns, which leaves its connection to the session. The
    // body is copied for that reason.
    const auto obtenir = [&](TClientHttp& AClient, IAttente* AAttente) {
        TRequeteHttp requete(&AClient, AAttente, u"GET", u"/f.bin", false, false, u"HTTP/1.1");
        requete.Executer({}, u"", true, 0);
        EXPECT_EQ(requete.StatutReponse(), u"200");
        return std::string(requete.Reponse().begin(), requete.Reponse().end());
    };
    // Leaves in the session a kept connection to pair, which pair then closes while the session
    // has no request running.
    EXPECT_EQ(obtenir(versPair, FAttente.Get()), "ok");
    pair.Fermer();
    Ref<TAttenteComptee> attente(Creer<TAttenteComptee>());
    EXPECT_EQ(obtenir(versServeur, attente.Get()), "x");
    // A closed socket is readable for good: if the wait kept watching it, it would wake without
    // pause and the turns would run into large numbers. A small local exchange needs far fewer
    // than 50.
    EXPECT_LT(attente->Tours, 50);
    EXPECT_EQ(obtenir(versPair, FAttente.Get()), "ok");
    // The second connection proves that the closed one was not used again for the last request.
    EXPECT_EQ(pair.Connexions(), 2);
}

// The body sent: what is handed over, then the callback's blocks up to the total; the
// callback is told how much was written before each block.
TEST_F(RequeteHttp, LeCorpsEnvoyeEtLesBlocsDuRappel) {
    TSessionClientsHttp session(SansProxy());
    TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
    const std::vector<uint8_t> debut{'a', 'b', 'c'};
    {
        TRequeteHttp requete(&client, FAttente.Get(), u"POST", u"/envoi", false, false,
                             u"HTTP/1.1");
        // The whole body is handed over at once; without a callback the total is left at 0.
        requete.Executer(debut, u"Content-Type: text/plain\r\n", true, 0);
        EXPECT_EQ(requete.StatutReponse(), u"200");
        // The server sends a received body back as its answer, so the answer shows what arrived.
        EXPECT_EQ(requete.Reponse(), debut);
    }
    std::vector<uint32_t> ecrits;
    const std::string bloc(70000, 'z');
    TRequeteHttp requete(&client, FAttente.Get(), u"PUT", u"/envoi", false, false, u"HTTP/1.1");
    // The total counts everything: 3 bytes given at once and two blocks of 70000, 140003 in all.
    // The callback is asked when 3 and then 70003 bytes are written; at 140003 the total is
    // reached and it is not asked again.
    requete.Executer(debut, u"", true, 3 + 2 * 70000, [&](uint32_t AEcrits) {
        ecrits.push_back(AEcrits);
        return std::vector<uint8_t>(bloc.begin(), bloc.end());
    });
    EXPECT_EQ(requete.StatutReponse(), u"200");
    // The server's copy of the body it received, which shows the order of the pieces as well as
    // their content.
    EXPECT_EQ(essais::LireFichier(FDossier + "/envoi.recu"), "abc" + bloc + bloc);
    EXPECT_EQ(ecrits, (std::vector<uint32_t>{3, 70003}));

    // A callback that raises ends Executer with its exception.
    TRequeteHttp echec(&client, FAttente.Get(), u"POST", u"/envoi", false, false, u"HTTP/1.1");
    // Ten bytes are announced and none are handed over, so the callback is needed from the start.
    // Its own exception comes out, not one about the network.
    EXPECT_EQ(essais::MessageDe([&] {
                  echec.Executer({}, u"", true, 10, [](uint32_t) -> std::vector<uint8_t> {
                      throw Exception(u"plus de données");
                  });
              }),
              u"plus de données");
}

// The body is bounded: a larger one is refused rather than filling the memory.
TEST_F(RequeteHttp, UnCorpsTropGrandLeve) {
    essais::EcrireFichier(FDossier + "/f.bin", std::string(5000, 'x'));
    TSessionClientsHttp session(SansProxy());
    TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
    TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
    // One byte less than the body, the closest case that must fail.
    requete.SetTailleMaxReponse(4999);
    EXPECT_EQ(essais::MessageDe<EExceptionWinhttp>([&] { requete.Executer({}, u"", true, 0); }),
              u"Échec de la requête http (API_READ_DATA - 0x00002F98)\r\nLa réponse du serveur "
              u"dépasse la taille maximale admise.");
    TRequeteHttp juste(&client, FAttente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
    // The limit is inclusive: a body of exactly the maximum size is accepted whole.
    juste.SetTailleMaxReponse(5000);
    juste.Executer({}, u"", true, 0);
    EXPECT_EQ(juste.Reponse().size(), 5000u);
}

// A receiver that fails while libcurl calls it (the memory for a header or a block, above
// all) fails the exchange: nothing is thrown through libcurl, and the session serves on.
TEST_F(RequeteHttp, UnRecepteurQuiLeveEchoueSansTraverserLibcurl) {
    essais::EcrireFichier(FDossier + "/f.bin", "contenu");
    // Stands where a request would, directly on the platform's transfer, so that the failure can
    // be provoked inside a callback. Lever chooses whether receiving data throws.
    struct TRecepteur : plateforme::IRecepteurTransfertHttp {
        bool Lever = true;
        std::optional<uint32_t> Code;
        std::string Corps;
        void EntetesDisponibles() override {}
        void DonneesRecues(const uint8_t* AOctets, size_t ATaille) override {
            if (Lever) throw std::bad_alloc();
            Corps.append(reinterpret_cast<const char*>(AOctets), ATaille);
        }
        void TransfertTermine(uint32_t ACode, uint32_t) override { Code = ACode; }
        // There is no body to send: zero bytes read with a result of true means the end, not a
        // failure.
        bool LireCorpsAEnvoyer(uint8_t*, size_t, size_t& ALus) override {
            ALus = 0;
            return true;
        }
        bool RembobinerCorps() override { return true; }
    } recepteur;
    uint32_t code = 0;
    std::unique_ptr<plateforme::TSessionHttp> session = plateforme::TSessionHttp::Creer(code);
    ASSERT_TRUE(session);
    session->DefinirProxy(plateforme::kSansProxy, "", "");
    // The failing exchange comes first, so the second turn shows the same session serving again
    // after it.
    for (const bool lever : {true, false}) {
        SCOPED_TRACE(lever);
        recepteur.Lever = lever;
        // Without this the loop below would stop at once on the result of the previous turn.
        recepteur.Code.reset();
        plateforme::TTransfertHttp transfert(*session, recepteur, false, "127.0.0.1",
                                             FServeur.Port(), "/f.bin", "GET", "HTTP/1.1", false);
        // Only starts the exchange. It moves forward in the calls to Servir below, on this thread.
        transfert.Envoyer({}, 0);
        const auto echeance = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!recepteur.Code && std::chrono::steady_clock::now() < echeance) {
            // The descriptor is readable when the session has something to do. The poll lasts at
            // most 100 ms and Servir is called either way, so work that depends on time alone also
            // advances.
            pollfd p{session->Descripteur(), POLLIN, 0};
            poll(&p, 1, 100);
            // An exception that crossed libcurl would come out here. It must instead reach
            // TransfertTermine as a non-zero code.
            ASSERT_NO_THROW(session->Servir());
        }
        ASSERT_TRUE(recepteur.Code);
        if (lever)
            EXPECT_NE(*recepteur.Code, 0u);
        else
            EXPECT_EQ(recepteur.Corps, "contenu");
    }
}

// The proxy a derived session names for a request serves it; its 407 goes to the credentials
// hook with the schemes offered, and the request is sent again with what the hook gives.
TEST_F(RequeteHttp, LeProxyDeLaRequeteEtSa407) {
    essais::EcrireFichier(FDossier + "/f.bin", "contenu");
    // "jean:s3cret" in Basic.
    essais::EcrireFichier(FDossier + "/f.bin.mandataire",
                          "Basic amVhbjpzM2NyZXQ=\nNTLM\nBasic realm=\"essai, ici\"\nDigest "
                          "realm=\"x\", nonce=\"y\"\n");
    // The test server plays the proxy as well, so the client's target never has to exist.
    const std::string proxy = "127.0.0.1:" + std::to_string(FServeur.Port());
    const struct {
        const char* Nom;
        std::vector<bool> Reponses;
        const char16_t* Statut;
        const char* Corps;
        // One entry per request that reached the proxy: two of them mean that the request was sent
        // again after the 407.
        std::vector<std::string> Autorisations;
    } cas[] = {
        {"sans identifiants", {}, u"407", "refus", {""}},
        {"identifiants après la 407",
         {false, true},
         u"200",
         "contenu",
         {"", "Basic amVhbjpzM2NyZXQ="}},
        {"identifiants dès la création", {true}, u"200", "contenu", {"Basic amVhbjpzM2NyZXQ="}},
    };
    // Autorisations keeps growing over the cases; this is where the entries of the current one
    // begin.
    size_t vues = 0;
    // Sends the event journal to a file that can be read back at the end, to look for the
    // credentials in it.
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TSessionEssai session(SansProxy());
        session.Proxy = DeUtf8(proxy);
        session.ProxyDeLaRequete = true;
        session.Reponses = c.Reponses;
        // No connection is made to this name and port: the answer can come only through the proxy,
        // which receives the full address, as checked after the loop.
        TClientHttp client(&session, u"serveur.invalide", 8080);
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
        requete.Executer({}, u"", true, 0);
        EXPECT_EQ(requete.StatutReponse(), c.Statut);
        EXPECT_EQ(std::string(requete.Reponse().begin(), requete.Reponse().end()), c.Corps);
        const std::vector<std::string> autorisations = FServeur.Autorisations();
        EXPECT_EQ(std::vector<std::string>(autorisations.begin() + vues, autorisations.end()),
                  c.Autorisations);
        vues = autorisations.size();
        EXPECT_EQ(session.Appels[1], "proxy serveur.invalide:8080 http");
        // The hook is first asked before anything is sent, when no scheme is known yet, hence the
        // two zeros.
        EXPECT_EQ(session.Appels[2], "auth " + proxy + " 0 0");
        // Without credentials at the start a 407 arrives and the hook is asked again. 11 is the
        // sum of the schemes offered, Basic 1, NTLM 2 and Digest 8; the 2 is the first one listed,
        // NTLM.
        if (std::string(c.Nom) != "identifiants dès la création") {
            // NTLM first, then Basic and Digest: the parameters' commas are no schemes.
            EXPECT_EQ(session.Appels[3], "auth " + proxy + " 11 2");
        }
    }
    EXPECT_EQ(FServeur.Requetes().front(), "http://serveur.invalide:8080/f.bin");
    // The credentials sent are nowhere in the journal.
    for (const plateforme::TEntreeJournalEvenements& e :
         plateforme::LireJournalEvenementsFichier()) {
        // Looked for in clear and, on the next line, in the Base64 form in which it is sent.
        EXPECT_EQ(e.Message.find(u"s3cret"), String::npos);
        EXPECT_EQ(e.Message.find(u"amVhbjpzM2NyZXQ"), String::npos);
    }
    unsetenv("KT_JOURNAL_EVENEMENTS_FICHIER");
}

// Requests of one session after one another (their easy handles kept from one to the next):
// each goes as it was asked, and credentials that one request was given reach none of the
// requests after it that have none.
TEST_F(RequeteHttp, LesRequetesSuccessivesDUneSession) {
    essais::EcrireFichier(FDossier + "/f.bin", "contenu");
    essais::EcrireFichier(FDossier + "/f.bin.mandataire", "Basic amVhbjpzM2NyZXQ=\nBasic\n");
    TSessionEssai session(SansProxy());
    session.Proxy = DeUtf8("127.0.0.1:" + std::to_string(FServeur.Port()));
    session.ProxyDeLaRequete = true;
    // Credentials at the first request's creation, none at the second's nor after its 407.
    session.Reponses = {true, false, false};
    // One connection object for the six requests, so anything left behind by one of them has the
    // best chance to show in the next.
    TClientHttp client(&session, u"serveur.invalide", 8080);
    // The order of the rows matters: credentials come before a request that has none, and a body
    // before a GET of the same path. A leftover would change the status or the answer of the row
    // that follows.
    const struct {
        const char16_t* Methode;
        const char16_t* Chemin;
        const char* Corps;
        const char16_t* Statut;
        const char* Reponse;
        const char* Autorisation;
    } cas[] = {
        {u"GET", u"/f.bin", "", u"200", "contenu", "Basic amVhbjpzM2NyZXQ="},
        {u"GET", u"/f.bin", "", u"407", "refus", ""},
        // A POST's body comes back from the server, a GET of the same path has none.
        {u"POST", u"/p.bin", "abc", u"200", "abc", ""},
        {u"GET", u"/p.bin", "", u"404", "absent", ""},
        {u"PUT", u"/p.bin", "defgh", u"200", "defgh", ""},
        {u"GET", u"/f.bin", "", u"407", "refus", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(String(c.Methode) + u" " + c.Chemin));
        // Taken before the request, since the server's list covers the requests of the earlier
        // rows too.
        const size_t vues = FServeur.Autorisations().size();
        TRequeteHttp requete(&client, FAttente.Get(), c.Methode, c.Chemin, false, false,
                             u"HTTP/1.1");
        requete.Executer(essais::Octets(c.Corps), u"", true, 0);
        EXPECT_EQ(requete.StatutReponse(), c.Statut);
        EXPECT_EQ(std::string(requete.Reponse().begin(), requete.Reponse().end()), c.Reponse);
        const std::vector<std::string> autorisations = FServeur.Autorisations();
        // Exactly one more: when the hook has nothing to give after a 407, the request is not sent
        // a second time.
        ASSERT_EQ(autorisations.size(), vues + 1);
        EXPECT_EQ(autorisations.back(), c.Autorisation);
    }
}

// Access kind 0 takes the machine's default setting.
TEST_F(RequeteHttp, LeProxyParDefautDeLaMachine) {
    essais::EcrireFichier(FDossier + "/f.bin", "contenu");
    const String proxy = u"127.0.0.1:" + IntToStr(FServeur.Port());
    // The default is shared by the whole process. The turn without a proxy comes last, so that is
    // what the tests run afterwards find.
    for (const bool nomme : {true, false}) {
        SCOPED_TRACE(nomme);
        TypeInfoProxyHttp::SetConfigProxyParDefaut(
            nomme ? TypeInfoProxyHttp{plateforme::kProxyNomme, proxy, u""}
                  : TypeInfoProxyHttp{plateforme::kSansProxy, u"", u""});
        // The proxy part is left as constructed, which is what makes the session take the default.
        TypeInfoCreationSessionClientsHttp info;
        TSessionClientsHttp session(info);
        TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
        requete.Executer({}, u"", true, 0);
        EXPECT_EQ(requete.StatutReponse(), u"200");
        // The request line tells the way taken: a proxy receives the full address, a server
        // reached directly only the path.
        EXPECT_EQ(FServeur.Requetes().back(),
                  nomme ? plateforme::EnUtf8(u"http://" + proxy + u"/f.bin") : "/f.bin");
    }
}

// A session's proxy setting: a named proxy serves what its bypass list does not name.
TEST_F(RequeteHttp, LeProxyNommeDeLaSessionEtSesExceptions) {
    essais::EcrireFichier(FDossier + "/f.bin", "contenu");
    const String proxy = u"127.0.0.1:" + IntToStr(FServeur.Port());
    // In the second row each scheme has its own proxy. Nothing of the test listens on port 1, so
    // taking the https entry for this plain request would fail to connect. In the last row a space
    // follows the semicolon and a star closes the address, and the exception must still apply.
    const struct {
        String Serveur;
        String Exceptions;
        const char16_t* Hote;
        bool ParLeProxy;
    } cas[] = {
        {proxy, u"", u"127.0.0.1", true},
        {u"https=127.0.0.1:1;http=" + proxy, u"", u"127.0.0.1", true},
        {proxy, u"autre.invalide;*.exemple.invalide", u"127.0.0.1", true},
        // "<local>" names the hosts without a dot.
        {proxy, u"<local>", u"127.0.0.1", true},
        {proxy, u"<local>", u"localhost", false},
        {proxy, u"autre.invalide; 127.0.0.*", u"127.0.0.1", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Serveur + u" / " + c.Exceptions + u" / " + c.Hote));
        TypeInfoCreationSessionClientsHttp info;
        info.InfoProxy = {plateforme::kProxyNomme, c.Serveur, c.Exceptions};
        TSessionClientsHttp session(info);
        // The destination is the same server as the proxy, so every row gets its 200 and the form
        // of the request line alone tells them apart.
        TClientHttp client(&session, c.Hote, FServeur.Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
        requete.Executer({}, u"", true, 0);
        EXPECT_EQ(requete.StatutReponse(), u"200");
        const std::string attendu = c.ParLeProxy ? "http://" + plateforme::EnUtf8(c.Hote) + ":" +
                                                       std::to_string(FServeur.Port()) + "/f.bin"
                                                 : "/f.bin";
        EXPECT_EQ(FServeur.Requetes().back(), attendu);
    }
}

// The old proxies' answer to Windows authentication in HTTP/1.0.
TEST_F(RequeteHttp, UneReponseHttp10AvecNtlm) {
    // An HTTP/1.0 answer that offers NTLM raises an exception, and its Via header selects which of
    // the two texts is used. With Basic alone the 407 is returned as an ordinary answer.
    const struct {
        const char* Entetes;
        const char16_t* Debut; // of the message, "" for a normal return
    } cas[] = {
        {"Proxy-Authenticate: NTLM\nVia: 1.0 mandataire (squid/2.7.STABLE9)\n",
         u"L'authentification Windows a échoué car vous utilisez la version 2.7 de Squid qui ne "
         u"gère pas HTTP version 1.1\r\nEntêtes HTTP :\r\nHTTP/1.0 407 "},
        {"Proxy-Authenticate: NTLM\nVia: 1.0 mandataire (squid/5.7)\n",
         u"L'authentification Windows a échoué car vous utilisez un proxy qui ne gère pas HTTP "
         u"version 1.1\r\nEntêtes HTTP :\r\nHTTP/1.0 407 "},
        {"Proxy-Authenticate: Basic\nVia: 1.0 mandataire (squid/2.7.STABLE9)\n", u""},
    };
    essais::EcrireFichier(FDossier + "/f.bin", "refus");
    essais::EcrireFichier(FDossier + "/f.bin.statut", "407");
    essais::EcrireFichier(FDossier + "/f.bin.version", "HTTP/1.0");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Entetes);
        // Replaced at each turn, while the status and the version set before the loop apply to all
        // three rows.
        essais::EcrireFichier(FDossier + "/f.bin.entetes", c.Entetes);
        TSessionClientsHttp session(SansProxy());
        TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
        const String debut(c.Debut);
        if (debut.empty()) {
            requete.Executer({}, u"", true, 0);
            EXPECT_EQ(requete.StatutReponse(), u"407");
        } else {
            const String message =
                essais::MessageDeClasse<Exception>([&] { requete.Executer({}, u"", true, 0); });
            // Only the beginning is compared, because the message goes on with the headers of the
            // answer, which are partly the server's own.
            EXPECT_EQ(message.substr(0, debut.size()), debut);
            EXPECT_NE(message.find(u"Proxy-Authenticate: NTLM\r\n"), String::npos);
        }
    }
}

// A wait that offers no sources is asked to test its condition again at a bounded delay,
// which moves the exchange.
class TAttenteSansSource : public TInterfacedObject, public virtual IAttente {
public:
    void Reveiller(TObject*) override {}
    void ActiverReveilSurInactiviteLongue() override {}
    void DesactiverReveilSurInactiviteLongue() override {}
    // Does the whole wait on the calling thread: it tests the condition, sleeps for the delay it
    // was given and tests again. If the condition did not move the exchange by itself, this loop
    // would not end.
    void Attendre(IConditionFinDAttente* ACondition, int64_t ADelai) override {
        Delais.push_back(ADelai);
        while (!ACondition->EstAtteinte(false, false))
            std::this_thread::sleep_for(std::chrono::milliseconds(ADelai));
    }
    bool EstEnAttente() override { return false; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}
    std::vector<int64_t> Delais;
};

TEST_F(RequeteHttp, UneAttenteSansSourceVerifieADelaiBorne) {
    essais::EcrireFichier(FDossier + "/f.bin", "contenu");
    Ref<TAttenteSansSource> attente(Creer<TAttenteSansSource>());
    TSessionClientsHttp session(SansProxy());
    TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
    TRequeteHttp requete(&client, attente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
    requete.Executer({}, u"", true, 0);
    EXPECT_EQ(requete.StatutReponse(), u"200");
    // An empty list would mean that the wait was never used, and the loop below would then check
    // nothing.
    ASSERT_FALSE(attente->Delais.empty());
    for (int64_t d : attente->Delais) {
        // A delay of 0 would make the wait spin; more than 20 ms would hold the exchange back at
        // each step.
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 20);
    }
}

// The session's settings: only what changes is set again; the system's TLS versions are
// never overridden.
TEST(SessionClientsHttp, ReconfigurerNeRegleQueCeQuiChange) {
    TypeInfoCreationSessionClientsHttp info = SansProxy();
    TSessionClientsHttp session(info);
    plateforme::TSessionHttp* h = session.Handle();
    // 0x2800 is TLS 1.2 (0x800) with TLS 1.3 (0x2000).
    EXPECT_EQ(h->ProtocolesSecurises(), std::optional<uint32_t>(0x2800));
    // Taken after creation, so the settings made by the constructor are not counted below.
    const uint32_t reglages = h->NombreReglages();
    // The same proxy and the same TLS choice: nothing may be set again.
    session.Reconfigurer(info.InfoProxy, false);
    EXPECT_EQ(h->NombreReglages(), reglages);

    const TypeInfoProxyHttp nomme{plateforme::kProxyNomme, u"mandataire:3128", u"<local>"};
    session.Reconfigurer(nomme, false);
    // The proxy alone differs, hence one setting more and not two.
    EXPECT_EQ(h->NombreReglages(), reglages + 1);
    EXPECT_EQ(h->Proxy().Serveur, "mandataire:3128");
    EXPECT_TRUE(session.InfoCreation().InfoProxy == nomme);
    session.Reconfigurer(nomme, true);
    EXPECT_EQ(h->NombreReglages(), reglages + 2);
    // One further setting, for TLS only: 0x280 is added, that is TLS 1.0 (0x80) and TLS 1.1
    // (0x200), on top of 0x2800.
    EXPECT_EQ(h->ProtocolesSecurises(), std::optional<uint32_t>(0x2A80));
    EXPECT_TRUE(session.InfoCreation().AnciennesVersionsTLS);

    // Takes 0x2000 away from the default set, which leaves TLS 1.2 alone.
    info.SansSupportTls1_3 = true;
    EXPECT_EQ(TSessionClientsHttp(info).Handle()->ProtocolesSecurises(),
              std::optional<uint32_t>(0x800));

    // The two options contradict each other on purpose: the system's choice wins, and no set of
    // versions is imposed.
    info.UtiliserVersionsTLSDuSysteme = true;
    info.AnciennesVersionsTLS = true;
    TSessionClientsHttp systeme(info);
    EXPECT_EQ(systeme.Handle()->ProtocolesSecurises(), std::nullopt);
    // Switched off and on again: a later change of the old-versions option must not impose a set
    // either.
    systeme.Reconfigurer(info.InfoProxy, false);
    systeme.Reconfigurer(info.InfoProxy, true);
    EXPECT_EQ(systeme.Handle()->ProtocolesSecurises(), std::nullopt);
}

// Over TLS, against a server whose certificate an authority of the test's own signed.
class RequeteHttps : public ::testing::Test {
protected:
    void SetUp() override {
        // Writes the certificate, its key and the authority into FDossier. They stay apart from
        // FServi, the folder the server answers from.
        ASSERT_TRUE(essais::CertificatServeurLocal(FDossier));
        // Created here rather than with the members, because the certificate files must exist
        // first.
        FServeur = std::make_unique<essais::TServeurHttpEssai>(FServi, FDossier + "/certificat.pem",
                                                               FDossier + "/cle.pem");
        // Holds for the whole process and not for one session, which is why TearDown has to undo
        // it even after a failed test.
        plateforme::DefinirAutoritesTls(FDossier + "/ac.pem");
    }
    void TearDown() override { plateforme::DefinirAutoritesTls(""); }

    std::string FDossier = essais::DossierDuTestEnCours("https");
    std::string FServi = essais::DossierDuTestEnCours("servi");
    std::unique_ptr<essais::TServeurHttpEssai> FServeur;
    Ref<IAttente> FAttente = Ref<IAttente>(Creer<TAttenteBloquante>());
};

TEST_F(RequeteHttps, StatutEtEntetesDeLaReponse) {
    // 607 characters in all, past the 499 mentioned further down.
    const std::string longue = "/suite?" + std::string(600, 'a');
    essais::EcrireFichier(FServi + "/f.bin", "contenu");
    essais::EcrireFichier(FServi + "/f.bin.entetes",
                          "Location: " + longue + "\nSet-Cookie: c=" + std::string(700, 'b') +
                              "\nLast-Modified: Tue, 29 Dec 2026 10:00:00 GMT\n"
                              "Content-Range: bytes 0-6/7\n");
    essais::EcrireFichier(FServi + "/vide.bin", "");
    TSessionClientsHttp session(SansProxy());
    TClientHttp client(&session, u"127.0.0.1", FServeur->Port());

    // The first true asks for https; the tests over plain HTTP pass false in that place.
    TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", true, false, u"HTTP/1.1");
    requete.Executer({}, u"", true, 0);
    EXPECT_EQ(requete.VersionReponse(), u"HTTP/1.1");
    EXPECT_EQ(requete.StatutReponse(), u"200");
    EXPECT_EQ(requete.StrStatutReponse(), u"OK");
    EXPECT_EQ(requete.TypeMimeReponse(), u"application/octet-stream");
    // Headers longer than 499 characters are read whole.
    EXPECT_EQ(requete.Location(), DeUtf8(longue));
    EXPECT_EQ(requete.SetCookie(), DeUtf8("c=" + std::string(700, 'b')));
    // Header names are found whatever their case: the server was given Set-Cookie.
    EXPECT_EQ(requete.GetEnteteHttpParNom(u"set-cookie"), requete.SetCookie());
    EXPECT_EQ(requete.LastModified(), u"Tue, 29 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(requete.ContentRange(), u"bytes 0-6/7");
    EXPECT_EQ(requete.EncodageContenu(), u"");
    // A missing header gives an empty string, not an exception.
    EXPECT_EQ(requete.GetEnteteHttpParNom(u"Absent"), u"");
    const String tous = requete.TousLesEntetesReponse();
    // The block is the raw head of the answer: it keeps the status line in front and the blank
    // line at the end.
    EXPECT_TRUE(tous.starts_with(u"HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(tous.ends_with(u"\r\n\r\n"));
    EXPECT_NE(tous.find(u"\r\nContent-Length: 7\r\n"), String::npos);
    EXPECT_EQ(std::string(requete.Reponse().begin(), requete.Reponse().end()), "contenu");

    TRequeteHttp absent(&client, FAttente.Get(), u"GET", u"/absent", true, false, u"HTTP/1.1");
    absent.Executer({}, u"", true, 0);
    EXPECT_EQ(absent.StatutReponse(), u"404");
    EXPECT_EQ(absent.StrStatutReponse(), u"Not Found");

    // An answer without a body ends at once with an empty body.
    TRequeteHttp vide(&client, FAttente.Get(), u"GET", u"/vide.bin", true, false, u"HTTP/1.1");
    vide.Executer({}, u"", true, 0);
    EXPECT_EQ(vide.StatutReponse(), u"200");
    EXPECT_TRUE(vide.Reponse().empty());
    // One TLS connection served the three.
    const std::vector<std::string> connexions = FServeur->Connexions();
    // One identifier per request, in order of arrival; the first and the last being equal shows
    // that the connection was kept.
    ASSERT_EQ(connexions.size(), 3u);
    EXPECT_EQ(connexions[0], connexions[2]);
}

// TLS peers are verified, whatever the TLS versions: a server whose certificate no
// authority signed is refused, also when the old versions are allowed.
TEST_F(RequeteHttps, UnCertificatNonReconnuEstRefuse) {
    // Takes back the authority that SetUp declared, so the server's certificate is signed by
    // nobody the client knows.
    plateforme::DefinirAutoritesTls("");
    for (const bool anciennes : {false, true}) {
        SCOPED_TRACE(anciennes);
        TypeInfoCreationSessionClientsHttp info = SansProxy();
        // The two turns take opposite TLS settings: the system's versions first, then a set that
        // includes the old ones.
        info.UtiliserVersionsTLSDuSysteme = !anciennes;
        info.AnciennesVersionsTLS = anciennes;
        TSessionClientsHttp session(info);
        TClientHttp client(&session, u"127.0.0.1", FServeur->Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", true, false, u"HTTP/1.1");
        try {
            requete.Executer({}, u"", true, 0);
            FAIL() << "un certificat non reconnu passe";
        } catch (const EExceptionWinhttp& e) {
            EXPECT_EQ(e.Code, plateforme::ERROR_WINHTTP_SECURE_FAILURE);
            EXPECT_NE(e.Message.find(u"API_SEND_REQUEST"), String::npos);
        }
        EXPECT_TRUE(requete.Reponse().empty());
    }
    // The refusal comes during the handshake, so no request line, path or header was sent to this
    // server.
    EXPECT_TRUE(FServeur->Requetes().empty());
}

// The authorities named for the exchanges started from then on: a request of a session whose
// earlier one trusted the test's authority is verified against the system's store again.
TEST_F(RequeteHttps, LesAutoritesDesRequetesSuivantes) {
    essais::EcrireFichier(FServi + "/f.bin", "contenu");
    // The session lasts through both requests, so a kept connection is available to the second
    // one.
    TSessionClientsHttp session(SansProxy());
    TClientHttp client(&session, u"127.0.0.1", FServeur->Port());
    {
        // In a block of its own, so the request has ended and given its connection back before the
        // authorities change.
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", true, false, u"HTTP/1.1");
        requete.Executer({}, u"", true, 0);
        EXPECT_EQ(requete.StatutReponse(), u"200");
    }
    plateforme::DefinirAutoritesTls("");
    TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", true, false, u"HTTP/1.1");
    const String message =
        essais::MessageDe<EExceptionWinhttp>([&] { requete.Executer({}, u"", true, 0); });
    // 0x2F8F is 12175, the secure-channel failure.
    EXPECT_NE(message.find(u"0x00002F8F"), String::npos) << plateforme::EnUtf8(message);
    // One request arrived, the first. The second did not slip through the connection opened while
    // the test's authority was accepted.
    EXPECT_EQ(FServeur->Requetes(), std::vector<std::string>{"/f.bin"});
}

// Through a proxy, https goes in a tunnel; the proxy's 407 to the tunnel is the request's
// answer, handled as any 407: the hook's credentials open the tunnel at the next send.
TEST_F(RequeteHttps, LeTunnelDuProxyEtSa407) {
    essais::EcrireFichier(FServi + "/f.bin", "contenu");
    const std::string dossierProxy = essais::DossierDuTestEnCours("mandataire");
    // A second server, in plain HTTP, plays the proxy; the fixture's own server stays the https
    // destination behind it.
    essais::TServeurHttpEssai mandataire(dossierProxy);
    const String proxy = u"127.0.0.1:" + IntToStr(mandataire.Port());
    const std::string cible = "CONNECT 127.0.0.1:" + std::to_string(FServeur->Port());
    const struct {
        const char* Nom;
        bool Demande;
        std::vector<bool> Reponses;
        const char16_t* Statut;
        const char* Corps;
    } cas[] = {
        {"tunnel ouvert", false, {}, u"200", "contenu"},
        {"407 sans identifiants", true, {}, u"407", ""},
        {"identifiants après la 407", true, {false, true}, u"200", "contenu"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Written at the second row and still there for the third, so the row that wants an open
        // proxy has to come first.
        if (c.Demande)
            essais::EcrireFichier(dossierProxy + "/connect.mandataire",
                                  "Basic amVhbjpzM2NyZXQ=\nBasic realm=\"essai\"\n");
        TypeInfoCreationSessionClientsHttp info;
        info.InfoProxy = {plateforme::kProxyNomme, proxy, u""};
        TSessionEssai session(info);
        // ProxyDeLaRequete stays false: the hook names no proxy, and the one from the session's
        // setting serves the request. This field is only what the hook would have given.
        session.Proxy = proxy;
        session.Reponses = c.Reponses;
        TClientHttp client(&session, u"127.0.0.1", FServeur->Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", true, false, u"HTTP/1.1");
        requete.Executer({}, u"", true, 0);
        EXPECT_EQ(requete.StatutReponse(), c.Statut);
        EXPECT_EQ(std::string(requete.Reponse().begin(), requete.Reponse().end()), c.Corps);
        if (c.Demande) {
            EXPECT_EQ(session.Appels[2], "auth " + plateforme::EnUtf8(proxy) + " 0 0");
            // The fourth call exists only if the 407 to the tunnel led to a second question to the
            // hook. The assertion keeps the index below within the list.
            ASSERT_GE(session.Appels.size(), 4u);
            // Basic, whose value is 1, is the only scheme offered and therefore also the first.
            EXPECT_EQ(session.Appels[3], "auth " + plateforme::EnUtf8(proxy) + " 1 1");
        }
    }
    // The proxy is asked for a tunnel to the host and port, and does not see the path of the
    // request.
    EXPECT_EQ(mandataire.Requetes().front(), cible);
    EXPECT_EQ(mandataire.Autorisations().back(), "Basic amVhbjpzM2NyZXQ=");
}

// The receive time-out given to the request ends a wait for a server that does not answer.
TEST_F(RequeteHttp, LeDelaiDeReceptionExpire) {
    essais::EcrireFichier(FDossier + "/lent.bin", "x");
    essais::EcrireFichier(FDossier + "/lent.bin.lent", "");
    TSessionClientsHttp session(SansProxy());
    TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
    TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/lent.bin", false, false, u"HTTP/1.1");
    // The connection and the sending succeed at once, so the receive time-out is the one left to
    // end the wait, long before the server answers.
    requete.AffecterTimeOuts(0, 5000, 1000, 1000);
    try {
        requete.Executer({}, u"", true, 0);
        FAIL() << "le délai passe";
    } catch (const EExceptionWinhttp& e) {
        EXPECT_EQ(e.Code, plateforme::ERROR_WINHTTP_TIMEOUT);
        // The message names the receiving step, which tells this expiry from one while connecting
        // or sending.
        EXPECT_NE(e.Message.find(u"(API_RECEIVE_RESPONSE - 0x00002EE2)"), String::npos);
    }
}

// The old TLS versions are allowed only with a warning in the journal.
// 0 when a session without old TLS notes nothing and one with them notes the warning once.
int CodeNoteAnciennesVersionsTls() {
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    TypeInfoCreationSessionClientsHttp info = SansProxy();
    // The journal may already hold entries, so the first check compares sizes instead of expecting
    // it to be empty.
    const size_t avant = plateforme::LireJournalEvenementsFichier().size();
    TSessionClientsHttp sans(info);
    // The results differ by step: 1 when the plain session wrote something, 2 when the number of
    // warnings is not one.
    if (plateforme::LireJournalEvenementsFichier().size() != avant) return 1;
    info.AnciennesVersionsTLS = true;
    TSessionClientsHttp avec(info);
    // A second session with the old versions allowed: it must not add another warning.
    TSessionClientsHttp encore(info);
    const std::vector<plateforme::TEntreeJournalEvenements> journal =
        plateforme::LireJournalEvenementsFichier();
    const auto notes = std::count_if(
        journal.begin(), journal.end(), [](const plateforme::TEntreeJournalEvenements& e) {
            return e.Type == plateforme::EVENTLOG_WARNING_TYPE &&
                   e.Message == String(RS_AnciennesVersionsTlsAutorisees);
        });
    return notes == 1 ? 0 : 2;
}

TEST(SessionClientsHttp, LesAnciennesVersionsTlsSontNoteesAuJournal) {
    // Noted once a process: checked in a process of its own, whatever ran before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test program again for the child instead of continuing from a
    // copy of this process, so a warning already noted by another test does not count. The
    // function's result travels back as the exit code, and 0 is the success expected.
    EXPECT_EXIT(std::exit(CodeNoteAnciennesVersionsTls()), ::testing::ExitedWithCode(0), "");
}

} // namespace
