/*
 * Blocks its caller until a condition holds, while the message loop, or the queued main-thread
 * calls when there is no loop, keep running. Attendre can be nested: each call may shorten the
 * shared timer delay and puts the previous one back on leaving. With a loop, sources go through
 * PreparerSources, are marked by their descriptor watch, and are served by ServirSources;
 * FinirSources gives their objects back at the end.
 */
#include "application/AttenteApplicationVcl.h"

#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Minuteries.h"
#include "platform/vcl/SurveillanceDescripteurs.h"

#include <algorithm>
#include <limits>
#include <utility>

KT_DEFINIR_CLASSE(TAttenteApplicationVcl, TInterfacedObject, IAttente, IReveilThread,
                  IAttenteAvecSources)

TAttenteApplicationVcl::TAttenteApplicationVcl() : FTimer(Creer<TTimer>(nullptr)) {
    FTimer->SetInterval(0);
    // The handler has nothing to do: the timer serves to bring the loop out of its sleep so that
    // the condition is tested again.
    FTimer->SetOnTimer([](TObject*) {});
}

TAttenteApplicationVcl::~TAttenteApplicationVcl() {
    FSources.clear();
    FreeAndNil(FTimer);
}

void TAttenteApplicationVcl::Reveiller(TObject* ADemandeur) {
    plateforme::ReveillerThreadPrincipal(ADemandeur);
}

void TAttenteApplicationVcl::ActiverReveilSurInactiviteLongue() {
    // Activations are counted, so just the first one and the last deactivation touch the timer;
    // calls must come in pairs.
    if (++FCompteurActivationsReveilSurInactiviteLongue == 1) ActualiserIntervalle();
}

void TAttenteApplicationVcl::DesactiverReveilSurInactiviteLongue() {
    if (--FCompteurActivationsReveilSurInactiviteLongue == 0) ActualiserIntervalle();
}

uint32_t TAttenteApplicationVcl::IntervalleReveil() const {
    return FTimer->Interval();
}

void TAttenteApplicationVcl::ActualiserIntervalle() {
    int64_t intervalle = 0;
    if (Application && !Application->Terminated()) {
        // A delay of 0 means no limit. While the long-idle wake-up is active, 0 or a longer delay
        // becomes DelaiReveilInactiviteLongue, and a shorter one is kept.
        intervalle = FDelaiMaxAvantVerif;
        if (FCompteurActivationsReveilSurInactiviteLongue > 0 &&
            (FDelaiMaxAvantVerif == 0 || FDelaiMaxAvantVerif > DelaiReveilInactiviteLongue))
            intervalle = DelaiReveilInactiviteLongue;
    }
    // Clamped before the cast: a negative delay becomes 0 and one too large for 32 bits becomes
    // the maximum instead of wrapping round.
    FTimer->SetInterval(static_cast<uint32_t>(
        std::clamp<int64_t>(intervalle, 0, std::numeric_limits<uint32_t>::max())));
}

void TAttenteApplicationVcl::Attendre(IConditionFinDAttente* ACondition,
                                      int64_t ADelaiMaxAvantVerif) {
    const int64_t delaiPrecedent = FDelaiMaxAvantVerif;
    // A nested wait can only tighten the delay. Under an outer 500, an inner 2000 or 0 leaves 500,
    // and an inner 100 gives 100 until the inner wait ends.
    if (ADelaiMaxAvantVerif != 0 &&
        (FDelaiMaxAvantVerif == 0 || ADelaiMaxAvantVerif < FDelaiMaxAvantVerif))
        FDelaiMaxAvantVerif = ADelaiMaxAvantVerif;
    ActualiserIntervalle();
    ++FCompteurAttentesEnCours;
    // A destructor does the restoring, so that an exception from the condition or a message
    // handler also puts the state back.
    struct TRestauration {
        TAttenteApplicationVcl* Attente;
        int64_t Delai;
        ~TRestauration() {
            --Attente->FCompteurAttentesEnCours;
            Attente->FDelaiMaxAvantVerif = Delai;
            Attente->ActualiserIntervalle();
            // A wait that ends gives back what it watched, nested or not.
            Attente->FinirSources();
        }
    } restauration{this, delaiPrecedent};

    // A source reported readable keeps the loop from sleeping until it is served.
    const TConditionBoucle condition = [this, ACondition](bool ATermine, bool AInactif) {
        return FSourceSignalee || ACondition->EstAtteinte(ATermine, AInactif);
    };
    // Tested before the first sleep: a condition already met returns without taking any message.
    while (!ACondition->EstAtteinte(Application && Application->Terminated(), false)) {
        if (Application) {
            // Repeated on each turn, because a handler run by HandleMessage may have started a
            // nested wait whose FinirSources switched the watches off.
            PreparerSources();
            Application->HandleMessage(condition);
            ServirSources();
        } else if (!AttendreSourcesSansBoucle()) {
            // No loop to turn: the calls queued for the main thread still run.
            const int64_t delai = FDelaiMaxAvantVerif != 0 ? FDelaiMaxAvantVerif : 1000;
            TThread::CheckSynchronize(static_cast<uint32_t>(delai));
        }
    }
}

bool TAttenteApplicationVcl::AttendreSourcesSansBoucle() {
    // The two lists share their ranks, and the second holds references so that a source can be
    // removed while it is being served.
    std::vector<plateforme::TObjetAttente*> objets;
    std::vector<Ref<ISourceAttente>> sources;
    for (const std::unique_ptr<TSource>& s : FSources) {
        plateforme::TObjetAttente* objet = s->Source->PreparerSommeil();
        if (objet == nullptr) continue;
        s->Surveillee = true;
        objets.push_back(objet);
        sources.push_back(s->Source);
    }
    if (objets.empty()) return false;
    // Without the loop, the wake-ups of other threads come through the queued calls: the
    // sources are watched a short while, then the queue is looked at.
    constexpr uint32_t kDelaiSansBoucle = 10;
    const uint32_t r = plateforme::AttendrePlusieurs(objets, kDelaiSansBoucle);
    // With three objects, WAIT_OBJECT_0 + 1 gives rank 1 and serves the second source; a rank
    // outside the list serves none.
    const size_t rang = r - plateforme::WAIT_OBJECT_0;
    if (r != plateforme::WAIT_FAILED && rang < objets.size()) sources[rang]->Servir();
    TThread::CheckSynchronize(0);
    return true;
}

void TAttenteApplicationVcl::PreparerSources() {
    for (const std::unique_ptr<TSource>& s : FSources) {
        if (s->Signalee) continue;
        plateforme::TObjetAttente* objet = s->Source->PreparerSommeil();
        const int descripteur = objet ? objet->Descripteur() : -1;
        if (descripteur < 0) {
            if (s->Surveillance) s->Surveillance->Activer(false);
            continue;
        }
        // Records that this source is owed a FinirAttente.
        s->Surveillee = true;
        if (!s->Surveillance || s->Surveillance->Descripteur() != descripteur) {
            // The bare pointer stays valid: the list holds each TSource by unique_ptr, so growth
            // does not move it, and the watch belongs to the TSource it marks.
            TSource* source = s.get();
            s->Surveillance =
                std::make_unique<TSurveillanceDescripteur>(descripteur, [this, source] {
                    source->Signalee = true;
                    FSourceSignalee = true;
                });
        }
        s->Surveillance->Activer(true);
    }
}

bool TAttenteApplicationVcl::ServirSources() {
    if (!FSourceSignalee) return false;
    // Lowered before serving, so that a signal raised meanwhile is kept for the next turn.
    FSourceSignalee = false;
    // Held: serving one may remove it or another.
    std::vector<Ref<ISourceAttente>> aServir;
    for (const std::unique_ptr<TSource>& s : FSources)
        if (std::exchange(s->Signalee, false)) aServir.push_back(s->Source);
    for (const Ref<ISourceAttente>& source : aServir)
        source->Servir();
    return !aServir.empty();
}

void TAttenteApplicationVcl::FinirSources() noexcept {
    for (const std::unique_ptr<TSource>& s : FSources) {
        if (s->Surveillance) s->Surveillance->Activer(false);
        s->Signalee = false;
        // Cleared before the call, so a nested wait and the outer one do not both give the same
        // object back.
        if (!std::exchange(s->Surveillee, false)) continue;
        try {
            s->Source->FinirAttente();
        } catch (...) {
            // The end of a wait: a source that fails to give its object back keeps it.
        }
    }
    FSourceSignalee = false;
}

void TAttenteApplicationVcl::AjouterSource(ISourceAttente* ASource) {
    if (ASource == nullptr) return;
    auto source = std::make_unique<TSource>();
    source->Source = Ref<ISourceAttente>(ASource);
    FSources.push_back(std::move(source));
}

void TAttenteApplicationVcl::RetirerSource(ISourceAttente* ASource) {
    for (auto it = FSources.begin(); it != FSources.end(); ++it) {
        // Removes the first match only: a source added twice has to be removed twice.
        if ((*it)->Source.Get() != ASource) continue;
        // Taken out of the list before FinirAttente runs, and destroyed with its watch on return.
        const std::unique_ptr<TSource> source = std::move(*it);
        FSources.erase(it);
        if (source->Surveillee) source->Source->FinirAttente();
        return;
    }
}

void* TAttenteApplicationVcl::DesactiverFenetres() {
    return DisableTaskWindows();
}

// Expects the value that DesactiverFenetres returned for the same pair of calls.
void TAttenteApplicationVcl::ReactiverFenetres(void* AFenetres) {
    EnableTaskWindows(AFenetres);
}
