#include "platform/system/PortCompletion.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/Essais.h"
#include "tests/support/PortEssai.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace plateforme;

using essais::kAttenteLongue;
using essais::RecevoirPaquet;
using essais::TPaquetRecu;

namespace {

void AttendreRien(HANDLE APort) {
    const TPaquetRecu p = RecevoirPaquet(APort, 0);
    EXPECT_FALSE(p.Ok);
    EXPECT_EQ(WAIT_TIMEOUT_CODE, p.Code);
    EXPECT_EQ(nullptr, p.Overlapped);
}

class PortCompletion : public ::testing::Test {
protected:
    void SetUp() override {
        FPort = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
        ASSERT_NE(nullptr, FPort);
    }
    void TearDown() override {
        EXPECT_TRUE(CloseHandle(FPort));
        for (int fd : FAFermer)
            close(fd);
    }
    // A pipe whose read end is bound to the port with the key.
    void TubeLie(int (&ATube)[2], ULONG_PTR ACle = 0) {
        ASSERT_EQ(0, pipe2(ATube, O_CLOEXEC));
        FAFermer.push_back(ATube[1]);
        ASSERT_EQ(FPort, CreateIoCompletionPort(HandleDepuisDescripteur(ATube[0]), FPort, ACle, 0));
    }
    HANDLE FPort = nullptr;
    std::vector<int> FAFermer;
};

} // namespace

TEST_F(PortCompletion, PaquetsPostesServisDansLOrdreDepuisUnAutreThread) {
    AttendreRien(FPort);
    OVERLAPPED a, b, c;
    std::thread poste([&] {
        EXPECT_TRUE(PostQueuedCompletionStatus(FPort, 1, 11, &a));
        EXPECT_TRUE(PostQueuedCompletionStatus(FPort, 2, 12, &b));
        EXPECT_TRUE(PostQueuedCompletionStatus(FPort, 3, 13, &c));
    });
    // The first wait may start before the posts: it is woken by them.
    const OVERLAPPED* attendus[] = {&a, &b, &c};
    for (DWORD i = 0; i < 3; ++i) {
        const TPaquetRecu p = RecevoirPaquet(FPort, kAttenteLongue);
        EXPECT_TRUE(p.Ok);
        EXPECT_EQ(attendus[i], p.Overlapped);
        EXPECT_EQ(i + 1, p.NbOctets);
        EXPECT_EQ(11 + i, p.Cle);
    }
    poste.join();
    AttendreRien(FPort);
    // A posted packet leaves the record as it was.
    EXPECT_EQ(0u, a.Internal);
    EXPECT_EQ(0u, a.InternalHigh);
}

TEST_F(PortCompletion, LectureEnAttenteTermineeQuandLesDonneesArrivent) {
    int tube[2];
    TubeLie(tube, 42);
    char tampon[16] = {};
    OVERLAPPED ov;
    DWORD lus = 99;
    EXPECT_FALSE(ReadFile(HandleDepuisDescripteur(tube[0]), tampon, sizeof tampon, &lus, &ov));
    EXPECT_EQ(ERROR_IO_PENDING, GetLastError());
    EXPECT_EQ(99u, lus);
    EXPECT_EQ(ERROR_IO_PENDING, ov.Internal);
    AttendreRien(FPort);

    std::thread ecrivain([&] { EXPECT_EQ(5, write(tube[1], "salut", 5)); });
    const TPaquetRecu p = RecevoirPaquet(FPort, kAttenteLongue);
    ecrivain.join();
    EXPECT_TRUE(p.Ok);
    EXPECT_EQ(&ov, p.Overlapped);
    EXPECT_EQ(5u, p.NbOctets);
    EXPECT_EQ(42u, p.Cle);
    EXPECT_EQ(0u, ov.Internal);
    EXPECT_EQ(5u, ov.InternalHigh);
    EXPECT_EQ("salut", std::string(tampon));
    AttendreRien(FPort);
}

TEST_F(PortCompletion, SuccesImmediatMetSonPaquetSaufSiOnLeDemande) {
    int tube[2];
    TubeLie(tube);
    ASSERT_EQ(6, write(tube[1], "abcdef", 6));
    char tampon[3];
    OVERLAPPED ov1, ov2;
    DWORD lus = 0;
    ASSERT_TRUE(ReadFile(HandleDepuisDescripteur(tube[0]), tampon, 3, &lus, &ov1));
    EXPECT_EQ(3u, lus);
    // The ordinary mode: the packet of an operation that completed at once is still queued.
    TPaquetRecu p = RecevoirPaquet(FPort, 0);
    EXPECT_TRUE(p.Ok);
    EXPECT_EQ(&ov1, p.Overlapped);
    EXPECT_EQ(3u, p.NbOctets);
    AttendreRien(FPort);

    ASSERT_TRUE(SetFileCompletionNotificationModes(HandleDepuisDescripteur(tube[0]),
                                                   FILE_SKIP_COMPLETION_PORT_ON_SUCCESS));
    ASSERT_TRUE(ReadFile(HandleDepuisDescripteur(tube[0]), tampon, 3, &lus, &ov2));
    EXPECT_EQ(3u, lus);
    EXPECT_EQ(0u, ov2.Internal);
    EXPECT_EQ(3u, ov2.InternalHigh);
    AttendreRien(FPort);
}

TEST_F(PortCompletion, EchecsAuDemarrageSansPaquet) {
    // Reader gone: a write breaks the pipe (and no SIGPIPE kills the test).
    int tube[2];
    ASSERT_EQ(0, pipe2(tube, O_CLOEXEC));
    ASSERT_EQ(FPort, CreateIoCompletionPort(HandleDepuisDescripteur(tube[1]), FPort, 0, 0));
    close(tube[0]);
    OVERLAPPED ov;
    EXPECT_FALSE(WriteFile(HandleDepuisDescripteur(tube[1]), "x", 1, nullptr, &ov));
    EXPECT_EQ(ERROR_BROKEN_PIPE, GetLastError());
    EXPECT_TRUE(CloseHandle(HandleDepuisDescripteur(tube[1])));

    // Writer gone: end of stream of a pipe.
    int tube2[2];
    TubeLie(tube2);
    close(tube2[1]);
    FAFermer.clear();
    char c;
    EXPECT_FALSE(ReadFile(HandleDepuisDescripteur(tube2[0]), &c, 1, nullptr, &ov));
    EXPECT_EQ(ERROR_BROKEN_PIPE, GetLastError());

    // A regular file read past its end.
    const std::string chemin = essais::DossierEssai() + "/fichier-port";
    const int fichier = open(chemin.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fichier, 0);
    ASSERT_EQ(FPort, CreateIoCompletionPort(HandleDepuisDescripteur(fichier), FPort, 0, 0));
    OVERLAPPED ecriture;
    ecriture.Offset = 2;
    DWORD ecrits = 0;
    EXPECT_TRUE(WriteFile(HandleDepuisDescripteur(fichier), "zz", 2, &ecrits, &ecriture));
    EXPECT_EQ(2u, ecrits);
    EXPECT_EQ(&ecriture, RecevoirPaquet(FPort, 0).Overlapped);
    OVERLAPPED fin;
    fin.Offset = 4;
    EXPECT_FALSE(ReadFile(HandleDepuisDescripteur(fichier), &c, 1, nullptr, &fin));
    EXPECT_EQ(ERROR_HANDLE_EOF, GetLastError());
    AttendreRien(FPort);
    EXPECT_TRUE(CloseHandle(HandleDepuisDescripteur(fichier)));
}

TEST_F(PortCompletion, FinsDeFluxEtRuptureDesSockets) {
    struct TCas {
        const char* Nom;
        bool Tcp;
        bool Reinitialiser; // the peer closes with a reset instead of an orderly shutdown
        BOOL OkAttendu;
        uint32_t CodeAttendu;
    };
    const TCas cas[] = {
        {"locale fermée", false, false, 0, ERROR_BROKEN_PIPE},
        {"tcp fermée", true, false, 1, ERROR_SUCCESS},
        {"tcp réinitialisée", true, true, 0, WSAECONNRESET},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        int local = -1, pair = -1;
        if (c.Tcp) {
            ASSERT_TRUE(essais::PaireBoucle(local, pair));
        } else {
            int paire[2];
            ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire));
            local = paire[0];
            pair = paire[1];
        }
        ASSERT_EQ(FPort, CreateIoCompletionPort(HandleDepuisDescripteur(local), FPort, 0, 0));
        char tampon[8];
        OVERLAPPED ov;
        ASSERT_FALSE(ReadFile(HandleDepuisDescripteur(local), tampon, sizeof tampon, nullptr, &ov));
        ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
        if (c.Reinitialiser) {
            const linger l{1, 0};
            ASSERT_EQ(0, setsockopt(pair, SOL_SOCKET, SO_LINGER, &l, sizeof l));
        }
        close(pair);
        // A failed operation comes back with FALSE, its record and its code.
        const TPaquetRecu p = RecevoirPaquet(FPort, kAttenteLongue);
        EXPECT_EQ(c.OkAttendu, p.Ok);
        EXPECT_EQ(c.CodeAttendu, p.Code);
        EXPECT_EQ(&ov, p.Overlapped);
        EXPECT_EQ(0u, p.NbOctets);
        EXPECT_EQ(c.CodeAttendu, ov.Internal);
        EXPECT_TRUE(CloseHandle(HandleDepuisDescripteur(local)));
    }
}

TEST_F(PortCompletion, EcritureEnAttenteTermineeQuandToutEstEcrit) {
    int paire[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire));
    FAFermer.push_back(paire[1]);
    ASSERT_EQ(FPort, CreateIoCompletionPort(HandleDepuisDescripteur(paire[0]), FPort, 7, 0));
    std::vector<uint8_t> donnees(4 * 1024 * 1024);
    for (size_t i = 0; i < donnees.size(); ++i)
        donnees[i] = static_cast<uint8_t>(i * 31);
    OVERLAPPED ov;
    ASSERT_FALSE(WriteFile(HandleDepuisDescripteur(paire[0]), donnees.data(),
                           static_cast<DWORD>(donnees.size()), nullptr, &ov));
    ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    std::vector<uint8_t> recu;
    std::thread lecteur([&] {
        uint8_t tampon[65536];
        while (recu.size() < donnees.size()) {
            const ssize_t n = read(paire[1], tampon, sizeof tampon);
            if (n <= 0) break;
            recu.insert(recu.end(), tampon, tampon + n);
        }
    });
    const TPaquetRecu p = RecevoirPaquet(FPort, kAttenteLongue);
    lecteur.join();
    EXPECT_TRUE(p.Ok);
    EXPECT_EQ(&ov, p.Overlapped);
    EXPECT_EQ(donnees.size(), p.NbOctets);
    EXPECT_EQ(7u, p.Cle);
    EXPECT_TRUE(recu == donnees);
    AttendreRien(FPort);
}

// A write without waiting takes what fits now and queues no packet; it never overtakes a
// waiting overlapped write, and it reports a broken pipe; an unbound descriptor is refused.
TEST_F(PortCompletion, EcritureSansAttente) {
    int paire[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire));
    FAFermer.push_back(paire[1]);
    const HANDLE h = HandleDepuisDescripteur(paire[0]);
    DWORD ecrits = 99;
    EXPECT_FALSE(EcrireSansAttente(h, "abc", 3, &ecrits));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    EXPECT_EQ(0u, ecrits);
    ASSERT_EQ(FPort, CreateIoCompletionPort(h, FPort, 7, 0));

    ASSERT_TRUE(EcrireSansAttente(h, "abc", 3, &ecrits));
    EXPECT_EQ(3u, ecrits);
    char lu[8] = {};
    ASSERT_EQ(3, read(paire[1], lu, sizeof lu));
    EXPECT_STREQ("abc", lu);
    AttendreRien(FPort);

    // More than the socket holds: only part goes, the rest is the caller's.
    std::vector<uint8_t> grand(8 * 1024 * 1024, 0x5A);
    ASSERT_TRUE(EcrireSansAttente(h, grand.data(), static_cast<DWORD>(grand.size()), &ecrits));
    EXPECT_GT(ecrits, 0u);
    EXPECT_LT(ecrits, grand.size());
    const DWORD premiers = ecrits;
    // Full now: nothing fits, still a success.
    ASSERT_TRUE(EcrireSansAttente(h, grand.data(), 1, &ecrits));
    EXPECT_EQ(0u, ecrits);
    // Behind a waiting write, nothing is written.
    OVERLAPPED ov;
    ASSERT_FALSE(WriteFile(h, "xyz", 3, nullptr, &ov));
    ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    EXPECT_FALSE(EcrireSansAttente(h, "!", 1, &ecrits));
    EXPECT_EQ(ERROR_IO_PENDING, GetLastError());
    EXPECT_EQ(0u, ecrits);
    std::vector<uint8_t> recu;
    std::thread lecteur([&] {
        std::vector<uint8_t> tampon(65536);
        while (recu.size() < premiers + 3u) {
            const ssize_t n = read(paire[1], tampon.data(), tampon.size());
            if (n <= 0) break;
            recu.insert(recu.end(), tampon.begin(), tampon.begin() + n);
        }
    });
    const TPaquetRecu p = RecevoirPaquet(FPort, kAttenteLongue);
    lecteur.join();
    EXPECT_TRUE(p.Ok);
    EXPECT_EQ(&ov, p.Overlapped);
    ASSERT_EQ(premiers + 3u, recu.size());
    EXPECT_EQ(std::string("xyz"), std::string(recu.end() - 3, recu.end()));
    AttendreRien(FPort);

    // The reader gone: a broken pipe, nothing queued.
    close(paire[1]);
    FAFermer.clear();
    EXPECT_FALSE(EcrireSansAttente(h, "abc", 3, &ecrits));
    EXPECT_EQ(ERROR_BROKEN_PIPE, GetLastError());
    AttendreRien(FPort);
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(PortCompletion, AnnulationEtFermetureAbandonnentLesOperationsEnAttente) {
    int tube[2];
    TubeLie(tube);
    const HANDLE h = HandleDepuisDescripteur(tube[0]);
    char a, b, c;
    OVERLAPPED ova, ovb, ovc;
    ASSERT_FALSE(ReadFile(h, &a, 1, nullptr, &ova));
    ASSERT_FALSE(ReadFile(h, &b, 1, nullptr, &ovb));
    ASSERT_FALSE(ReadFile(h, &c, 1, nullptr, &ovc));

    ASSERT_TRUE(CancelIoEx(h, &ovb));
    TPaquetRecu p = RecevoirPaquet(FPort, 0);
    EXPECT_FALSE(p.Ok);
    EXPECT_EQ(ERROR_OPERATION_ABORTED, p.Code);
    EXPECT_EQ(&ovb, p.Overlapped);
    EXPECT_FALSE(CancelIoEx(h, &ovb));
    EXPECT_EQ(ERROR_NOT_FOUND, GetLastError());

    // The reads left keep their order.
    ASSERT_EQ(1, write(tube[1], "1", 1));
    p = RecevoirPaquet(FPort, kAttenteLongue);
    EXPECT_EQ(&ova, p.Overlapped);
    EXPECT_EQ('1', a);

    // Closing the descriptor aborts what is still pending and unbinds it.
    ASSERT_TRUE(CloseHandle(h));
    p = RecevoirPaquet(FPort, 0);
    EXPECT_EQ(&ovc, p.Overlapped);
    EXPECT_EQ(ERROR_OPERATION_ABORTED, p.Code);
    AttendreRien(FPort);
}

TEST_F(PortCompletion, MauvaisUsagesRefuses) {
    int tube[2];
    TubeLie(tube);
    OVERLAPPED ov;
    char c;
    // Bound twice; an invalid descriptor; an overlapped read on an unbound descriptor.
    EXPECT_EQ(nullptr, CreateIoCompletionPort(HandleDepuisDescripteur(tube[0]), FPort, 0, 0));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    EXPECT_EQ(nullptr, CreateIoCompletionPort(HandleDepuisDescripteur(9999), FPort, 0, 0));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
    EXPECT_FALSE(ReadFile(HandleDepuisDescripteur(tube[1]), &c, 1, nullptr, &ov));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());

    // A closed port is no longer known; a descriptor bound to it is free again.
    const HANDLE autre = CreateIoCompletionPort(HandleDepuisDescripteur(tube[1]), nullptr, 0, 0);
    ASSERT_NE(nullptr, autre);
    ASSERT_TRUE(CloseHandle(autre));
    DWORD n;
    ULONG_PTR cle;
    OVERLAPPED* recu = &ov;
    EXPECT_FALSE(GetQueuedCompletionStatus(autre, &n, &cle, &recu, 0));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
    EXPECT_EQ(nullptr, recu);
    EXPECT_FALSE(PostQueuedCompletionStatus(autre, 0, 0, &ov));
    EXPECT_FALSE(CloseHandle(autre));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
    EXPECT_EQ(FPort, CreateIoCompletionPort(HandleDepuisDescripteur(tube[1]), FPort, 0, 0));
}

// A port closed while a thread waits on it: the wait ends at once, long before its time-out,
// and is told that the handle is no longer a port's.
TEST_F(PortCompletion, FermetureTermineLAttenteEnCours) {
    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    ASSERT_NE(nullptr, port);
    OVERLAPPED ov;
    std::atomic<int> recus{0};
    std::atomic<bool> fini{false};
    std::atomic<pid_t> thread{0};
    TPaquetRecu fin;
    std::thread attente([&] {
        thread = gettid();
        for (;;) {
            fin = RecevoirPaquet(port, 3 * kAttenteLongue);
            if (!fin.Ok) break;
            ++recus;
        }
        fini = true;
    });
    // Once its packet is taken the thread waits again: the close comes during that wait.
    ASSERT_TRUE(PostQueuedCompletionStatus(port, 0, 0, &ov));
    ASSERT_TRUE(essais::AttendreQue([&] { return recus.load() == 1; }));
    ASSERT_TRUE(essais::AttendreQue([&] { return essais::BloqueDansLAttenteDuPort(thread); }));
    ASSERT_TRUE(CloseHandle(port));
    EXPECT_TRUE(essais::AttendreQue([&] { return fini.load(); }));
    attente.join();
    // The waiter is abandoned; a call made after the close finds no port at all.
    EXPECT_EQ(ERROR_ABANDONED_WAIT_0, fin.Code);
    EXPECT_EQ(nullptr, fin.Overlapped);
    const TPaquetRecu apres = RecevoirPaquet(port, 0);
    EXPECT_EQ(ERROR_INVALID_HANDLE, apres.Code);
}

namespace {

// Both ends of a local stream socket pair or of a loopback TCP connection: the first to bind.
void PaireSockets(bool ATcp, int& ALocal, int& APair) {
    if (ATcp) {
        ASSERT_TRUE(essais::PaireBoucle(ALocal, APair));
        return;
    }
    int paire[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire));
    ALocal = paire[0];
    APair = paire[1];
}

// The outcome of an overlapped read, whether it completed at once or through the port:
// exactly one packet either way, unless its start failed.
struct TIssueLecture {
    BOOL Ok;
    uint32_t Code;
    DWORD NbOctets;
};

TIssueLecture LireUneFois(HANDLE APort, int ADescripteur, void* ATampon, DWORD ATaille) {
    OVERLAPPED ov;
    DWORD lus = 0;
    if (ReadFile(HandleDepuisDescripteur(ADescripteur), ATampon, ATaille, &lus, &ov)) {
        const TPaquetRecu p = RecevoirPaquet(APort, 0);
        EXPECT_EQ(&ov, p.Overlapped);
        EXPECT_EQ(lus, p.NbOctets);
        AttendreRien(APort);
        return {1, ERROR_SUCCESS, lus};
    }
    const uint32_t code = GetLastError();
    if (code != ERROR_IO_PENDING) {
        AttendreRien(APort);
        return {0, code, 0};
    }
    const TPaquetRecu p = RecevoirPaquet(APort, kAttenteLongue);
    EXPECT_EQ(&ov, p.Overlapped);
    AttendreRien(APort);
    return {p.Ok, p.Code, p.NbOctets};
}

} // namespace

// Every read completes exactly once, at once or through the port, on a descriptor that epoll
// already watches, after a read that took less than it asked: when more data comes, and at the
// end of the stream reported with the last bytes, before the short read that takes them.
TEST_F(PortCompletion, ChaqueLectureTermineeUneFoisMemeApresUneLectureCourte) {
    struct TCas {
        const char* Nom;
        bool Tcp;
        TIssueLecture Fin; // the read after the last byte
    };
    const TCas cas[] = {
        {"locale", false, {0, ERROR_BROKEN_PIPE, 0}},
        {"tcp", true, {1, ERROR_SUCCESS, 0}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        int local = -1, pair = -1;
        PaireSockets(c.Tcp, local, pair);
        ASSERT_EQ(FPort, CreateIoCompletionPort(HandleDepuisDescripteur(local), FPort, 0, 0));
        char tampon[16] = {};
        // Waits first, so that epoll watches the descriptor; a short read.
        std::thread ecrivain([&] { EXPECT_EQ(2, write(pair, "ab", 2)); });
        TIssueLecture r = LireUneFois(FPort, local, tampon, sizeof tampon);
        ecrivain.join();
        EXPECT_TRUE(r.Ok);
        EXPECT_EQ("ab", std::string(tampon, r.NbOctets));
        // More and the end come while nobody waits on the port: the next read learns both.
        ASSERT_EQ(4, write(pair, "cdef", 4));
        ASSERT_EQ(0, shutdown(pair, SHUT_WR));
        r = LireUneFois(FPort, local, tampon, 2);
        EXPECT_TRUE(r.Ok);
        EXPECT_EQ("cd", std::string(tampon, r.NbOctets));
        r = LireUneFois(FPort, local, tampon, sizeof tampon);
        EXPECT_TRUE(r.Ok);
        EXPECT_EQ("ef", std::string(tampon, r.NbOctets));
        r = LireUneFois(FPort, local, tampon, sizeof tampon);
        EXPECT_EQ(c.Fin.Ok, r.Ok);
        EXPECT_EQ(c.Fin.Code, r.Code);
        EXPECT_EQ(0u, r.NbOctets);
        EXPECT_TRUE(CloseHandle(HandleDepuisDescripteur(local)));
        close(pair);
    }
}

// A write that waits for room adds writing to what epoll watches and takes it away once
// done, while a read waits all along: each completes once, when its own condition comes,
// and the reads after them still complete.
TEST_F(PortCompletion, InteretChangeantPendantQuUneLectureAttend) {
    int paire[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire));
    FAFermer.push_back(paire[1]);
    const HANDLE h = HandleDepuisDescripteur(paire[0]);
    ASSERT_EQ(FPort, CreateIoCompletionPort(h, FPort, 0, 0));
    char lu[8] = {};
    OVERLAPPED lecture, ecriture, ecritureSuivante;
    ASSERT_FALSE(ReadFile(h, lu, sizeof lu, nullptr, &lecture));
    ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    const std::vector<uint8_t> gros(4 * 1024 * 1024, 0x33);
    ASSERT_FALSE(WriteFile(h, gros.data(), static_cast<DWORD>(gros.size()), nullptr, &ecriture));
    ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    const uint8_t petit = 0x44;
    ASSERT_FALSE(WriteFile(h, &petit, 1, nullptr, &ecritureSuivante));
    ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    AttendreRien(FPort);

    // The read ends first, the writes still waiting.
    ASSERT_EQ(1, write(paire[1], "r", 1));
    TPaquetRecu p = RecevoirPaquet(FPort, kAttenteLongue);
    EXPECT_EQ(&lecture, p.Overlapped);
    EXPECT_EQ(1u, p.NbOctets);
    AttendreRien(FPort);

    // Then the writes, in their order, once the peer has read everything.
    size_t recus = 0;
    std::thread lecteur([&] {
        std::vector<uint8_t> tampon(65536);
        while (recus < gros.size() + 1) {
            const ssize_t n = read(paire[1], tampon.data(), tampon.size());
            if (n <= 0) break;
            recus += static_cast<size_t>(n);
        }
    });
    p = RecevoirPaquet(FPort, kAttenteLongue);
    EXPECT_EQ(&ecriture, p.Overlapped);
    EXPECT_EQ(gros.size(), p.NbOctets);
    p = RecevoirPaquet(FPort, kAttenteLongue);
    EXPECT_EQ(&ecritureSuivante, p.Overlapped);
    EXPECT_EQ(1u, p.NbOctets);
    lecteur.join();
    EXPECT_EQ(gros.size() + 1, recus);
    AttendreRien(FPort);

    // Reading still works once writing is no longer watched.
    ASSERT_FALSE(ReadFile(h, lu, sizeof lu, nullptr, &lecture));
    ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
    ASSERT_EQ(2, write(paire[1], "ok", 2));
    p = RecevoirPaquet(FPort, kAttenteLongue);
    EXPECT_EQ(&lecture, p.Overlapped);
    EXPECT_EQ("ok", std::string(lu, p.NbOctets));
    AttendreRien(FPort);
    EXPECT_TRUE(CloseHandle(h));
}

// Closing a descriptor that epoll watches, or its port, while a read waits: the read is
// aborted once (closing the port drops it), and nothing comes later from the file, even when
// another descriptor keeps it open; a descriptor bound next under the same number is served.
TEST_F(PortCompletion, FermetureDUnDescripteurSurveille) {
    for (const bool fermerLePort : {false, true}) {
        SCOPED_TRACE(fermerLePort ? "port fermé" : "descripteur fermé");
        const HANDLE port =
            fermerLePort ? CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1) : FPort;
        ASSERT_NE(nullptr, port);
        int paire[2];
        ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire));
        const int numero = paire[0];
        const int copie = fcntl(numero, F_DUPFD_CLOEXEC, 0);
        ASSERT_GE(copie, 0);
        ASSERT_EQ(port, CreateIoCompletionPort(HandleDepuisDescripteur(numero), port, 0, 0));
        char c;
        OVERLAPPED ov;
        ASSERT_FALSE(ReadFile(HandleDepuisDescripteur(numero), &c, 1, nullptr, &ov));
        ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
        if (fermerLePort) {
            ASSERT_TRUE(CloseHandle(port));
            ASSERT_EQ(0, close(numero));
        } else {
            ASSERT_TRUE(CloseHandle(HandleDepuisDescripteur(numero)));
            const TPaquetRecu p = RecevoirPaquet(FPort, 0);
            EXPECT_EQ(&ov, p.Overlapped);
            EXPECT_EQ(ERROR_OPERATION_ABORTED, p.Code);
        }
        // The file lives on through the copy: what it receives reaches no port.
        ASSERT_EQ(1, write(paire[1], "x", 1));
        AttendreRien(FPort);

        // The number again, bound to the test's port.
        int autre[2];
        ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, autre));
        if (autre[0] != numero) {
            ASSERT_EQ(numero, dup3(autre[0], numero, O_CLOEXEC));
            close(autre[0]);
        }
        ASSERT_EQ(FPort, CreateIoCompletionPort(HandleDepuisDescripteur(numero), FPort, 0, 0));
        OVERLAPPED ov2;
        ASSERT_FALSE(ReadFile(HandleDepuisDescripteur(numero), &c, 1, nullptr, &ov2));
        ASSERT_EQ(ERROR_IO_PENDING, GetLastError());
        ASSERT_EQ(1, write(copie, "y", 1)); // to the old file: nothing
        AttendreRien(FPort);
        ASSERT_EQ(1, write(autre[1], "z", 1));
        const TPaquetRecu p = RecevoirPaquet(FPort, kAttenteLongue);
        EXPECT_EQ(&ov2, p.Overlapped);
        EXPECT_EQ('z', c);
        AttendreRien(FPort);
        EXPECT_TRUE(CloseHandle(HandleDepuisDescripteur(numero)));
        for (int fd : {copie, paire[1], autre[1]})
            close(fd);
    }
}

// A lent read: the port neither reports its arrivals nor serves it; its borrower sees the
// descriptor readable, serves the read (no packet), starts it again (it then waits for the
// borrower, data there or not) or hands its completion back. Given back, what came during
// the loan is the port's again; a cancel completes a lent read through the port.
TEST_F(PortCompletion, LecturePreteeServieParLEmprunteur) {
    int tube[2];
    TubeLie(tube);
    const HANDLE h = HandleDepuisDescripteur(tube[0]);
    EXPECT_FALSE(PreterLecture(h));
    EXPECT_EQ(ERROR_NOT_FOUND, GetLastError());
    int libre[2];
    ASSERT_EQ(0, pipe2(libre, O_CLOEXEC));
    EXPECT_FALSE(PreterLecture(HandleDepuisDescripteur(libre[0])));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    close(libre[0]);
    close(libre[1]);

    char tampon[16] = {};
    OVERLAPPED ov;
    EXPECT_FALSE(ReadFile(h, tampon, sizeof tampon, nullptr, &ov));
    ASSERT_TRUE(PreterLecture(h));
    EXPECT_TRUE(PreterLecture(h)); // already lent
    OVERLAPPED* servi = nullptr;
    DWORD nb = 0, code = 99;
    EXPECT_FALSE(ServirLecturePretee(h, &servi, &nb, &code));
    EXPECT_EQ(ERROR_IO_PENDING, GetLastError());

    ASSERT_EQ(3, write(tube[1], "abc", 3));
    AttendreRien(FPort);
    TAttenteDescripteur objet(h);
    TObjetAttente* objets[] = {&objet};
    EXPECT_EQ(WAIT_OBJECT_0, AttendrePlusieurs(objets, 0));
    ASSERT_TRUE(ServirLecturePretee(h, &servi, &nb, &code));
    EXPECT_EQ(&ov, servi);
    EXPECT_EQ(3u, nb);
    EXPECT_EQ(0u, code);
    EXPECT_EQ(0u, ov.Internal);
    EXPECT_EQ(3u, ov.InternalHigh);
    EXPECT_EQ("abc", std::string(tampon, 3));
    AttendreRien(FPort);

    ASSERT_EQ(2, write(tube[1], "de", 2));
    EXPECT_FALSE(ReadFile(h, tampon, sizeof tampon, nullptr, &ov));
    EXPECT_EQ(ERROR_IO_PENDING, GetLastError());
    AttendreRien(FPort);
    EXPECT_TRUE(RendreLecture(h));
    TPaquetRecu p = RecevoirPaquet(FPort, kAttenteLongue);
    EXPECT_TRUE(p.Ok);
    EXPECT_EQ(&ov, p.Overlapped);
    EXPECT_EQ(2u, p.NbOctets);
    EXPECT_EQ("de", std::string(tampon, 2));

    // Handed back: the port queues it as its own, with the code given, and serves the next.
    EXPECT_FALSE(ReadFile(h, tampon, sizeof tampon, nullptr, &ov));
    ASSERT_TRUE(PreterLecture(h));
    ASSERT_EQ(1, write(tube[1], "f", 1));
    ASSERT_TRUE(ServirLecturePretee(h, &servi, &nb, &code));
    EXPECT_TRUE(RendreCompletionPretee(h, servi, nb, ERROR_MORE_DATA));
    p = RecevoirPaquet(FPort, 0);
    EXPECT_FALSE(p.Ok);
    EXPECT_EQ(ERROR_MORE_DATA, p.Code);
    EXPECT_EQ(&ov, p.Overlapped);
    EXPECT_EQ(1u, p.NbOctets);
    EXPECT_FALSE(ReadFile(h, tampon, sizeof tampon, nullptr, &ov));
    std::thread ecrivain([&] { EXPECT_EQ(1, write(tube[1], "g", 1)); });
    p = RecevoirPaquet(FPort, kAttenteLongue);
    ecrivain.join();
    EXPECT_EQ(&ov, p.Overlapped);
    EXPECT_EQ('g', tampon[0]);

    // Not lent any more: nothing to serve, and a cancel reaches a lent read.
    EXPECT_FALSE(ServirLecturePretee(h, &servi, &nb, &code));
    EXPECT_EQ(ERROR_NOT_FOUND, GetLastError());
    EXPECT_FALSE(ReadFile(h, tampon, sizeof tampon, nullptr, &ov));
    ASSERT_TRUE(PreterLecture(h));
    EXPECT_TRUE(CancelIoEx(h, nullptr));
    p = RecevoirPaquet(FPort, 0);
    EXPECT_EQ(&ov, p.Overlapped);
    EXPECT_EQ(ERROR_OPERATION_ABORTED, p.Code);
    EXPECT_FALSE(ServirLecturePretee(h, &servi, &nb, &code));
    EXPECT_EQ(ERROR_NOT_FOUND, GetLastError());
}
