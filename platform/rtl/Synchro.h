#pragma once
// Waitable objects (events, thread handles, change notifications) over file descriptors
// that poll reports readable while the object is signalled, waits on one or several of
// them, a re-entrant critical section, and the identity of threads.

#include "platform/rtl/Chaines.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

namespace plateforme {

constexpr uint32_t WAIT_OBJECT_0 = 0;
constexpr uint32_t WAIT_TIMEOUT = 258;
constexpr uint32_t WAIT_FAILED = 0xFFFFFFFF;
constexpr uint32_t INFINITE = 0xFFFFFFFF;

class TObjetAttente {
public:
    TObjetAttente() = default;
    TObjetAttente(const TObjetAttente&) = delete;
    TObjetAttente& operator=(const TObjetAttente&) = delete;
    virtual ~TObjetAttente() = default;

    // Readable for poll while the object is signalled.
    virtual int Descripteur() const = 0;
    // Called once poll saw the descriptor readable: takes the signal of an auto-reset
    // object (false when another waiter took it first); true for the others.
    virtual bool Acquerir() = 0;
};

// An event over an eventfd. Auto-reset: each wait that returns for it resets it, so one
// signal releases one waiter; signalling a signalled event leaves it signalled once.
// What the signaller wrote before Signaler is seen by every wait that returns for the event
// (a thread's handle: its body's results).
class TEvenement : public TObjetAttente {
public:
    // A failed creation raises nothing: Valide() is false and the last error is set.
    TEvenement(bool AResetManuel, bool AEtatInitial);
    ~TEvenement() override;

    bool Valide() const { return descripteur_ >= 0; }
    bool ResetManuel() const { return resetManuel_; }

    // False with the last error set when the event is not valid.
    bool Signaler();
    bool Reinitialiser();
    // WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED (last error set).
    uint32_t Attendre(uint32_t ATimeout);

    int Descripteur() const override { return descripteur_; }
    bool Acquerir() override;

private:
    int descripteur_ = -1;
    bool resetManuel_;
    // Released by each signal, acquired by each wait that returns for the event: poll, which
    // tells a manual-reset event signalled without reading it, orders no memory by itself.
    std::atomic<uint64_t> signaux_{0};
};

// Waits for the first of several objects: WAIT_OBJECT_0 + the lowest index signalled,
// WAIT_TIMEOUT, or WAIT_FAILED with the last error set. The time-out is in milliseconds,
// INFINITE for none.
uint32_t AttendrePlusieurs(std::span<TObjetAttente* const> AObjets, uint32_t ATimeout);

// Re-entrant for the thread that holds it. Made of a mutex and a condition rather than a
// timed mutex: the sanitizers see through these (a timed mutex's clock lock escapes them).
class TSectionCritique {
public:
    TSectionCritique() = default;
    TSectionCritique(const TSectionCritique&) = delete;
    TSectionCritique& operator=(const TSectionCritique&) = delete;

    void Entrer();
    void Sortir();
    bool EssayerEntrer();
    // Waits at most AMs milliseconds for the section; false when another thread still
    // holds it.
    bool EntrerAvantDelai(uint32_t AMs);

private:
    std::mutex verrou_;
    std::condition_variable liberee_;
    std::thread::id detenteur_;
    uint32_t niveau_ = 0;
};

// The kernel's thread id (gettid).
uint64_t IdThreadCourant() noexcept;
// Records the calling thread as the main thread; only the first call counts. The program
// calls it first thing. Unmarked, the main thread is the one that started the process.
void MarquerThreadPrincipal() noexcept;
uint64_t IdThreadPrincipal() noexcept;
bool EstThreadPrincipal() noexcept;
// The name debuggers and /proc show, cut to 15 bytes of UTF-8 on a character boundary.
void NommerThreadCourant(const String& ANom);
// The UTF-8 form of a thread name as the kernel keeps it (at most 15 bytes, whole
// characters only).
std::string NomThreadNoyau(const String& ANom);

} // namespace plateforme
