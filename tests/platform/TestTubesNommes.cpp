#include "platform/system/TubesNommes.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/PortEssai.h"

#include <cstring>
#include <gtest/gtest.h>

#include <string>

#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plateforme;

using essais::kAttenteLongue;
using essais::NomTubeDuTest;
using essais::RecevoirPaquet;
using essais::TPaquetRecu;

namespace {

constexpr DWORD kModeServeur =
    PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE;

HANDLE CreerInstance(const String& ANom, DWORD AMode = kModeServeur, DWORD AType = 0,
                     DWORD AMax = PIPE_UNLIMITED_INSTANCES,
                     SECURITY_ATTRIBUTES* AAttributs = nullptr) {
    return CreateNamedPipeW(ANom.c_str(), AMode, AType, AMax, 65536, 65536, 50, AAttributs);
}

HANDLE Ouvrir(const String& ANom) {
    return CreateFileW(ANom.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OVERLAPPED, nullptr);
}

// Blocking transfers on a handle that no port serves.
bool Ecrire(HANDLE AHandle, const std::string& ATexte) {
    DWORD n = 0;
    return WriteFile(AHandle, ATexte.data(), static_cast<DWORD>(ATexte.size()), &n, nullptr) &&
           n == ATexte.size();
}
std::string Lire(HANDLE AHandle, DWORD ATaille = 256) {
    std::string texte(ATaille, '\0');
    DWORD n = 0;
    if (!ReadFile(AHandle, texte.data(), ATaille, &n, nullptr))
        return "<" + std::to_string(GetLastError()) + ">";
    texte.resize(n);
    return texte;
}

// A server instance bound to a new port, waiting for its client.
struct TServeur {
    HANDLE Port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    HANDLE Instance = INVALID_HANDLE_VALUE;
    OVERLAPPED Connexion{};

    explicit TServeur(const String& ANom, DWORD AType = 0) {
        Instance = CreerInstance(ANom, kModeServeur, AType);
        EXPECT_NE(INVALID_HANDLE_VALUE, Instance) << GetLastError();
        EXPECT_EQ(Port, CreateIoCompletionPort(Instance, Port, 0, 0));
        EXPECT_FALSE(ConnectNamedPipe(Instance, &Connexion));
        EXPECT_EQ(ERROR_IO_PENDING, GetLastError());
    }
    ~TServeur() {
        if (Instance != INVALID_HANDLE_VALUE) CloseHandle(Instance);
        CloseHandle(Port);
    }
};

} // namespace

TEST(TubesNommes, ServeurEtClientDansDeuxProcessus) {
    if (essais::RoleEnfant() == "client") {
        const HANDLE h = Ouvrir(NomTubeDuTest());
        ASSERT_NE(INVALID_HANDLE_VALUE, h) << GetLastError();
        ASSERT_TRUE(Ecrire(h, "bonjour"));
        EXPECT_EQ("salut", Lire(h));
        // The server disconnects: end of data (a plain read gives 0 bytes).
        EXPECT_EQ("", Lire(h));
        CloseHandle(h);
        return;
    }
    TServeur serveur(NomTubeDuTest());
    essais::TProcessusEnfant enfant("client");
    const TPaquetRecu connexion = RecevoirPaquet(serveur.Port);
    EXPECT_EQ(&serveur.Connexion, connexion.Overlapped);
    EXPECT_EQ(0u, connexion.Code);
    ULONG pid = 0;
    EXPECT_TRUE(GetNamedPipeClientProcessId(serveur.Instance, &pid));
    EXPECT_EQ(static_cast<ULONG>(enfant.Pid()), pid);

    char tampon[64] = {};
    OVERLAPPED lecture{};
    DWORD n = 0;
    if (!ReadFile(serveur.Instance, tampon, sizeof tampon, &n, &lecture)) {
        ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    }
    TPaquetRecu lu = RecevoirPaquet(serveur.Port);
    ASSERT_EQ(&lecture, lu.Overlapped);
    EXPECT_EQ(0u, lu.Code);
    EXPECT_EQ("bonjour", std::string(tampon, lu.NbOctets));
    OVERLAPPED ecriture{};
    WriteFile(serveur.Instance, "salut", 5, nullptr, &ecriture);
    EXPECT_EQ(0u, RecevoirPaquet(serveur.Port).Code);
    EXPECT_TRUE(DisconnectNamedPipe(serveur.Instance));
    EXPECT_EQ(0, enfant.Attendre());
}

TEST(TubesNommes, ClientSansServeurEtNomsInvalides) {
    EXPECT_EQ(INVALID_HANDLE_VALUE, Ouvrir(NomTubeDuTest()));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
    for (const String& nom :
         {String(u"tube"), String(u"\\\\.\\pipe\\"), String(u"\\\\x\\pipe\\a")}) {
        EXPECT_EQ(INVALID_HANDLE_VALUE, CreerInstance(nom));
        EXPECT_EQ(ERROR_INVALID_NAME, GetLastError());
    }
    // Pipe names are case-insensitive; long names are cut and completed by a digest.
    EXPECT_EQ(CheminSocketTube(u"\\\\.\\PIPE\\Abc"), CheminSocketTube(u"\\\\.\\pipe\\aBC"));
    const String long1 = u"\\\\.\\pipe\\" + String(200, u'a');
    const String long2 = u"\\\\.\\pipe\\" + String(199, u'a') + u"b";
    EXPECT_LT(EnUtf8(CheminSocketTube(long1)).size(), 104u);
    EXPECT_NE(CheminSocketTube(long1), CheminSocketTube(long2));
    EXPECT_NE(CheminSocketTube(u"\\\\.\\pipe\\a b"), CheminSocketTube(u"\\\\.\\pipe\\a_b"));
    EXPECT_EQ(String::npos, CheminSocketTube(u"\\\\.\\pipe\\..\\x/y").find(u"/x"));
}

TEST(TubesNommes, UnDossierTropProfondNeNommeAucunTube) {
    // Within a socket address at every depth that leaves room for a name, never beyond.
    // The runtime folder is the process's: later tests of the same process get theirs back.
    const char* ancien = std::getenv("XDG_RUNTIME_DIR");
    const std::string sauve = ancien != nullptr ? ancien : "";
    struct TRestauration {
        const char* Ancien;
        const std::string& Sauve;
        ~TRestauration() {
            if (Ancien != nullptr)
                setenv("XDG_RUNTIME_DIR", Sauve.c_str(), 1);
            else
                unsetenv("XDG_RUNTIME_DIR");
        }
    } restauration{ancien, sauve};
    for (size_t profondeur : {20u, 50u, 60u, 100u}) {
        SCOPED_TRACE(profondeur);
        const std::string dossier = "/" + std::string(profondeur - 1, 'r');
        setenv("XDG_RUNTIME_DIR", dossier.c_str(), 1);
        const String chemin = CheminSocketTube(u"\\\\.\\pipe\\" + String(200, u'a'));
        if (profondeur + std::strlen("/vellary/pipes/") + 33 <= 103) {
            EXPECT_LE(EnUtf8(chemin).size(), 103u);
            EXPECT_EQ(0u, chemin.find(DeUtf8(dossier + "/vellary/pipes/")));
        } else {
            EXPECT_EQ(String(), chemin);
            EXPECT_EQ(ERROR_INVALID_NAME, GetLastError());
            EXPECT_EQ(INVALID_HANDLE_VALUE, CreerInstance(u"\\\\.\\pipe\\" + String(200, u'a')));
        }
    }
}

TEST(TubesNommes, PremiereInstanceRefuseeQuandLeNomEstServi) {
    if (essais::RoleEnfant() == "second") {
        for (DWORD mode : {kModeServeur, kModeServeur & ~FILE_FLAG_FIRST_PIPE_INSTANCE}) {
            EXPECT_EQ(INVALID_HANDLE_VALUE, CreerInstance(NomTubeDuTest(), mode));
            EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
        }
        return;
    }
    const HANDLE premiere = CreerInstance(NomTubeDuTest());
    ASSERT_NE(INVALID_HANDLE_VALUE, premiere);
    // In this process too, only the first may ask to be the first.
    EXPECT_EQ(INVALID_HANDLE_VALUE, CreerInstance(NomTubeDuTest()));
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
    const HANDLE seconde =
        CreerInstance(NomTubeDuTest(), kModeServeur & ~FILE_FLAG_FIRST_PIPE_INSTANCE);
    EXPECT_NE(INVALID_HANDLE_VALUE, seconde);
    {
        essais::TProcessusEnfant enfant("second");
        EXPECT_EQ(0, enfant.Attendre());
    }
    CloseHandle(seconde);
    CloseHandle(premiere);
    // Once all instances are closed the name is free again.
    const HANDLE nouvelle = CreerInstance(NomTubeDuTest());
    EXPECT_NE(INVALID_HANDLE_VALUE, nouvelle) << GetLastError();
    CloseHandle(nouvelle);
}

TEST(TubesNommes, LimiteDInstancesEtInstancesOccupees) {
    const DWORD mode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED;
    const HANDLE a = CreerInstance(NomTubeDuTest(), mode, 0, 2);
    const HANDLE b = CreerInstance(NomTubeDuTest(), mode, 0, 2);
    ASSERT_NE(INVALID_HANDLE_VALUE, a);
    ASSERT_NE(INVALID_HANDLE_VALUE, b);
    EXPECT_EQ(INVALID_HANDLE_VALUE, CreerInstance(NomTubeDuTest(), mode, 0, 2));
    EXPECT_EQ(ERROR_PIPE_BUSY, GetLastError());

    // Two clients take the two instances (no ConnectNamedPipe yet: a later one sees 535).
    const HANDLE c1 = Ouvrir(NomTubeDuTest());
    const HANDLE c2 = Ouvrir(NomTubeDuTest());
    ASSERT_NE(INVALID_HANDLE_VALUE, c1);
    ASSERT_NE(INVALID_HANDLE_VALUE, c2);
    EXPECT_EQ(INVALID_HANDLE_VALUE, Ouvrir(NomTubeDuTest()));
    EXPECT_EQ(ERROR_PIPE_BUSY, GetLastError());
    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    ASSERT_EQ(port, CreateIoCompletionPort(a, port, 0, 0));
    OVERLAPPED ov{};
    EXPECT_FALSE(ConnectNamedPipe(a, &ov));
    EXPECT_EQ(ERROR_PIPE_CONNECTED, GetLastError());
    ASSERT_TRUE(Ecrire(c1, "x"));
    ASSERT_TRUE(Ecrire(c2, "y"));
    std::string recu;
    char octet = 0;
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(a, &octet, 1, &n, &ov));
    recu += octet;
    EXPECT_EQ(0u,
              RecevoirPaquet(port).Code); // a start that completes at once still queues its packet
    EXPECT_EQ(1, ::read(DescripteurDepuisHandle(b), &octet, 1));
    recu += octet;
    EXPECT_TRUE(recu == "xy" || recu == "yx") << recu;

    CloseHandle(b);
    const HANDLE d = CreerInstance(NomTubeDuTest(), mode, 0, 2);
    EXPECT_NE(INVALID_HANDLE_VALUE, d) << GetLastError();
    for (HANDLE h : {a, d, c1, c2})
        CloseHandle(h);
    CloseHandle(port);
}

TEST(TubesNommes, ModeMessageEtFinDesAttentes) {
    TServeur serveur(NomTubeDuTest(), PIPE_TYPE_MESSAGE);
    const HANDLE client = Ouvrir(NomTubeDuTest());
    ASSERT_NE(INVALID_HANDLE_VALUE, client);
    DWORD mode = PIPE_READMODE_MESSAGE;
    EXPECT_TRUE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr));
    EXPECT_EQ(0u, RecevoirPaquet(serveur.Port).Code);
    ASSERT_TRUE(Ecrire(client, "un"));
    ASSERT_TRUE(Ecrire(client, "deux"));
    EXPECT_EQ("un", Lire(serveur.Instance));
    EXPECT_EQ("deux", Lire(serveur.Instance));
    CloseHandle(client);

    // Message read mode needs a message-type pipe.
    TServeur octets(NomTubeDuTest("-octets"));
    const HANDLE autre = Ouvrir(NomTubeDuTest("-octets"));
    ASSERT_NE(INVALID_HANDLE_VALUE, autre);
    EXPECT_FALSE(SetNamedPipeHandleState(autre, &mode, nullptr, nullptr));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    CloseHandle(autre);
    EXPECT_EQ(0u, RecevoirPaquet(octets.Port).Code);

    // Closing a waiting instance ends its wait.
    TServeur attente(NomTubeDuTest("-attente"));
    CloseHandle(attente.Instance);
    attente.Instance = INVALID_HANDLE_VALUE;
    const TPaquetRecu p = RecevoirPaquet(attente.Port);
    EXPECT_EQ(&attente.Connexion, p.Overlapped);
    EXPECT_EQ(ERROR_OPERATION_ABORTED, p.Code);
    EXPECT_FALSE(DisconnectNamedPipe(HandleDepuisDescripteur(0)));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
}

TEST(TubesNommes, DroitsDuSocketEtPairDUnAutreUtilisateur) {
    if (essais::RoleEnfant() == "autre") {
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
            FAIL() << "setresuid";
        EXPECT_EQ(INVALID_HANDLE_VALUE, Ouvrir(NomTubeDuTest()));
        EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
        return;
    }
    TServeur prive(NomTubeDuTest());
    struct stat infos {};
    ASSERT_EQ(0, stat(EnUtf8(CheminSocketTube(NomTubeDuTest())).c_str(), &infos));
    EXPECT_EQ(0600u, infos.st_mode & 0777);
    {
        PSECURITY_DESCRIPTOR descripteur = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
            u"D:(D;;GA;;;NU)(A;;GA;;;WD)", SDDL_REVISION_1, &descripteur, nullptr));
        SECURITY_ATTRIBUTES attributs{sizeof attributs, descripteur, 0};
        const HANDLE h = CreerInstance(NomTubeDuTest("-tous"), kModeServeur, 0, 1, &attributs);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        ASSERT_EQ(0, stat(EnUtf8(CheminSocketTube(NomTubeDuTest("-tous"))).c_str(), &infos));
        EXPECT_EQ(0660u, infos.st_mode & 0777);
        EXPECT_EQ(GroupeSuite(), infos.st_gid);
        CloseHandle(h);
        LocalFree(descripteur);
    }
    if (geteuid() != 0) GTEST_SKIP() << "another account needs root";
    essais::TProcessusEnfant enfant("autre");
    EXPECT_EQ(0, enfant.Attendre());
}

TEST(TubesNommes, ConnexionTcpParLePort) {
    essais::TEcouteBoucle ecoute;
    ASSERT_NE(INVALID_SOCKET, ecoute.Socket());

    LPFN_CONNECTEX connecter = nullptr;
    TGUID guid = WSAID_CONNECTEX;
    DWORD octets = 0;
    ASSERT_EQ(0, WSAIoctl(0, SIO_GET_EXTENSION_FUNCTION_POINTER, &guid, sizeof guid, &connecter,
                          sizeof connecter, &octets, nullptr, nullptr));
    ASSERT_EQ(&ConnectEx, connecter);

    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    const auto Connecter = [&](const sockaddr_storage& ACible, OVERLAPPED& AOv) {
        const SOCKET s = plateforme::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        EXPECT_EQ(port, CreateIoCompletionPort(HandleDepuisSocket(s), port, 0, 0));
        sockaddr_storage locale{};
        locale.ss_family = AF_INET;
        EXPECT_EQ(0, plateforme::bind(s, reinterpret_cast<SOCKADDR*>(&locale), sizeof locale));
        sockaddr_storage cible = ACible;
        const BOOL ok = ConnectEx(s, reinterpret_cast<SOCKADDR*>(&cible), sizeof cible, nullptr, 0,
                                  nullptr, &AOv);
        EXPECT_FALSE(ok);
        EXPECT_EQ(ERROR_IO_PENDING, GetLastError());
        return s;
    };

    OVERLAPPED ov{};
    const SOCKET s = Connecter(ecoute.Adresse(), ov);
    TPaquetRecu p = RecevoirPaquet(port);
    EXPECT_EQ(&ov, p.Overlapped);
    EXPECT_EQ(0u, p.Code);
    EXPECT_EQ(0u, p.NbOctets);
    ASSERT_EQ(0, ActualiserContexteConnexion(s));
    const int serveur = ecoute.Accepter();
    ASSERT_GE(serveur, 0);
    ASSERT_EQ(4, ::write(serveur, "pong", 4));
    char tampon[8] = {};
    OVERLAPPED lecture{};
    ReadFile(HandleDepuisSocket(s), tampon, sizeof tampon, nullptr, &lecture);
    p = RecevoirPaquet(port);
    EXPECT_EQ(&lecture, p.Overlapped);
    EXPECT_EQ("pong", std::string(tampon, p.NbOctets));
    OublierConnexion(s);
    plateforme::closesocket(s);
    ::close(serveur);

    // Nothing listens any more: the completion carries the refusal.
    ecoute.Fermer();
    OVERLAPPED refus{};
    const SOCKET r = Connecter(ecoute.Adresse(), refus);
    p = RecevoirPaquet(port);
    EXPECT_EQ(&refus, p.Overlapped);
    EXPECT_EQ(WSAECONNREFUSED, p.Code);
    EXPECT_EQ(SOCKET_ERROR, ActualiserContexteConnexion(r));
    EXPECT_EQ(WSAENOTCONN, static_cast<uint32_t>(WSAGetLastError()));
    OublierConnexion(r);
    plateforme::closesocket(r);
    // Nothing is left behind on the port.
    EXPECT_EQ(WAIT_TIMEOUT_CODE, RecevoirPaquet(port, 0).Code);
    CloseHandle(port);
}
