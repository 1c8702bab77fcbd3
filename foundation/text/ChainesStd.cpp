/*
 * Defines the interface's shared captions as resource strings and builds field labels from the "%s
 * :" pattern.
 */
#include "foundation/text/ChainesStd.h"

#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_Libelle_S, u"%s :");
KT_CHAINE_RESSOURCE(RS_OuiTous, u"Oui pour tous");
KT_CHAINE_RESSOURCE(RS_NonTous, u"Non pour tous");
// The ampersand makes the following letter the button's access key, here A; captions without one,
// like the two above, have none.
KT_CHAINE_RESSOURCE(RS_Annuler, u"&Annuler");
KT_CHAINE_RESSOURCE(RS_Valider, u"&Valider");
KT_CHAINE_RESSOURCE(RS_Fermer, u"&Fermer");
KT_CHAINE_RESSOURCE(RS_Reessayer, u"&Réessayer");
KT_CHAINE_RESSOURCE(RS_VoirDonnees, u"Voir les données concernées");
KT_CHAINE_RESSOURCE(RS_ExtraireDonnees, u"Extraire les données concernées");
KT_CHAINE_RESSOURCE(RS_Creer, u"&Créer");
KT_CHAINE_RESSOURCE(RS_Interrompre, u"&Interrompre");
KT_CHAINE_RESSOURCE(RS_Exporter, u"&Exporter");
KT_CHAINE_RESSOURCE(RS_RappErr, u"&Envoyer le rapport");
KT_CHAINE_RESSOURCE(RS_ConfirmerSuppression, u"&Confirmer la suppression");
KT_CHAINE_RESSOURCE(RS_CreationImpossible, u"Création impossible !");

namespace ChainesStd {

// "Nom" gives "Nom :"; the spacing comes from the resource, so callers pass the bare text.
String LibelleAvecDeuxPoints(const String& ATexte) {
    return Format(RS_Libelle_S, {ATexte});
}

} // namespace ChainesStd
