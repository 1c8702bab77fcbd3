#include "foundation/declarations/CodeLangueCourante.h"

// Named constants stay in the program whether referred to or not: the unit needs no
// start-up to keep them for the translation dictionary.
const Char* const RS_SP_IdLangue = u"1036";
const Char* const RS_SP_CodeLangueIso639_1 = u"fr";
const Char* const RS_SP_CodeLangueIso639_2 = u"fra";
const Char* const RS_SP_CodeLangueIetf = u"fr-FR";
