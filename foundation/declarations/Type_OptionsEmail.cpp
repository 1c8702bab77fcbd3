#include "foundation/declarations/Type_OptionsEmail.h"
