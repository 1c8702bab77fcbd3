#include "platform/rtl/InterfacesGenerees.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"

#include <mutex>
#include <unordered_map>

namespace plateforme {

namespace {
struct TRegistre {
    std::mutex Verrou;
    std::unordered_map<TGUID, const TDeclarationInterface*> ParGuid;
    std::unordered_map<PTypeInfo, const TDeclarationInterface*> ParType;
};
TRegistre& Registre() {
    static TRegistre registre;
    return registre;
}
} // namespace

void DeclarerInterface(const TDeclarationInterface& ADeclaration) {
    TRegistre& r = Registre();
    std::lock_guard verrou(r.Verrou);
    if (ADeclaration.Type->Guid != TGUID{})
        r.ParGuid.try_emplace(ADeclaration.Type->Guid, &ADeclaration);
    r.ParType.try_emplace(ADeclaration.Type, &ADeclaration);
}

const TDeclarationInterface* TrouverDeclarationInterface(const TGUID& AGuid) {
    TRegistre& r = Registre();
    std::lock_guard verrou(r.Verrou);
    auto it = r.ParGuid.find(AGuid);
    return it == r.ParGuid.end() ? nullptr : it->second;
}

const TDeclarationInterface* TrouverDeclarationInterface(PTypeInfo AType) {
    TRegistre& r = Registre();
    std::lock_guard verrou(r.Verrou);
    auto it = r.ParType.find(AType);
    return it == r.ParType.end() ? nullptr : it->second;
}

namespace detail {
void ErreurDisposition(size_t AAttendus, size_t ARecus) {
    throw EInvalidOperation(u"Disposition d'appel incohérente : " + IntToStr(int64_t(ARecus)) +
                            u" paramètres décrits, " + IntToStr(int64_t(AAttendus)) + u" déclarés");
}
void ErreurMethode(int32_t AIndice) {
    throw EInvalidOperation(u"Méthode d'interface inconnue : " + IntToStr(int64_t(AIndice)));
}
} // namespace detail

} // namespace plateforme
