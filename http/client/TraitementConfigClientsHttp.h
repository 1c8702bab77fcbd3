#pragma once
// Treatments of the HTTP client configuration: slow work (proxy detection, configuration
// tests) runs on a worker thread of its own, and its results reach the configuration through
// a step that the configuration watcher runs on its thread, under its lock. A caller that
// needs the results waits for the treatment to be achieved.

#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Thread.h"

#include <atomic>
#include <cstdint>

class TypeConfigClientsHttp;
class TThreadConfigClientsHttp;
class TThreadTraitementConfigClientsHttp;
class TPoolTravailleursConfigClientsHttp;

// "Le traitement de la configuration HTTP n'est pas achevé après %d secondes."
extern const TChaineRessource RS_DelaiTraitementConfigClientsHttpDepasse_D;

class ITraitementConfigClientsHttp : public virtual IInterface {
    KT_INTERFACE(ITraitementConfigClientsHttp, "{28E1B94F-5931-4E1F-8AE1-21CB2BA15FDC}")
public:
    // The step: run by the watcher on its thread, under its lock, with its master copy.
    virtual void Traiter(TypeConfigClientsHttp& AConfig) = 0;
    virtual bool GetAcheve() = 0;
};

// The base of every treatment. Its count is atomic: the watcher thread, the waiting caller and
// the owner of a group hold references at once.
class TTraitementConfigClientsHttp : public TInterfacedObject,
                                     public virtual ITraitementConfigClientsHttp {
    KT_CLASSE(TTraitementConfigClientsHttp, TInterfacedObject)
public:
    // AReveilThread: whom to wake once achieved (the waiting service of the caller that
    // reads the results); null for a treatment nobody waits for.
    explicit TTraitementConfigClientsHttp(IReveilThread* AReveilThread);
    ~TTraitementConfigClientsHttp() override;

    void Traiter(TypeConfigClientsHttp& AConfig) override = 0;
    bool GetAcheve() override { return FAcheve.load() != 0; }

protected:
    // Marks the treatment achieved, then wakes the waiter with the treatment.
    virtual void Achever();
    // For a treatment with a worker: takes the worker (created suspended) and starts it. The
    // destructor waits without limit for its end and frees it.
    void DemarrerThread(TThreadTraitementConfigClientsHttp* AThread);
    // The same through a pool that bounds the workers running at once: the worker may wait
    // there, not started, and the destructor then takes it out of the queue.
    void DemarrerThread(TThreadTraitementConfigClientsHttp* AThread,
                        TPoolTravailleursConfigClientsHttp* APool);
    // True once the worker has finished (and without worker): the step may read its results.
    bool ThreadTermine() const;

    // Written once by the watcher thread, read by the waiting caller's condition.
    std::atomic<int32_t> FAcheve{0};
    Ref<IReveilThread> FReveilThread;
    TThreadTraitementConfigClientsHttp* FThread = nullptr; // owned
    TPoolTravailleursConfigClientsHttp* FPool = nullptr;   // the one FThread went through
};

// The worker thread of a treatment: its end makes the watcher run a pass over its
// treatments, the only way the watcher learns that a step has new work.
class TThreadTraitementConfigClientsHttp : public TThread {
    KT_CLASSE(TThreadTraitementConfigClientsHttp, TThread)
public:
    // Created suspended; the watcher must outlive the thread.
    explicit TThreadTraitementConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig);

    // Set by the pool the worker was handed to, told of its end; cleared by the pool when
    // the worker could not start.
    std::atomic<TPoolTravailleursConfigClientsHttp*> Pool{nullptr};

protected:
    void NotifierFinThread() override;

    TThreadConfigClientsHttp* FThreadConfig;
};

// Holds once the treatment is achieved; raises the watcher's exception when the watcher
// thread has ended first (a wait on a treatment never outlives the watcher silently), and
// the delay error once its deadline has passed.
class TConditionFinDAttenteTraitementConfigClientsHttp : public TObjetInterfacable,
                                                         public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionFinDAttenteTraitementConfigClientsHttp, TObjetInterfacable)
public:
    // ADelaiMax: milliseconds from now, 0 for no deadline.
    TConditionFinDAttenteTraitementConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                     ITraitementConfigClientsHttp* ATraitement,
                                                     int64_t ADelaiMax = 0);
    bool EstAtteinte(bool AArretApplication, bool AInactif) override;

private:
    TThreadConfigClientsHttp* FThreadConfig;
    Ref<ITraitementConfigClientsHttp> FTraitement;
    int64_t FDelaiMax;
    uint64_t FEcheance; // tick count; 0 for none
};

// The delay of a wait on a treatment that does not end.
class EDelaiTraitementConfigClientsHttp : public Exception {
    KT_EXCEPTION(EDelaiTraitementConfigClientsHttp, Exception)
};

namespace TraitementConfigClientsHttp {

// How long AttendreTraitement waits at most, in milliseconds (a setting: 120 s).
extern std::atomic<int64_t> DelaiMaxAttenteTraitement;

// Runs a treatment and waits for it: queues it on the watcher, then waits through AAttente
// (which the treatment was created with as its waiter) until it is achieved. Raises the
// watcher's exception when the watcher ends first, EDelaiTraitementConfigClientsHttp past
// DelaiMaxAttenteTraitement. The caller then reads the results from the treatment.
void AttendreTraitement(TThreadConfigClientsHttp* AThreadConfig, IAttente* AAttente,
                        ITraitementConfigClientsHttp* ATraitement);

} // namespace TraitementConfigClientsHttp
