/*
 * Exercises a loop that waits on a completion port and ends the overlapped operations held in its
 * table. A test enters operations through the fixture, queues packets or makes a descriptor
 * readable, then runs Boucler until the table is empty or an exception leaves it. Operations, the
 * command operation and the sequencer write to one shared journal, so comparing it checks codes,
 * byte counts, release and the order between them. An operation's start code decides its path:
 * ERROR_IO_PENDING leaves it waiting for a packet, while another code lets the loop end it by
 * itself.
 */
#include "communication/SequenceurOperationsOverlapped.h"
#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/PortCompletion.h"
#include "tests/support/Essais.h"
#include "tests/support/PortEssai.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace plateforme;

namespace {

using TJournal = std::vector<std::string>;

// An operation that writes its end and its release to the journal; its handler may act.
class TOperationEssai : public TParamOperationOverlapped {
public:
    // The journal is held by reference and is written to by the destructor too, so it must outlive
    // the operation.
    TOperationEssai(TJournal& AJournal, std::string ANom) : FJournal(AJournal), FNom(ANom) {}
    ~TOperationEssai() override { FJournal.push_back("libérée " + FNom); }
    void TraiterFinOperation(int32_t ACode, uint32_t ANbOctets) override {
        FJournal.push_back(FNom + " " + std::to_string(ACode) + " " + std::to_string(ANbOctets));
        // Runs after the entry is written, so whatever the action adds to the journal comes later.
        if (Action) Action();
    }
    std::function<void()> Action;
    // The read writes here until it completes, which is why the buffer lives in the operation.
    // Lire does not check its size: ATaille must stay within 16.
    char Tampon[16] = {};

private:
    TJournal& FJournal;
    std::string FNom;
};

// Its release leaves no trace in the journal, unlike that of TOperationEssai, so the expected
// journals hold its calls alone.
class TCommandesEssai : public TParamOperationOverlapped {
public:
    explicit TCommandesEssai(TJournal& AJournal) : FJournal(AJournal) {}
    void TraiterFinOperation(int32_t ACode, uint32_t) override {
        // Counted before the action runs: an action testing Appels == 2 acts during the second
        // call, not after it.
        ++Appels;
        FJournal.push_back("commandes " + std::to_string(ACode));
        if (Action) Action();
    }
    int Appels = 0;
    std::function<void()> Action;

private:
    TJournal& FJournal;
};

class TSequenceurEssai : public TSequenceurOperationsOverlapped {
public:
    explicit TSequenceurEssai(TJournal& AJournal) : FJournal(AJournal) {}
    // Sets the inherited field directly. The operation stays out of the table, so it does not keep
    // the loop running; TearDown has it destroyed through DetruireParamCommandes.
    TCommandesEssai* InstallerCommandes() {
        auto* c = Creer<TCommandesEssai>(FJournal);
        FParamCommandes = c;
        return c;
    }
    // Receives completions whose OVERLAPPED matches no operation in the table. The address is kept
    // for comparison and is not dereferenced.
    void TraiterFinOperationInconnue(OVERLAPPED* APtr, int32_t ACode, uint32_t) override {
        Inconnus.push_back(APtr);
        FJournal.push_back("inconnue " + std::to_string(ACode));
    }
    std::vector<OVERLAPPED*> Inconnus;

private:
    TJournal& FJournal;
};

class Sequenceur : public ::testing::Test {
protected:
    void SetUp() override { FSequenceur = Creer<TSequenceurEssai>(FJournal); }
    void TearDown() override {
        // A test may already have freed the sequencer with FreeAndNil, which leaves null here. The
        // descriptors are closed last, after the sequencer and the operations that may still be
        // reading from them.
        if (FSequenceur != nullptr) FSequenceur->DetruireParamCommandes();
        FreeAndNil(FSequenceur);
        for (int fd : FAFermer)
            close(fd);
    }

    // A pipe whose read end is bound to the sequencer's port; gives the write end.
    int TubeLie() {
        int tube[2];
        EXPECT_EQ(0, pipe2(tube, O_CLOEXEC));
        FAFermer.push_back(tube[0]);
        FAFermer.push_back(tube[1]);
        // Given an existing port, CreateIoCompletionPort binds the handle and returns that same
        // port, so equality proves the binding. A null result would mean failure.
        EXPECT_EQ(FSequenceur->PortTerminaison(),
                  CreateIoCompletionPort(HandleDepuisDescripteur(tube[0]),
                                         FSequenceur->PortTerminaison(), 0, 0));
        FLecture = tube[0];
        return tube[1];
    }

    // Starts an overlapped read as a starter does: entered, started, start code kept.
    TOperationEssai* Lire(const std::string& ANom, int ADescripteur, DWORD ATaille = 1) {
        auto* op = Creer<TOperationEssai>(FJournal, ANom);
        // Entered before the read starts, so that a packet cannot exist for an OVERLAPPED that the
        // table does not know.
        FSequenceur->AjouterParamOperation(op);
        DWORD lus = 0;
        // A read that finds data succeeds at once with code 0 and its byte count. On an empty pipe
        // it fails with ERROR_IO_PENDING, and that code tells the loop to wait for the packet.
        if (ReadFile(HandleDepuisDescripteur(ADescripteur), op->Tampon, ATaille, &lus,
                     op->PtrOverlapped())) {
            op->SetCodeDebut(0);
            op->SetNbOctetsDebut(lus);
        } else {
            op->SetCodeDebut(static_cast<int32_t>(GetLastError()));
        }
        return op;
    }

    // Enters an operation with no input or output behind it. With ERROR_IO_PENDING it waits until
    // the test signals it; with another code, such as ERROR_BROKEN_PIPE, the loop ends it with
    // that code.
    TOperationEssai* Ajouter(const std::string& ANom, int32_t ACodeDebut) {
        auto* op = Creer<TOperationEssai>(FJournal, ANom);
        op->SetCodeDebut(ACodeDebut);
        FSequenceur->AjouterParamOperation(op);
        return op;
    }

    TJournal FJournal;
    TSequenceurEssai* FSequenceur = nullptr;
    std::vector<int> FAFermer;
    int FLecture = -1;
};

} // namespace

TEST_F(Sequenceur, TableVideRendLaMainSansAttendre) {
    // No command operation and an infinite wait: a wait would never return.
    EXPECT_NE(INVALID_HANDLE_VALUE, FSequenceur->PortTerminaison());
    EXPECT_EQ(0, FSequenceur->AttenteMax());
    EXPECT_EQ(nullptr, FSequenceur->ParamCommandes());
    FSequenceur->Boucler();
    EXPECT_TRUE(FJournal.empty());
}

TEST_F(Sequenceur, PaquetsEnFileServisAvantLesOperationsFiniesAuDemarrage) {
    const int ecriture = TubeLie();
    // A start that failed, a start that ended at once without a packet, a read whose data
    // are there when the loop turns, and a packet already queued.
    TOperationEssai* echec = Ajouter("échec", ERROR_BROKEN_PIPE);
    TOperationEssai* immediate = Ajouter("immédiate", 0);
    // The count set at the start is what the handler receives: 4 here gives the entry "immédiate 0
    // 4".
    immediate->SetNbOctetsDebut(4);
    ASSERT_EQ(ERROR_IO_PENDING, static_cast<uint32_t>(Lire("lecture", FLecture)->CodeDebut()));
    TOperationEssai* postee = Ajouter("postée", ERROR_IO_PENDING);
    FSequenceur->SignalerParamOperation(postee);
    // Makes the pending read complete with one byte. It comes after the signal of "postée", hence
    // the order of the first two ends in the journal.
    ASSERT_EQ(1, write(ecriture, "x", 1));
    (void)echec;

    FSequenceur->Boucler();
    // Queued and ready completions first, then the start codes, oldest first.
    const TJournal attendu = {"postée 0 0",      "libérée postée",   "lecture 0 1",
                              "libérée lecture", "échec 109 0",      "libérée échec",
                              "immédiate 0 4",   "libérée immédiate"};
    EXPECT_EQ(attendu, FJournal);
}

TEST_F(Sequenceur, SuccesImmediatTermineUneSeuleFois) {
    const int ecriture = TubeLie();
    // Four bytes for two reads of 2: the second read, further down, also finds its data at once.
    ASSERT_EQ(4, write(ecriture, "abcd", 4));
    // The ordinary mode: the packet comes and ends the read; the start code is not used.
    TOperationEssai* op = Lire("avec paquet", FLecture, 2);
    // Code 0 and a packet both announce this end. The journal must still hold one entry and one
    // release, or the operation would have been ended twice.
    ASSERT_EQ(0, op->CodeDebut());
    ASSERT_EQ(2u, op->NbOctetsDebut());
    FSequenceur->Boucler();
    EXPECT_EQ((TJournal{"avec paquet 0 2", "libérée avec paquet"}), FJournal);

    // Without a packet, the start code ends it.
    FJournal.clear();
    // From here on, a read on this descriptor that succeeds at once queues no packet, so the loop
    // has nothing but the start code to go by.
    ASSERT_TRUE(SetFileCompletionNotificationModes(HandleDepuisDescripteur(FLecture),
                                                   FILE_SKIP_COMPLETION_PORT_ON_SUCCESS));
    Lire("sans paquet", FLecture, 2);
    FSequenceur->Boucler();
    EXPECT_EQ((TJournal{"sans paquet 0 2", "libérée sans paquet"}), FJournal);
}

TEST_F(Sequenceur, EchecDUneOperationEnCoursRendSonCode) {
    int paire[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paire));
    FAFermer.push_back(paire[0]);
    ASSERT_NE(nullptr, CreateIoCompletionPort(HandleDepuisDescripteur(paire[0]),
                                              FSequenceur->PortTerminaison(), 0, 0));
    TOperationEssai* op = Lire("lecture", paire[0]);
    ASSERT_EQ(ERROR_IO_PENDING, static_cast<uint32_t>(op->CodeDebut()));
    // Closing the peer breaks the pending read, which ends with 109, ERROR_BROKEN_PIPE. This end
    // is closed here and so is not handed to FAFermer.
    close(paire[1]);
    FSequenceur->Boucler();
    EXPECT_EQ((TJournal{"lecture 109 0", "libérée lecture"}), FJournal);
}

TEST_F(Sequenceur, OperationAnnuleeLibereeSansSonTraitement) {
    TubeLie();
    TOperationEssai* op = Lire("annulée", FLecture);
    // Set before the cancellation, so the flag is in place when the packet is served. The loop
    // then releases the operation without calling its handler, and the journal holds the release
    // alone.
    op->SetOperationAnnulee(true);
    ASSERT_TRUE(CancelIoEx(HandleDepuisDescripteur(FLecture), op->PtrOverlapped()));
    FSequenceur->Boucler();
    EXPECT_EQ((TJournal{"libérée annulée"}), FJournal);
}

TEST_F(Sequenceur, OperationAbandonneeSansDrapeauRecoitLeCode995) {
    TubeLie();
    TOperationEssai* op = Lire("abandonnée", FLecture);
    // Same cancellation without the flag: the handler is called and receives 995,
    // ERROR_OPERATION_ABORTED.
    ASSERT_TRUE(CancelIoEx(HandleDepuisDescripteur(FLecture), op->PtrOverlapped()));
    FSequenceur->Boucler();
    EXPECT_EQ((TJournal{"abandonnée 995 0", "libérée abandonnée"}), FJournal);
}

TEST_F(Sequenceur, CommandesSignaleesDUnAutreThread) {
    const int ecriture = TubeLie();
    TCommandesEssai* commandes = FSequenceur->InstallerCommandes();
    EXPECT_EQ(commandes, FSequenceur->ParamCommandes());
    // This pending read keeps the table from being empty; without it the loop would return before
    // serving the commands.
    Lire("lecture", FLecture);
    // The command operation runs on the loop's thread once per packet; the second call ends
    // the read, which ends the loop.
    commandes->Action = [&] {
        if (commandes->Appels == 2) {
            ASSERT_EQ(1, write(ecriture, "x", 1));
        }
    };
    // Whether the packets are queued before or during the wait does not matter: two signals give
    // two calls in either case.
    std::thread autre([&] {
        FSequenceur->SignalerCommandes();
        FSequenceur->SignalerCommandes();
    });
    FSequenceur->Boucler();
    autre.join();
    EXPECT_EQ((TJournal{"commandes 0", "commandes 0", "lecture 0 1", "libérée lecture"}), FJournal);
    // Still in place after the loop.
    EXPECT_EQ(commandes, FSequenceur->ParamCommandes());
}

TEST_F(Sequenceur, AttenteMaxAppelleLesCommandesAvecLeCode258) {
    const int ecriture = TubeLie();
    TCommandesEssai* commandes = FSequenceur->InstallerCommandes();
    // Each wait that runs out calls the command operation with 258, WAIT_TIMEOUT. The third call
    // makes the read ready, so the next wait finds a packet instead of running out again.
    FSequenceur->SetAttenteMax(1);
    Lire("lecture", FLecture);
    commandes->Action = [&] {
        if (commandes->Appels == 3) {
            ASSERT_EQ(1, write(ecriture, "x", 1));
        }
    };
    FSequenceur->Boucler();
    EXPECT_EQ((TJournal{"commandes 258", "commandes 258", "commandes 258", "lecture 0 1",
                        "libérée lecture"}),
              FJournal);
}

TEST_F(Sequenceur, CompletionInconnueNeTerminePasLaBoucle) {
    TOperationEssai* op = Ajouter("postée", ERROR_IO_PENDING);
    OVERLAPPED etranger;
    // Queued ahead of the known operation, so the loop has to report the stranger and go on to
    // reach "postée".
    FSequenceur->SignalerPtrOverlapped(&etranger);
    FSequenceur->SignalerParamOperation(op);
    FSequenceur->Boucler();
    EXPECT_EQ((TJournal{"inconnue 0", "postée 0 0", "libérée postée"}), FJournal);
    EXPECT_EQ(std::vector<OVERLAPPED*>{&etranger}, FSequenceur->Inconnus);
}

TEST_F(Sequenceur, OperationsDemarreesParUnTraitementProlongentLaBoucle) {
    TOperationEssai* premiere = Ajouter("première", ERROR_IO_PENDING);
    premiere->Action = [&] {
        // Adds to the table while the loop is inside a handler. The loop must look at the table
        // again after releasing "première"; it then ends "suivante" from its start code 38,
        // ERROR_HANDLE_EOF.
        TOperationEssai* suivante = Ajouter("suivante", ERROR_HANDLE_EOF);
        (void)suivante;
    };
    FSequenceur->SignalerParamOperation(premiere);
    FSequenceur->Boucler();
    EXPECT_EQ((TJournal{"première 0 0", "libérée première", "suivante 38 0", "libérée suivante"}),
              FJournal);
}

TEST_F(Sequenceur, ExceptionDUnTraitementLibereDAbordLOperation) {
    TOperationEssai* fautive = Ajouter("fautive", ERROR_IO_PENDING);
    fautive->Action = [] { throw EAbort(u"arrêt du traitement"); };
    // Left pending without a packet: it shows that the exception leaves the loop without ending
    // the other operations.
    Ajouter("restante", ERROR_IO_PENDING);
    FSequenceur->SignalerParamOperation(fautive);
    try {
        FSequenceur->Boucler();
        ADD_FAILURE() << "no exception";
    } catch (const EAbort& e) {
        EXPECT_EQ(u"arrêt du traitement", e.Message);
    }
    EXPECT_EQ((TJournal{"fautive 0 0", "libérée fautive"}), FJournal);
    // The operation left in the table goes with the sequencer (the sanitizers check it).
    FreeAndNil(FSequenceur);
    EXPECT_EQ("libérée restante", FJournal.back());
}

TEST_F(Sequenceur, EchecDeLAttenteLeveUneErreurInterne) {
    // The table must not be empty, or Boucler would return without waiting and there would be no
    // error to raise.
    Ajouter("en cours", ERROR_IO_PENDING);
    // The port closed behind the sequencer's back: the wait fails with an invalid handle.
    ASSERT_TRUE(CloseHandle(FSequenceur->PortTerminaison()));
    try {
        FSequenceur->Boucler();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(u"Erreur interne (GetQueuedCompletionStatus, 0x00000006) : Descripteur non "
                  u"valide.",
                  e.Message);
    }
}

TEST_F(Sequenceur, PortFermePendantLAttenteLeveUneErreurInterne) {
    Ajouter("en cours", ERROR_IO_PENDING);
    // Shared while both threads run, hence atomic. The message is a plain string because it is
    // read after the join.
    std::atomic<pid_t> thread{0};
    String message;
    std::thread boucle([&] {
        thread = gettid();
        try {
            FSequenceur->Boucler();
        } catch (const Exception& e) {
            message = e.Message;
        }
    });
    // Closed while the loop waits on it: the wait is abandoned, which the loop reports.
    ASSERT_TRUE(essais::AttendreQue(
        [&] { return thread.load() != 0 && essais::BloqueDansLAttenteDuPort(thread); }));
    ASSERT_TRUE(CloseHandle(FSequenceur->PortTerminaison()));
    boucle.join();
    EXPECT_EQ(u"Erreur interne (GetQueuedCompletionStatus, 0x000002DF) : " +
                  SysErrorMessage(ERROR_ABANDONED_WAIT_0),
              message);
}

TEST(SequenceurCreation, EchecDuPortLeveUneErreurInterne) {
    // The descriptor limit applies to the whole process, so the body runs in one of its own and
    // the other tests keep their descriptors.
    if (essais::DansUnProcessusAPart()) return;
    // Once with descriptors to spare: the sanitizer's type checks, which need descriptors of
    // their own when they first meet a type, have then met this one.
    Creer<TSequenceurOperationsOverlapped>()->Free();
    try {
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, u"essai");
    } catch (const Exception& e) {
        EXPECT_FALSE(e.Message.empty());
    }
    // No descriptor left for the port.
    const int libre = dup(0);
    ASSERT_GE(libre, 0);
    close(libre);
    rlimit avant{};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &avant));
    // The hard limit is kept as it was, since an unprivileged process could not raise it again to
    // restore the old values.
    const rlimit limite{static_cast<rlim_t>(libre), avant.rlim_max};
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &limite));
    try {
        // The constructor is expected to throw, so the two lines after it run only when the test
        // has failed.
        TSequenceurOperationsOverlapped* s = Creer<TSequenceurOperationsOverlapped>();
        s->Free();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(u"Erreur interne (CreateIoCompletionPort, 0x00000004) : Le système ne peut pas "
                  u"ouvrir le fichier.",
                  e.Message);
    }
    // Restored before the test ends, so that whatever runs afterwards in this process can open
    // descriptors again.
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &avant));
}
