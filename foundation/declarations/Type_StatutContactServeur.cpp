#include "foundation/declarations/Type_StatutContactServeur.h"
