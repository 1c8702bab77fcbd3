#include "foundation/declarations/Type_ScenarioOAuth.h"
