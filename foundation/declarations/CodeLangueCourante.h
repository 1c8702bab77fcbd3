#pragma once
// The language of the interface, as the translated resource module gives it: resource
// strings whose translations are the current language's codes (never number-prefixed).

#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

extern const TChaineRessource RS_SP_IdLangue;           // "1036", the Windows language identifier
extern const TChaineRessource RS_SP_CodeLangueIso639_1; // "fr"
extern const TChaineRessource RS_SP_CodeLangueIso639_2; // "fra"
extern const TChaineRessource RS_SP_CodeLangueIetf;     // "fr-FR"

namespace CodeLangueCourante {

// RS_SP_IdLangue as a number in the calling thread's language; 1036 when it is not one.
uint16_t IdLangue();

} // namespace CodeLangueCourante
