#include "foundation/declarations/KtHttp.h"
