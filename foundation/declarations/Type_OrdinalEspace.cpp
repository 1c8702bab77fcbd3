#include "foundation/declarations/Type_OrdinalEspace.h"
