#include "foundation/declarations/ServiceASSecuriteHttp.h"
