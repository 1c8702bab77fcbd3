#include "serialization/values/Type_FormatDureeEnChaine.h"
