#pragma once
// The registry of serialisers by type.

#include "foundation/rtti/AttributsRTTI.h"
#include "foundation/rtti/SingletonInfos.h"

class TInfosGlobalesSerialiseurs
    : public TSingletonInfosGlobales<TInfosGlobalesSerialiseurs, TSerialiseur_> {
public:
    static TSerialiseur_ CalculerInfo(PTypeInfo AType, int32_t ALargeur);
};

namespace BaseSerializer {
// The serialiser of a type; null when none.
TSerialiseur_ SerialiseurDuType(PTypeInfo AType, int32_t ALargeur);
void Initialiser();
void Finaliser();
} // namespace BaseSerializer
