/*
 * Fills a selection list with an empty entry for direct access followed by the known proxies, and
 * writes the chosen entry to the configuration as the custom HTTP or HTTPS proxy. FProxyCourant
 * starts from the configuration, takes the value of an edit in ApresSaisie, and is what
 * ChoixInitial selects. Nothing reaches the configuration's custom proxy before Valider.
 */
#include "administration/confighttp/ContenuSelecProxy.h"

#include "http/client/I_ConfigClientsHttp.h"

KT_DEFINIR_CLASSE(TContenuSelecProxy, TContenuSelecConfigClientsHttp)

namespace {

const TypeListeConfigClientsHttp KProxiesConnus{
    &IConfigClientsHttp::GetTabProxiesConnus, &IConfigClientsHttp::AjouterProxyConnu,
    &IConfigClientsHttp::RenommerProxyConnu, &IConfigClientsHttp::SupprimerTabProxiesConnus,
    &IConfigClientsHttp::ProxyConnuModifiable};

} // namespace

TContenuSelecProxy::TContenuSelecProxy(IConfigClientsHttp* AConfigHttp, IAttente* AAttente,
                                       bool AHttps)
    : TContenuSelecConfigClientsHttp(AConfigHttp, KProxiesConnus), FAttente(AAttente),
      FHttps(AHttps), FPasDeProxy(RS_PasDeProxy),
      FProxyCourant(AHttps ? AConfigHttp->GetProxyHttpsKorva() : AConfigHttp->GetProxyHttpKorva()) {
}

TContenuSelecProxy::~TContenuSelecProxy() = default;

std::vector<String> TContenuSelecProxy::LireValeurs() {
    // The vector starts with one empty string, so two known proxies give three values, direct
    // access being the first.
    std::vector<String> valeurs{String()};
    for (const String& p : TContenuSelecConfigClientsHttp::LireValeurs())
        valeurs.push_back(p);
    return valeurs;
}

void TContenuSelecProxy::ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec&, bool) {
    // One choice: the current proxy's row, which an edit moves.
    ChoisirSeule(AChoix, FProxyCourant);
}

String TContenuSelecProxy::GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (AColonne == 0 && ALigne >= 0 && size_t(ALigne) < FValeurs.size() &&
        FValeurs[size_t(ALigne)].empty())
        return FPasDeProxy;
    return TContenuSelecConfigClientsHttp::GetTexteCellule(AListe, AColonne, ALigne);
}

void TContenuSelecProxy::ApresSaisie(const String& AValeur) {
    FProxyCourant = AValeur;
}

bool TContenuSelecProxy::Valider(TListeSelec*, const TypeLignesSelec& AChoix,
                                 const TypeLignesSelec&) {
    // With no row chosen the custom proxy stays as it was.
    if (AChoix.empty()) return false;
    const String proxy = ValeurLigne(AChoix.front());
    if (FHttps)
        FConfigHttp->SetProxyHttpsKorva(proxy);
    else
        FConfigHttp->SetProxyHttpKorva(proxy);
    return true;
}
