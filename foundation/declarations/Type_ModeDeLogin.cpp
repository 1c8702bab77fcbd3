#include "foundation/declarations/Type_ModeDeLogin.h"
