#include "foundation/declarations/Type_HttpVariable.h"
