#include "foundation/declarations/I_SessionUtilisateur.h"
