#include "foundation/declarations/I_ParametresASDelegationAuthentification.h"
