#include "foundation/declarations/Type_DestinataireDocument.h"
