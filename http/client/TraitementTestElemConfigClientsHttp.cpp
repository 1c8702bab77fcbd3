#include "http/client/TraitementTestElemConfigClientsHttp.h"

#include <mutex>

KT_CHAINE_RESSOURCE(RS_TestConfigClientsHttpIndisponible,
                    u"Le test de la configuration HTTP n'est pas disponible.");

namespace {
std::mutex gVerrouCreation;
TraitementTestElemConfigClientsHttp::TCreation gCreation;
} // namespace

void TraitementTestElemConfigClientsHttp::DefinirCreation(TCreation ACreation) {
    std::lock_guard<std::mutex> verrou(gVerrouCreation);
    gCreation = std::move(ACreation);
}

Ref<ITraitementTestElemConfigClientsHttp>
TraitementTestElemConfigClientsHttp::CreerTraitement(TThreadConfigClientsHttp* AThreadConfig,
                                                     const TypeConfigClientsHttp& AConfig,
                                                     const String& AUrlTest) {
    TCreation creation;
    {
        std::lock_guard<std::mutex> verrou(gVerrouCreation);
        creation = gCreation;
    }
    if (!creation) throw Exception(RS_TestConfigClientsHttpIndisponible);
    return creation(AThreadConfig, AConfig, AUrlTest);
}
