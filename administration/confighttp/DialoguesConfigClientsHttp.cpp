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

constexpr int32_t kLargeurUrlConfig = 300;

TypeOptionsSelec OptionsDialogue() {
    TypeOptionsSelec o;
    o.Inclure(cSelecModale);
    o.Inclure(cSelecResterSurPerteFocus);
    o.Inclure(cSelecResizeable);
    return o;
}

TypeOptionsListeSelec OptionsListe(std::initializer_list<TypeOptionListeSelec> AOptions) {
    TypeOptionsListeSelec o;
    for (TypeOptionListeSelec x : AOptions)
        o.Inclure(x);
    return o;
}

// The proxy and script-address choices.
TypeOptionsListeSelec OptionsListeChoix() {
    return OptionsListe({cSelecAvecLigneNouveau, cSelecEditableDoubleClic, cSelecSupprPoubelle,
                         cSelecSupprAvecInfoFantome, cSelecSansBoutonRecherche});
}

// The dialog and its provider, freed together whatever happens while it runs.
template <class C>
struct TDialogue {
    TKtSelec* Selec;
    C* Contenu;
    ~TDialogue() {
        if (Selec->Liste()) Selec->Liste()->DetacherContenu();
        Selec->Free();
        Contenu->Free();
    }
};

} // namespace

using ContenuSelecConfigClientsHttp::DonnerLibellesCreation;

namespace DialoguesConfigClientsHttp {

void ChoisirProxy(TControl* AControle, IConfigClientsHttp* AConfig, IAttente* AAttente,
                  bool AHttps) {
    TDialogue<TContenuSelecProxy> d{Creer<TKtSelec>(String(RS_ProxiesConnus), AControle),
                                    Creer<TContenuSelecProxy>(AConfig, AAttente, AHttps)};
    d.Selec->Liste()->DefinirColonnesEditables({0}, {0});
    DonnerLibellesCreation(d.Selec->Liste());
    TTesteurProxy testeur(AConfig, AAttente, d.Selec, d.Contenu);
    d.Selec->DefinirBoutonCustom(RS_BoutonTester,
                                 [&testeur](const TRect& R) { return testeur.Tester(R); });
    d.Selec->Executer(d.Contenu, OptionsDialogue(), OptionsListeChoix());
}

void ChoisirExceptionsProxies(TControl* AControle, IConfigClientsHttp* AConfig) {
    TDialogue<TContenuSelecException> d{Creer<TKtSelec>(String(RS_Exceptions), AControle),
                                        Creer<TContenuSelecException>(AConfig)};
    d.Selec->Liste()->DefinirColonnesEditables({0}, {0});
    DonnerLibellesCreation(d.Selec->Liste());
    d.Selec->Executer(
        d.Contenu, OptionsDialogue(),
        OptionsListe({cSelecAvecCheck, cSelecAvecLigneNouveau, cSelecEditableDoubleClic,
                      cSelecSupprPoubelle, cSelecToujoursValidable, cSelecSansBoutonRecherche}));
}

void ChoisirUrlConfigProxies(TControl* AControle, IConfigClientsHttp* AConfig, IAttente* AAttente) {
    TDialogue<TContenuSelecUrlConfig> d{Creer<TKtSelec>(String(RS_UrlConfigConnues), AControle),
                                        Creer<TContenuSelecUrlConfig>(AConfig, AAttente)};
    d.Selec->Liste()->DefinirColonnes({0}, {kLargeurUrlConfig}, {}, {});
    d.Selec->Liste()->DefinirColonnesEditables({0}, {0});
    DonnerLibellesCreation(d.Selec->Liste());
    TTesteurUrlConfig testeur(AConfig, AAttente, d.Selec, d.Contenu);
    d.Selec->DefinirBoutonCustom(RS_BoutonTester,
                                 [&testeur](const TRect& R) { return testeur.Tester(R); });
    d.Selec->Executer(d.Contenu, OptionsDialogue(), OptionsListeChoix());
}

bool AfficherResultats(TControl* AControle, IConfigClientsHttp* AConfig, const String& ATitre,
                       const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                       TypeOptionsAfficherResultats AOptions) {
    return TContenuSelecResultat::AfficherResultats(AControle, AConfig, ATitre, AResultats,
                                                    AOptions);
}

void ProposerModifications(TControl* AControle, IConfigClientsHttp* AConfig,
                           const TypeTabPropositionsModifConfigClientsHttp& APropositions) {
    TContenuSelecProposition::ProposerModifications(AControle, AConfig, APropositions);
}

} // namespace DialoguesConfigClientsHttp
