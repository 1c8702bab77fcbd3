#pragma once
// A bound on the workers of the configuration tests that run at once. A search tests every
// proxy against every test address: started all together, they would be hundreds of
// threads. A worker handed to the pool starts at once while fewer than the bound run;
// otherwise it waits in the pool, not started, until a running one ends.

#include "platform/rtl/Objets.h"

#include <cstddef>
#include <deque>
#include <mutex>

class TThreadTraitementConfigClientsHttp;

class TPoolTravailleursConfigClientsHttp : public TObject {
    KT_CLASSE(TPoolTravailleursConfigClientsHttp, TObject)
public:
    // The bound of the tests' pool: twice the processors (the work waits on the network),
    // at least kMinimum, at most kMaximum.
    static constexpr size_t kMinimum = 4;
    static constexpr size_t kMaximum = 16;
    static size_t TailleParDefaut();
    // The pool the configuration tests' workers go through.
    static TPoolTravailleursConfigClientsHttp& Tests();

    explicit TPoolTravailleursConfigClientsHttp(size_t ATaille);

    // Starts the worker (created suspended) now or once a place frees. The worker tells its
    // end through Terminer.
    void Demarrer(TThreadTraitementConfigClientsHttp* AThread);
    // Called by a worker of the pool as its body ends: frees its place, starts the next one.
    void Terminer(TThreadTraitementConfigClientsHttp* AThread);
    // Takes a worker out of the queue before its owner frees it; false when it was started.
    bool Retirer(TThreadTraitementConfigClientsHttp* AThread);

    size_t Taille() const { return FTaille; }
    // The most workers that ran at once since the creation.
    size_t MaxEnCours() const;
    size_t EnAttente() const;

private:
    size_t FTaille;
    mutable std::mutex FVerrou;
    size_t FEnCours = 0;
    size_t FMaxEnCours = 0;
    std::deque<TThreadTraitementConfigClientsHttp*> FFile;
};
