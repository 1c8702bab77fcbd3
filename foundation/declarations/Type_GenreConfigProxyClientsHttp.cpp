#include "foundation/declarations/Type_GenreConfigProxyClientsHttp.h"
