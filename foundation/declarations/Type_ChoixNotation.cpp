#include "foundation/declarations/Type_ChoixNotation.h"
