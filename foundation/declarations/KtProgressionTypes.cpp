#include "foundation/declarations/KtProgressionTypes.h"
