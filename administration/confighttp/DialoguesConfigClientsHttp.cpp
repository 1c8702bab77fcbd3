/*
 * Opens the modal choice lists of the HTTP configuration window. Each of the three choices pairs a
 * selection dialog with its content object, makes the first column editable, sets the creation
 * labels, then runs the dialog. The proxy and script-address choices also get a test button, while
 * the results and the propositions are handed to their own content classes.
 */
#include "administration/confighttp/DialoguesConfigClientsHttp.h"

#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"
#include "administration/confighttp/ContenuSelecException.h"
#include "administration/confighttp/ContenuSelecProposition.h"
#include "administration/confighttp/ContenuSelecProxy.h"
#include "administration/confighttp/ContenuSelecResultat.h"
#include "administration/confighttp/ContenuSelecUrlConfig.h"
#include "administration/confighttp/TesteursConfigClientsHttp.h"
#include "http/client/I_ConfigClientsHttp.h"
#include "lists/selection/KtListeSelec.h"
#include "lists/selection/KtSelec.h"

namespace {

KT_CHAINE_RESSOURCE(RS_ProxiesConnus, u"Serveurs proxy");
KT_CHAINE_RESSOURCE(RS_Exceptions, u"Serveurs en accès direct");
KT_CHAINE_RESSOURCE(RS_UrlConfigConnues, u"Adresses de configuration automatique");

// Script addresses are long, so their column gets an explicit width.
constexpr int32_t kLargeurUrlConfig = 300;

// The proxy and script-address choices.
constexpr TypeOptionsListeSelec kOptionsListeChoix{cSelecAvecLigneNouveau, cSelecEditableDoubleClic,
                                                   cSelecSupprPoubelle, cSelecSupprAvecInfoFantome,
                                                   cSelecSansBoutonRecherche};

// Fixes the dialog class to TKtSelec, leaving the content class as the parameter.
template <class C>
using TDialogue = ContenuSelecConfigClientsHttp::TDialogue<TKtSelec, C>;

} // namespace

using ContenuSelecConfigClientsHttp::DonnerLibellesCreation;

namespace DialoguesConfigClientsHttp {

// The value chosen is written by the content's Valider, so there is nothing to return here.
void ChoisirProxy(TControl* AControle, IConfigClientsHttp* AConfig, IAttente* AAttente,
                  bool AHttps) {
    TDialogue<TContenuSelecProxy> d{Creer<TKtSelec>(String(RS_ProxiesConnus), AControle),
                                    Creer<TContenuSelecProxy>(AConfig, AAttente, AHttps)};
    d.Selec->Liste()->DefinirColonnesEditables({0}, {0});
    DonnerLibellesCreation(d.Selec->Liste());
    // The button's handler captures testeur by reference: it must remain a local of this function,
    // declared before Executer and alive while the dialog runs. It is built after d because it
    // uses the dialog and the content that d holds.
    TTesteurProxy testeur(AConfig, AAttente, d.Selec, d.Contenu);
    d.Selec->DefinirBoutonCustom(RS_BoutonTester,
                                 [&testeur](const TRect& R) { return testeur.Tester(R); });
    d.Executer(kOptionsListeChoix);
}

void ChoisirExceptionsProxies(TControl* AControle, IConfigClientsHttp* AConfig) {
    TDialogue<TContenuSelecException> d{Creer<TKtSelec>(String(RS_Exceptions), AControle),
                                        Creer<TContenuSelecException>(AConfig)};
    d.Selec->Liste()->DefinirColonnesEditables({0}, {0});
    DonnerLibellesCreation(d.Selec->Liste());
    // Unlike the two other choices, this one has tick boxes, and it can be validated at any time:
    // no ticked server is a meaningful answer, which empties the custom list.
    d.Executer({cSelecAvecCheck, cSelecAvecLigneNouveau, cSelecEditableDoubleClic,
                cSelecSupprPoubelle, cSelecToujoursValidable, cSelecSansBoutonRecherche});
}

void ChoisirUrlConfigProxies(TControl* AControle, IConfigClientsHttp* AConfig, IAttente* AAttente) {
    TDialogue<TContenuSelecUrlConfig> d{Creer<TKtSelec>(String(RS_UrlConfigConnues), AControle),
                                        Creer<TContenuSelecUrlConfig>(AConfig, AAttente)};
    d.Selec->Liste()->DefinirColonnes({0}, {kLargeurUrlConfig}, {}, {});
    d.Selec->Liste()->DefinirColonnesEditables({0}, {0});
    DonnerLibellesCreation(d.Selec->Liste());
    // As in ChoisirProxy, testeur has to outlive the run of the dialog, since the button calls it
    // by reference.
    TTesteurUrlConfig testeur(AConfig, AAttente, d.Selec, d.Contenu);
    d.Selec->DefinirBoutonCustom(RS_BoutonTester,
                                 [&testeur](const TRect& R) { return testeur.Tester(R); });
    d.Executer(kOptionsListeChoix);
}

bool AfficherResultats(TControl* AControle, IConfigClientsHttp* AConfig, const String& ATitre,
                       const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                       TypeOptionsAfficherResultats AOptions) {
    // A true result asks the caller to start the search; the dialog does not start it.
    return TContenuSelecResultat::AfficherResultats(AControle, AConfig, ATitre, AResultats,
                                                    AOptions);
}

void ProposerModifications(TControl* AControle, IConfigClientsHttp* AConfig,
                           const TypeTabPropositionsModifConfigClientsHttp& APropositions) {
    TContenuSelecProposition::ProposerModifications(AControle, AConfig, APropositions);
}

} // namespace DialoguesConfigClientsHttp
