#include "windows/I_JournalEvenements.h"

const Char* const RS_PrioriteInfo = u"Informations";
const Char* const RS_PrioriteWarning = u"Avertissement";
const Char* const RS_PrioriteErreur = u"Anomalie";
const Char* const RS_PrioriteSuccesSecurite = u"SuccesSecurite";
const Char* const RS_PrioriteEchecSecurite = u"EchecSecurite";
