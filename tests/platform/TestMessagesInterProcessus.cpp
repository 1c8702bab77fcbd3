// The message bus between the processes of one user: registered numbers shared by every
// process, posts and broadcasts to the listening processes, another user's messages dropped
// and the sockets of dead processes removed.

#include "platform/system/MessagesInterProcessus.h"

#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plateforme;

namespace {

struct TRecu {
    uint32_t Message;
    uint64_t WParam;
    int64_t LParam;
    uint32_t Pid;
};

// What this process receives, kept for the test to look at.
class TEcouteEssai {
public:
    TEcouteEssai() {
        EXPECT_TRUE(DemarrerEcouteMessagesInterProcessus(
            [this](uint32_t m, uint64_t w, int64_t l, uint32_t pid) {
                std::lock_guard<std::mutex> g(FGarde);
                FRecus.push_back({m, w, l, pid});
            }));
    }
    ~TEcouteEssai() { ArreterEcouteMessagesInterProcessus(); }

    std::vector<TRecu> Recus() {
        std::lock_guard<std::mutex> g(FGarde);
        return FRecus;
    }
    bool AttendreMessage(uint32_t AMessage) {
        return essais::AttendreQue([&] {
            for (const TRecu& r : Recus())
                if (r.Message == AMessage) return true;
            return false;
        });
    }
    bool ARecu(uint32_t AMessage) {
        for (const TRecu& r : Recus())
            if (r.Message == AMessage) return true;
        return false;
    }

private:
    std::mutex FGarde;
    std::vector<TRecu> FRecus;
};

bool Existe(const String& AChemin) {
    struct stat infos {};
    return lstat(EnUtf8(AChemin).c_str(), &infos) == 0;
}

} // namespace

TEST(MessagesInterProcessus, UnNomDonneLeMemeNumeroSansEgardALaCasseDansChaqueProcessus) {
    if (essais::RoleEnfant() == "numeros") {
        // The child sees the numbers its parent registered, and adds one of its own.
        const char* attendu = std::getenv("KT_ESSAI_NUMERO");
        ASSERT_NE(nullptr, attendu);
        EXPECT_EQ(std::strtoul(attendu, nullptr, 10), EnregistrerMessageNomme(u"c:\\PROG#Arret"));
        EXPECT_NE(0u, EnregistrerMessageNomme(u"nom de l'enfant"));
        return;
    }
    const uint32_t a = EnregistrerMessageNomme(u"C:\\prog#arret");
    const uint32_t b = EnregistrerMessageNomme(u"autre nom");
    EXPECT_GE(a, kPremierMessageEnregistre);
    EXPECT_LE(a, kDernierMessageEnregistre);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, EnregistrerMessageNomme(u"c:\\PROG#ARRET"));
    EXPECT_EQ(0u, EnregistrerMessageNomme(u""));

    setenv("KT_ESSAI_NUMERO", std::to_string(a).c_str(), 1);
    essais::TProcessusEnfant enfant("numeros");
    ASSERT_EQ(0, enfant.Attendre());
    // The child's new name took a number neither of ours has.
    const uint32_t c = EnregistrerMessageNomme(u"NOM DE L'ENFANT");
    EXPECT_NE(a, c);
    EXPECT_NE(b, c);
}

TEST(MessagesInterProcessus, UneDiffusionAtteintLesAutresProcessusEtPasSonEmetteur) {
    const uint32_t message = EnregistrerMessageNomme(u"diffusion d'essai");
    if (essais::RoleEnfant() == "emetteur") {
        EXPECT_EQ(1u, DiffuserMessageInterProcessus(message, 77, -5));
        return;
    }
    TEcouteEssai ecoute;
    // Our own broadcast does not come back to us; a post to ourselves does, after it.
    EXPECT_EQ(0u, DiffuserMessageInterProcessus(message + 1, 0, 0));
    essais::TProcessusEnfant enfant("emetteur");
    ASSERT_EQ(0, enfant.Attendre());
    ASSERT_TRUE(ecoute.AttendreMessage(message));
    ASSERT_TRUE(PosterMessageInterProcessus(static_cast<uint32_t>(getpid()), message + 2, 0, 0));
    ASSERT_TRUE(ecoute.AttendreMessage(message + 2));
    EXPECT_FALSE(ecoute.ARecu(message + 1));
    const TRecu recu = ecoute.Recus().front();
    EXPECT_EQ(message, recu.Message);
    EXPECT_EQ(77u, recu.WParam);
    EXPECT_EQ(-5, recu.LParam);
    EXPECT_EQ(static_cast<uint32_t>(enfant.Pid()), recu.Pid);
}

TEST(MessagesInterProcessus, LaSocketDUnProcessusMortEstRetireeParLEmetteur) {
    const uint32_t mort = static_cast<uint32_t>(essais::PidTermine());
    const String chemin = CheminSocketMessages(mort);
    {
        // A listener that went without removing its socket.
        TEcouteEssai ouvreDossier;
    }
    const int s = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const std::string c = EnUtf8(chemin);
    std::memcpy(adresse.sun_path, c.c_str(), c.size() + 1);
    ASSERT_EQ(0, bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse));
    close(s);
    ASSERT_TRUE(Existe(chemin));
    EXPECT_FALSE(PosterMessageInterProcessus(mort, 0xC123, 0, 0));
    EXPECT_FALSE(Existe(chemin));
}

TEST(MessagesInterProcessus, LeMessageDUnProcessusDUnAutreUtilisateurEstIgnore) {
    if (geteuid() != 0) GTEST_SKIP() << "sending as another user needs root to become nobody";
    TEcouteEssai ecoute;
    const std::string chemin = EnUtf8(CheminSocketMessages(static_cast<uint32_t>(getpid())));
    // The child connects as us, then becomes nobody before it sends: the kernel stamps the
    // datagram with the sender's credentials at the send.
    const pid_t enfant = fork();
    if (enfant == 0) {
        const int s = socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::memcpy(adresse.sun_path, chemin.c_str(), chemin.size() + 1);
        if (connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) _exit(2);
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        _exit(EnvoyerMessageSurSocket(s, 0xC0DE, 1, 2) ? 0 : 4);
    }
    int statut = 0;
    ASSERT_EQ(enfant, waitpid(enfant, &statut, 0));
    ASSERT_TRUE(WIFEXITED(statut));
    ASSERT_EQ(0, WEXITSTATUS(statut));
    // Datagrams of one socket come in order: once ours is in, theirs was dropped.
    ASSERT_TRUE(PosterMessageInterProcessus(static_cast<uint32_t>(getpid()), 0xC0DF, 0, 0));
    ASSERT_TRUE(ecoute.AttendreMessage(0xC0DF));
    EXPECT_FALSE(ecoute.ARecu(0xC0DE));
}
