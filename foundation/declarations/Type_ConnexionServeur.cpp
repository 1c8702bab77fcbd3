#include "foundation/declarations/Type_ConnexionServeur.h"
