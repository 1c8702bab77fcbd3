#include "communication/PointsDAttacheCanaux.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/Sddl.h"
#include "platform/system/Sockets.h"
#include "platform/system/TubesNommes.h"
#include "serialization/json/JSONUtilitaire.h"
#include "tests/support/AutreCompteEssai.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/PortEssai.h"
#include "tests/support/SecretMachineEssai.h"

#include <gtest/gtest.h>

#include <fstream>
#include <pwd.h>
#include <string>
#include <unistd.h>

using namespace plateforme;

using essais::kAttenteLongue;
using essais::NomTubeDuTest;
using essais::RecevoirPaquet;
using essais::TPaquetRecu;

namespace {

// The values the connectors give.
Ref<IPointDAttacheCanauxCommunication> Serveur(const String& ANom) {
    return Creer<TPointDAttacheServeurTubesNommes>(ANom, 0x40080003, 0, 255, 65536, 65536, 50,
                                                   u"D:(D;;GA;;;NU)(A;;GA;;;WD)");
}
Ref<IPointDAttacheCanauxCommunication> Client(const String& ANom) {
    return Creer<TPointDAttacheClientTubeNomme>(ANom, 0xC0000000, 0);
}

HANDLE HandleDe(THandleCanal ACanal) {
    return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(ACanal));
}

struct TPort {
    HANDLE Handle = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    ~TPort() { CloseHandle(Handle); }
};

uint8_t gTampon[TAILLE_TAMPON_OUVERTURE_CANAL];

} // namespace

TEST(PointsDAttache, TubeNommeEntreDeuxProcessus) {
    if (essais::RoleEnfant() == "client") {
        TPort port;
        auto client = Client(NomTubeDuTest());
        EXPECT_EQ(0, client->Initialiser(port.Handle));
        OVERLAPPED ov{};
        THandleCanal canal = CANAL_INVALIDE;
        ASSERT_EQ(0, client->OuvrirCanal(port.Handle, &ov, gTampon, canal));
        ASSERT_NE(CANAL_INVALIDE, canal);
        String description;
        EXPECT_TRUE(client->DecrireCanal(canal, description));
        EXPECT_NE(String::npos, description.find(u"\"role\":\"client\""));
        // One channel per activation.
        THandleCanal second = CANAL_INVALIDE;
        EXPECT_EQ(0, client->OuvrirCanal(port.Handle, &ov, gTampon, second));
        EXPECT_EQ(CANAL_INVALIDE, second);
        OVERLAPPED ecriture{};
        WriteFile(HandleDe(canal), "ping", 4, nullptr, &ecriture);
        EXPECT_EQ(0u, RecevoirPaquet(port.Handle).Code);
        EXPECT_EQ(0, client->FermerCanal(canal));
        return;
    }
    TPort port;
    auto serveur = Serveur(NomTubeDuTest());
    EXPECT_FALSE(serveur->EstEnModeMessage());
    EXPECT_EQ(0, serveur->Initialiser(port.Handle));
    OVERLAPPED ov{};
    THandleCanal canal = CANAL_INVALIDE;
    ASSERT_EQ(997, serveur->OuvrirCanal(port.Handle, &ov, gTampon, canal));
    ASSERT_NE(CANAL_INVALIDE, canal);
    essais::TProcessusEnfant enfant("client");
    TPaquetRecu p = RecevoirPaquet(port.Handle);
    EXPECT_EQ(&ov, p.Overlapped);
    EXPECT_EQ(0u, p.Code);
    String description;
    EXPECT_TRUE(serveur->DecrireCanal(canal, description));
    EXPECT_EQ(u"{\"type\":\"namedpipe\",\"role\":\"server\",\"name\":\"" +
                  DeUtf8("\\\\\\\\.\\\\pipe\\\\Essai-TubeNommeEntreDeuxProcessus") +
                  u"\",\"id\":\"CN_" + DeUtf8(std::to_string(canal)) + u"\"}",
              description);
    char tampon[16] = {};
    OVERLAPPED lecture{};
    ReadFile(HandleDe(canal), tampon, sizeof tampon, nullptr, &lecture);
    p = RecevoirPaquet(port.Handle);
    EXPECT_EQ(&lecture, p.Overlapped);
    EXPECT_EQ("ping", std::string(tampon, p.NbOctets));
    EXPECT_EQ(0, enfant.Attendre());

    // The first-instance flag is spent: the next instances are made without it.
    OVERLAPPED ov2{};
    THandleCanal autre = CANAL_INVALIDE;
    EXPECT_EQ(997, serveur->OuvrirCanal(port.Handle, &ov2, gTampon, autre));
    EXPECT_NE(CANAL_INVALIDE, autre);
    EXPECT_EQ(0, serveur->FermerCanal(canal));
    EXPECT_EQ(0, serveur->FermerCanal(autre));
    EXPECT_EQ(ERROR_OPERATION_ABORTED, RecevoirPaquet(port.Handle).Code);
    EXPECT_EQ(0, serveur->FermerCanal(CANAL_INVALIDE));
    EXPECT_EQ(0, serveur->Finaliser());
}

TEST(PointsDAttache, NomDejaServiParUnAutreProcessusEtServeurAbsent) {
    if (essais::RoleEnfant() == "second") {
        TPort port;
        auto serveur = Serveur(NomTubeDuTest());
        OVERLAPPED ov{};
        THandleCanal canal = CANAL_INVALIDE;
        EXPECT_EQ(static_cast<int32_t>(ERROR_ACCESS_DENIED),
                  serveur->OuvrirCanal(port.Handle, &ov, gTampon, canal));
        EXPECT_EQ(CANAL_INVALIDE, canal);
        return;
    }
    TPort port;
    {
        auto client = Client(NomTubeDuTest());
        OVERLAPPED ov{};
        THandleCanal canal = CANAL_INVALIDE;
        EXPECT_EQ(static_cast<int32_t>(ERROR_FILE_NOT_FOUND),
                  client->OuvrirCanal(port.Handle, &ov, gTampon, canal));
        EXPECT_EQ(CANAL_INVALIDE, canal);
    }
    auto serveur = Serveur(NomTubeDuTest());
    OVERLAPPED ov{};
    THandleCanal canal = CANAL_INVALIDE;
    ASSERT_EQ(997, serveur->OuvrirCanal(port.Handle, &ov, gTampon, canal));
    essais::TProcessusEnfant enfant("second");
    EXPECT_EQ(0, enfant.Attendre());
    EXPECT_EQ(0, serveur->FermerCanal(canal));
    EXPECT_EQ(ERROR_OPERATION_ABORTED, RecevoirPaquet(port.Handle).Code);
}

// The first instance is made when the end point starts: refused there when the name has
// instances in this process or is served by another one; the first opening takes it, and a
// first instance that no opening took goes with the end.
TEST(PointsDAttache, PremiereInstanceFaiteAuDemarrage) {
    if (essais::RoleEnfant() == "second") {
        TPort port;
        EXPECT_EQ(static_cast<int32_t>(ERROR_ACCESS_DENIED),
                  Serveur(NomTubeDuTest())->Initialiser(port.Handle));
        return;
    }
    TPort port;
    auto premier = Serveur(NomTubeDuTest());
    ASSERT_EQ(0, premier->Initialiser(port.Handle));
    EXPECT_EQ(static_cast<int32_t>(ERROR_ACCESS_DENIED),
              Serveur(NomTubeDuTest())->Initialiser(port.Handle));
    {
        essais::TProcessusEnfant enfant("second");
        EXPECT_EQ(0, enfant.Attendre());
    }
    OVERLAPPED ov{};
    THandleCanal canal = CANAL_INVALIDE;
    ASSERT_EQ(997, premier->OuvrirCanal(port.Handle, &ov, gTampon, canal));
    EXPECT_NE(CANAL_INVALIDE, canal);
    auto client = Client(NomTubeDuTest());
    OVERLAPPED ovClient{};
    THandleCanal canalClient = CANAL_INVALIDE;
    EXPECT_EQ(0, client->OuvrirCanal(port.Handle, &ovClient, gTampon, canalClient));
    EXPECT_EQ(&ov, RecevoirPaquet(port.Handle).Overlapped);
    EXPECT_EQ(0, client->FermerCanal(canalClient));
    EXPECT_EQ(0, premier->FermerCanal(canal));
    EXPECT_EQ(0, premier->Finaliser());

    auto inutilise = Serveur(NomTubeDuTest());
    ASSERT_EQ(0, inutilise->Initialiser(port.Handle));
    EXPECT_EQ(0, inutilise->Finaliser());
    auto suivant = Serveur(NomTubeDuTest());
    EXPECT_EQ(0, suivant->Initialiser(port.Handle));
    EXPECT_EQ(0, suivant->Finaliser());
}

TEST(PointsDAttache, DescriptionEchappeCeQueJsonExige) {
    const String nom = u"\\\\.\\pipe\\a\"b\\c\x01\n\té";
    String description;
    EXPECT_TRUE(Serveur(nom)->DecrireCanal(42, description));
    EXPECT_EQ(u"{\"type\":\"namedpipe\",\"role\":\"server\",\"name\":"
              u"\"\\\\\\\\.\\\\pipe\\\\a\\\"b\\\\c\\u0001\\n\\té\",\"id\":\"CN_42\"}",
              description);
    auto relu = TJSONUtilitaire::Parse(description);
    ASSERT_TRUE(relu);
    EXPECT_EQ(EnUtf8(nom), (*relu)["name"].get<std::string>());
    EXPECT_TRUE(Client(nom)->DecrireCanal(7, description));
    EXPECT_NE(String::npos, description.find(u"\"role\":\"client\""));
    EXPECT_NE(String::npos, description.find(u"\"id\":\"CN_7\"}"));
}

TEST(PointsDAttache, ClientTcp) {
    essais::TEcouteBoucle ecoute;
    ASSERT_NE(INVALID_SOCKET, ecoute.Socket());
    const sockaddr_storage cible = ecoute.Adresse();
    const std::string port = std::to_string(ecoute.Port());

    TPort completion;
    Ref<IPointDAttacheCanauxCommunication> client = Creer<TPointDAttacheClientSocket>(cible);
    EXPECT_TRUE(client->AvecVerificationInactivite());
    EXPECT_FALSE(client->EstEnModeMessage());
    EXPECT_EQ(0, client->Initialiser(completion.Handle));
    OVERLAPPED ov{};
    THandleCanal canal = CANAL_INVALIDE;
    ASSERT_EQ(997, client->OuvrirCanal(completion.Handle, &ov, gTampon, canal));
    ASSERT_NE(CANAL_INVALIDE, canal);
    TPaquetRecu p = RecevoirPaquet(completion.Handle);
    EXPECT_EQ(&ov, p.Overlapped);
    EXPECT_EQ(0u, p.Code);
    String description;
    ASSERT_TRUE(client->DecrireCanal(canal, description));
    auto json = TJSONUtilitaire::Parse(description);
    ASSERT_TRUE(json);
    EXPECT_EQ("tcp", (*json)["type"].get<std::string>());
    EXPECT_EQ("client", (*json)["role"].get<std::string>());
    EXPECT_EQ(0u, (*json)["localaddress"].get<std::string>().rfind("127.0.0.1:", 0));
    EXPECT_EQ("127.0.0.1:" + port, (*json)["remoteaddress"].get<std::string>());
    EXPECT_EQ("CN_" + std::to_string(canal), (*json)["id"].get<std::string>());
    EXPECT_EQ(description.find(u"\"localaddress\""),
              description.find(u"\"role\":\"client\",") + 16);
    THandleCanal second = CANAL_INVALIDE;
    EXPECT_EQ(0, client->OuvrirCanal(completion.Handle, &ov, gTampon, second));
    EXPECT_EQ(CANAL_INVALIDE, second);
    EXPECT_EQ(0, client->FermerCanal(canal));

    // A new activation may connect again; nothing listens any more.
    ecoute.Fermer();
    EXPECT_EQ(0, client->Initialiser(completion.Handle));
    OVERLAPPED refus{};
    canal = CANAL_INVALIDE;
    ASSERT_EQ(997, client->OuvrirCanal(completion.Handle, &refus, gTampon, canal));
    ASSERT_NE(CANAL_INVALIDE, canal);
    p = RecevoirPaquet(completion.Handle);
    EXPECT_EQ(&refus, p.Overlapped);
    EXPECT_EQ(WSAECONNREFUSED, p.Code);
    EXPECT_FALSE(client->DecrireCanal(canal, description));
    EXPECT_EQ(String(), description);
    EXPECT_EQ(0, client->FermerCanal(canal));
    EXPECT_EQ(WAIT_TIMEOUT_CODE, RecevoirPaquet(completion.Handle, 0).Code);
}

TEST(PointsDAttache, ModesEtGravites) {
    sockaddr_storage adresse{};
    adresse.ss_family = AF_INET;
    Ref<IPointDAttacheCanauxCommunication> socket = Creer<TPointDAttacheClientSocket>(adresse);
    auto serveur = Serveur(NomTubeDuTest());
    auto client = Client(NomTubeDuTest());
    Ref<IPointDAttacheCanauxCommunication> serveurMessages =
        Creer<TPointDAttacheServeurTubesNommes>(NomTubeDuTest(), 0x40080003, PIPE_TYPE_MESSAGE, 1,
                                                0, 0, 0, u"");
    Ref<IPointDAttacheCanauxCommunication> clientMessages =
        Creer<TPointDAttacheClientTubeNomme>(NomTubeDuTest(), 0xC0000000, PIPE_READMODE_MESSAGE);
    EXPECT_TRUE(serveurMessages->EstEnModeMessage());
    EXPECT_TRUE(clientMessages->EstEnModeMessage());
    EXPECT_FALSE(client->EstEnModeMessage());
    EXPECT_FALSE(serveur->AvecVerificationInactivite());
    EXPECT_FALSE(client->AvecVerificationInactivite());

    for (uint32_t code : {64u, 121u, 1236u, 10053u, 10054u}) {
        EXPECT_FALSE(socket->EstErreurSignificative(static_cast<int32_t>(code))) << code;
        EXPECT_TRUE(serveur->EstErreurSignificative(static_cast<int32_t>(code))) << code;
        EXPECT_TRUE(client->EstErreurSignificative(static_cast<int32_t>(code))) << code;
    }
    for (uint32_t code : {0u, 109u, 995u, 10061u})
        EXPECT_TRUE(socket->EstErreurSignificative(static_cast<int32_t>(code))) << code;
    String message = u"texte";
    socket->CompleterMessageErreur(message, 5);
    serveur->CompleterMessageErreur(message, 5);
    EXPECT_EQ(u"texte", message);

    EXPECT_FALSE(socket->GetVerrouille());
    socket->SetVerrouille(true);
    EXPECT_TRUE(socket->GetVerrouille());
}

// The console's connector to a local server admits it by its account: one of the suite's
// group that the pipe itself admits is refused, unless it is the service account.
TEST(PointsDAttache, UnServeurLocalEstAdmisSelonSonCompte) {
    const std::string fin = essais::DossierEssai() + "/fin-serveur-membre";
    // Where the other account may write.
    const std::string pret = essais::DossierExecutionAutre() + "/pret-serveur-membre";
    if (essais::RoleEnfant() == "serveur-membre") {
        ASSERT_TRUE(essais::DevenirAutreCompte({GroupeSuite()}));
        setenv("XDG_RUNTIME_DIR", essais::DossierExecutionAutre().c_str(), 1);
        TPort port;
        auto serveur = Serveur(NomTubeDuTest());
        ASSERT_EQ(0, serveur->Initialiser(port.Handle));
        // One instance for each client of the test.
        OVERLAPPED ov[3] = {};
        for (OVERLAPPED& o : ov) {
            THandleCanal canal = CANAL_INVALIDE;
            ASSERT_EQ(997, serveur->OuvrirCanal(port.Handle, &o, gTampon, canal))
                << EnUtf8(MessageDerniereErreur());
        }
        std::ofstream(pret) << "pret";
        EXPECT_TRUE(essais::AttendreQue([&] { return access(fin.c_str(), F_OK) == 0; },
                                        std::chrono::milliseconds(kAttenteLongue)));
        return;
    }
    if (!essais::PreparerAutreCompte()) GTEST_SKIP() << "jouer un second compte demande root";
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    ASSERT_TRUE(PreparerDossierObjetsNommes(TPorteeObjet::Machine, u"pipes", true));
    const std::string socket = EnUtf8(CheminSocketTube(NomTubeDuTest(), true));
    essais::RendreAtteignable(socket.substr(0, socket.rfind('/')));
    unlink(fin.c_str());
    unlink(pret.c_str());
    essais::TProcessusEnfant enfant("serveur-membre");
    // Its instances made: the socket listens.
    ASSERT_TRUE(essais::AttendreQue([&] { return access(pret.c_str(), F_OK) == 0; }));
    const std::string nomAutre = getpwuid(essais::kAutreCompte)->pw_name;
    struct TCas {
        const char* Nom;
        bool Verifier;
        std::string Compte; // the service account's setting, "" for none
        int32_t Code;
    };
    const TCas cas[] = {
        {"vérifié, autre compte", true, "", 5},
        {"sans vérification", false, "", 0},
        {"vérifié, compte de service", true, nomAutre, 0},
    };
    essais::TSecretMachineEssai reglage("CompteServiceServeurs");
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (!c.Compte.empty()) {
            ASSERT_TRUE(reglage.Ecrire(c.Compte, 0600));
        }
        TPort port;
        Ref<IPointDAttacheCanauxCommunication> client =
            Creer<TPointDAttacheClientTubeNomme>(NomTubeDuTest(), 0xC0000000, 0, c.Verifier);
        ASSERT_EQ(0, client->Initialiser(port.Handle));
        OVERLAPPED ov{};
        THandleCanal canal = CANAL_INVALIDE;
        EXPECT_EQ(c.Code, client->OuvrirCanal(port.Handle, &ov, gTampon, canal));
        if (c.Code != 0) {
            const String texte = u"Accès refusé : le serveur local du tube « " + NomTubeDuTest() +
                                 u" » s'exécute sous un compte qui n'est ni root, ni le compte "
                                 u"de service « vellary », ni celui de ce programme (uid 65534, "
                                 u"processus " +
                                 DeUtf8(std::to_string(enfant.Pid())) + u").";
            EXPECT_EQ(texte, MessageDerniereErreur());
            bool note = false;
            for (const TEntreeJournalEvenements& e : LireJournalEvenementsFichier())
                note = note || e.Message == texte;
            EXPECT_TRUE(note);
        }
        if (canal != CANAL_INVALIDE) {
            EXPECT_EQ(0, client->FermerCanal(canal));
        }
    }
    std::ofstream(fin) << "fin";
    EXPECT_EQ(0, enfant.Attendre());
}
