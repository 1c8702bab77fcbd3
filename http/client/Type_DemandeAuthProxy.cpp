#include "http/client/Type_DemandeAuthProxy.h"

#include "platform/rtl/ComparaisonLocale.h"

namespace Type_DemandeAuthProxy {

TypeTabDemandesAuthProxy DupliquerTabDemandesAuthProxy(const TypeTabDemandesAuthProxy& ATab) {
    TypeTabDemandesAuthProxy copie;
    copie.reserve(ATab.size());
    for (const TypeDemandeAuthProxy& d : ATab)
        copie.push_back(d.Dupliquer());
    return copie;
}

void FusionnerTabDemandesAuthProxy(TypeTabDemandesAuthProxy& ADest,
                                   const TypeTabDemandesAuthProxy& ASource) {
    if (ADest.empty()) {
        ADest = DupliquerTabDemandesAuthProxy(ASource);
        return;
    }
    for (const TypeDemandeAuthProxy& d : ASource) {
        bool present = false;
        for (size_t i = 0; i < ADest.size() && !present; ++i)
            present = plateforme::ComparerChainesLocaleSansCasse(ADest[i].Proxy, d.Proxy) == 0;
        if (!present) ADest.push_back(d.Dupliquer());
    }
}

} // namespace Type_DemandeAuthProxy
