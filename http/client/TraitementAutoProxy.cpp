#include "http/client/TraitementAutoProxy.h"

#include <mutex>

KT_CHAINE_RESSOURCE(RS_EvaluationAutoProxyIndisponible,
                    u"L'évaluation des scripts de configuration de proxy n'est pas disponible.");

namespace {
std::mutex gVerrouCreation;
TraitementAutoProxy::TCreation gCreation;
} // namespace

void TraitementAutoProxy::DefinirCreation(TCreation ACreation) {
    std::lock_guard<std::mutex> verrou(gVerrouCreation);
    gCreation = std::move(ACreation);
}

Ref<ITraitementAutoProxy>
TraitementAutoProxy::CreerTraitement(TThreadConfigClientsHttp* AThreadConfig,
                                     TSessionClientsHttp* ASession, const String& AUrlConfig,
                                     const String& AUrl) {
    TCreation creation;
    {
        std::lock_guard<std::mutex> verrou(gVerrouCreation);
        creation = gCreation;
    }
    if (!creation) throw Exception(RS_EvaluationAutoProxyIndisponible);
    return creation(AThreadConfig, ASession, AUrlConfig, AUrl);
}
