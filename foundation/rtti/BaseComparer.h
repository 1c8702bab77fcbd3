#pragma once
// The registry of comparers by type.

#include "foundation/rtti/AttributsRTTI.h"
#include "foundation/rtti/SingletonInfos.h"

class TInfosGlobalesComparateurs
    : public TSingletonInfosGlobales<TInfosGlobalesComparateurs, Ref<IComparateurNonType>> {
public:
    static Ref<IComparateurNonType> CalculerInfo(PTypeInfo AType, int32_t ALargeur);
};

namespace BaseComparer {
// The comparer of a type (null type: a field without type information); null when none.
Ref<IComparateurNonType> ComparateurDuType(PTypeInfo AType, int32_t ALargeur);
void Initialiser();
void Finaliser();
} // namespace BaseComparer
