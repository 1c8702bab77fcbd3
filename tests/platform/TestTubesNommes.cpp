/*
 * Exercises the Win32 named pipe calls, the completion ports and ConnectEx as the platform layer
 * serves them over Unix and TCP sockets. A server instance is bound to a port and waits for its
 * client; each test then takes packets from the port and recognises an operation by the address of
 * its OVERLAPPED. Where two processes or two accounts are needed, a test starts a child that runs
 * the same test under a role: the role's branch comes first and returns, and the parent checks the
 * child's exit code. The tests on folders and accounts steer the placing of sockets through
 * environment variables and the home folder, which belong to the whole process.
 */
#include "platform/system/JournalEvenements.h"
#include "platform/system/MutexNomme.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/TubesNommes.h"
#include "tests/support/AutreCompteEssai.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/PortEssai.h"
#include "tests/support/SecretMachineEssai.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

using namespace plateforme;

using essais::DevenirAutreCompte;
using essais::DossierExecutionAutre;
using essais::kAttenteLongue;
using essais::kAutreCompte;
using essais::kAutreGroupe;
using essais::NomTubeDuTest;
using essais::PreparerAutreCompte;
using essais::RecevoirPaquet;
using essais::RendreAtteignable;
using essais::TPaquetRecu;

namespace {

// Asks to be the first instance, so creation fails when the name is already served. Tests that
// want a further instance clear that flag.
constexpr DWORD kModeServeur =
    PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE;

// Type 0 means a byte pipe. Null attributes give a pipe private to the account, placed in its own
// folder; a descriptor that lets others in moves it to the shared folder of the machine.
HANDLE CreerInstance(const String& ANom, DWORD AMode = kModeServeur, DWORD AType = 0,
                     DWORD AMax = PIPE_UNLIMITED_INSTANCES,
                     SECURITY_ATTRIBUTES* AAttributs = nullptr) {
    return CreateNamedPipeW(ANom.c_str(), AMode, AType, AMax, 65536, 65536, 50, AAttributs);
}

// Does not wait for a free instance: with none served the error is ERROR_FILE_NOT_FOUND, with all
// taken it is ERROR_PIPE_BUSY.
HANDLE Ouvrir(const String& ANom) {
    return CreateFileW(ANom.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OVERLAPPED, nullptr);
}

// Blocking transfers on a handle that no port serves.
bool Ecrire(HANDLE AHandle, const std::string& ATexte) {
    DWORD n = 0;
    // A partial write counts as a failure, so a test need not look at the count.
    return WriteFile(AHandle, ATexte.data(), static_cast<DWORD>(ATexte.size()), &n, nullptr) &&
           n == ATexte.size();
}
std::string Lire(HANDLE AHandle, DWORD ATaille = 256) {
    std::string texte(ATaille, '\0');
    DWORD n = 0;
    // The error code comes back between angle brackets, so that a failed comparison shows it and
    // an empty string can only mean a successful read of 0 bytes.
    if (!ReadFile(AHandle, texte.data(), ATaille, &n, nullptr))
        return "<" + std::to_string(GetLastError()) + ">";
    texte.resize(n);
    return texte;
}

// A server instance bound to a new port, waiting for its client.
struct TServeur {
    // One port per server, so that a packet taken from it can only concern this instance.
    HANDLE Port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    HANDLE Instance = INVALID_HANDLE_VALUE;
    // Its address marks the connection's packet. It must stay in place while the wait is pending,
    // so a TServeur is not to be moved or copied.
    OVERLAPPED Connexion{};

    explicit TServeur(const String& ANom, DWORD AType = 0,
                      SECURITY_ATTRIBUTES* AAttributs = nullptr) {
        Instance = CreerInstance(ANom, kModeServeur, AType, PIPE_UNLIMITED_INSTANCES, AAttributs);
        EXPECT_NE(INVALID_HANDLE_VALUE, Instance) << GetLastError();
        // The binding comes before ConnectNamedPipe: the end of the wait is then delivered to this
        // port. Binding to an existing port returns that same port.
        EXPECT_EQ(Port, CreateIoCompletionPort(Instance, Port, 0, 0));
        // No client can be there yet, so the call reports FALSE with ERROR_IO_PENDING, which is
        // the normal start of the wait.
        EXPECT_FALSE(ConnectNamedPipe(Instance, &Connexion));
        EXPECT_EQ(ERROR_IO_PENDING, GetLastError());
    }
    ~TServeur() {
        // A test that closes the instance itself sets it to INVALID_HANDLE_VALUE, which avoids a
        // second close here. The port goes last because ending a pending wait still queues a
        // packet on it.
        if (Instance != INVALID_HANDLE_VALUE) CloseHandle(Instance);
        CloseHandle(Port);
    }
};

// The security the end points give a pipe that other accounts reach.
class TAttributsTous {
public:
    TAttributsTous() {
        // The descriptor refuses all access to network logons, then grants all access to everyone.
        // The refusal is written first because entries are read in order.
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
            u"D:(D;;GA;;;NU)(A;;GA;;;WD)", SDDL_REVISION_1, &descripteur_, nullptr));
        attributs_ = {sizeof attributs_, descripteur_, 0};
    }
    // The conversion allocates the descriptor, and LocalFree is the matching release. The
    // attributes point to it, so this object must outlive the creation of the pipe.
    ~TAttributsTous() { LocalFree(descripteur_); }
    SECURITY_ATTRIBUTES* Attributs() { return &attributs_; }

private:
    PSECURITY_DESCRIPTOR descripteur_ = nullptr;
    SECURITY_ATTRIBUTES attributs_{};
};

bool Contient(const String& ATexte, const String& AMorceau) {
    return ATexte.find(AMorceau) != String::npos;
}

// An entry of the test journal holding every piece.
bool JournalContient(std::initializer_list<String> AMorceaux) {
    for (const TEntreeJournalEvenements& entree : LireJournalEvenementsFichier()) {
        // The pieces must all stand in the same entry; pieces spread over two entries do not
        // count.
        bool toutes = true;
        for (const String& morceau : AMorceaux)
            toutes = toutes && Contient(entree.Message, morceau);
        if (toutes) return true;
    }
    return false;
}

// Whether a socket lies anywhere below the folder (links are not followed).
bool SocketSous(const std::string& ADossier) {
    std::error_code ec;
    // With an error code in place of exceptions, a folder that is missing or cannot be read ends
    // the walk, and the answer is then false.
    for (auto it = fs::recursive_directory_iterator(ADossier, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_socket(ec)) return true;
    return false;
}

} // namespace

TEST(TubesNommes, ServeurEtClientDansDeuxProcessus) {
    // The child runs this same test and comes in here; it must return before the server part, or
    // it would try to serve the name too.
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
    // The packet carries the address given to ConnectNamedPipe, which is how the connection is
    // told from a read or a write.
    EXPECT_EQ(&serveur.Connexion, connexion.Overlapped);
    EXPECT_EQ(0u, connexion.Code);
    ULONG pid = 0;
    EXPECT_TRUE(GetNamedPipeClientProcessId(serveur.Instance, &pid));
    EXPECT_EQ(static_cast<ULONG>(enfant.Pid()), pid);

    char tampon[64] = {};
    OVERLAPPED lecture{};
    DWORD n = 0;
    // The read may finish at once or stay pending, depending on how far the child is. In both
    // cases its result arrives as a packet on the port.
    if (!ReadFile(serveur.Instance, tampon, sizeof tampon, &n, &lecture)) {
        ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    }
    TPaquetRecu lu = RecevoirPaquet(serveur.Port);
    ASSERT_EQ(&lecture, lu.Overlapped);
    EXPECT_EQ(0u, lu.Code);
    // The byte count comes from the packet, as n may not be filled in when the read was pending.
    EXPECT_EQ("bonjour", std::string(tampon, lu.NbOctets));
    OVERLAPPED ecriture{};
    WriteFile(serveur.Instance, "salut", 5, nullptr, &ecriture);
    // Takes the write's packet before disconnecting, so that the port is empty and the transfer is
    // over.
    EXPECT_EQ(0u, RecevoirPaquet(serveur.Port).Code);
    EXPECT_TRUE(DisconnectNamedPipe(serveur.Instance));
    // The child's own checks reach this process through its exit code; 0 means that they passed.
    EXPECT_EQ(0, enfant.Attendre());
}

TEST(TubesNommes, ClientSansServeurEtNomsInvalides) {
    EXPECT_EQ(INVALID_HANDLE_VALUE, Ouvrir(NomTubeDuTest()));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
    // Refused in turn: a name without the pipe prefix, a prefix with nothing after it, and a pipe
    // on another machine.
    for (const String& nom :
         {String(u"tube"), String(u"\\\\.\\pipe\\"), String(u"\\\\x\\pipe\\a")}) {
        EXPECT_EQ(INVALID_HANDLE_VALUE, CreerInstance(nom));
        EXPECT_EQ(ERROR_INVALID_NAME, GetLastError());
    }
    // Pipe names are case-insensitive; long names are cut and completed by a digest.
    EXPECT_EQ(CheminSocketTube(u"\\\\.\\PIPE\\Abc"), CheminSocketTube(u"\\\\.\\pipe\\aBC"));
    // The two names differ in their last character alone, well past the cut, so their paths can
    // differ only if the digest covers the whole name.
    const String long1 = u"\\\\.\\pipe\\" + String(200, u'a');
    const String long2 = u"\\\\.\\pipe\\" + String(199, u'a') + u"b";
    EXPECT_LT(EnUtf8(CheminSocketTube(long1)).size(), 104u);
    EXPECT_NE(CheminSocketTube(long1), CheminSocketTube(long2));
    // A character that does not go into the path as it stands must not make two pipe names share
    // one socket.
    EXPECT_NE(CheminSocketTube(u"\\\\.\\pipe\\a b"), CheminSocketTube(u"\\\\.\\pipe\\a_b"));
    // Neither the dots nor the slash of the name may act as path marks: "..\\x/y" must not produce
    // a component starting with x.
    EXPECT_EQ(String::npos, CheminSocketTube(u"\\\\.\\pipe\\..\\x/y").find(u"/x"));
}

// The names a shared file may give: the marks of a path are refused, wherever they stand.
TEST(TubesNommes, NomSansMarqueDeChemin) {
    // Dots are refused when they make up a whole component, "." or "..". Within a longer one, as
    // in "a..b", ".c" or "d.", they are accepted. A slash is refused anywhere.
    const struct {
        const Char* Nom;
        bool Admis;
    } cas[] = {
        {u"\\\\.\\pipe\\KorvaTessaline\\VELLARY\\Serveur\\FR\\1.0.0", true},
        {u"\\\\.\\PIPE\\a..b\\.c\\d.", true},
        {u"Essai-sans-prefixe", true},
        {u"\\\\.\\pipe\\..", false},
        {u"\\\\.\\pipe\\a\\..\\b", false},
        {u"\\\\.\\pipe\\a\\.\\b", false},
        {u"\\\\.\\pipe\\a\\.", false},
        {u"\\\\.\\pipe\\a/b", false},
        {u"\\\\.\\pipe\\../b", false},
        {u"..\\x", false},
        {u"/tmp/x", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Admis, NomTubeSansChemin(c.Nom)) << EnUtf8(c.Nom);
    // Built by concatenation, because a plain literal passed as a pointer would end at the null
    // character and the rest would go unseen.
    EXPECT_FALSE(NomTubeSansChemin(String(u"\\\\.\\pipe\\a") + Char(0) + u"b"));
}

TEST(TubesNommes, UnDossierTropProfondNeNommeAucunTube) {
    // Within a socket address at every depth that leaves room for a name, never beyond.
    // The runtime folder is the process's: later tests of the same process get theirs back.
    const char* ancien = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once: the pointer from getenv may no longer hold the old value after setenv. From
    // then on the pointer only tells whether the variable was set.
    const std::string sauve = ancien != nullptr ? ancien : "";
    struct TRestauration {
        const char* Ancien;
        const std::string& Sauve;
        // A destructor restores the variable however the test ends. An unset variable is removed
        // again, not set to an empty string, which would be a different state.
        ~TRestauration() {
            if (Ancien != nullptr)
                setenv("XDG_RUNTIME_DIR", Sauve.c_str(), 1);
            else
                unsetenv("XDG_RUNTIME_DIR");
        }
    } restauration{ancien, sauve};
    for (size_t profondeur : {20u, 50u, 60u, 100u}) {
        SCOPED_TRACE(profondeur);
        // The leading slash counts, so the folder's length is exactly profondeur.
        const std::string dossier = "/" + std::string(profondeur - 1, 'r');
        setenv("XDG_RUNTIME_DIR", dossier.c_str(), 1);
        const String chemin = CheminSocketTube(u"\\\\.\\pipe\\" + String(200, u'a'));
        // The subfolders take 15 characters and the sum counts 33 more. Depths 20 and 50 give 68
        // and 98, which fit in 103; depths 60 and 100 give 108 and 148, so no path is returned.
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
        // Another process is refused in both modes: clearing the first-instance flag lets a
        // further instance join only from the process that serves the name.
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
    // Without the flag the same process may add an instance to its own pipe.
    const HANDLE seconde =
        CreerInstance(NomTubeDuTest(), kModeServeur & ~FILE_FLAG_FIRST_PIPE_INSTANCE);
    EXPECT_NE(INVALID_HANDLE_VALUE, seconde);
    {
        essais::TProcessusEnfant enfant("second");
        EXPECT_EQ(0, enfant.Attendre());
    }
    // Both instances have to be closed before the next creation, which asks again to be the first.
    CloseHandle(seconde);
    CloseHandle(premiere);
    // Once all instances are closed the name is free again.
    const HANDLE nouvelle = CreerInstance(NomTubeDuTest());
    EXPECT_NE(INVALID_HANDLE_VALUE, nouvelle) << GetLastError();
    CloseHandle(nouvelle);
}

// A name is served as long as one of its instances is open, and no longer: once the last
// one is closed (the last of several, bound to a port or not), its socket goes and another
// process may serve it at once, no client having come by.
TEST(TubesNommes, LeNomSeLibereALaFermetureDeSaDerniereInstance) {
    if (essais::RoleEnfant() == "second") {
        const HANDLE h = CreerInstance(NomTubeDuTest());
        EXPECT_NE(INVALID_HANDLE_VALUE, h) << GetLastError();
        CloseHandle(h);
        return;
    }
    const String chemin = CheminSocketTube(NomTubeDuTest());
    const HANDLE premiere = CreerInstance(NomTubeDuTest());
    ASSERT_NE(INVALID_HANDLE_VALUE, premiere);
    const HANDLE seconde =
        CreerInstance(NomTubeDuTest(), kModeServeur & ~FILE_FLAG_FIRST_PIPE_INSTANCE);
    ASSERT_NE(INVALID_HANDLE_VALUE, seconde);
    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    // The last instance to be closed is the one bound to a port, so the port's hold on it must not
    // keep the name alive.
    ASSERT_EQ(port, CreateIoCompletionPort(seconde, port, 0, 0));
    EXPECT_TRUE(CloseHandle(premiere));
    // The remaining instance still serves the name, so the socket file has to survive the first
    // close.
    EXPECT_TRUE(fs::exists(EnUtf8(chemin)));
    EXPECT_TRUE(CloseHandle(seconde));
    EXPECT_FALSE(fs::exists(EnUtf8(chemin)));
    {
        // The child asks to be the first instance while this process is still running, which shows
        // that the name was freed by the close and not by the end of the process.
        essais::TProcessusEnfant enfant("second");
        EXPECT_EQ(0, enfant.Attendre());
    }
    CloseHandle(port);
}

TEST(TubesNommes, LimiteDInstancesEtInstancesOccupees) {
    // No first-instance flag here, so that the third creation is refused by the limit of 2 and by
    // nothing else.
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
    // The client came before the call: it returns FALSE with ERROR_PIPE_CONNECTED, which means an
    // established connection and not a failure.
    EXPECT_FALSE(ConnectNamedPipe(a, &ov));
    EXPECT_EQ(ERROR_PIPE_CONNECTED, GetLastError());
    ASSERT_TRUE(Ecrire(c1, "x"));
    ASSERT_TRUE(Ecrire(c2, "y"));
    std::string recu;
    char octet = 0;
    DWORD n = 0;
    // Reuses ov, which is free because the connection above was reported directly and is not
    // pending.
    ASSERT_TRUE(ReadFile(a, &octet, 1, &n, &ov));
    recu += octet;
    EXPECT_EQ(0u,
              RecevoirPaquet(port).Code); // a start that completes at once still queues its packet
    // b is bound to no port, so its byte is read straight from the underlying descriptor.
    EXPECT_EQ(1, ::read(DescripteurDepuisHandle(b), &octet, 1));
    recu += octet;
    // Which client got which instance is not fixed, so both orders are accepted.
    EXPECT_TRUE(recu == "xy" || recu == "yx") << recu;

    CloseHandle(b);
    // The limit counts open instances: closing b makes room for another while a is still in use.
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
    // The pipe's type is set by the server, but each end chooses how it reads; the client asks for
    // whole messages here.
    EXPECT_TRUE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr));
    EXPECT_EQ(0u, RecevoirPaquet(serveur.Port).Code);
    ASSERT_TRUE(Ecrire(client, "un"));
    ASSERT_TRUE(Ecrire(client, "deux"));
    // Both messages are already waiting, yet each read stops at its boundary. A byte pipe could
    // have given "undeux" at once.
    EXPECT_EQ("un", Lire(serveur.Instance));
    EXPECT_EQ("deux", Lire(serveur.Instance));
    CloseHandle(client);

    // Message read mode needs a message-type pipe.
    TServeur octets(NomTubeDuTest("-octets"));
    // Another name, because the first server still holds its own.
    const HANDLE autre = Ouvrir(NomTubeDuTest("-octets"));
    ASSERT_NE(INVALID_HANDLE_VALUE, autre);
    EXPECT_FALSE(SetNamedPipeHandleState(autre, &mode, nullptr, nullptr));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    CloseHandle(autre);
    EXPECT_EQ(0u, RecevoirPaquet(octets.Port).Code);

    // Closing a waiting instance ends its wait.
    TServeur attente(NomTubeDuTest("-attente"));
    // Closed by hand to end the wait, then marked as closed so that the destructor leaves it
    // alone. The port stays open to deliver the aborted connection.
    CloseHandle(attente.Instance);
    attente.Instance = INVALID_HANDLE_VALUE;
    const TPaquetRecu p = RecevoirPaquet(attente.Port);
    EXPECT_EQ(&attente.Connexion, p.Overlapped);
    EXPECT_EQ(ERROR_OPERATION_ABORTED, p.Code);
    // A descriptor that is not a pipe is refused with an error code.
    EXPECT_FALSE(DisconnectNamedPipe(HandleDepuisDescripteur(0)));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
}

TEST(TubesNommes, LaSecuriteChoisitLeDossierEtLesDroits) {
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    // Names a group that does not exist, so that the shared folder falls back to this process's
    // group and the journal entry checked at the end is written.
    setenv("KT_GROUPE_SUITE", "groupe-absent-de-l-essai", 1);
    TAttributsTous tous;
    TServeur prive(NomTubeDuTest());
    TServeur partage(NomTubeDuTest("-tous"), 0, tous.Attributs());
    const std::string racine = essais::DossierEssai();
    struct Cas {
        TServeur* serveur;
        String nom;
        bool partage;
        std::string dossier;
        // Full mode bits, compared after masking with 07777, so the set-group-ID bit of the shared
        // folder is checked as well.
        uint32_t droitsSocket, droitsDossier;
    };
    // A private pipe is open to its owner alone, 0600 in a 0700 folder. A shared one admits the
    // group, 0660 in a folder 02770, whose set-group-ID bit gives new entries the folder's group.
    const Cas cas[] = {
        {&prive, NomTubeDuTest(), false, racine + "/run/vellary/pipes", 0600, 0700},
        {&partage, NomTubeDuTest("-tous"), true, racine + "/machine/pipes", 0660, 02770},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.partage);
        const std::string socket = EnUtf8(CheminSocketTube(c.nom, c.partage));
        EXPECT_EQ(0u, socket.find(c.dossier + "/")) << socket;
        struct stat infos {};
        // lstat does not follow links, so a link standing in place of the socket would be seen as
        // such.
        ASSERT_EQ(0, lstat(socket.c_str(), &infos));
        EXPECT_TRUE(S_ISSOCK(infos.st_mode));
        EXPECT_EQ(c.droitsSocket, infos.st_mode & 07777);
        // Kept aside because infos is filled again for the folder just below.
        const gid_t groupeSocket = infos.st_gid;
        ASSERT_EQ(0, lstat(c.dossier.c_str(), &infos));
        EXPECT_EQ(c.droitsDossier, infos.st_mode & 07777);
        if (c.partage) {
            EXPECT_EQ(GroupeSuite(), groupeSocket);
            EXPECT_EQ(GroupeSuite(), infos.st_gid);
        }
        // The socket must exist in one place: the path for the opposite scope has to be empty.
        EXPECT_FALSE(fs::exists(EnUtf8(CheminSocketTube(c.nom, !c.partage))));
        // This account's client finds either.
        const HANDLE client = Ouvrir(c.nom);
        ASSERT_NE(INVALID_HANDLE_VALUE, client) << GetLastError();
        // The packet on this server's port shows that the client reached this pipe and not the
        // other one.
        EXPECT_EQ(&c.serveur->Connexion, RecevoirPaquet(c.serveur->Port).Overlapped);
        CloseHandle(client);
    }
    // A later instance joins the pipe where its first instance put it, whatever its security.
    const HANDLE autre =
        CreerInstance(NomTubeDuTest(), kModeServeur & ~FILE_FLAG_FIRST_PIPE_INSTANCE, 0,
                      PIPE_UNLIMITED_INSTANCES, tous.Attributs());
    EXPECT_NE(INVALID_HANDLE_VALUE, autre);
    // The attributes of a further instance do not move the pipe: nothing appears in the shared
    // folder although they admit everyone.
    EXPECT_FALSE(fs::exists(EnUtf8(CheminSocketTube(NomTubeDuTest(), true))));
    CloseHandle(autre);
    // Without the suite's group the shared folder keeps this account's, and says so.
    EXPECT_EQ(getgid(), GroupeSuite());
    EXPECT_TRUE(JournalContient(
        {u"« groupe-absent-de-l-essai »", u"« " + DeUtf8(racine) + u"/machine/pipes »", u"2770"}));
}

TEST(TubesNommes, SansDossierDExecutionUnTubePriveResteChezSonCompte) {
    // Without a runtime folder, private sockets go under the home's cache folder.
    unsetenv("XDG_RUNTIME_DIR");
    TServeur serveur(NomTubeDuTest());
    // The test's own home (the support puts it in place of the accounts database's).
    const std::string maison = essais::DossierEssai() + "/home";
    const std::string dossier = maison + "/.cache/vellary/pipes";
    EXPECT_EQ(0u, CheminSocketTube(NomTubeDuTest()).find(DeUtf8(dossier + "/")));
    // Each level that had to be made is checked, since one open parent would be enough to let
    // another account replace what lies below.
    for (const std::string& chemin : {maison + "/.cache", maison + "/.cache/vellary", dossier}) {
        struct stat infos {};
        ASSERT_EQ(0, lstat(chemin.c_str(), &infos)) << chemin;
        EXPECT_EQ(0700u, infos.st_mode & 07777) << chemin;
    }
    const HANDLE client = Ouvrir(NomTubeDuTest());
    ASSERT_NE(INVALID_HANDLE_VALUE, client) << GetLastError();
    EXPECT_EQ(&serveur.Connexion, RecevoirPaquet(serveur.Port).Overlapped);
    CloseHandle(client);

    // A home that is not there is never made: nothing is served.
    const std::string absente = essais::DossierEssai() + "/maison-absente";
    // Points to a folder that does not exist. The creation must fail with a message naming it, and
    // must not make it.
    RemplacerDossierPersonnel(DeUtf8(absente));
    EXPECT_EQ(INVALID_HANDLE_VALUE, CreerInstance(NomTubeDuTest("sans-maison")));
    EXPECT_EQ(ERROR_PATH_NOT_FOUND, GetLastError());
    EXPECT_EQ(u"Le dossier personnel « " + DeUtf8(absente) +
                  u" » de ce compte n'existe pas : sans dossier d'exécution (XDG_RUNTIME_DIR), " +
                  u"ses objets nommés n'ont pas de place.",
              MessageDerniereErreur());
    // Put back before the last check, so that what runs afterwards in this process finds the
    // test's home again.
    RemplacerDossierPersonnel(DeUtf8(maison));
    EXPECT_FALSE(fs::exists(absente));
}

namespace {

// A folder that another account could have put on a pipe's path.
struct TCasImposteur {
    const char* Nom;
    bool Partage;       // a pipe that other accounts may reach
    bool SansExecution; // no runtime folder: the user's pipes lie under the machine root
    // Puts the impostor under the case's folder (holding "run", "machine" and the account's
    // "home"); gives the folder that must be refused.
    std::function<std::string(const std::string&)> Preparer;
    // The end of the expected message, after the name of the refused folder.
    String Raison;
    // The error a client gets when it then opens the pipe. It differs from the server's when the
    // refusal came before anything was created.
    uint32_t CodeClient; // a refused folder; or none, where nothing was made in it
};

// The account's home in another folder for a scope.
class TMaisonEssai {
public:
    explicit TMaisonEssai(const std::string& AMaison) {
        RemplacerDossierPersonnel(DeUtf8(AMaison));
    }
    // Goes back to the test's own home and not to the value found on entry, so nested scopes would
    // not restore one another.
    ~TMaisonEssai() { RemplacerDossierPersonnel(DeUtf8(essais::DossierEssai() + "/home")); }
    // A copy would reset the home when destroyed, while the first object is still in its scope.
    TMaisonEssai(const TMaisonEssai&) = delete;
    TMaisonEssai& operator=(const TMaisonEssai&) = delete;
};

void VerifierRefus(const TCasImposteur& ACas, size_t ANumero) {
    SCOPED_TRACE(ACas.Nom);
    // Short (socket paths are short) and never reused within the process.
    static int appels = 0;
    // The counter makes the folder new on each call, even if the same case is run again in this
    // process.
    const std::string base =
        essais::DossierEssai() + "/imp" + std::to_string(appels++) + "-" + std::to_string(ANumero);
    // The empty entry comes first because it makes the base folder itself, in which the three
    // others are created.
    for (const char* sous : {"", "/run", "/machine", "/home"})
        ASSERT_EQ(0, mkdir((base + sous).c_str(), 0700));
    // Must stay alive until the client has been tried, since both ends look for the home.
    const TMaisonEssai maison(base + "/home");
    if (ACas.SansExecution)
        unsetenv("XDG_RUNTIME_DIR");
    else
        setenv("XDG_RUNTIME_DIR", (base + "/run").c_str(), 1);
    setenv("KT_RACINE_MACHINE", (base + "/machine").c_str(), 1);
    // Runs once the base folders exist and before any pipe is created, so that the creation meets
    // the prepared folder.
    const std::string refuse = ACas.Preparer(base);

    TAttributsTous tous;
    const HANDLE h = CreerInstance(NomTubeDuTest(), kModeServeur, 0, PIPE_UNLIMITED_INSTANCES,
                                   ACas.Partage ? tous.Attributs() : nullptr);
    EXPECT_EQ(INVALID_HANDLE_VALUE, h);
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_EQ(u"Accès refusé : le dossier « " + DeUtf8(refuse) + u" » " + ACas.Raison,
              MessageDerniereErreur());
    // Nothing was served anywhere, not even through a link.
    EXPECT_FALSE(SocketSous(base));
    EXPECT_EQ(INVALID_HANDLE_VALUE, Ouvrir(NomTubeDuTest()));
    // Read right after the failed opening, while the thread's last error is still that of the
    // client.
    EXPECT_EQ(ACas.CodeClient, GetLastError());
}

} // namespace

TEST(TubesNommes, UnDossierImposteurEstRefuse) {
    const auto dossiers = [](const std::string& ABase, const std::string& ARelatif,
                             mode_t ADroits) {
        // Makes the missing parents as well, but sets the rights on the last folder alone. chmod
        // is used because the rights given at creation are reduced by the process's umask.
        const std::string chemin = ABase + ARelatif;
        fs::create_directories(chemin);
        EXPECT_EQ(0, chmod(chemin.c_str(), ADroits)) << chemin;
        return chemin;
    };
    const TCasImposteur cas[] = {
        {"lien", false, false,
         [&](const std::string& b) {
             // The link's target has correct rights and owner, so the link itself is the one
             // reason left for the refusal.
             dossiers(b, "/run/vrai/pipes", 0700);
             EXPECT_EQ(0, symlink((b + "/run/vrai").c_str(), (b + "/run/vellary").c_str()));
             return b + "/run/vellary";
         },
         u"est un lien symbolique.", ERROR_ACCESS_DENIED},
        {"ouvert à tous", false, false,
         [&](const std::string& b) {
             // The inner folder is made first with good rights, then its parent is opened to
             // everyone: a sound last component does not make up for an open one above it.
             dossiers(b, "/run/vellary/pipes", 0700);
             return dossiers(b, "/run/vellary", 0777);
         },
         u"est modifiable par tous les comptes.", ERROR_ACCESS_DENIED},
        {"collant, à créer", false, false,
         [&](const std::string& b) { return dossiers(b, "/run", 01777); },
         u"est modifiable par tous les comptes : rien n'y est créé.", ERROR_FILE_NOT_FOUND},
        {"partagé, lien", true, false,
         [&](const std::string& b) {
             // The target has the rights expected of the shared folder, so once more the link
             // alone is at fault.
             dossiers(b, "/ailleurs", 02770);
             EXPECT_EQ(0, symlink((b + "/ailleurs").c_str(), (b + "/machine/pipes").c_str()));
             return b + "/machine/pipes";
         },
         u"est un lien symbolique.", ERROR_ACCESS_DENIED},
        {"sans dossier d'exécution, ouvert à tous", false, true,
         [&](const std::string& b) { return dossiers(b, "/home/.cache/vellary", 0777); },
         u"est modifiable par tous les comptes.", ERROR_ACCESS_DENIED},
        {"sans dossier d'exécution, maison ouverte à tous", false, true,
         [&](const std::string& b) { return dossiers(b, "/home", 0777); },
         u"est modifiable par tous les comptes.", ERROR_ACCESS_DENIED},
    };
    size_t numero = 0;
    for (const TCasImposteur& c : cas)
        VerifierRefus(c, numero++);
}

TEST(TubesNommes, UnDossierDUnAutreCompteEstRefuse) {
    // Changing the owner of a folder needs root, so the test is skipped for other accounts.
    if (geteuid() != 0) GTEST_SKIP() << "donner un dossier à un autre compte demande root";
    const auto aAutrui = [](const std::string& ADossier, const std::string& ASous = "/pipes") {
        // The subfolders are made before the change of owner and keep this account, so the refusal
        // must come from the folder above them. An empty ASous gives away the last folder itself.
        fs::create_directories(ADossier + ASous);
        EXPECT_EQ(0, chown(ADossier.c_str(), kAutreCompte, kAutreGroupe));
        return ADossier;
    };
    const String raison = u"appartient à un autre compte (uid 65534).";
    const TCasImposteur cas[] = {
        {"privé", false, false, [&](const std::string& b) { return aAutrui(b + "/run/vellary"); },
         raison, ERROR_ACCESS_DENIED},
        {"partagé", true, false,
         [&](const std::string& b) { return aAutrui(b + "/machine/pipes", ""); }, raison,
         ERROR_ACCESS_DENIED},
        {"sans dossier d'exécution", false, true,
         [&](const std::string& b) { return aAutrui(b + "/home/.cache", "/vellary/pipes"); },
         raison, ERROR_ACCESS_DENIED},
        {"sans dossier d'exécution, maison d'autrui", false, true,
         [&](const std::string& b) { return aAutrui(b + "/home", ""); }, raison,
         ERROR_ACCESS_DENIED},
    };
    size_t numero = 0;
    for (const TCasImposteur& c : cas)
        VerifierRefus(c, numero++);
}

TEST(TubesNommes, SansDossierDExecutionUnAutreCompteNePrendPasLaPlaceDuSien) {
    const std::string maison = essais::DossierEssai() + "/home";
    const std::string utilisateurs = essais::DossierEssai() + "/machine/utilisateurs";
    // Plays the other account. It leaves root for good in this process, which is why a child does
    // it.
    if (essais::RoleEnfant() == "squatteur") {
        // A member of the suite's group, as a member of the staff would be.
        ASSERT_TRUE(DevenirAutreCompte({GroupeSuite()}));
        // The place the victim's objects once took, which a member could make first.
        for (const char* sorte : {"/pipes", "/verrous"}) {
            std::error_code erreur;
            // "0": the victim is root, whom the main test process plays.
            fs::create_directories(utilisateurs + "/0" + sorte, erreur);
            EXPECT_FALSE(erreur) << erreur.message();
        }
        // The place they take now lies in the victim's home, which no other account enters.
        EXPECT_NE(0, mkdir((maison + "/.cache").c_str(), 0777));
        EXPECT_EQ(EACCES, errno);
        return;
    }
    if (!PreparerAutreCompte()) GTEST_SKIP() << "jouer un second compte demande root";
    // The former shared folder as it was made: the suite's group writes into it.
    ASSERT_TRUE(mkdir(utilisateurs.c_str(), 0700) == 0 || errno == EEXIST);
    ASSERT_EQ(0, chown(utilisateurs.c_str(), static_cast<uid_t>(-1), GroupeSuite()));
    // Group members may create entries, which take the folder's group. The sticky bit keeps them
    // from removing or renaming those of others.
    ASSERT_EQ(0, chmod(utilisateurs.c_str(), 03770));
    RendreAtteignable(utilisateurs);
    essais::TProcessusEnfant squatteur("squatteur");
    ASSERT_EQ(0, squatteur.Attendre());
    // Checks that the child did take the old place; without that the rest of the test would pass
    // without proving anything.
    ASSERT_TRUE(fs::is_directory(utilisateurs + "/0/pipes"));

    unsetenv("XDG_RUNTIME_DIR");
    TServeur serveur(NomTubeDuTest());
    ASSERT_NE(INVALID_HANDLE_VALUE, serveur.Instance) << EnUtf8(MessageDerniereErreur());
    // The path must start with the home's folder, which shows that the place taken by the child
    // was not used.
    EXPECT_EQ(0u, CheminSocketTube(NomTubeDuTest()).find(DeUtf8(maison + "/.cache/vellary/")));
    const HANDLE client = Ouvrir(NomTubeDuTest());
    ASSERT_NE(INVALID_HANDLE_VALUE, client) << EnUtf8(MessageDerniereErreur());
    EXPECT_EQ(&serveur.Connexion, RecevoirPaquet(serveur.Port).Overlapped);
    CloseHandle(client);
    // Dropping the 9 characters of the pipe prefix leaves the bare name, which a mutex takes
    // behind its own "Local\\" prefix.
    const String mutex = u"Local\\" + NomTubeDuTest("mutex").substr(9);
    EXPECT_TRUE(TMutexNomme::Ouvrir(mutex, u"", true)) << EnUtf8(MessageDerniereErreur());
    EXPECT_EQ(0u, CheminFichierVerrou(mutex).find(DeUtf8(maison + "/.cache/vellary/verrous/")));
}

TEST(TubesNommes, UnAutreCompteSelonLaPorteeDuTube) {
    struct Cas {
        const char* Role;
        bool Partage;
        bool Membre; // the other account holds the suite's group
    };
    const Cas cas[] = {
        {"prive", false, false},
        {"partage-membre", true, true},
        {"partage-etranger", true, false},
    };
    for (const Cas& c : cas) {
        // In a child, the role picks the row to play. In the parent no row matches, and the loop
        // falls through to the server part.
        if (essais::RoleEnfant() != c.Role) continue;
        std::vector<gid_t> groupes;
        // The group is looked up while the process still has its first account, and handed over
        // for the switch.
        if (c.Membre) groupes.push_back(GroupeSuite());
        ASSERT_TRUE(DevenirAutreCompte(groupes));
        // A user's own pipes lie in its own runtime folder; the private case keeps the
        // server's, so that it reaches the server's socket at all.
        if (c.Partage) setenv("XDG_RUNTIME_DIR", DossierExecutionAutre().c_str(), 1);
        const HANDLE h = Ouvrir(NomTubeDuTest(c.Role));
        if (c.Membre) {
            ASSERT_NE(INVALID_HANDLE_VALUE, h) << EnUtf8(MessageDerniereErreur());
            EXPECT_TRUE(Ecrire(h, c.Role));
            CloseHandle(h);
        } else {
            // The refusal is not a missing server: the client reaches the socket and is turned
            // away by name, which the message confirms.
            EXPECT_EQ(INVALID_HANDLE_VALUE, h);
            EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
            EXPECT_TRUE(Contient(MessageDerniereErreur(), u"n'admet pas ce compte"))
                << EnUtf8(MessageDerniereErreur());
        }
        return;
    }
    if (!PreparerAutreCompte()) GTEST_SKIP() << "jouer un second compte demande root";
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    TAttributsTous tous;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Role);
        const String nom = NomTubeDuTest(c.Role);
        // The server is made anew for each row, so its port holds no packet from the row before.
        TServeur serveur(nom, 0, c.Partage ? tous.Attributs() : nullptr);
        const std::string socket = EnUtf8(CheminSocketTube(nom, c.Partage));
        // The folders let the other account through, and so does the socket when it is no
        // member: only the server's own check of its credentials stands in its way.
        RendreAtteignable(socket.substr(0, socket.rfind('/')));
        if (!c.Membre) {
            // Opens the socket to all accounts. Without this the file rights would stop the client
            // first, and the server's own check would not be tested.
            ASSERT_EQ(0, chmod(socket.c_str(), 0666));
        }
        essais::TProcessusEnfant enfant(c.Role);
        EXPECT_EQ(0, enfant.Attendre());
        if (c.Membre) {
            EXPECT_EQ(&serveur.Connexion, RecevoirPaquet(serveur.Port).Overlapped);
            // The client may have gone already; what it wrote before closing can still be read.
            EXPECT_EQ(c.Role, Lire(serveur.Instance));
        } else {
            // A refused client must not complete the server's wait: a poll of 0 ms finds no packet
            // and the instance remains free for another.
            EXPECT_EQ(WAIT_TIMEOUT_CODE, RecevoirPaquet(serveur.Port, 0).Code);
            EXPECT_TRUE(JournalContient({u"« " + nom + u" »", u"refusé un client", u"65534"}));
        }
    }
}

TEST(TubesNommes, UnCompteHorsDuGroupeApprendQuelDossierLuiEstFerme) {
    const String racine = DeUtf8(essais::DossierEssai() + "/machine");
    if (essais::RoleEnfant() == "etranger") {
        ASSERT_TRUE(DevenirAutreCompte({}));
        setenv("XDG_RUNTIME_DIR", DossierExecutionAutre().c_str(), 1);
        // The same text is expected for the pipe and for the mutex, since both meet the same
        // closed folder on their path.
        const String attendu = u"Accès refusé : le dossier « " + racine +
                               u" » est réservé aux comptes du groupe « " + NomGroupeSuite() +
                               u" » : ce compte n'en fait pas partie.";
        EXPECT_EQ(INVALID_HANDLE_VALUE, Ouvrir(NomTubeDuTest()));
        EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
        EXPECT_EQ(attendu, MessageDerniereErreur());
        EXPECT_FALSE(TMutexNomme::Ouvrir(u"Global\\hors-groupe", kSddlAccesTous, false));
        EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
        EXPECT_EQ(attendu, MessageDerniereErreur());
        return;
    }
    if (!PreparerAutreCompte()) GTEST_SKIP() << "jouer un second compte demande root";
    TAttributsTous tous;
    TServeur serveur(NomTubeDuTest(), 0, tous.Attributs());
    // Creates the mutex first, so that the child is refused something that exists and not
    // something absent.
    ASSERT_TRUE(TMutexNomme::Ouvrir(u"Global\\hors-groupe", kSddlAccesTous, false));
    // The machine root as it is shared with the suite's group.
    const std::string chemin = EnUtf8(racine);
    ASSERT_EQ(0, chown(chemin.c_str(), static_cast<uid_t>(-1), GroupeSuite()));
    // Accounts outside the group can no longer pass through the machine root. This is set after
    // the server and mutex exist, just before the child starts.
    ASSERT_EQ(0, chmod(chemin.c_str(), 02770));
    essais::TProcessusEnfant enfant("etranger");
    EXPECT_EQ(0, enfant.Attendre());
    // The child never got as far as the socket, so the server's wait has not ended.
    EXPECT_EQ(WAIT_TIMEOUT_CODE, RecevoirPaquet(serveur.Port, 0).Code);
}

TEST(TubesNommes, UnServeurDUnAutreCompteEstRefuseParLeClient) {
    const std::string fin = essais::DossierEssai() + "/fin-imposteur";
    if (essais::RoleEnfant() == "imposteur") {
        ASSERT_TRUE(DevenirAutreCompte({}));
        setenv("XDG_RUNTIME_DIR", DossierExecutionAutre().c_str(), 1);
        // Serves the name where it may; the test puts the socket where a client looks.
        const HANDLE h = CreerInstance(NomTubeDuTest());
        ASSERT_NE(INVALID_HANDLE_VALUE, h) << EnUtf8(MessageDerniereErreur());
        // Keeps the instance served until the parent writes the file: the socket must have a live
        // server when the client tries it.
        EXPECT_TRUE(essais::AttendreQue([&] { return fs::exists(fin); },
                                        std::chrono::milliseconds(kAttenteLongue)));
        CloseHandle(h);
        return;
    }
    if (!PreparerAutreCompte()) GTEST_SKIP() << "jouer un second compte demande root";
    const std::string execution = essais::DossierEssai() + "/run";
    const std::string ici = EnUtf8(CheminSocketTube(NomTubeDuTest()));
    // Takes the part of the path below this account's runtime folder and puts it under the other
    // account's, which gives the socket made by the child.
    std::string socket = DossierExecutionAutre() + ici.substr(execution.size());
    essais::TProcessusEnfant enfant("imposteur");
    ASSERT_TRUE(essais::AttendreQue([&] { return fs::exists(socket); }));
    for (const bool partage : {false, true}) {
        SCOPED_TRACE(partage);
        const TPorteeObjet portee = partage ? TPorteeObjet::Machine : TPorteeObjet::Utilisateur;
        // The destination folder has to exist with its proper rights before the move; otherwise
        // the folder would be refused, and not the server.
        ASSERT_TRUE(PreparerDossierObjetsNommes(portee, u"pipes", true));
        const std::string place = EnUtf8(CheminSocketTube(NomTubeDuTest(), partage));
        // Renaming moves the socket's name while its listener stays the same, so a client finds
        // the other account's server at a legitimate path.
        ASSERT_EQ(0, std::rename(socket.c_str(), place.c_str()));
        // The next round moves the socket on from here, which also empties the private place
        // before the shared one is tried.
        socket = place;
        EXPECT_EQ(INVALID_HANDLE_VALUE, Ouvrir(NomTubeDuTest()));
        EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
        EXPECT_EQ(u"Accès refusé : le serveur du tube « " + NomTubeDuTest() +
                      u" » s'exécute sous un compte qui n'est pas admis (uid 65534).",
                  MessageDerniereErreur());
    }
    // The child waits for this file, so it must be written before waiting for the child.
    std::ofstream(fin) << "fin";
    EXPECT_EQ(0, enfant.Attendre());
}

TEST(TubesNommes, ConnexionTcpParLePort) {
    essais::TEcouteBoucle ecoute;
    ASSERT_NE(INVALID_SOCKET, ecoute.Socket());

    LPFN_CONNECTEX connecter = nullptr;
    TGUID guid = WSAID_CONNECTEX;
    DWORD octets = 0;
    // ConnectEx is obtained through WSAIoctl as in Winsock, and the pointer must be the platform's
    // own function.
    ASSERT_EQ(0, WSAIoctl(0, SIO_GET_EXTENSION_FUNCTION_POINTER, &guid, sizeof guid, &connecter,
                          sizeof connecter, &octets, nullptr, nullptr));
    ASSERT_EQ(&ConnectEx, connecter);

    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    const auto Connecter = [&](const sockaddr_storage& ACible, OVERLAPPED& AOv) {
        const SOCKET s = plateforme::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        // The socket joins the port before the connection starts, so that its end is delivered
        // there.
        EXPECT_EQ(port, CreateIoCompletionPort(HandleDepuisSocket(s), port, 0, 0));
        sockaddr_storage locale{};
        locale.ss_family = AF_INET;
        // ConnectEx requires a socket that is already bound. The zeroed address leaves the local
        // address and port to the system.
        EXPECT_EQ(0, plateforme::bind(s, reinterpret_cast<SOCKADDR*>(&locale), sizeof locale));
        sockaddr_storage cible = ACible;
        const BOOL ok = ConnectEx(s, reinterpret_cast<SOCKADDR*>(&cible), sizeof cible, nullptr, 0,
                                  nullptr, &AOv);
        // Even on the loopback the connection is reported as pending; success or refusal comes
        // through the packet.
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
    // Needed after ConnectEx before the socket is treated as an ordinary connected one. Further
    // down it fails for a connection that was refused.
    ASSERT_EQ(0, ActualiserContexteConnexion(s));
    // The kernel completes the connection in the listening queue, so accepting after the client's
    // packet does not block.
    const int serveur = ecoute.Accepter();
    ASSERT_GE(serveur, 0);
    ASSERT_EQ(4, ::write(serveur, "pong", 4));
    char tampon[8] = {};
    OVERLAPPED lecture{};
    ReadFile(HandleDepuisSocket(s), tampon, sizeof tampon, nullptr, &lecture);
    p = RecevoirPaquet(port);
    EXPECT_EQ(&lecture, p.Overlapped);
    EXPECT_EQ("pong", std::string(tampon, p.NbOctets));
    // Called before closesocket, for the refused connection too, while the socket's number still
    // belongs to this connection.
    OublierConnexion(s);
    plateforme::closesocket(s);
    ::close(serveur);

    // Nothing listens any more: the completion carries the refusal.
    ecoute.Fermer();
    OVERLAPPED refus{};
    const SOCKET r = Connecter(ecoute.Adresse(), refus);
    p = RecevoirPaquet(port);
    EXPECT_EQ(&refus, p.Overlapped);
    // The start itself succeeds as pending; the refusal is found in the packet's code.
    EXPECT_EQ(WSAECONNREFUSED, p.Code);
    EXPECT_EQ(SOCKET_ERROR, ActualiserContexteConnexion(r));
    EXPECT_EQ(WSAENOTCONN, static_cast<uint32_t>(WSAGetLastError()));
    OublierConnexion(r);
    plateforme::closesocket(r);
    // Nothing is left behind on the port.
    EXPECT_EQ(WAIT_TIMEOUT_CODE, RecevoirPaquet(port, 0).Code);
    CloseHandle(port);
}

// The client learns who serves the pipe: the process that made the instance, and its account.
TEST(TubesNommes, LeClientConnaitLeCompteDuServeur) {
    TServeur serveur(NomTubeDuTest());
    const HANDLE client = Ouvrir(NomTubeDuTest());
    ASSERT_NE(INVALID_HANDLE_VALUE, client);
    // The starting values differ from a root account's uid and from this process's pid, so the
    // checks show that the call filled them in.
    uint32_t uid = 1;
    uint32_t pid = 0;
    ASSERT_TRUE(LireIdentiteServeurTube(client, uid, pid));
    EXPECT_EQ(geteuid(), uid);
    EXPECT_EQ(static_cast<uint32_t>(getpid()), pid);
    CloseHandle(client);
    // A descriptor that is no socket.
    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    EXPECT_FALSE(LireIdentiteServeurTube(port, uid, pid));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
    CloseHandle(port);
}

// A local server is trusted when it runs under root, this account, or the service account of
// the setting ("vellary" by default); a setting others may change is set aside.
TEST(TubesNommes, ServeursLocauxAdmisSelonLeurCompte) {
    if (essais::DansUnProcessusAPart()) return; // a journal noted from the start
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    const passwd* autre = getpwuid(kAutreCompte);
    ASSERT_NE(nullptr, autre) << "le compte " << kAutreCompte << " manque";
    // Copied because the next lookup in the accounts database may overwrite the same static
    // record.
    const std::string nomAutre = autre->pw_name;
    const passwd* vellary = getpwnam("vellary");
    EXPECT_EQ(u"vellary", NomCompteServiceServeurs());
    EXPECT_TRUE(ServeurLocalAdmis(0));
    EXPECT_TRUE(ServeurLocalAdmis(geteuid()));
    // Without a setting the default account applies. The second account is then admitted only if
    // this machine happens to give it that very uid.
    EXPECT_EQ(vellary != nullptr && vellary->pw_uid == kAutreCompte,
              ServeurLocalAdmis(kAutreCompte));
    essais::TSecretMachineEssai reglage("CompteServiceServeurs");
    // Writable by its owner alone, so the setting counts. The same content with 0660 is set aside
    // below because the group could change it.
    ASSERT_TRUE(reglage.Ecrire(nomAutre, 0640));
    EXPECT_EQ(DeUtf8(nomAutre), NomCompteServiceServeurs());
    EXPECT_TRUE(ServeurLocalAdmis(kAutreCompte));
    // Skipped when this process runs under that uid, as its own account is admitted.
    if (geteuid() != kAutreCompte + 1) {
        EXPECT_FALSE(ServeurLocalAdmis(kAutreCompte + 1));
    }
    ASSERT_TRUE(reglage.Ecrire(nomAutre, 0660));
    EXPECT_EQ(vellary != nullptr && vellary->pw_uid == kAutreCompte,
              ServeurLocalAdmis(kAutreCompte));
    // With the setting set aside the default name is used again, not the last valid one.
    EXPECT_EQ(u"vellary", NomCompteServiceServeurs());
    EXPECT_TRUE(JournalContient(
        {u"CompteServiceServeurs", u"est ignoré", u"Le compte de service « vellary » est pris."}));
    // Another account's setting, which could name that account itself: set aside too.
    if (geteuid() != 0) return;
    // Back to acceptable rights, so that the owner changed below is the one reason left to ignore
    // the file.
    ASSERT_TRUE(reglage.Ecrire(nomAutre, 0640));
    const std::string fichier = EnUtf8(RacineMachine()) + "/parametres/CompteServiceServeurs";
    ASSERT_EQ(0, chown(fichier.c_str(), kAutreCompte, static_cast<gid_t>(-1)));
    EXPECT_EQ(u"vellary", NomCompteServiceServeurs());
    EXPECT_TRUE(JournalContient({u"CompteServiceServeurs",
                                 u"il appartient à un autre compte que root et celui de ce "
                                 u"programme."}));
}
