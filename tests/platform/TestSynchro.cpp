/*
 * Checks the events, multiple waits, critical sections and thread identity of the platform layer,
 * with real threads where blocking matters. Tests that need a thread to be blocked publish its id,
 * then poll its state in /proc until it sleeps, and only then signal it. Results cross threads
 * through atomics, or through plain variables read after the join.
 */
#include "platform/rtl/Horloge.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/ErreursSysteme.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include <pthread.h>
#include <unistd.h>

using namespace plateforme;

namespace {

// Lets the tests write the objects as a braced list. The span points into the list's own array,
// which lives until the end of the caller's full expression and so covers the whole wait.
uint32_t Attendre(std::initializer_list<TObjetAttente*> objets, uint32_t delai) {
    return AttendrePlusieurs(std::span<TObjetAttente* const>(objets.begin(), objets.size()), delai);
}

// The state letter of a thread of this process ('S' while it sleeps in a wait).
char EtatThread(uint64_t id) {
    std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
    std::string ligne;
    std::getline(stat, ligne);
    // The thread's name stands between parentheses and may itself contain one, so the last is
    // searched: in "12 (a) b) S 1" the state is two characters after the second. A vanished thread
    // gives an empty line, hence '?'.
    const auto fin = ligne.rfind(')');
    return fin == std::string::npos || fin + 2 >= ligne.size() ? '?' : ligne[fin + 2];
}

std::string NomNoyau(uint64_t id) {
    std::ifstream comm("/proc/self/task/" + std::to_string(id) + "/comm");
    std::string nom;
    std::getline(comm, nom);
    return nom;
}

} // namespace

TEST(Evenement, ResetAutomatiqueLibereUneAttenteParSignal) {
    TEvenement e(false, false);
    ASSERT_TRUE(e.Valide());
    EXPECT_EQ(WAIT_TIMEOUT, e.Attendre(0));
    // Two signals before any wait leave it signalled once, not twice.
    e.Signaler();
    e.Signaler();
    EXPECT_EQ(WAIT_OBJECT_0, e.Attendre(0));
    EXPECT_EQ(WAIT_TIMEOUT, e.Attendre(0));

    TEvenement initial(false, true);
    EXPECT_EQ(WAIT_OBJECT_0, initial.Attendre(0));
    EXPECT_EQ(WAIT_TIMEOUT, initial.Attendre(0));
    initial.Signaler();
    // The reset drops a signal that no wait had taken yet.
    initial.Reinitialiser();
    EXPECT_EQ(WAIT_TIMEOUT, initial.Attendre(0));
}

TEST(Evenement, ResetManuelResteSignaleJusquaReinitialisation) {
    TEvenement e(true, true);
    EXPECT_EQ(WAIT_OBJECT_0, e.Attendre(0));
    // An infinite wait returns at once here, since the wait before it did not consume the signal.
    EXPECT_EQ(WAIT_OBJECT_0, e.Attendre(INFINITE));
    e.Reinitialiser();
    EXPECT_EQ(WAIT_TIMEOUT, e.Attendre(0));
    e.Signaler();
    EXPECT_EQ(WAIT_OBJECT_0, e.Attendre(0));
}

TEST(Evenement, DeuxAttentesDeuxSignaux) {
    TEvenement e(false, false);
    std::atomic<int> liberes{0};
    auto attente = [&] {
        EXPECT_EQ(WAIT_OBJECT_0, e.Attendre(INFINITE));
        ++liberes;
    };
    std::thread a(attente), b(attente);
    e.Signaler();
    // The second signal must wait until the first has been taken: two signals on an automatic
    // event can merge into one, and the other thread would then sleep forever and block its join.
    ASSERT_TRUE(essais::AttendreQue([&] { return liberes >= 1; }));
    e.Signaler();
    a.join();
    b.join();
    EXPECT_EQ(2, liberes);
    // Each signal was taken by exactly one waiter.
    EXPECT_EQ(WAIT_TIMEOUT, e.Attendre(0));
}

TEST(AttendrePlusieurs, PrioriteAuPlusPetitIndice) {
    TEvenement a(false, false), b(false, true), c(false, true), m(true, false);
    // a is not signalled, so b answers with index 1. The next call finds b consumed and returns c,
    // index 2, and the third finds nothing left.
    EXPECT_EQ(WAIT_OBJECT_0 + 1, Attendre({&a, &b, &c}, 0));
    // Only the object returned was taken.
    EXPECT_EQ(WAIT_OBJECT_0 + 2, Attendre({&a, &b, &c}, 0));
    EXPECT_EQ(WAIT_TIMEOUT, Attendre({&a, &b, &c}, 0));

    m.Signaler();
    b.Signaler();
    // m has a manual reset, so it stays signalled and answers both times, hiding b behind it.
    EXPECT_EQ(WAIT_OBJECT_0, Attendre({&m, &b}, 0));
    EXPECT_EQ(WAIT_OBJECT_0, Attendre({&m, &b}, 0));
    // b was left alone behind m: now first, it is taken, then m answers.
    EXPECT_EQ(WAIT_OBJECT_0, Attendre({&b, &m}, 0));
    EXPECT_EQ(WAIT_OBJECT_0 + 1, Attendre({&b, &m}, 0));
}

TEST(AttendrePlusieurs, DelaiEcouleSurHorlogeMonotone) {
    TEvenement a(false, false), b(true, false);
    const uint64_t debut = TickCountMs();
    EXPECT_EQ(WAIT_TIMEOUT, Attendre({&a, &b}, 30));
    // Only a lower bound is checked, as a loaded machine may wake the thread late.
    EXPECT_GE(TickCountMs() - debut, 30u);
}

TEST(AttendrePlusieurs, SignalVenuDUnAutreThread) {
    TEvenement a(false, false), b(false, false);
    std::atomic<uint64_t> idAttente{0};
    std::atomic<uint32_t> resultat{WAIT_FAILED};
    std::thread attente([&] {
        idAttente = IdThreadCourant();
        resultat = Attendre({&a, &b}, INFINITE);
    });
    // Signalling only once the thread sleeps makes the test cover the waking of a blocked wait,
    // not an event found already signalled.
    ASSERT_TRUE(
        essais::AttendreQue([&] { return idAttente != 0 && EtatThread(idAttente) == 'S'; }));
    b.Signaler();
    attente.join();
    EXPECT_EQ(WAIT_OBJECT_0 + 1, resultat);
}

namespace {
std::atomic<int> gSignauxRecus{0};
void CompterSignal(int) {
    ++gSignauxRecus;
}
} // namespace

// One thread makes a wait with a delay, then an endless one, and each is interrupted by SIGUSR1.
// Neither may return because of the signal.
TEST(AttendrePlusieurs, InterruptionParSignalReprendLAttente) {
    struct sigaction action {
    }, ancienne{};
    action.sa_handler = &CompterSignal; // no SA_RESTART: poll fails with EINTR
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(0, sigaction(SIGUSR1, &action, &ancienne));

    TEvenement jamais(false, false), fin(false, false);
    std::atomic<uint64_t> idAttente{0};
    // WAIT_FAILED stands for "not written yet", which lets the test poll for the end of the first
    // wait.
    std::atomic<uint32_t> avecDelai{WAIT_FAILED}, sansDelai{WAIT_FAILED};
    std::atomic<uint64_t> duree{0};
    std::thread attente([&] {
        idAttente = IdThreadCourant();
        const uint64_t debut = TickCountMs();
        avecDelai = jamais.Attendre(300);
        duree = TickCountMs() - debut;
        sansDelai = fin.Attendre(INFINITE);
    });
    const pthread_t thread = attente.native_handle();
    auto interrompre = [&] {
        ASSERT_TRUE(
            essais::AttendreQue([&] { return idAttente != 0 && EtatThread(idAttente) == 'S'; }));
        // The count is read before the signal is sent, so that a handler running at once is still
        // noticed.
        const int avant = gSignauxRecus;
        pthread_kill(thread, SIGUSR1);
        ASSERT_TRUE(essais::AttendreQue([&] { return gSignauxRecus > avant; }));
    };
    interrompre();
    // The first wait must be over before the second interruption, or both signals could fall in
    // the same wait.
    ASSERT_TRUE(essais::AttendreQue([&] { return avecDelai != WAIT_FAILED; }));
    interrompre();
    // Being asleep again after the handler ran shows that the endless wait was resumed.
    ASSERT_TRUE(essais::AttendreQue([&] { return EtatThread(idAttente) == 'S'; }));
    fin.Signaler();
    attente.join();
    sigaction(SIGUSR1, &ancienne, nullptr);

    EXPECT_EQ(WAIT_TIMEOUT, avecDelai);
    // A wait cut short by the signal would have lasted less than the 300 ms asked.
    EXPECT_GE(duree, 300u);
    EXPECT_EQ(WAIT_OBJECT_0, sansDelai);
}

TEST(AttendrePlusieurs, ObjetsNonValides) {
    EXPECT_EQ(WAIT_FAILED, AttendrePlusieurs({}, 0));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    // a is signalled and comes first, so the failure shows that the null entry is found before
    // anything is taken.
    TEvenement a(false, true);
    EXPECT_EQ(WAIT_FAILED, Attendre({&a, nullptr}, 0));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
    // A failed wait takes nothing.
    EXPECT_EQ(WAIT_OBJECT_0, a.Attendre(0));
}

TEST(SectionCritique, ReentrantepourSonDetenteur) {
    TSectionCritique section;
    // The attempt needs a thread of its own, as the holder would simply enter again. If it
    // succeeds it leaves at once, so the section ends as it was.
    auto essayerAilleurs = [&] {
        bool entre = false;
        std::thread([&] {
            entre = section.EssayerEntrer();
            if (entre) section.Sortir();
        }).join();
        return entre;
    };
    section.Entrer();
    section.Entrer();
    // A successful try counts as an entry like the other two, so three exits are needed before
    // another thread can get in.
    EXPECT_TRUE(section.EssayerEntrer());
    EXPECT_FALSE(essayerAilleurs());
    section.Sortir();
    section.Sortir();
    EXPECT_FALSE(essayerAilleurs());
    section.Sortir();
    EXPECT_TRUE(essayerAilleurs());
}

// The bounded entry: at once for its holder or a free section; held elsewhere, false once
// the delay ran out, then true when the holder lets it go during the wait.
TEST(SectionCritique, EntreeAvantDelai) {
    TSectionCritique section;
    EXPECT_TRUE(section.EntrerAvantDelai(0));
    EXPECT_TRUE(section.EntrerAvantDelai(0));
    // Two entries and one exit leave the section held once, so the new thread blocks in Entrer
    // until the exit that follows its creation.
    section.Sortir();
    TEvenement tenue(true, false), liberer(true, false);
    std::thread detenteur([&] {
        section.Entrer();
        tenue.Signaler();
        liberer.Attendre(INFINITE);
        section.Sortir();
    });
    section.Sortir();
    // Once this event is signalled the other thread holds the section, and it keeps it until
    // liberer is signalled.
    ASSERT_EQ(WAIT_OBJECT_0, tenue.Attendre(20000));
    const uint64_t debut = TickCountMs();
    EXPECT_FALSE(section.EntrerAvantDelai(30));
    EXPECT_GE(TickCountMs() - debut, 29u);
    liberer.Signaler();
    // The long delay only bounds a failure: the entry succeeds as soon as the holder leaves, even
    // if it has not left yet when the call starts.
    EXPECT_TRUE(section.EntrerAvantDelai(20000));
    section.Sortir();
    detenteur.join();
}

TEST(IdentiteThread, ThreadPrincipalEtAutres) {
    // The test runner's main thread started the process.
    EXPECT_EQ(static_cast<uint64_t>(getpid()), IdThreadPrincipal());
    MarquerThreadPrincipal();
    EXPECT_TRUE(EstThreadPrincipal());
    EXPECT_EQ(static_cast<uint64_t>(gettid()), IdThreadCourant());

    // Starts as true, so the check below fails unless the thread really wrote false.
    bool principalAilleurs = true;
    uint64_t idAilleurs = 0;
    std::thread([&] {
        MarquerThreadPrincipal(); // too late: the first mark stays
        principalAilleurs = EstThreadPrincipal();
        idAilleurs = IdThreadCourant();
    }).join();
    EXPECT_FALSE(principalAilleurs);
    EXPECT_NE(IdThreadCourant(), idAilleurs);
    EXPECT_TRUE(EstThreadPrincipal());
}

TEST(IdentiteThread, NomCoupeSurUnCaractereEntier) {
    // Linux keeps 15 bytes of a thread's name, and É takes two in UTF-8. After 13 letters it ends
    // on byte 15 and stays; after 14 it would need byte 16 and is dropped whole.
    const struct {
        const Char* Nom;
        const char* Attendu;
    } cas[] = {
        {u"Court", "Court"},
        {u"TThreadNotificationsFichier", "TThreadNotifica"},
        {u"abcdefghijklmnÉcole", "abcdefghijklmn"}, // É would straddle the 15th byte
        {u"abcdefghijklmÉcole", "abcdefghijklmÉ"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, NomThreadNoyau(c.Nom));

    std::string vu;
    // The name is set and read inside a short-lived thread: the test runner's own name is
    // untouched, and the /proc entry still exists when it is read.
    std::thread([&] {
        NommerThreadCourant(u"ÉlèveInscritAujourdhui");
        vu = NomNoyau(IdThreadCourant());
    }).join();
    EXPECT_EQ(NomThreadNoyau(u"ÉlèveInscritAujourdhui"), vu);
    // É and è take two bytes each and the eleven other letters one, which makes exactly 15.
    EXPECT_EQ("ÉlèveInscritA", vu);
}
