#pragma once
// The language of the interface, as the translated resource module gives it.

#include "platform/rtl/Chaines.h"

extern const Char* const RS_SP_IdLangue;           // "1036", the Windows language identifier
extern const Char* const RS_SP_CodeLangueIso639_1; // "fr"
extern const Char* const RS_SP_CodeLangueIso639_2; // "fra"
extern const Char* const RS_SP_CodeLangueIetf;     // "fr-FR"
