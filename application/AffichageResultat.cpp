/*
 * Formats an operation's result as text and hands it to the message facade, after setting aside
 * the cases that show nothing.
 */
#include "application/AffichageResultat.h"

#include "application/I_MessageSimple.h"
#include "serialization/formats/FormatageResultat.h"
#include "serialization/formats/I_Resultat.h"

int32_t AfficherResultat(IResultat* AResultat, const String& ATitre, bool AIgnorerAnnulation,
                         bool AImmediat, bool AAjusterLargeur) {
    if (!AResultat) return 0;
    // Without AIgnorerAnnulation a cancellation is displayed like other results, and EstErreur
    // alone picks its message kind.
    if (AIgnorerAnnulation && AResultat->EstAnnulation()) return 1;
    const String texte = FormatageResultat::ResultatEnChaine(AResultat, true);
    const TypeMessageSimple genre = AResultat->EstErreur() ? tmsInformation : tmsInformationSimple;
    return I_MessageSimple::AfficherMessageSimple(true, texte, ATitre, genre, bmsValider, nullptr,
                                                  AAjusterLargeur, true, AImmediat ? 1 : 0, 0);
}
