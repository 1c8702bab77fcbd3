#include "foundation/services/AttenteBloquante.h"
#include "http/client/ClientHttp.h"
#include "http/client/ExceptionWinhttp.h"
#include "platform/system/RequetesHttp.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using plateforme::DeUtf8;

TEST(EExceptionWinhttp, MessageDuCode) {
    EXPECT_EQ(EExceptionWinhttp(0, u"").Message, u"Échec de la requête http");
    EXPECT_EQ(EExceptionWinhttp(0, u"X").Message, u"Échec de la requête http (X)");
    EXPECT_EQ(EExceptionWinhttp(12153, u"").Message,
              u"Échec de la requête http (0x00002F79)\r\nEntête HTTP invalide.");
    EXPECT_EQ(EExceptionWinhttp(1, u"F").Message,
              u"Échec de la requête http (F - 0x00000001)\r\nErreur non précisée.");
}

class RequeteHttp : public ::testing::Test {
protected:
    // One GET through a session, a connection and a request, as every caller chains them.
    String Obtenir(const std::string& AChemin, std::vector<uint8_t>* ACorps = nullptr,
                   uint16_t APort = 0) {
        TypeInfoCreationSessionClientsHttp info;
        info.UserAgent = u"EssaiClientHttp";
        info.InfoProxy.GenreConfig = plateforme::kSansProxy;
        TSessionClientsHttp session(info);
        TClientHttp client(&session, u"127.0.0.1", APort ? APort : FServeur.Port());
        TRequeteHttp requete(&client, FAttente.Get(), u"GET", DeUtf8(AChemin), false, false,
                             u"HTTP/1.1");
        requete.Executer({}, u"X-Essai: 1\r\n", true, 0);
        if (ACorps) *ACorps = requete.Reponse();
        return requete.StatutReponse();
    }

    std::string FDossier = essais::SousDossierEssai("http");
    essais::TServeurHttpEssai FServeur{FDossier};
    Ref<IAttente> FAttente = Ref<IAttente>(Creer<TAttenteBloquante>());
};

TEST_F(RequeteHttp, StatutEtCorpsDeLaReponse) {
    std::string contenu(100000, '\0');
    for (size_t i = 0; i < contenu.size(); ++i)
        contenu[i] = static_cast<char>(i * 7);
    essais::EcrireFichier(FDossier + "/f.bin", contenu);
    std::vector<uint8_t> corps;
    EXPECT_EQ(Obtenir("/f.bin", &corps), u"200");
    EXPECT_EQ(std::string(corps.begin(), corps.end()), contenu);

    // An HTTP error is an answer, not a failure.
    EXPECT_EQ(Obtenir("/absent", &corps), u"404");
    essais::EcrireFichier(FDossier + "/f.bin.statut", "503");
    EXPECT_EQ(Obtenir("/f.bin"), u"503");
    EXPECT_EQ(FServeur.Requetes(), (std::vector<std::string>{"/f.bin", "/absent", "/f.bin"}));
}

TEST_F(RequeteHttp, UneReponseCouperLeve) {
    essais::EcrireFichier(FDossier + "/f.bin", std::string(50000, 'x'));
    essais::EcrireFichier(FDossier + "/f.bin.coupe", "");
    try {
        Obtenir("/f.bin");
        FAIL() << "une réponse incomplète passe";
    } catch (const EExceptionWinhttp& e) {
        EXPECT_EQ(e.Code, plateforme::ERROR_WINHTTP_CONNECTION_ERROR);
    }
}

TEST_F(RequeteHttp, InterrompreArreteLAttente) {
    essais::EcrireFichier(FDossier + "/f.bin", "x");
    essais::EcrireFichier(FDossier + "/f.bin.lent", "");
    TypeInfoCreationSessionClientsHttp info;
    info.InfoProxy.GenreConfig = plateforme::kSansProxy;
    TSessionClientsHttp session(info);
    TClientHttp client(&session, u"127.0.0.1", FServeur.Port());
    TRequeteHttp requete(&client, FAttente.Get(), u"GET", u"/f.bin", false, false, u"HTTP/1.1");
    // Interrupted once the server holds the request, which it would answer a minute later.
    std::thread interrupteur([&] {
        const auto echeance = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (FServeur.Requetes().empty() && std::chrono::steady_clock::now() < echeance)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        requete.Interrompre();
    });
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(essais::MessageDe<EExceptionWinhttp>([&] { requete.Executer({}, u"", true, 0); }),
              u"La requête HTTP a été interrompue.");
    interrupteur.join();
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(30));
}

// TLS peers are verified: a server whose certificate no authority signed is refused.
TEST(RequeteHttps, UnCertificatNonReconnuEstRefuse) {
    const std::string dossier = essais::SousDossierEssai("https");
    ASSERT_TRUE(essais::ExecuterDans(
        dossier, "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                 "-addext subjectAltName=IP:127.0.0.1 -keyout cle.pem -out certificat.pem"));
    essais::EcrireFichier(dossier + "/f.bin", "x");
    essais::TServeurHttpEssai serveur(dossier, dossier + "/certificat.pem", dossier + "/cle.pem");
    TypeInfoCreationSessionClientsHttp info;
    info.InfoProxy.GenreConfig = plateforme::kSansProxy;
    info.UtiliserVersionsTLSDuSysteme = true;
    TSessionClientsHttp session(info);
    TClientHttp client(&session, u"127.0.0.1", serveur.Port());
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    TRequeteHttp requete(&client, attente.Get(), u"GET", u"/f.bin", true, false, u"HTTP/1.1");
    try {
        requete.Executer({}, u"", true, 0);
        FAIL() << "un certificat non reconnu passe";
    } catch (const EExceptionWinhttp& e) {
        EXPECT_EQ(e.Code, plateforme::ERROR_WINHTTP_SECURE_FAILURE);
    }
    EXPECT_TRUE(requete.Reponse().empty());
}

TEST_F(RequeteHttp, UnServeurAbsentLeve) {
    // The test server's port once it has gone: nothing listens there.
    uint16_t port;
    {
        essais::TServeurHttpEssai parti(essais::SousDossierEssai("parti"));
        port = parti.Port();
    }
    try {
        Obtenir("/", nullptr, port);
        FAIL() << "une connexion refusée passe";
    } catch (const EExceptionWinhttp& e) {
        EXPECT_EQ(e.Code, plateforme::ERROR_WINHTTP_CANNOT_CONNECT);
    }
}

} // namespace
