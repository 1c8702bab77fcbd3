#pragma once
// The run time's thread class, its calls onto the main thread (Synchronize, Queue,
// CheckSynchronize) and the main-thread wake-up hook.
//
// A thread is destroyed with Free() (or FreeAndNil): a running thread is then terminated
// and waited for before any destructor runs, so the members of a derived class outlive its
// body. Created not suspended, it starts in AfterConstruction, so it must be made with
// Creer<>.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/Synchro.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include <pthread.h>

// A misuse of a thread (start twice, wait on itself, ...) or a failed creation.
class EThread : public Exception {
    KT_EXCEPTION(EThread, Exception)
};

class TThread : public TObject {
    KT_CLASSE(TThread, TObject)
public:
    explicit TThread(bool ACreateSuspended = true);
    ~TThread() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;

    // Starts the body on a new operating-system thread; raises EThread when the thread
    // was already started or cannot be created.
    void Start();
    // Sets Terminated, then calls TerminatedSet.
    void Terminate();
    // Waits for the end of the body and gives the return value. On the main thread the
    // calls queued for it run meanwhile.
    uint32_t WaitFor();

    bool Terminated() const { return terminated_.load(); }
    bool Finished() const { return finished_.load(); }
    bool Started() const { return started_.load(); }
    // The kernel's id of the thread, 0 before Start.
    uint64_t ThreadID() const { return threadId_; }
    // Signalled (manual reset) once the body algorithm is over.
    plateforme::TObjetAttente& Handle() { return handle_; }
    // The exception that ended the body, owned by the thread object; null when none.
    Exception* FatalException() const { return fatalException_.get(); }
    std::unique_ptr<Exception> PrendreExceptionFatale() { return std::move(fatalException_); }

    // Read by the thread when its body ends.
    bool FreeOnTerminate = false;
    int32_t ReturnValue = 0;
    std::function<void(TObject*)> OnTerminate;

    // The thread object of the calling thread; null on threads not created by TThread.
    static TThread* CurrentThread();

    // Runs the call on the main thread, the caller blocked until it is done; an exception
    // raised by the call is raised again in the caller. On the main thread: runs at once.
    static void Synchronize(TThread* AThread, std::function<void()> AMethode);
    // Queues the call for the main thread without waiting.
    static void Queue(TThread* AThread, std::function<void()> AMethode);
    // Main thread only: runs the pending calls, waiting up to ATimeoutMs for one when none
    // is pending; true when some ran. An exception of a queued call is raised from here
    // once the calls before it have run (the calls after it stay queued).
    static bool CheckSynchronize(uint32_t ATimeoutMs = 0);

protected:
    // The termination notice: calls OnTerminate on the main thread when it is set.
    virtual void DoTerminate();
    virtual void TerminatedSet() {}
    virtual void Execute() = 0;
    // Called when a running thread is destroyed, after Terminate and before the wait: the
    // place to unblock a body that does not look at Terminated.
    virtual void ShutdownThread() {}
    // Tells the main thread that the thread ends: calls the wake-up hook with the thread.
    virtual void NotifierFinThread();

private:
    struct TDemarrage;
    static void* PointEntree(void* AArgument);
    void ExecuterCorps();
    // Terminates a running thread, waits for it and reaps the operating-system thread.
    void Arreter() noexcept;
    // Waits for the handle (false when the wait fails); on the main thread, runs the
    // queued calls meanwhile and lets their exceptions through.
    bool AttendreFin();

    bool createSuspended_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> started_{false};
    bool threadCree_ = false;
    bool threadRecupere_ = false;
    pthread_t threadOs_{};
    uint64_t threadId_ = 0;
    uint32_t codeSortie_ = 0;
    std::unique_ptr<Exception> fatalException_;
    plateforme::TEvenement handle_{true, false};
};

namespace plateforme {

using TReveilThreadPrincipal = std::function<void(TObject* ADemandeur)>;

// Installs the hook (an empty function removes it). Once this returns, the previous hook
// is not running anymore and will not be called again.
void DefinirReveilThreadPrincipal(TReveilThreadPrincipal AReveil);
bool ReveilThreadPrincipalInstalle();
// Calls the hook, from any thread; nothing when none is installed.
void ReveillerThreadPrincipal(TObject* ADemandeur);

// Signalled (manual reset) whenever a call is queued for the main thread and at the end of
// every thread; CheckSynchronize resets it.
TObjetAttente& EvenementSynchronisation();

// Run by every thread TThread started, on that thread, once its body is over and before the
// thread tells its end (OnTerminate, Finished, the handle). The object layer installs the
// finalisation of the thread's own singletons here; null removes it.
using TProcedureFinThread = void (*)();
void DefinirProcedureFinThread(TProcedureFinThread AProcedure);

} // namespace plateforme
