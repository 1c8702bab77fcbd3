/*
 * Maps a connection status to one of three display labels, grouping statuses that differ
 * internally but read alike to the user.
 */
#include "sessions/identities/Autorisation.h"

#include "platform/rtl/ChainesRessource.h"

KT_CHAINE_RESSOURCE(RS_ConnecteEnModification, u"Connecté en modification");
KT_CHAINE_RESSOURCE(RS_ConnecteEnConsultation, u"Connecté en consultation");
KT_CHAINE_RESSOURCE(RS_ConnexionEnCours, u"Connexion en cours");

namespace Autorisation {

String LibelleStatutConnexion(TypeStatutConnexion AStatut) {
    // There is no default case, so a compiler can warn when a new enumerator is left out.
    switch (AStatut) {
    case AutoriseModif:
    case AutoriseModifRestreinte:
        return RS_ConnecteEnModification;
    case AutoriseConsult:
        return RS_ConnecteEnConsultation;
    // The requests not yet answered, like those named with them, are still connecting.
    case DemandeModif:
    case DemandeModifRestreinte:
    case DemandeConsult:
    case NonAutorise:
    case DemandeInvite:
    case DemandeAdmin:
    case DemandeAutomatique:
        return RS_ConnexionEnCours;
    }
    // Reached by a value that is no enumerator, such as 10, since the enumerators run from 0 to 9.
    return String();
}

} // namespace Autorisation
