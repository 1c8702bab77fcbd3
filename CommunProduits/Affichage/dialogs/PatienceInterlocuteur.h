#pragma once
// What the user sees while the console waits for a server's answer: from the start of a call
// the cursor is the hourglass and the application's windows are disabled; once the call has
// lasted more than 3000 ms a wait form shows, whose "&Interrompre" (when the manager is
// interruptible) ends every call in progress with RS_Interruption. Overlapping calls form
// one series: the deadline and the form belong to its first call and end with its last.
// Given to the interlocutors as their bounded-wait manager; main thread only.

#include "communication/GestionAttenteMaxInterlocuteur.h"
#include "foundation/declarations/KtPatience.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

extern const TChaineRessource RS_Interruption; // "Appel interrompu sur demande de l'utilisateur"

class TPatienceInterlocuteur : public TGestionAttenteMaxInterlocuteur {
    KT_CLASSE(TPatienceInterlocuteur, TGestionAttenteMaxInterlocuteur)
public:
    // How long a series of calls runs before its wait form shows, in milliseconds.
    static constexpr uint64_t DelaiAvantPatience = 3000;

    // The wait forms come from a deferred factory of its own.
    explicit TPatienceInterlocuteur(bool AInterruptible);
    ~TPatienceInterlocuteur() override;

    bool Interruptible() const { return FInterruptible; }
    // The tick count after which the form shows.
    uint64_t Echeance() const { return FEcheance; }
    // The progress of the series in progress; null between series.
    IProgression* Progression() const { return FProgression.Get(); }
    IFabriqueProgression* FabriqueProgression() const { return FFabriqueProgression.Get(); }

protected:
    // The deadline, a deferred progress (the windows are disabled now), the hourglass.
    void DebutAttente() override;
    // The default cursor; the progress released, its form with it, the windows enabled.
    void FinAttente() override;
    // An interruption asked on the form ends the calls; else the form shows once due.
    void Verifier() override;
    // Whether the wait form may show at all.
    virtual bool AfficherPatience() { return true; }

private:
    uint64_t FEcheance = 0;
    Ref<IFabriqueProgression> FFabriqueProgression;
    Ref<IProgression> FProgression;
    bool FInterruptible;
};
