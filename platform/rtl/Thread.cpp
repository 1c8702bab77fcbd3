#include "platform/rtl/Thread.h"

#include "platform/rtl/ErreursSysteme.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <shared_mutex>
#include <utility>

KT_DEFINIR_CLASSE(EThread, Exception)
KT_DEFINIR_CLASSE(TThread, TObject)

using namespace plateforme;

namespace {

thread_local TThread* tThreadCourant = nullptr;

struct TAppel {
    TThread* Thread = nullptr;
    std::function<void()> Methode;
    bool Synchrone = false;
    std::mutex Verrou;
    std::condition_variable Condition;
    bool Fait = false;
    std::exception_ptr Erreur;
};

struct TFileAppels {
    std::mutex Verrou;
    std::deque<std::shared_ptr<TAppel>> Appels;
};

struct TReveil {
    std::shared_mutex Verrou;
    TReveilThreadPrincipal Fonction;
};

// Never destroyed: threads still running at exit may queue, signal or wake.
TFileAppels& FileAppels() {
    static TFileAppels* const file = new TFileAppels;
    return *file;
}

TEvenement& EvenementSynchro() {
    static TEvenement* const evenement = new TEvenement(true, false);
    return *evenement;
}

TReveil& Reveil() {
    static TReveil* const reveil = new TReveil;
    return *reveil;
}

std::atomic<TProcedureFinThread> gProcedureFinThread{nullptr};

void Empiler(std::shared_ptr<TAppel> AAppel) {
    TFileAppels& file = FileAppels();
    {
        std::lock_guard<std::mutex> verrou(file.Verrou);
        file.Appels.push_back(AAppel);
    }
    EvenementSynchro().Signaler();
    ReveillerThreadPrincipal(AAppel->Thread);
}

} // namespace

// The start-up handshake: the new thread gives its id, then waits until its creator has
// recorded everything, so a thread freed on terminate never races with Start.
struct TThread::TDemarrage {
    std::mutex Verrou;
    std::condition_variable Condition;
    bool Pret = false;
    bool Partir = false;
    uint64_t Id = 0;
};

namespace {
struct TArgumentsDemarrage {
    TThread* Thread;
    std::shared_ptr<void> Porte;
};
} // namespace

TThread::TThread(bool ACreateSuspended) : createSuspended_(ACreateSuspended) {}

TThread::~TThread() {
    Arreter();
}

void TThread::AfterConstruction() {
    inherited::AfterConstruction();
    if (!createSuspended_) Start();
}

void TThread::BeforeDestruction() {
    inherited::BeforeDestruction();
    Arreter();
}

void TThread::Start() {
    if (threadCree_) throw EThread(u"Impossible de démarrer un thread déjà démarré.");
    if (!handle_.Valide())
        throw EThread(u"Impossible de créer le thread : " + SysErrorMessage(GetLastError()));
    auto porte = std::make_shared<TDemarrage>();
    auto* arguments = new TArgumentsDemarrage{this, porte};
    pthread_t thread{};
    if (const int r = pthread_create(&thread, nullptr, &TThread::PointEntree, arguments); r != 0) {
        delete arguments;
        SetLastError(ErreurWindowsDepuisErrno(r));
        throw EThread(u"Impossible de créer le thread : " + SysErrorMessage(GetLastError()));
    }
    threadOs_ = thread;
    threadCree_ = true;
    std::unique_lock<std::mutex> verrou(porte->Verrou);
    porte->Condition.wait(verrou, [&] { return porte->Pret; });
    threadId_ = porte->Id;
    // From here on the thread may run, end and free itself: this object is not touched.
    porte->Partir = true;
    porte->Condition.notify_all();
}

void* TThread::PointEntree(void* AArgument) {
    TThread* thread = nullptr;
    {
        std::unique_ptr<TArgumentsDemarrage> arguments(
            static_cast<TArgumentsDemarrage*>(AArgument));
        thread = arguments->Thread;
        auto& porte = *static_cast<TDemarrage*>(arguments->Porte.get());
        std::unique_lock<std::mutex> verrou(porte.Verrou);
        porte.Id = IdThreadCourant();
        porte.Pret = true;
        porte.Condition.notify_all();
        porte.Condition.wait(verrou, [&] { return porte.Partir; });
    }
    thread->ExecuterCorps();
    return nullptr;
}

void TThread::ExecuterCorps() {
    tThreadCourant = this;
    started_ = true;
    if (!terminated_) {
        try {
            NommerThreadCourant(ClassName());
            Execute();
        } catch (...) {
            try {
                fatalException_ = CapturerExceptionCourante();
            } catch (...) {
                // The thread's last frame: an unrecordable failure is lost rather than let out.
            }
        }
    }
    if (const TProcedureFinThread fin = gProcedureFinThread.load()) {
        try {
            fin();
        } catch (...) {
            // The thread's last frame: the end hook must not keep it from finishing.
        }
    }
    codeSortie_ = static_cast<uint32_t>(ReturnValue);
    const bool libre = FreeOnTerminate;
    try {
        DoTerminate();
    } catch (...) {
        // The thread's last frame: OnTerminate must not keep it from signalling its end.
    }
    finished_ = true;
    try {
        NotifierFinThread();
    } catch (...) {
        // The thread's last frame: a waiter's notice must not keep it from signalling its end.
    }
    EvenementSynchro().Signaler();
    tThreadCourant = nullptr;
    // Once the handle is signalled, the owner may destroy the object.
    handle_.Signaler();
    if (libre) {
        try {
            Free();
        } catch (...) {
            // The thread's last frame: nothing may leave it.
        }
    }
}

void TThread::Terminate() {
    terminated_ = true;
    TerminatedSet();
}

bool TThread::AttendreFin() {
    if (!EstThreadPrincipal()) return handle_.Attendre(INFINITE) == WAIT_OBJECT_0;
    TObjetAttente* const objets[] = {&handle_, &EvenementSynchro()};
    for (;;) {
        switch (AttendrePlusieurs(objets, INFINITE)) {
        case WAIT_OBJECT_0:
            return true;
        case WAIT_OBJECT_0 + 1:
            CheckSynchronize();
            break;
        default:
            return false;
        }
    }
}

uint32_t TThread::WaitFor() {
    if (!threadCree_) throw EThread(u"Impossible d'attendre un thread qui n'a pas été démarré.");
    if (pthread_equal(threadOs_, pthread_self()))
        throw EThread(u"Un thread ne peut pas attendre sa propre fin.");
    if (FreeOnTerminate)
        throw EThread(u"Impossible d'attendre un thread qui se libère à la fin de son exécution.");
    if (!AttendreFin())
        throw EThread(u"Échec de l'attente de la fin du thread : " +
                      SysErrorMessage(GetLastError()));
    return codeSortie_;
}

void TThread::Arreter() noexcept {
    if (!threadCree_ || threadRecupere_) return;
    if (pthread_equal(threadOs_, pthread_self())) {
        // Freed on terminate, by itself: nobody will join it.
        pthread_detach(threadOs_);
        threadRecupere_ = true;
        return;
    }
    if (!finished_) {
        try {
            Terminate();
            ShutdownThread();
        } catch (...) {
            // noexcept: a failed stop request still leaves the join below.
        }
    }
    for (;;) {
        try {
            // A failed wait leaves the join below to wait.
            AttendreFin();
            break;
        } catch (...) {
            // A queued call raised: the wait goes on.
        }
    }
    pthread_join(threadOs_, nullptr);
    threadRecupere_ = true;
}

void TThread::DoTerminate() {
    if (OnTerminate) Synchronize(this, [this] { OnTerminate(this); });
}

void TThread::NotifierFinThread() {
    ReveillerThreadPrincipal(this);
}

TThread* TThread::CurrentThread() {
    return tThreadCourant;
}

void TThread::Synchronize(TThread* AThread, std::function<void()> AMethode) {
    if (!AMethode) return;
    if (EstThreadPrincipal()) {
        AMethode();
        return;
    }
    auto appel = std::make_shared<TAppel>();
    appel->Thread = AThread;
    appel->Methode = std::move(AMethode);
    appel->Synchrone = true;
    Empiler(appel);
    std::exception_ptr erreur;
    {
        std::unique_lock<std::mutex> verrou(appel->Verrou);
        appel->Condition.wait(verrou, [&] { return appel->Fait; });
        // Taken under the lock, so that the main thread holds the exception no more: its
        // count lives in the uninstrumented C++ library, which ThreadSanitizer cannot see
        // order the last release after this thread's reads.
        erreur = std::move(appel->Erreur);
    }
    if (erreur) std::rethrow_exception(std::move(erreur));
}

void TThread::Queue(TThread* AThread, std::function<void()> AMethode) {
    if (!AMethode) return;
    auto appel = std::make_shared<TAppel>();
    appel->Thread = AThread;
    appel->Methode = std::move(AMethode);
    Empiler(appel);
}

bool TThread::CheckSynchronize(uint32_t ATimeoutMs) {
    if (!EstThreadPrincipal())
        throw EThread(u"CheckSynchronize ne peut être appelé que par le thread principal (thread " +
                      UIntToStr(IdThreadCourant()) + u").");
    TEvenement& evenement = EvenementSynchro();
    TFileAppels& file = FileAppels();
    if (ATimeoutMs != 0) {
        bool vide;
        {
            std::lock_guard<std::mutex> verrou(file.Verrou);
            vide = file.Appels.empty();
        }
        if (vide) evenement.Attendre(ATimeoutMs);
    }
    // Reset before taking the calls: a call queued after the reset signals again.
    evenement.Reinitialiser();
    std::deque<std::shared_ptr<TAppel>> lot;
    {
        std::lock_guard<std::mutex> verrou(file.Verrou);
        lot.swap(file.Appels);
    }
    const bool executes = !lot.empty();
    while (!lot.empty()) {
        std::shared_ptr<TAppel> appel = std::move(lot.front());
        lot.pop_front();
        if (appel->Synchrone) {
            try {
                appel->Methode();
            } catch (...) {
                appel->Erreur = std::current_exception();
            }
            std::lock_guard<std::mutex> verrou(appel->Verrou);
            appel->Fait = true;
            appel->Condition.notify_all();
        } else {
            try {
                appel->Methode();
            } catch (...) {
                // The calls not run yet keep their place, ahead of those queued since.
                if (!lot.empty()) {
                    {
                        std::lock_guard<std::mutex> verrou(file.Verrou);
                        file.Appels.insert(file.Appels.begin(), lot.begin(), lot.end());
                    }
                    evenement.Signaler();
                }
                throw;
            }
        }
    }
    return executes;
}

namespace plateforme {

void DefinirReveilThreadPrincipal(TReveilThreadPrincipal AReveil) {
    TReveil& reveil = Reveil();
    TReveilThreadPrincipal ancien;
    {
        // Exclusive: a call of the previous hook in progress on another thread ends first.
        std::unique_lock<std::shared_mutex> verrou(reveil.Verrou);
        ancien = std::exchange(reveil.Fonction, std::move(AReveil));
    }
}

bool ReveilThreadPrincipalInstalle() {
    TReveil& reveil = Reveil();
    std::shared_lock<std::shared_mutex> verrou(reveil.Verrou);
    return static_cast<bool>(reveil.Fonction);
}

void ReveillerThreadPrincipal(TObject* ADemandeur) {
    TReveil& reveil = Reveil();
    std::shared_lock<std::shared_mutex> verrou(reveil.Verrou);
    if (reveil.Fonction) reveil.Fonction(ADemandeur);
}

TObjetAttente& EvenementSynchronisation() {
    return EvenementSynchro();
}

void DefinirProcedureFinThread(TProcedureFinThread AProcedure) {
    gProcedureFinThread.store(AProcedure);
}

} // namespace plateforme
