#include "foundation/declarations/Type_Claim.h"
