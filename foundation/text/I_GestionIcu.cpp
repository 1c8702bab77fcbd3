#include "foundation/text/I_GestionIcu.h"
