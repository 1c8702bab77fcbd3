#include "administration/confighttp/ContenuSelecUrlConfig.h"

#include "http/client/I_ConfigClientsHttp.h"

KT_DEFINIR_CLASSE(TContenuSelecUrlConfig, TContenuSelecConfigClientsHttp)

using namespace ContenuSelecConfigClientsHttp;

TContenuSelecUrlConfig::TContenuSelecUrlConfig(IConfigClientsHttp* AConfigHttp, IAttente* AAttente)
    : TContenuSelecConfigClientsHttp(AConfigHttp), FAttente(AAttente),
      FUrlCourante(AConfigHttp->GetUrlConfigProxies()) {}

TContenuSelecUrlConfig::~TContenuSelecUrlConfig() = default;

std::vector<String> TContenuSelecUrlConfig::LireValeurs() {
    return FConfigHttp->GetTabUrlConfigProxiesConnues();
}

void TContenuSelecUrlConfig::ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec&, bool) {
    AChoix.clear();
    const int32_t ligne = IndiceSansCasse(FValeurs, FUrlCourante);
    if (ligne >= 0) AChoix.push_back(ligne);
}

bool TContenuSelecUrlConfig::VerifierSaisie(const String& AValeur) {
    return VerifierUrl(AValeur);
}

void TContenuSelecUrlConfig::Ajouter(const String& AValeur) {
    FConfigHttp->AjouterUrlConfigProxiesConnue(AValeur);
}

void TContenuSelecUrlConfig::Renommer(const String& AAvant, const String& AApres) {
    FConfigHttp->RenommerUrlConfigProxiesConnue(AAvant, AApres);
}

void TContenuSelecUrlConfig::SupprimerValeurs(const std::vector<String>& AValeurs) {
    FConfigHttp->SupprimerTabUrlConfigProxiesConnues(AValeurs);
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
