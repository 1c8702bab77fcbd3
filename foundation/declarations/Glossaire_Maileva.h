#pragma once
// Labels of the postage kinds of the postal-mail service.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_EnvoiRapideDetail; // "Envoi Courant J+3"
extern const TChaineRessource RS_EnvoiEcoDetail;    // "Envoi Economique J+4"
extern const TChaineRessource RS_LettreVerteDetail; // "Lettre Verte J+3"
extern const TChaineRessource RS_SLOWDetail;        // "Ecopli Economique J+4"
// The same text as RS_LettreVerteDetail, kept apart so that a translation can differ.
extern const TChaineRessource RS_StandardDetail; // "Lettre Verte J+3"
