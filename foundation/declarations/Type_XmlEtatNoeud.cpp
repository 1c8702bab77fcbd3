#include "foundation/declarations/Type_XmlEtatNoeud.h"
