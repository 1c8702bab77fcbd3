/*
 * Offers the known addresses of automatic-configuration scripts and sets the chosen one in the
 * configuration. FUrlCourante starts from the configured address and follows edits through
 * ApresSaisie, so that ChoixInitial selects the address just typed.
 */
#include "administration/confighttp/ContenuSelecUrlConfig.h"

#include "http/client/I_ConfigClientsHttp.h"

KT_DEFINIR_CLASSE(TContenuSelecUrlConfig, TContenuSelecConfigClientsHttp)

namespace {

// The null entry takes the place of the test that tells which values may be changed.
const TypeListeConfigClientsHttp KUrlsConfigConnues{
    &IConfigClientsHttp::GetTabUrlConfigProxiesConnues,
    &IConfigClientsHttp::AjouterUrlConfigProxiesConnue,
    &IConfigClientsHttp::RenommerUrlConfigProxiesConnue,
    &IConfigClientsHttp::SupprimerTabUrlConfigProxiesConnues,
    nullptr,
    true};

} // namespace

TContenuSelecUrlConfig::TContenuSelecUrlConfig(IConfigClientsHttp* AConfigHttp, IAttente* AAttente)
    : TContenuSelecConfigClientsHttp(AConfigHttp, KUrlsConfigConnues), FAttente(AAttente),
      FUrlCourante(AConfigHttp->GetUrlConfigProxies()) {}

TContenuSelecUrlConfig::~TContenuSelecUrlConfig() = default;

void TContenuSelecUrlConfig::ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec&, bool) {
    ChoisirSeule(AChoix, FUrlCourante);
}

void TContenuSelecUrlConfig::ApresSaisie(const String& AValeur) {
    FUrlCourante = AValeur;
}

bool TContenuSelecUrlConfig::Valider(TListeSelec*, const TypeLignesSelec& AChoix,
                                     const TypeLignesSelec&) {
    // An empty choice is refused, which leaves the configured address unchanged.
    if (AChoix.empty()) return false;
    FConfigHttp->SetUrlConfigProxies(ValeurLigne(AChoix.front()));
    return true;
}
