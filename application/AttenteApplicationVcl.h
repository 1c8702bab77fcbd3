#pragma once
// The waiting service of the windowed modes: a blocking wait that keeps the message loop
// turning, so that the windows stay alive while a synchronous call waits. Its timer has
// no work of its own: its ticks wake a sleeping loop so that the condition is checked. The
// sources' objects are watched by the loop itself: one that becomes readable wakes it, and
// the source is served on the main thread before the condition is tested again.

#include "foundation/services/AttenteBloquante.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSurveillanceDescripteur;
class TTimer;

class TAttenteApplicationVcl : public TInterfacedObject,
                               public virtual IAttente,
                               public virtual IAttenteAvecSources {
    KT_CLASSE(TAttenteApplicationVcl, TInterfacedObject)
public:
    TAttenteApplicationVcl();
    ~TAttenteApplicationVcl() override;

    void Reveiller(TObject* ADemandeur) override;
    void ActiverReveilSurInactiviteLongue() override;
    void DesactiverReveilSurInactiviteLongue() override;
    // Nested waits keep the smallest interval asked; the loop handles one message at a
    // time until the condition holds.
    void Attendre(IConditionFinDAttente* ACondition, int64_t ADelaiMaxAvantVerif) override;
    bool EstEnAttente() override { return FCompteurAttentesEnCours > 0; }
    void* DesactiverFenetres() override;
    void ReactiverFenetres(void* AFenetres) override;
    void AjouterSource(ISourceAttente* ASource) override;
    void RetirerSource(ISourceAttente* ASource) override;

    int64_t DelaiMaxAvantVerif() const { return FDelaiMaxAvantVerif; }
    // The interval of the wake-up timer, in milliseconds; 0 when stopped.
    uint32_t IntervalleReveil() const;

private:
    struct TSource {
        Ref<ISourceAttente> Source;
        bool Surveillee = false; // its object was watched during the current wait
        bool Signalee = false;   // readable, to serve before the next test
        std::unique_ptr<TSurveillanceDescripteur> Surveillance;
    };
    void ActualiserIntervalle();
    // Before a turn of the loop: each source's object watched, or not.
    void PreparerSources();
    // The sources reported readable, served; whether one was.
    bool ServirSources();
    // No loop to turn: watches the sources' objects a short while; false when there is none.
    bool AttendreSourcesSansBoucle();
    void FinirSources() noexcept;

    std::vector<std::unique_ptr<TSource>> FSources;
    bool FSourceSignalee = false;

    int32_t FCompteurAttentesEnCours = 0;
    int32_t FCompteurActivationsReveilSurInactiviteLongue = 0;
    int64_t FDelaiMaxAvantVerif = 0;
    TTimer* FTimer = nullptr; // owned
};
