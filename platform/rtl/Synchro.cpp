#include "platform/rtl/Synchro.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Horloge.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <iterator>
#include <vector>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace plateforme {

void TSectionCritique::Entrer() {
    std::unique_lock<std::mutex> verrou(verrou_);
    const std::thread::id moi = std::this_thread::get_id();
    liberee_.wait(verrou, [&] { return niveau_ == 0 || detenteur_ == moi; });
    detenteur_ = moi;
    ++niveau_;
}

void TSectionCritique::Sortir() {
    std::lock_guard<std::mutex> verrou(verrou_);
    if (niveau_ == 0 || detenteur_ != std::this_thread::get_id()) return;
    if (--niveau_ == 0) {
        detenteur_ = {};
        liberee_.notify_one();
    }
}

bool TSectionCritique::EssayerEntrer() {
    std::lock_guard<std::mutex> verrou(verrou_);
    const std::thread::id moi = std::this_thread::get_id();
    if (niveau_ != 0 && detenteur_ != moi) return false;
    detenteur_ = moi;
    ++niveau_;
    return true;
}

bool TSectionCritique::EntrerAvantDelai(uint32_t AMs) {
    std::unique_lock<std::mutex> verrou(verrou_);
    const std::thread::id moi = std::this_thread::get_id();
    if (!liberee_.wait_for(verrou, std::chrono::milliseconds(AMs),
                           [&] { return niveau_ == 0 || detenteur_ == moi; }))
        return false;
    detenteur_ = moi;
    ++niveau_;
    return true;
}

TEvenement::TEvenement(bool AResetManuel, bool AEtatInitial) : resetManuel_(AResetManuel) {
    descripteur_ = eventfd(AEtatInitial ? 1 : 0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (descripteur_ < 0) MemoriserErrno();
}

TEvenement::~TEvenement() {
    if (descripteur_ >= 0) close(descripteur_);
}

bool TEvenement::Signaler() {
    if (!Valide()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    signaux_.fetch_add(1, std::memory_order_release);
    // The counter only tells "signalled": a second signal adds to it, and one read drains
    // it whole, so the event stays signalled once.
    const uint64_t un = 1;
    while (write(descripteur_, &un, sizeof un) < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return true; // counter saturated: signalled anyway
        MemoriserErrno();
        return false;
    }
    return true;
}

bool TEvenement::Reinitialiser() {
    if (!Valide()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    uint64_t valeur = 0;
    while (read(descripteur_, &valeur, sizeof valeur) < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return true;
        MemoriserErrno();
        return false;
    }
    return true;
}

bool TEvenement::Acquerir() {
    if (resetManuel_) {
        signaux_.load(std::memory_order_acquire);
        return true;
    }
    uint64_t valeur = 0;
    for (;;) {
        if (read(descripteur_, &valeur, sizeof valeur) == sizeof valeur) {
            signaux_.load(std::memory_order_acquire);
            return true;
        }
        if (errno != EINTR) return false; // EAGAIN: another waiter took it
    }
}

uint32_t TEvenement::Attendre(uint32_t ATimeout) {
    TObjetAttente* const objet = this;
    return AttendrePlusieurs(std::span<TObjetAttente* const>(&objet, 1), ATimeout);
}

uint32_t AttendrePlusieurs(std::span<TObjetAttente* const> AObjets, uint32_t ATimeout) {
    if (AObjets.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // Waits are frequent and mostly on a few objects: no allocation for those.
    pollfd local[8];
    std::vector<pollfd> alloue;
    if (AObjets.size() > std::size(local)) alloue.resize(AObjets.size());
    const std::span<pollfd> descripteurs(alloue.empty() ? local : alloue.data(), AObjets.size());
    for (size_t i = 0; i < AObjets.size(); ++i) {
        if (AObjets[i] == nullptr || AObjets[i]->Descripteur() < 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        descripteurs[i].fd = AObjets[i]->Descripteur();
        descripteurs[i].events = POLLIN;
    }

    // The clock is read only for a time limit to count down, and once for the first look.
    const bool decompte = ATimeout != INFINITE && ATimeout != 0;
    const uint64_t debut = decompte ? TickCountMs() : 0;
    for (bool premier = true;; premier = false) {
        int delai = -1;
        if (ATimeout != INFINITE) {
            const uint64_t ecoule = decompte && !premier ? TickCountMs() - debut : 0;
            const uint64_t reste = ecoule >= ATimeout ? 0 : ATimeout - ecoule;
            delai = reste > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(reste);
        }
        for (pollfd& d : descripteurs)
            d.revents = 0;
        const int n = poll(descripteurs.data(), descripteurs.size(), delai);
        if (n < 0) {
            if (errno == EINTR) continue;
            MemoriserErrno();
            return WAIT_FAILED;
        }
        if (n > 0) {
            for (const pollfd& d : descripteurs)
                if (d.revents & POLLNVAL) {
                    SetLastError(ERROR_INVALID_HANDLE);
                    return WAIT_FAILED;
                }
            // Earlier objects have priority; an auto-reset object taken meanwhile by
            // another waiter lets the next one in.
            for (size_t i = 0; i < descripteurs.size(); ++i)
                if ((descripteurs[i].revents & (POLLIN | POLLHUP | POLLERR)) &&
                    AObjets[i]->Acquerir())
                    return WAIT_OBJECT_0 + static_cast<uint32_t>(i);
        }
        // A poll with no time left was the last look.
        if (delai == 0) return WAIT_TIMEOUT;
    }
}

uint64_t IdThreadCourant() noexcept {
    return static_cast<uint64_t>(gettid());
}

namespace {
constinit std::atomic<uint64_t> gIdThreadPrincipal{0};
}

void MarquerThreadPrincipal() noexcept {
    uint64_t attendu = 0;
    gIdThreadPrincipal.compare_exchange_strong(attendu, IdThreadCourant());
}

uint64_t IdThreadPrincipal() noexcept {
    uint64_t id = gIdThreadPrincipal.load(std::memory_order_acquire);
    if (id == 0) {
        // The thread that started the process has the process's id as its thread id,
        // whichever thread asks first.
        uint64_t attendu = 0;
        gIdThreadPrincipal.compare_exchange_strong(attendu, static_cast<uint64_t>(getpid()));
        id = gIdThreadPrincipal.load(std::memory_order_acquire);
    }
    return id;
}

bool EstThreadPrincipal() noexcept {
    return IdThreadCourant() == IdThreadPrincipal();
}

std::string NomThreadNoyau(const String& ANom) {
    std::string nom = EnUtf8(ANom);
    constexpr size_t kMax = 15; // the kernel keeps 16 bytes with the final zero
    if (nom.size() > kMax) {
        size_t coupe = kMax;
        while (coupe > 0 && (static_cast<unsigned char>(nom[coupe]) & 0xC0) == 0x80)
            --coupe;
        nom.resize(coupe);
    }
    return nom;
}

void NommerThreadCourant(const String& ANom) {
    const std::string nom = NomThreadNoyau(ANom);
    if (const int r = pthread_setname_np(pthread_self(), nom.c_str()); r != 0)
        SetLastError(ErreurWindowsDepuisErrno(r));
}

} // namespace plateforme
