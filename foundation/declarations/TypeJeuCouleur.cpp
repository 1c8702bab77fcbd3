#include "foundation/declarations/TypeJeuCouleur.h"
