#include "foundation/declarations/Type_Collectivite.h"
