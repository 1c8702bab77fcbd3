#include "foundation/declarations/Type_Acces.h"
