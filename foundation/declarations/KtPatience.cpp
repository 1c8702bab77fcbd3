#include "foundation/declarations/KtPatience.h"
