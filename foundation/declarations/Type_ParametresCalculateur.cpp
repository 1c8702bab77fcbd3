#include "foundation/declarations/Type_ParametresCalculateur.h"
