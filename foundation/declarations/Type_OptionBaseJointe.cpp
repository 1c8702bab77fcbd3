#include "foundation/declarations/Type_OptionBaseJointe.h"
