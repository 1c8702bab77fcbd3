#include "CommunProduits/Affichage/dialogs/PatienceInterlocuteur.h"

#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"
#include "foundation/system/KtTickCount.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Ecran.h"

KT_CHAINE_RESSOURCE(RS_Interruption, u"Appel interrompu sur demande de l'utilisateur");

KT_DEFINIR_CLASSE(TPatienceInterlocuteur, TGestionAttenteMaxInterlocuteur)

namespace {

void DefinirCurseur(TCursor ACurseur) {
    if (Screen) Screen->SetCursor(ACurseur);
}

} // namespace

TPatienceInterlocuteur::TPatienceInterlocuteur(bool AInterruptible)
    : FFabriqueProgression(KtFichePatience::CreerFabriqueMerePatience(true)),
      FInterruptible(AInterruptible) {}

TPatienceInterlocuteur::~TPatienceInterlocuteur() = default;

void TPatienceInterlocuteur::DebutAttente() {
    TGestionAttenteMaxInterlocuteur::DebutAttente();
    FEcheance = KtTickCount::TickCount() + DelaiAvantPatience;
    TKtPatienceOptions options;
    options.Inclure(KtPOInfinie);
    if (FInterruptible) options.Inclure(KtPOAvecInterruption);
    // Empty title: the form says "Traitement en cours...".
    FProgression = FFabriqueProgression->CreerProgression(*options.Octets(), String());
    DefinirCurseur(crHourGlass);
}

void TPatienceInterlocuteur::FinAttente() {
    TGestionAttenteMaxInterlocuteur::FinAttente();
    DefinirCurseur(crDefault);
    FProgression = nullptr;
}

void TPatienceInterlocuteur::Verifier() {
    // The form processes pending messages before it answers: what runs then may end the
    // series, which drops the manager's reference; this one keeps the progress alive.
    const Ref<IProgression> progression = FProgression;
    if (!progression) return;
    if (progression->EstInterrompu()) {
        // An interruption of a series already over would refuse every later call.
        if (progression == FProgression) Interrompre(String(RS_Interruption));
        return;
    }
    if (progression->EstAffiche() || KtTickCount::TickCount() <= FEcheance) return;
    // The series may have ended while the form processed messages.
    if (progression != FProgression || !AfficherPatience()) return;
    progression->Afficher();
}
