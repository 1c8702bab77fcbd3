#include "administration/confighttp/TesteursConfigClientsHttp.h"

#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"
#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"
#include "administration/confighttp/ContenuSelecProxy.h"
#include "administration/confighttp/ContenuSelecResultat.h"
#include "administration/confighttp/ContenuSelecUrlConfig.h"
#include "http/client/I_ConfigClientsHttp.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_BoutonTester, u"Tester");
KT_CHAINE_RESSOURCE(RS_TestProxy_S, u"Test du serveur proxy %s");
KT_CHAINE_RESSOURCE(RS_TestAccesDirect, u"Test sans passer par un serveur proxy");
KT_CHAINE_RESSOURCE(RS_TestUrlConfig_S, u"Test de l'adresse de configuration automatique %s");

namespace {

// The one selected row of the dialog's list; false with none or several.
bool LigneUnique(TKtSelec* ASelec, int32_t& ALigne) {
    if (!ASelec || !ASelec->Liste()) return false;
    const TypeTableauLignes lignes = ASelec->Liste()->GetNumerosCourants();
    if (lignes.size() != 1) return false;
    ALigne = lignes.front();
    return ALigne >= 0;
}

} // namespace

using namespace ContenuSelecConfigClientsHttp;

TTesteurProxy::TTesteurProxy(IConfigClientsHttp* AConfigHttp, IAttente* AAttente, TKtSelec* ASelec,
                             TContenuSelecProxy* AContenuSelec)
    : FConfigHttp(AConfigHttp), FAttente(AAttente), FSelec(ASelec), FContenuSelec(AContenuSelec) {}

TTesteurProxy::~TTesteurProxy() = default;

TypeResultatActionCustom TTesteurProxy::Tester(const TRect&) {
    int32_t ligne = 0;
    if (!FContenuSelec || !LigneUnique(FSelec, ligne) ||
        size_t(ligne) >= FContenuSelec->Valeurs().size())
        return cActionNeutre;
    const String proxy = FContenuSelec->ValeurLigne(ligne);
    TypeTabResultatsTestsConfigClientsHttp resultats;
    {
        const KtFichePatience::TProgressionInfinie progression;
        FConfigHttp->TesterProxy(resultats, proxy, FAttente);
    }
    const String titre = proxy.empty() ? String(RS_TestAccesDirect)
                                       : Format(RS_TestProxy_S, {MasquerMotDePasse(proxy)});
    TContenuSelecResultat::AfficherResultats(FSelec, FConfigHttp.Get(), titre, resultats, {});
    return cActionNeutre;
}

TTesteurUrlConfig::TTesteurUrlConfig(IConfigClientsHttp* AConfigHttp, IAttente* AAttente,
                                     TKtSelec* ASelec, TContenuSelecUrlConfig* AContenuSelec)
    : FConfigHttp(AConfigHttp), FAttente(AAttente), FSelec(ASelec), FContenuSelec(AContenuSelec) {}

TTesteurUrlConfig::~TTesteurUrlConfig() = default;

TypeResultatActionCustom TTesteurUrlConfig::Tester(const TRect&) {
    int32_t ligne = 0;
    if (!FContenuSelec || !LigneUnique(FSelec, ligne) ||
        size_t(ligne) >= FContenuSelec->Valeurs().size())
        return cActionNeutre;
    const String url = FContenuSelec->ValeurLigne(ligne);
    TypeTabResultatsTestsConfigClientsHttp resultats;
    {
        const KtFichePatience::TProgressionInfinie progression;
        FConfigHttp->TesterUrlConfigProxies(resultats, url, FAttente);
    }
    TypeOptionsAfficherResultats options;
    options.Inclure(oarAvecProxyUtilise);
    TContenuSelecResultat::AfficherResultats(FSelec, FConfigHttp.Get(),
                                             Format(RS_TestUrlConfig_S, {MasquerMotDePasse(url)}),
                                             resultats, options);
    return cActionNeutre;
}
