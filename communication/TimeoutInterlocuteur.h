#pragma once
// The max-wait manager that bounds synchronous interlocutor calls in time: one deadline
// per burst of overlapping calls, checked at idle time.

#include "communication/GestionAttenteMaxInterlocuteur.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <limits>

extern const TChaineRessource RS_Timeout; // "La durée d'exécution maximale est dépassée."

class TTimeoutInterlocuteur : public TGestionAttenteMaxInterlocuteur {
    KT_CLASSE(TTimeoutInterlocuteur, TGestionAttenteMaxInterlocuteur)
public:
    static constexpr uint64_t SANS_ECHEANCE = std::numeric_limits<uint64_t>::max();

    // The maximum of the libraries' options (Interlocuteur.DelaiAttenteMax), read now.
    TTimeoutInterlocuteur();
    // ADelaiMax in milliseconds; 0: no limit.
    explicit TTimeoutInterlocuteur(int32_t ADelaiMax);

    int32_t DelaiMax() const { return FDelaiMax; }
    uint64_t Echeance() const { return FEcheance; }

protected:
    void DebutAttente() override;
    void Verifier() override;
    // The clock of deadlines (the tick count; tests replace it).
    virtual uint64_t TickCountCourant();

private:
    int32_t FDelaiMax = 0;
    uint64_t FEcheance = SANS_ECHEANCE;
};
