#include "communication/TimeoutInterlocuteur.h"

#include "foundation/system/KtTickCount.h"
#include "serialization/options/OptionsLibrairies.h"

KT_CHAINE_RESSOURCE(RS_Timeout, u"La durée d'exécution maximale est dépassée.");

KT_DEFINIR_CLASSE(TTimeoutInterlocuteur, TGestionAttenteMaxInterlocuteur)

TTimeoutInterlocuteur::TTimeoutInterlocuteur()
    : TTimeoutInterlocuteur(OptionsLibrairiesCourantes.Interlocuteur.DelaiAttenteMax) {}

TTimeoutInterlocuteur::TTimeoutInterlocuteur(int32_t ADelaiMax) : FDelaiMax(ADelaiMax) {}

void TTimeoutInterlocuteur::DebutAttente() {
    TGestionAttenteMaxInterlocuteur::DebutAttente();
    // A negative maximum is read as no limit rather than as a deadline already past.
    FEcheance =
        FDelaiMax > 0 ? TickCountCourant() + static_cast<uint64_t>(FDelaiMax) : SANS_ECHEANCE;
}

void TTimeoutInterlocuteur::Verifier() {
    if (FEcheance != SANS_ECHEANCE && FEcheance < TickCountCourant())
        Interrompre(String(RS_Timeout));
}

uint64_t TTimeoutInterlocuteur::TickCountCourant() {
    return KtTickCount::TickCount();
}
