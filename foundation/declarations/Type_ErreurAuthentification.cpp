#include "foundation/declarations/Type_ErreurAuthentification.h"
