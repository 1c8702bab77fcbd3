#include "administration/confighttp/ContenuSelecUrlConfig.h"

#include "http/client/I_ConfigClientsHttp.h"

KT_DEFINIR_CLASSE(TContenuSelecUrlConfig, TContenuSelecConfigClientsHttp)

using namespace ContenuSelecConfigClientsHttp;

namespace {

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
    AChoix.clear();
    const int32_t ligne = IndiceSansCasse(FValeurs, FUrlCourante);
    if (ligne >= 0) AChoix.push_back(ligne);
}

void TContenuSelecUrlConfig::ApresSaisie(const String& AValeur) {
    FUrlCourante = AValeur;
}

bool TContenuSelecUrlConfig::Valider(TListeSelec*, const TypeLignesSelec& AChoix,
                                     const TypeLignesSelec&) {
    if (AChoix.empty()) return false;
    FConfigHttp->SetUrlConfigProxies(ValeurLigne(AChoix.front()));
    return true;
}
