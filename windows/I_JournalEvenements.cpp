#include "windows/I_JournalEvenements.h"

KT_CHAINE_RESSOURCE(RS_PrioriteInfo, u"Informations");
KT_CHAINE_RESSOURCE(RS_PrioriteWarning, u"Avertissement");
KT_CHAINE_RESSOURCE(RS_PrioriteErreur, u"Anomalie");
KT_CHAINE_RESSOURCE(RS_PrioriteSuccesSecurite, u"SuccesSecurite");
KT_CHAINE_RESSOURCE(RS_PrioriteEchecSecurite, u"EchecSecurite");
