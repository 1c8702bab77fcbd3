#pragma once
// The number of a space of the HTTP server, and sets of them.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/TypesBase.h"

using TypeOrdinalEspace = Byte;
// The ordinals 0 to 255 in 32 bytes, bit n for the ordinal n.
using TypeOrdinauxEspaces = Ensemble<TypeOrdinalEspace>;
