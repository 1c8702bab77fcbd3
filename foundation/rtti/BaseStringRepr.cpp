#include "foundation/rtti/BaseStringRepr.h"

TClassStringReprDecl TInfosGlobalesStringRepr::CalculerInfo(PTypeInfo AType, int32_t) {
    if (AType == nullptr) return nullptr;
    if (auto attribut = plateforme::CreerAttribut(AType->Attributs, DefaultStringRepr::ClassInfo()))
        return static_cast<DefaultStringRepr*>(attribut.get())->FStringRepr_;
    return nullptr;
}

namespace BaseStringRepr {

TClassStringReprDecl StringReprDuType(PTypeInfo AType, int32_t ALargeur) {
    return TInfosGlobalesStringRepr::GetInfo(AType, ALargeur);
}

void Initialiser() {
    TInfosGlobalesStringRepr::CreerRegistre();
}

void Finaliser() {
    TInfosGlobalesStringRepr::DetruireRegistre();
}

} // namespace BaseStringRepr
