/*
 * Turns a press of the test button into one test followed by one results dialog. Tester finds the
 * selected row, takes its value from the content provider, then calls the subclass to run the
 * matching test and to word the title. The base keeps the dialog, the provider and the wait object
 * as plain pointers, so all three must outlive the tester.
 */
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
    // A missing dialog or list counts as no selection, and ALigne then keeps its value.
    if (!ASelec || !ASelec->Liste()) return false;
    const TypeTableauLignes lignes = ASelec->Liste()->GetNumerosCourants();
    if (lignes.size() != 1) return false;
    ALigne = lignes.front();
    // A single entry may still be negative: -1 is refused here, which keeps the size_t cast in
    // Tester from turning it into a huge index.
    return ALigne >= 0;
}

} // namespace

using namespace ContenuSelecConfigClientsHttp;

TTesteurConfigClientsHttp::TTesteurConfigClientsHttp(IConfigClientsHttp* AConfigHttp,
                                                     IAttente* AAttente, TKtSelec* ASelec,
                                                     TContenuSelecConfigClientsHttp* AContenuSelec)
    : FConfigHttp(AConfigHttp), FAttente(AAttente), FSelec(ASelec), FContenuSelec(AContenuSelec) {}

TTesteurConfigClientsHttp::~TTesteurConfigClientsHttp() = default;

TypeResultatActionCustom TTesteurConfigClientsHttp::Tester(const TRect&) {
    int32_t ligne = 0;
    // The row must also have a value behind it: with 3 values, rows 0 to 2 pass and row 3 stops
    // before ValeurLigne is asked.
    if (!FContenuSelec || !LigneUnique(FSelec, ligne) ||
        size_t(ligne) >= FContenuSelec->Valeurs().size())
        return cActionNeutre;
    const String valeur = FContenuSelec->ValeurLigne(ligne);
    TypeTabResultatsTestsConfigClientsHttp resultats;
    {
        // The inner block ends the progress display before the results dialog opens; without it
        // the two would overlap.
        const KtFichePatience::TProgressionInfinie progression;
        TesterValeur(resultats, valeur);
    }
    TContenuSelecResultat::AfficherResultats(FSelec, FConfigHttp.Get(), Titre(valeur), resultats,
                                             Options());
    return cActionNeutre;
}

TTesteurProxy::TTesteurProxy(IConfigClientsHttp* AConfigHttp, IAttente* AAttente, TKtSelec* ASelec,
                             TContenuSelecProxy* AContenuSelec)
    : TTesteurConfigClientsHttp(AConfigHttp, AAttente, ASelec, AContenuSelec) {}

void TTesteurProxy::TesterValeur(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                 const String& AValeur) {
    FConfigHttp->TesterProxy(AResultats, AValeur, FAttente);
}

String TTesteurProxy::Titre(const String& AValeur) {
    // An empty value means direct access and has no address to show; otherwise the password is
    // masked before the proxy enters the title.
    return AValeur.empty() ? String(RS_TestAccesDirect)
                           : Format(RS_TestProxy_S, {MasquerMotDePasse(AValeur)});
}

TTesteurUrlConfig::TTesteurUrlConfig(IConfigClientsHttp* AConfigHttp, IAttente* AAttente,
                                     TKtSelec* ASelec, TContenuSelecUrlConfig* AContenuSelec)
    : TTesteurConfigClientsHttp(AConfigHttp, AAttente, ASelec, AContenuSelec) {}

void TTesteurUrlConfig::TesterValeur(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                     const String& AValeur) {
    FConfigHttp->TesterUrlConfigProxies(AResultats, AValeur, FAttente);
}

String TTesteurUrlConfig::Titre(const String& AValeur) {
    return Format(RS_TestUrlConfig_S, {MasquerMotDePasse(AValeur)});
}

TypeOptionsAfficherResultats TTesteurUrlConfig::Options() {
    return TypeOptionsAfficherResultats{oarAvecProxyUtilise};
}
