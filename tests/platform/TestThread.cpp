/*
 * Drives TThread through small subclasses whose bodies the tests supply, and checks start, wait,
 * termination, destruction and the calls a body sends to the main thread. The subclasses carry
 * back what the body saw in plain or atomic members, which the test reads after the wait or polls
 * while the body runs. Most tests share a fixture that can count calls of the main-thread wake-up
 * hook, and that removes the hook and empties the call queue afterwards. GoogleTest's own thread
 * plays the main thread here, so WaitFor and CheckSynchronize called by a test are what run the
 * queued work.
 */
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace plateforme;

// A thread whose body is given by the test.
class TThreadCorpsEssai : public TThread {
    KT_CLASSE(TThreadCorpsEssai, TThread)
public:
    using TCorps = std::function<void(TThreadCorpsEssai&)>;
    // Suspended by default, so that a test can set OnTerminate, FreeOnTerminate or take the handle
    // before the body can run. ADetruit must outlive the thread object, since the destructor
    // writes through it.
    explicit TThreadCorpsEssai(TCorps ACorps, bool ASuspendu = true,
                               std::atomic<bool>* ADetruit = nullptr)
        : TThread(ASuspendu), corps_(std::move(ACorps)), detruit_(ADetruit) {}
    // Lets a test learn of the destruction without touching an object that may already be gone.
    ~TThreadCorpsEssai() override {
        if (detruit_) *detruit_ = true;
    }
    // Written on the new thread without a lock, so it is to be read after WaitFor.
    bool ExecuteAppele = false;

protected:
    void Execute() override {
        ExecuteAppele = true;
        // An empty std::function would throw std::bad_function_call if it were called.
        if (corps_) corps_(*this);
    }

private:
    TCorps corps_;
    std::atomic<bool>* detruit_;
};
KT_DEFINIR_CLASSE(TThreadCorpsEssai, TThread)

// A body that runs until it is terminated; its member lives as long as the body.
class TThreadJusquaArretEssai : public TThread {
    KT_CLASSE(TThreadJusquaArretEssai, TThread)
public:
    TThreadJusquaArretEssai() : TThread(true) {}
    TEvenement Reveil{false, false};
    // Atomic because the test polls it while the body is still running.
    std::atomic<bool> EnCours{false};
    // Touched after each wake, hence also after the destruction has begun: the body has to end
    // before this vector is destroyed.
    std::vector<int> Tours;

protected:
    // The body sleeps without a time limit, so setting the terminated flag alone would not be
    // noticed: this signal makes it come back to the loop's test.
    void TerminatedSet() override { Reveil.Signaler(); }
    void Execute() override {
        EnCours = true;
        while (!Terminated()) {
            Reveil.Attendre(INFINITE);
            Tours.push_back(1);
        }
    }
};
KT_DEFINIR_CLASSE(TThreadJusquaArretEssai, TThread)

class TThreadAuNomTresLongPourLeNoyau : public TThread {
    KT_CLASSE(TThreadAuNomTresLongPourLeNoyau, TThread)
public:
    std::string NomVu;

protected:
    void Execute() override {
        // Linux exposes the kernel's name of a thread in this file. The path takes the calling
        // thread's own id, so the read has to happen inside the body.
        std::ifstream comm("/proc/self/task/" + std::to_string(IdThreadCourant()) + "/comm");
        std::getline(comm, NomVu);
    }
};
KT_DEFINIR_CLASSE(TThreadAuNomTresLongPourLeNoyau, TThread)

namespace {

// Records the calls of the wake-up hook; removes it at the end of the test.
class ThreadReveil : public ::testing::Test {
protected:
    // The hook captures the fixture, so it must be gone before the fixture is destroyed; TearDown
    // sees to that even when a test stops at a failed assertion.
    void Installer() {
        DefinirReveilThreadPrincipal([this](TObject* demandeur) {
            // The hook is called on the thread that ends or queues, so several threads may append
            // at once.
            std::lock_guard<std::mutex> verrou(verrou_);
            demandeurs_.push_back(demandeur);
        });
    }
    size_t Appels(TObject* demandeur) {
        std::lock_guard<std::mutex> verrou(verrou_);
        size_t n = 0;
        // The comparison counts as 0 or 1, which gives the number of calls made for this one
        // object. The pointers are compared and not followed, so a freed thread does no harm here.
        for (TObject* d : demandeurs_)
            n += d == demandeur;
        return n;
    }
    void TearDown() override {
        // Removing the hook comes first, then the queue is emptied until CheckSynchronize reports
        // nothing run. A call left behind would otherwise run in a later test, with references to
        // locals that no longer exist.
        DefinirReveilThreadPrincipal({});
        while (TThread::CheckSynchronize()) {
        }
    }

private:
    std::mutex verrou_;
    std::vector<TObject*> demandeurs_;
};

using Thread = ThreadReveil;

} // namespace

TEST_F(Thread, CorpsExecuteEtValeurDeRetour) {
    uint64_t idVu = 0;
    TThread* courantVu = nullptr;
    auto* t = new TThreadCorpsEssai([&](TThreadCorpsEssai& self) {
        idVu = IdThreadCourant();
        courantVu = TThread::CurrentThread();
        self.ReturnValue = 42;
    });
    TObjetAttente* const handle[] = {&t->Handle()};
    EXPECT_FALSE(t->Started());
    // A wait of 0 ms only polls: before the start the handle is not signalled.
    EXPECT_EQ(WAIT_TIMEOUT, AttendrePlusieurs(handle, 0));
    t->Start();
    EXPECT_NE(0u, t->ThreadID());
    EXPECT_EQ(42u, t->WaitFor());
    EXPECT_TRUE(t->Started());
    EXPECT_TRUE(t->Finished());
    // A body that returns by itself leaves Terminated false; the flag tells of a request to stop,
    // not of the end.
    EXPECT_FALSE(t->Terminated());
    EXPECT_EQ(t->ThreadID(), idVu);
    EXPECT_NE(IdThreadCourant(), idVu);
    EXPECT_EQ(t, courantVu);
    // The main thread is no TThread, so it has no current object.
    EXPECT_EQ(nullptr, TThread::CurrentThread());
    EXPECT_EQ(nullptr, t->FatalException());
    // The handle is a manual-reset object: every wait sees the end.
    EXPECT_EQ(WAIT_OBJECT_0, AttendrePlusieurs(handle, 0));
    EXPECT_EQ(WAIT_OBJECT_0, AttendrePlusieurs(handle, 0));
    EXPECT_EQ(42u, t->WaitFor());
    t->Free();
}

// Waited for from a thread other than the main one, which runs no queued call meanwhile:
// only the handle orders the body's writes (the exit code, the return value, the fatal
// exception, the body's own data) before the waiter's reads. Under ThreadSanitizer a wait
// that gives no such order is a data race.
TEST_F(Thread, AttenteHorsPrincipalVoitCeQueLeCorpsAEcrit) {
    struct TCas {
        int32_t Retour;
        bool Leve;
    };
    // One body returns normally, the other throws after setting its return value, so the second
    // case shows that the value survives the exception.
    for (const TCas cas : {TCas{42, false}, TCas{-7, true}}) {
        SCOPED_TRACE(cas.Retour);
        std::string ecrit;
        auto* t = new TThreadCorpsEssai([&](TThreadCorpsEssai& self) {
            ecrit = "fin du corps";
            self.ReturnValue = cas.Retour;
            if (cas.Leve) throw EConvertError(u"mauvais nombre");
        });
        t->Start();
        uint32_t code = 0;
        int32_t retour = 0;
        String message;
        std::string vu;
        // A plain std::thread does the waiting and copies the results into locals; the join then
        // orders those copies before the checks below.
        std::thread attente([&] {
            code = t->WaitFor();
            retour = t->ReturnValue;
            if (const Exception* e = t->FatalException()) message = e->Message;
            vu = ecrit;
        });
        attente.join();
        // WaitFor gives the return value as unsigned: -7 comes back as 4294967289, while
        // ReturnValue stays -7.
        EXPECT_EQ(static_cast<uint32_t>(cas.Retour), code);
        EXPECT_EQ(cas.Retour, retour);
        EXPECT_EQ(cas.Leve ? String(u"mauvais nombre") : String(), message);
        EXPECT_EQ("fin du corps", vu);
        t->Free();
    }
}

TEST_F(Thread, ExceptionFataleGardeSaClasse) {
    auto* t = new TThreadCorpsEssai(
        [](TThreadCorpsEssai&) { throw ERangeError(u"Valeur hors des bornes"); });
    t->Start();
    t->WaitFor();
    ASSERT_NE(nullptr, t->FatalException());
    EXPECT_EQ(u"ERangeError", t->FatalException()->ClassName());
    // Ownership passes to the caller: the thread then has no fatal exception left, and Lever can
    // throw it again under its own class, ERangeError and not the base Exception.
    std::unique_ptr<Exception> e = t->PrendreExceptionFatale();
    EXPECT_EQ(nullptr, t->FatalException());
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(u"Valeur hors des bornes", e->Message);
    EXPECT_THROW(e->Lever(), ERangeError);
    t->Free();

    // An exception from outside the Exception family is caught too, and its what() text becomes
    // the message.
    auto* autre = new TThreadCorpsEssai(
        [](TThreadCorpsEssai&) { throw std::runtime_error("panne de la bibliothèque"); });
    autre->Start();
    autre->WaitFor();
    ASSERT_NE(nullptr, autre->FatalException());
    EXPECT_EQ(u"panne de la bibliothèque", autre->FatalException()->Message);
    autre->Free();
}

TEST_F(Thread, TermineAvantDemarrageNExecutePasLeCorps) {
    bool avisSurPrincipal = false;
    TObject* avisPour = nullptr;
    auto* t = new TThreadCorpsEssai([](TThreadCorpsEssai&) {});
    t->OnTerminate = [&](TObject* qui) {
        avisSurPrincipal = EstThreadPrincipal();
        avisPour = qui;
    };
    // Terminating before the start makes the thread skip Execute, yet it still goes through
    // started and finished.
    t->Terminate();
    t->Start();
    t->WaitFor();
    EXPECT_FALSE(t->ExecuteAppele);
    EXPECT_TRUE(t->Started());
    EXPECT_TRUE(t->Finished());
    // The termination notice still came, on the main thread.
    EXPECT_TRUE(avisSurPrincipal);
    EXPECT_EQ(t, avisPour);
    t->Free();
}

TEST_F(Thread, AttenteSurPrincipalExecuteLesAppelsSynchronises) {
    std::vector<int> ordre;
    bool toujoursSurPrincipal = true;
    bool erreurRemontee = false;
    auto* t = new TThreadCorpsEssai([&](TThreadCorpsEssai& self) {
        // Each call appends its number on the main thread. As Synchronize returns after the call
        // has run, the order is 1, 2, 3.
        for (int i = 1; i <= 3; ++i)
            TThread::Synchronize(&self, [&, i] {
                toujoursSurPrincipal = toujoursSurPrincipal && EstThreadPrincipal();
                ordre.push_back(i);
            });
        try {
            // Thrown on the main thread but raised again in the body that asked for the call. The
            // body catches it, so FatalException stays null below.
            TThread::Synchronize(&self, [] { throw EConvertError(u"mauvais nombre"); });
        } catch (const EConvertError& e) {
            erreurRemontee = e.Message == u"mauvais nombre";
        }
    });
    t->Start();
    // The wait has to run the synchronised calls itself: the body is blocked on the main thread,
    // and a plain wait would leave each waiting for the other.
    t->WaitFor();
    EXPECT_EQ((std::vector<int>{1, 2, 3}), ordre);
    EXPECT_TRUE(toujoursSurPrincipal);
    EXPECT_TRUE(erreurRemontee);
    EXPECT_EQ(nullptr, t->FatalException());
    t->Free();

    // On the main thread a synchronised call runs at once.
    bool fait = false;
    TThread::Synchronize(nullptr, [&] { fait = true; });
    EXPECT_TRUE(fait);
}

TEST_F(Thread, LibereALaFin) {
    std::atomic<bool> detruit{false};
    auto* t = new TThreadCorpsEssai([](TThreadCorpsEssai&) {}, true, &detruit);
    t->FreeOnTerminate = true;
    EXPECT_THROW(t->WaitFor(), EThread); // not started
    t->Start();
    // From Start on, t may be deleted at any moment, so the test polls its own flag and no longer
    // uses the pointer.
    EXPECT_TRUE(essais::AttendreQue([&] { return detruit.load(); }));
}

TEST_F(Thread, CreeNonSuspenduDemarreSeul) {
    std::atomic<bool> execute{false};
    // With ASuspendu false nobody calls Start; Creer is what makes the object and lets it run.
    auto* t = Creer<TThreadCorpsEssai>([&](TThreadCorpsEssai&) { execute = true; }, false);
    t->WaitFor();
    EXPECT_TRUE(execute);
    t->Free();
}

TEST_F(Thread, DestructionArreteLeThreadEnCours) {
    auto* t = new TThreadJusquaArretEssai;
    t->Start();
    // Makes sure that the destruction below meets a body that has really begun.
    ASSERT_TRUE(essais::AttendreQue([&] { return t->EnCours.load(); }));
    t->Free(); // terminates, wakes the body through TerminatedSet, waits for it

    // Never started: simply destroyed.
    auto* jamais = new TThreadJusquaArretEssai;
    jamais->Free();
}

TEST_F(Thread, NomDuThreadEstSaClasse) {
    auto* t = new TThreadAuNomTresLongPourLeNoyau;
    t->Start();
    t->WaitFor();
    // Linux keeps 15 characters of a thread name, so the class name is cut after
    // "TThreadAuNomTre".
    EXPECT_EQ("TThreadAuNomTre", t->NomVu);
    t->Free();
}

TEST_F(ThreadReveil, ReveilAChaqueFinDeThreadEtApresQueue) {
    Installer();
    EXPECT_TRUE(ReveilThreadPrincipalInstalle());
    TThreadCorpsEssai* threads[3];
    for (auto*& t : threads) {
        t = new TThreadCorpsEssai([](TThreadCorpsEssai&) {});
        t->Start();
    }
    for (auto* t : threads) {
        t->WaitFor();
        // The count is read as soon as the wait returns, so the hook must have been called for the
        // thread's end before that.
        EXPECT_EQ(1u, Appels(t));
    }

    std::vector<int> executes;
    auto* emetteur = new TThreadCorpsEssai([&](TThreadCorpsEssai& self) {
        TThread::Queue(&self, [&] { executes.push_back(1); });
        TThread::Queue(&self, [&] { executes.push_back(2); });
    });
    emetteur->Start();
    // Its handle, not WaitFor, which would run the queued calls.
    TObjetAttente* const fin[] = {&emetteur->Handle()};
    ASSERT_EQ(WAIT_OBJECT_0, AttendrePlusieurs(fin, INFINITE));
    EXPECT_EQ(3u, Appels(emetteur)); // two Queue, one end
    EXPECT_TRUE(executes.empty());   // queued calls wait for the main thread
    TObjetAttente* const synchro[] = {&EvenementSynchronisation()};
    // The event stays set while calls are queued; once CheckSynchronize has run both, it is reset
    // and the last wait times out.
    EXPECT_EQ(WAIT_OBJECT_0, AttendrePlusieurs(synchro, 0));
    EXPECT_TRUE(TThread::CheckSynchronize());
    EXPECT_EQ((std::vector<int>{1, 2}), executes);
    EXPECT_FALSE(TThread::CheckSynchronize());
    EXPECT_EQ(WAIT_TIMEOUT, AttendrePlusieurs(synchro, 0));

    for (auto* t : threads)
        t->Free();
    emetteur->Free();

    DefinirReveilThreadPrincipal({});
    EXPECT_FALSE(ReveilThreadPrincipalInstalle());
}

TEST_F(Thread, ExceptionDUnAppelEnFileNePerdPasLesSuivants) {
    std::vector<int> executes;
    TThread::Queue(nullptr, [&] { executes.push_back(1); });
    TThread::Queue(nullptr, [] { throw EListError(u"liste vide"); });
    TThread::Queue(nullptr, [&] { executes.push_back(3); });
    // The first pass runs call 1 and stops at the exception of call 2. Call 3 remains queued for
    // the next pass.
    EXPECT_THROW(TThread::CheckSynchronize(), EListError);
    EXPECT_EQ((std::vector<int>{1}), executes);
    EXPECT_TRUE(TThread::CheckSynchronize());
    EXPECT_EQ((std::vector<int>{1, 3}), executes);
}

TEST_F(Thread, UsagesRefuses) {
    bool refusHorsPrincipal = false;
    bool refusAttentePropre = false;
    auto* t = new TThreadCorpsEssai([&](TThreadCorpsEssai& self) {
        try {
            TThread::CheckSynchronize();
        } catch (const EThread&) {
            refusHorsPrincipal = true;
        }
        try {
            self.WaitFor();
        } catch (const EThread&) {
            refusAttentePropre = true;
        }
    });
    t->Start();
    // A thread starts once; a second Start is refused whether the body is still running or has
    // ended.
    EXPECT_THROW(t->Start(), EThread);
    t->WaitFor();
    EXPECT_TRUE(refusHorsPrincipal);
    EXPECT_TRUE(refusAttentePropre);
    t->Free();
}

TEST_F(Thread, RetraitDuReveilAttendLAppelEnCours) {
    std::atomic<bool> entre{false}, relacher{false}, sorti{false};
    DefinirReveilThreadPrincipal([&](TObject*) {
        entre = true;
        while (!relacher)
            std::this_thread::yield();
        sorti = true;
    });
    // This call stays inside the hook until relacher is set, which keeps a call in progress while
    // another thread removes the hook.
    std::thread appelant([] { ReveillerThreadPrincipal(nullptr); });
    ASSERT_TRUE(essais::AttendreQue([&] { return entre.load(); }));
    std::atomic<bool> sortiAuRetrait{false};
    std::thread retrait([&] {
        // The removal must return after the call in progress: the hook uses locals by reference,
        // and its owner may destroy them as soon as the removal is done.
        DefinirReveilThreadPrincipal({});
        sortiAuRetrait = sorti.load();
    });
    relacher = true;
    retrait.join();
    appelant.join();
    EXPECT_TRUE(sortiAuRetrait);
    EXPECT_FALSE(ReveilThreadPrincipalInstalle());
    ReveillerThreadPrincipal(nullptr); // none installed: nothing
}
