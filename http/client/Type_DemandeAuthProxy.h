#pragma once
// A request for the credentials of a proxy, raised by the configuration tests.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

struct TypeDemandeAuthProxy {
    String Proxy;
    uint32_t SchemaRetenu = 0; // one scheme bit (1 Basic, 8 Digest, ...)

    static TypeDemandeAuthProxy Create(const String& AProxy, uint32_t ASchemaRetenu) {
        return TypeDemandeAuthProxy{AProxy, ASchemaRetenu};
    }
    TypeDemandeAuthProxy Dupliquer() const {
        return TypeDemandeAuthProxy{String(Proxy), SchemaRetenu};
    }
    bool operator==(const TypeDemandeAuthProxy&) const = default;
};

using TypeTabDemandesAuthProxy = std::vector<TypeDemandeAuthProxy>;

namespace Type_DemandeAuthProxy {

TypeTabDemandesAuthProxy DupliquerTabDemandesAuthProxy(const TypeTabDemandesAuthProxy& ATab);
// An empty ADest becomes ASource; otherwise the requests of ASource whose proxy ADest does
// not hold yet (case ignored) are appended in their order.
void FusionnerTabDemandesAuthProxy(TypeTabDemandesAuthProxy& ADest,
                                   const TypeTabDemandesAuthProxy& ASource);

} // namespace Type_DemandeAuthProxy
