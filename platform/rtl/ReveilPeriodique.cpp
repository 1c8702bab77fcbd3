#include "platform/rtl/ReveilPeriodique.h"

#include "platform/rtl/Synchro.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace plateforme {

namespace {

using THorloge = std::chrono::steady_clock;

struct TInscription {
    TEvenement* Evenement;
    std::chrono::milliseconds Periode;
    THorloge::time_point Echeance;
};

// Never destroyed: the thread may still wait on it while the process ends, and events may be
// withdrawn by static destructors.
struct TReveils {
    std::mutex Verrou;
    std::condition_variable Changement;
    std::vector<TInscription> Inscrits;
    bool Demarre = false;

    void Tourner() {
        std::unique_lock<std::mutex> verrou(Verrou);
        for (;;) {
            if (Inscrits.empty()) {
                Changement.wait(verrou);
                continue;
            }
            const auto prochaine = std::min_element(
                Inscrits.begin(), Inscrits.end(), [](const TInscription& a, const TInscription& b) {
                    return a.Echeance < b.Echeance;
                });
            const THorloge::time_point echeance = prochaine->Echeance;
            if (Changement.wait_until(verrou, echeance) == std::cv_status::no_timeout) continue;
            // Signalled under the lock: a withdrawal that returned is never followed by one.
            const THorloge::time_point maintenant = THorloge::now();
            for (TInscription& i : Inscrits)
                if (i.Echeance <= maintenant) {
                    i.Evenement->Signaler();
                    i.Echeance = maintenant + i.Periode;
                }
        }
    }
};

TReveils& Reveils() {
    static TReveils* reveils = new TReveils;
    return *reveils;
}

auto De(const TEvenement* AEvenement) {
    return [AEvenement](const TInscription& AInscription) {
        return AInscription.Evenement == AEvenement;
    };
}

} // namespace

void InscrireReveilPeriodique(TEvenement* AEvenement, uint32_t APeriodeMs) {
    if (AEvenement == nullptr) return;
    TReveils& r = Reveils();
    const std::chrono::milliseconds periode(std::max<uint32_t>(APeriodeMs, 1));
    {
        std::lock_guard<std::mutex> verrou(r.Verrou);
        const auto it = std::find_if(r.Inscrits.begin(), r.Inscrits.end(), De(AEvenement));
        const THorloge::time_point echeance = THorloge::now() + periode;
        if (it != r.Inscrits.end())
            *it = {AEvenement, periode, echeance};
        else
            r.Inscrits.push_back({AEvenement, periode, echeance});
        if (!r.Demarre) {
            try {
                std::thread([&r] { r.Tourner(); }).detach();
            } catch (...) {
                // No thread: the inscription would never be served.
                std::erase_if(r.Inscrits, De(AEvenement));
                throw;
            }
            r.Demarre = true;
        }
    }
    r.Changement.notify_one();
}

void RetirerReveilPeriodique(TEvenement* AEvenement) noexcept {
    TReveils& r = Reveils();
    std::lock_guard<std::mutex> verrou(r.Verrou);
    std::erase_if(r.Inscrits, De(AEvenement));
}

} // namespace plateforme
