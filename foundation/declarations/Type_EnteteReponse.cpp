#include "foundation/declarations/Type_EnteteReponse.h"
