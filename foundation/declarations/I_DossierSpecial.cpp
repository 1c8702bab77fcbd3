#include "foundation/declarations/I_DossierSpecial.h"
