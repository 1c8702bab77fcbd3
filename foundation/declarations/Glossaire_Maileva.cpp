#include "foundation/declarations/Glossaire_Maileva.h"

const Char* const RS_EnvoiRapideDetail = u"Envoi Courant J+3";
const Char* const RS_EnvoiEcoDetail = u"Envoi Economique J+4";
const Char* const RS_LettreVerteDetail = u"Lettre Verte J+3";
const Char* const RS_SLOWDetail = u"Ecopli Economique J+4";
const Char* const RS_StandardDetail = u"Lettre Verte J+3";
