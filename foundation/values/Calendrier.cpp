#include "foundation/values/Calendrier.h"

// The unit declares types only; its storage rules are checked here once.
static_assert(sizeof(TypeJourSemaine) == 1);
static_assert(sizeof(TypeJoursSemaine) == 1);
