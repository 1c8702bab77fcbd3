#include "http/client/TraitementConfigClientsHttp.h"

#include "foundation/system/KtTickCount.h"
#include "http/client/PoolTravailleursConfigClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Synchro.h"

#include <algorithm>
#include <memory>

KT_CHAINE_RESSOURCE(RS_DelaiTraitementConfigClientsHttpDepasse_D,
                    u"Le traitement de la configuration HTTP n'est pas achevé après %d secondes.");

KT_DEFINIR_CLASSE(TTraitementConfigClientsHttp, TInterfacedObject, ITraitementConfigClientsHttp)
KT_DEFINIR_CLASSE(TThreadTraitementConfigClientsHttp, TThread)
KT_DEFINIR_CLASSE(TConditionFinDAttenteTraitementConfigClientsHttp, TObjetInterfacable,
                  IConditionFinDAttente)
KT_DEFINIR_CLASSE(EDelaiTraitementConfigClientsHttp, Exception)

std::atomic<int64_t> TraitementConfigClientsHttp::DelaiMaxAttenteTraitement{120000};

// --- TTraitementConfigClientsHttp -------------------------------------------------------

TTraitementConfigClientsHttp::TTraitementConfigClientsHttp(IReveilThread* AReveilThread)
    : FReveilThread(AReveilThread) {}

TTraitementConfigClientsHttp::~TTraitementConfigClientsHttp() {
    if (FThread == nullptr) return;
    // A worker still queued in its pool never runs; one that could not start has nothing to
    // wait for.
    const bool jamaisDemarre =
        FPool != nullptr && (FPool->Retirer(FThread) || FThread->Pool.load() == nullptr);
    // The worker stores into this treatment's fields until its very end.
    if (!jamaisDemarre) FThread->WaitFor();
    FreeAndNil(FThread);
}

void TTraitementConfigClientsHttp::DemarrerThread(TThreadTraitementConfigClientsHttp* AThread) {
    FThread = AThread;
    FThread->Start();
}

void TTraitementConfigClientsHttp::DemarrerThread(TThreadTraitementConfigClientsHttp* AThread,
                                                  TPoolTravailleursConfigClientsHttp* APool) {
    FThread = AThread;
    FPool = APool;
    APool->Demarrer(AThread);
}

bool TTraitementConfigClientsHttp::ThreadTermine() const {
    if (FThread == nullptr || FThread->Finished()) return true;
    // Handed to a pool that could not start it: it will never run.
    return FPool != nullptr && FThread->Pool.load() == nullptr;
}

void TTraitementConfigClientsHttp::Achever() {
    FAcheve.store(1);
    if (FReveilThread) FReveilThread->Reveiller(this);
}

// --- TThreadTraitementConfigClientsHttp -------------------------------------------------

TThreadTraitementConfigClientsHttp::TThreadTraitementConfigClientsHttp(
    TThreadConfigClientsHttp* AThreadConfig)
    : TThread(true), FThreadConfig(AThreadConfig) {}

void TThreadTraitementConfigClientsHttp::NotifierFinThread() {
    // The place first: the pass this wakes may start more work.
    if (TPoolTravailleursConfigClientsHttp* pool = Pool.load()) pool->Terminer(this);
    FThreadConfig->SignalerEvenement();
}

// --- TConditionFinDAttenteTraitementConfigClientsHttp -----------------------------------

TConditionFinDAttenteTraitementConfigClientsHttp::TConditionFinDAttenteTraitementConfigClientsHttp(
    TThreadConfigClientsHttp* AThreadConfig, ITraitementConfigClientsHttp* ATraitement,
    int64_t ADelaiMax)
    : TObjetInterfacable(true), FThreadConfig(AThreadConfig), FTraitement(ATraitement),
      FDelaiMax(ADelaiMax),
      FEcheance(ADelaiMax > 0 ? KtTickCount::TickCount() + static_cast<uint64_t>(ADelaiMax) : 0) {}

bool TConditionFinDAttenteTraitementConfigClientsHttp::EstAtteinte(bool, bool) {
    // Achieved first: a watcher that stopped after the step that achieved the treatment
    // leaves a result to read, not a failure.
    if (FTraitement->GetAcheve()) return true;
    if (FThreadConfig->Finished()) {
        // Left with the thread rather than taken: every waiter on the dead watcher gets the
        // same exception, not only the first one.
        if (Exception* erreur = FThreadConfig->GetExceptionNonGeree(false, false)) erreur->Lever();
        throw Exception(RS_AucunMessage);
    }
    if (FEcheance != 0 && KtTickCount::TickCount() >= FEcheance)
        throw EDelaiTraitementConfigClientsHttp(
            Format(RS_DelaiTraitementConfigClientsHttpDepasse_D,
                   {static_cast<int32_t>((FDelaiMax + 999) / 1000)}));
    return false;
}

// --- waiting for a treatment ------------------------------------------------------------

namespace {

// Makes a sleeping wait also watch the watcher thread's end, so that its death ends the
// wait at once even when no one wakes the waiting thread.
class TSourceFinThreadConfig : public TObjetInterfacable, public virtual ISourceAttente {
    KT_CLASSE(TSourceFinThreadConfig, TObjetInterfacable)
public:
    explicit TSourceFinThreadConfig(TThreadConfigClientsHttp* AThreadConfig)
        : TObjetInterfacable(true), FThreadConfig(AThreadConfig) {}
    plateforme::TObjetAttente* PreparerSommeil() override { return &FThreadConfig->Handle(); }
    void Servir() override {}
    void FinirAttente() override {}

private:
    TThreadConfigClientsHttp* FThreadConfig;
};

} // namespace

KT_DEFINIR_CLASSE(TSourceFinThreadConfig, TObjetInterfacable, ISourceAttente)

void TraitementConfigClientsHttp::AttendreTraitement(TThreadConfigClientsHttp* AThreadConfig,
                                                     IAttente* AAttente,
                                                     ITraitementConfigClientsHttp* ATraitement) {
    Ref<ITraitementConfigClientsHttp> traitement(ATraitement);
    AThreadConfig->AjouterTraitement(traitement.Get());
    const int64_t delai = DelaiMaxAttenteTraitement.load();
    Ref<IConditionFinDAttente> condition(
        Creer<TConditionFinDAttenteTraitementConfigClientsHttp>(AThreadConfig, ATraitement, delai));
    Ref<IAttenteAvecSources> sources = Interroger<IAttenteAvecSources>(AAttente);
    Ref<ISourceAttente> source;
    if (sources) {
        source = Ref<ISourceAttente>(Creer<TSourceFinThreadConfig>(AThreadConfig));
        sources->AjouterSource(source.Get());
    }
    struct TRetrait {
        IAttenteAvecSources* Sources;
        ISourceAttente* Source;
        ~TRetrait() {
            if (Sources) Sources->RetirerSource(Source);
        }
    } retrait{sources.Get(), source.Get()};
    // The wait is woken by Achever and by the watcher's end; the check interval only makes
    // the deadline (and a watcher's end unseen by a wait without sources) count.
    int64_t intervalle = delai > 0 ? std::max<int64_t>(1, delai / 4) : 0;
    if (!sources && (intervalle == 0 || intervalle > 1000)) intervalle = 1000;
    AAttente->Attendre(condition.Get(), intervalle);
}
