#include "foundation/declarations/Type_OptionSaisieDuree.h"
