#include "foundation/declarations/Type_ElementJSON.h"
