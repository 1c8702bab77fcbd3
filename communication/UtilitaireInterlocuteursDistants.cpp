/*
 * Walks an itinerary backwards to find who sits at the end of its last channel step, then sends
 * key material there through the local interlocutor. The entry points share one sending routine
 * and differ in what a missing channel end becomes: an exception or a plain false.
 */
#include "communication/UtilitaireInterlocuteursDistants.h"

#include "communication/RoutageInterlocuteur.h"
#include "platform/rtl/Exceptions.h"

KT_CHAINE_RESSOURCE(RS_CanalAChiffrerNonIdentifie,
                    u"Le canal de communication à chiffrer n'a pas pu être identifié.");

namespace UtilitaireInterlocuteursDistants {

bool IdentifierExtremiteCanal(const TGUID& AIdParDefaut, const TypeItineraire& AItineraire,
                              TGUID& AIdExtremite) {
    const size_t nb = AItineraire.size();
    if (nb < 2) return false;
    // At least two steps exist here, so the unsigned nb - 1 cannot wrap, and stopping at 1 keeps
    // the read of k - 1 in range.
    for (size_t k = nb - 1; k >= 1; --k) {
        if (AItineraire[k].EstInterlocuteur) continue;
        if (AItineraire[k - 1].EstInterlocuteur) return false;
        if (k == nb - 1) {
            // With nothing after the last step, there is no k + 1 to read.
            AIdExtremite = AIdParDefaut;
            return true;
        }
        if (!AItineraire[k + 1].EstInterlocuteur) return false;
        AIdExtremite = AItineraire[k + 1].IDInterlocuteur;
        return true;
    }
    return false;
}

bool TransmettreCleCanal(IInterlocuteur* AInterlocuteur, const TBytes& ACle) {
    const TGUID id = AInterlocuteur->GetIdentifiant();
    const TGUID origine = AInterlocuteur->GetIdOrigine();
    const TypeItineraire itineraire = AInterlocuteur->GetItineraire(origine);
    TGUID extremite{};
    // On false no key has been sent.
    if (!IdentifierExtremiteCanal(id, itineraire, extremite)) return false;
    AInterlocuteur->TransmettreCle(id, origine, extremite, ACle);
    return true;
}

void ActiverChiffrementCanal(IInterlocuteur* AInterlocuteur, const TBytes& ACle) {
    if (!TransmettreCleCanal(AInterlocuteur, ACle)) throw Exception(RS_CanalAChiffrerNonIdentifie);
}

void ActiverChiffrementCanal(IInterlocuteur* AInterlocuteur) {
    ActiverChiffrementCanal(AInterlocuteur, TBytes());
}

bool TryActiverChiffrementCanal(IInterlocuteur* AInterlocuteur) {
    return TransmettreCleCanal(AInterlocuteur, TBytes());
}

} // namespace UtilitaireInterlocuteursDistants
