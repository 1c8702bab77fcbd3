#include "foundation/declarations/Type_CommIp.h"
