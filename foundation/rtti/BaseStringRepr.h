#pragma once
// The registry of text forms by type: only what a type declares.

#include "foundation/rtti/AttributsRTTI.h"
#include "foundation/rtti/SingletonInfos.h"

class TInfosGlobalesStringRepr
    : public TSingletonInfosGlobales<TInfosGlobalesStringRepr, TClassStringReprDecl> {
public:
    static TClassStringReprDecl CalculerInfo(PTypeInfo AType, int32_t ALargeur);
};

namespace BaseStringRepr {
TClassStringReprDecl StringReprDuType(PTypeInfo AType, int32_t ALargeur);
void Initialiser();
void Finaliser();
} // namespace BaseStringRepr
