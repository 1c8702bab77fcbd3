#include "administration/confighttp/ContenuSelecProxy.h"

#include "http/client/I_ConfigClientsHttp.h"

KT_DEFINIR_CLASSE(TContenuSelecProxy, TContenuSelecConfigClientsHttp)

using namespace ContenuSelecConfigClientsHttp;

TContenuSelecProxy::TContenuSelecProxy(IConfigClientsHttp* AConfigHttp, IAttente* AAttente,
                                       bool AHttps)
    : TContenuSelecConfigClientsHttp(AConfigHttp), FAttente(AAttente), FHttps(AHttps),
      FPasDeProxy(RS_PasDeProxy),
      FProxyCourant(AHttps ? AConfigHttp->GetProxyHttpsKorva() : AConfigHttp->GetProxyHttpKorva()) {
}

TContenuSelecProxy::~TContenuSelecProxy() = default;

std::vector<String> TContenuSelecProxy::LireValeurs() {
    std::vector<String> valeurs{String()};
    for (const String& p : FConfigHttp->GetTabProxiesConnus())
        valeurs.push_back(p);
    return valeurs;
}

void TContenuSelecProxy::ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec&, bool) {
    // One choice: the current proxy's row, which an edit moves.
    AChoix.clear();
    const int32_t ligne = IndiceSansCasse(FValeurs, FProxyCourant);
    if (ligne >= 0) AChoix.push_back(ligne);
}

String TContenuSelecProxy::GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) {
    if (AColonne == 0 && ALigne >= 0 && size_t(ALigne) < FValeurs.size() &&
        FValeurs[size_t(ALigne)].empty())
        return FPasDeProxy;
    return TContenuSelecConfigClientsHttp::GetTexteCellule(AListe, AColonne, ALigne);
}

bool TContenuSelecProxy::EstModifiable(int32_t ALigne) {
    return FConfigHttp->ProxyConnuModifiable(ValeurLigne(ALigne));
}

void TContenuSelecProxy::Ajouter(const String& AValeur) {
    FConfigHttp->AjouterProxyConnu(AValeur);
}

void TContenuSelecProxy::Renommer(const String& AAvant, const String& AApres) {
    FConfigHttp->RenommerProxyConnu(AAvant, AApres);
}

void TContenuSelecProxy::SupprimerValeurs(const std::vector<String>& AValeurs) {
    FConfigHttp->SupprimerTabProxiesConnus(AValeurs);
}

void TContenuSelecProxy::ApresSaisie(const String& AValeur) {
    FProxyCourant = AValeur;
}

bool TContenuSelecProxy::Valider(TListeSelec*, const TypeLignesSelec& AChoix,
                                 const TypeLignesSelec&) {
    if (AChoix.empty()) return false;
    const String proxy = ValeurLigne(AChoix.front());
    if (FHttps)
        FConfigHttp->SetProxyHttpsKorva(proxy);
    else
        FConfigHttp->SetProxyHttpKorva(proxy);
    return true;
}
