/*
 * Gives the postage labels their texts, in one source file so that each extern resource has a
 * single definition.
 */
#include "foundation/declarations/Glossaire_Maileva.h"

KT_CHAINE_RESSOURCE(RS_EnvoiRapideDetail, u"Envoi Courant J+3");
KT_CHAINE_RESSOURCE(RS_EnvoiEcoDetail, u"Envoi Economique J+4");
KT_CHAINE_RESSOURCE(RS_LettreVerteDetail, u"Lettre Verte J+3");
KT_CHAINE_RESSOURCE(RS_SLOWDetail, u"Ecopli Economique J+4");
KT_CHAINE_RESSOURCE(RS_StandardDetail, u"Lettre Verte J+3");
