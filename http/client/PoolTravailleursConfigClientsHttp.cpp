#include "http/client/PoolTravailleursConfigClientsHttp.h"

#include "http/client/TraitementConfigClientsHttp.h"

#include <algorithm>
#include <thread>

KT_DEFINIR_CLASSE(TPoolTravailleursConfigClientsHttp, TObject)

size_t TPoolTravailleursConfigClientsHttp::TailleParDefaut() {
    const size_t processeurs = std::thread::hardware_concurrency();
    return std::clamp<size_t>(2 * processeurs, kMinimum, kMaximum);
}

TPoolTravailleursConfigClientsHttp& TPoolTravailleursConfigClientsHttp::Tests() {
    // Never freed: workers of treatments released late may still tell it their end.
    static TPoolTravailleursConfigClientsHttp* const pool =
        new TPoolTravailleursConfigClientsHttp(TailleParDefaut());
    return *pool;
}

TPoolTravailleursConfigClientsHttp::TPoolTravailleursConfigClientsHttp(size_t ATaille)
    : FTaille(std::max<size_t>(1, ATaille)) {}

void TPoolTravailleursConfigClientsHttp::Demarrer(TThreadTraitementConfigClientsHttp* AThread) {
    std::lock_guard<std::mutex> verrou(FVerrou);
    AThread->Pool.store(this);
    if (FEnCours >= FTaille) {
        FFile.push_back(AThread);
        return;
    }
    // Started under the lock: Retirer then sees it either queued or started, never between.
    try {
        AThread->Start();
    } catch (...) {
        AThread->Pool.store(nullptr);
        throw;
    }
    ++FEnCours;
    FMaxEnCours = std::max(FMaxEnCours, FEnCours);
}

void TPoolTravailleursConfigClientsHttp::Terminer(TThreadTraitementConfigClientsHttp*) {
    std::lock_guard<std::mutex> verrou(FVerrou);
    --FEnCours;
    while (!FFile.empty() && FEnCours < FTaille) {
        TThreadTraitementConfigClientsHttp* suivant = FFile.front();
        FFile.pop_front();
        try {
            suivant->Start();
        } catch (...) {
            // A worker that cannot start counts as ended (ThreadTermine): its treatment
            // reads the result it started with rather than waiting for ever.
            suivant->Pool.store(nullptr);
            continue;
        }
        ++FEnCours;
        FMaxEnCours = std::max(FMaxEnCours, FEnCours);
    }
}

bool TPoolTravailleursConfigClientsHttp::Retirer(TThreadTraitementConfigClientsHttp* AThread) {
    std::lock_guard<std::mutex> verrou(FVerrou);
    const auto it = std::find(FFile.begin(), FFile.end(), AThread);
    if (it == FFile.end()) return false;
    FFile.erase(it);
    return true;
}

size_t TPoolTravailleursConfigClientsHttp::MaxEnCours() const {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FMaxEnCours;
}

size_t TPoolTravailleursConfigClientsHttp::EnAttente() const {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FFile.size();
}
