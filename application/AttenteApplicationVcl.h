#pragma once
// The waiting service of the windowed modes: a blocking wait that keeps the message loop
// turning, so that the windows stay alive while a synchronous call waits. Its timer has
// no work of its own: its ticks wake a sleeping loop so that the condition is checked.

#include "foundation/services/AttenteBloquante.h"

#include <cstdint>

class TTimer;

class TAttenteApplicationVcl : public TInterfacedObject, public virtual IAttente {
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

    int64_t DelaiMaxAvantVerif() const { return FDelaiMaxAvantVerif; }
    // The interval of the wake-up timer, in milliseconds; 0 when stopped.
    uint32_t IntervalleReveil() const;

private:
    void ActualiserIntervalle();

    int32_t FCompteurAttentesEnCours = 0;
    int32_t FCompteurActivationsReveilSurInactiviteLongue = 0;
    int64_t FDelaiMaxAvantVerif = 0;
    TTimer* FTimer = nullptr; // owned
};
