#include "foundation/declarations/Type_ModeleConfigENT.h"
