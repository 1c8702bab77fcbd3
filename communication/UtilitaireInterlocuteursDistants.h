#pragma once
// Finds the channel on the way to the remote interlocutor that a local one stands for, and
// hands that channel its key material (or asks it to use the one it has).

#include "communication/I_Interlocuteur.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"

extern const TChaineRessource
    RS_CanalAChiffrerNonIdentifie; // "Le canal de communication à chiffrer..."

namespace UtilitaireInterlocuteursDistants {

// The GUID of the interlocutor at the far end of the first channel step met from the end of
// AItineraire; AIdParDefaut when the itinerary ends with that channel. False when the route
// holds no such channel step bounded by interlocutors.
bool IdentifierExtremiteCanal(const TGUID& AIdParDefaut, const TypeItineraire& AItineraire,
                              TGUID& AIdExtremite);
// Routes ACle toward the channel end on the way to AInterlocuteur's origin.
bool TransmettreCleCanal(IInterlocuteur* AInterlocuteur, const TBytes& ACle);
// Raise RS_CanalAChiffrerNonIdentifie when no channel end is found.
void ActiverChiffrementCanal(IInterlocuteur* AInterlocuteur, const TBytes& ACle);
void ActiverChiffrementCanal(IInterlocuteur* AInterlocuteur);
// Empty key material: the channel end keeps its own key.
bool TryActiverChiffrementCanal(IInterlocuteur* AInterlocuteur);

} // namespace UtilitaireInterlocuteursDistants
