#pragma once
// Labels of the postage kinds of the postal-mail service.

#include "platform/rtl/Chaines.h"

extern const Char* const RS_EnvoiRapideDetail; // "Envoi Courant J+3"
extern const Char* const RS_EnvoiEcoDetail;    // "Envoi Economique J+4"
extern const Char* const RS_LettreVerteDetail; // "Lettre Verte J+3"
extern const Char* const RS_SLOWDetail;        // "Ecopli Economique J+4"
// The same text as RS_LettreVerteDetail, kept apart so that a translation can differ.
extern const Char* const RS_StandardDetail; // "Lettre Verte J+3"
