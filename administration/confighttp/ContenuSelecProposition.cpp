#include "administration/confighttp/ContenuSelecProposition.h"

#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"
#include "foundation/text/FragmentSgml.h"
#include "http/client/I_ConfigClientsHttp.h"
#include "lists/selection/InfoColonneListeSelec.h"
#include "lists/selection/KtListeSelec.h"
#include "lists/selection/KtSelec.h"

KT_DEFINIR_CLASSE(TContenuSelecProposition, TContenuSelec)

namespace {

KT_CHAINE_RESSOURCE(RS_ModifSuggerees, u"Modifications suggérées");
KT_CHAINE_RESSOURCE(RS_PropositionConfigSysteme,
                    u"Utiliser les paramètres de proxy par défaut du système");
KT_CHAINE_RESSOURCE(RS_PropositionConfigKorva, u"Utiliser des paramètres personnalisés");
KT_CHAINE_RESSOURCE(RS_PropositionProxyHttp, u"Pour les connexions HTTP :");
KT_CHAINE_RESSOURCE(RS_PropositionProxyHttps, u"Pour les connexions HTTPS :");
KT_CHAINE_RESSOURCE(RS_PropositionExceptions, u"Serveurs en accès direct");
KT_CHAINE_RESSOURCE(RS_AucuneException, u"(aucun serveur)");
KT_CHAINE_RESSOURCE(RS_PropositionUrlConfig,
                    u"Utiliser une adresse de configuration automatique (peut être lent)");
KT_CHAINE_RESSOURCE(RS_PropositionWpad,
                    u"Détecter automatiquement les paramètres (Protocole WPAD, peut être très "
                    u"lent)");

constexpr int32_t kLargeurColonne = 400;
constexpr int32_t kFacteurHauteur = 4;

// A name from elsewhere, as the HTML shows it: its password masked, then escaped.
String Html(const String& ATexte) {
    return FragmentSgml::EchapperTexte(ContenuSelecConfigClientsHttp::MasquerMotDePasse(ATexte),
                                       true);
}

String Proxy(const String& AProxy) {
    return AProxy.empty() ? Html(RS_PasDeProxy) : Html(AProxy);
}

} // namespace

TContenuSelecProposition::TContenuSelecProposition(
    IConfigClientsHttp* AConfigHttp, const TypeTabPropositionsModifConfigClientsHttp& APropositions)
    : FConfigHttp(AConfigHttp),
      FPropositions(Type_PropositionModifConfigClientsHttp::DupliquerTabPropositionsModifConfig(
          APropositions)) {
    for (const TypePropositionModifConfigClientsHttp& p : FPropositions)
        FTextes.push_back(TexteProposition(p));
}

TContenuSelecProposition::~TContenuSelecProposition() = default;

String TContenuSelecProposition::TexteProposition(const TypePropositionModifConfigClientsHttp& P) {
    switch (P.GenreConfigProxy) {
    case gcpConfigSysteme:
        return u"<b>" + Html(RS_PropositionConfigSysteme) + u"</b>";
    case gcpConfigKorva: {
        String exceptions;
        for (const String& e : P.TabExceptionsProxiesKorva)
            exceptions += (exceptions.empty() ? u"" : u", ") + Html(e);
        if (exceptions.empty()) exceptions = Html(RS_AucuneException);
        return u"<b>" + Html(RS_PropositionConfigKorva) + u"</b><br/><table><tr><td>" +
               Html(RS_PropositionProxyHttp) + u"</td><td>" + Proxy(P.ProxyHttpKorva) +
               u"</td></tr><tr><td>" + Html(RS_PropositionProxyHttps) + u"</td><td>" +
               Proxy(P.ProxyHttpsKorva) + u"</td></tr><tr><td>" +
               Html(String(RS_PropositionExceptions) + u" :") + u"</td><td>" + exceptions +
               u"</td></tr></table>";
    }
    case gcpUrlConfig:
        return u"<b>" + Html(RS_PropositionUrlConfig) + u"</b><br/>" + Html(P.UrlConfigProxies);
    case gcpWpad:
        return u"<b>" + Html(RS_PropositionWpad) + u"</b>";
    }
    return String();
}

bool TContenuSelecProposition::Remplir(TListeSelec*, TypeLignesSelec& AChoix,
                                       TypeLignesSelec& ADecoches, int32_t& ANombre, bool) {
    ANombre = int32_t(FTextes.size());
    ADecoches.clear();
    AChoix.clear();
    if (!FTextes.empty()) AChoix.push_back(0);
    return false;
}

String TContenuSelecProposition::GetTexteCellule(TListeSelec*, int32_t AColonne, int32_t ALigne) {
    if (AColonne != 0 || ALigne < 0 || size_t(ALigne) >= FTextes.size()) return String();
    return FTextes[size_t(ALigne)];
}

bool TContenuSelecProposition::GetOptionsAffichageCellule(TListeSelec*, int32_t, int32_t,
                                                          TypeOptionsAffichageCellule& AOptions) {
    AOptions.AfficherHtml(false);
    return true;
}

int32_t TContenuSelecProposition::GetHauteurLigne(TListeSelec* AListe, int32_t ALigne) {
    return kFacteurHauteur * TContenuSelec::GetHauteurLigne(AListe, ALigne);
}

bool TContenuSelecProposition::EstLectureSeule(TListeSelec*, int32_t, int32_t) {
    return true;
}

bool TContenuSelecProposition::Valider(TListeSelec*, const TypeLignesSelec& AChoix,
                                       const TypeLignesSelec&) {
    if (AChoix.empty() || AChoix.front() < 0 || size_t(AChoix.front()) >= FPropositions.size())
        return false;
    FConfigHttp->AppliquerPropositionModifConfig(FPropositions[size_t(AChoix.front())]);
    return true;
}

void TContenuSelecProposition::ProposerModifications(
    TControl* AControle, IConfigClientsHttp* AConfigHttp,
    const TypeTabPropositionsModifConfigClientsHttp& APropositions) {
    ContenuSelecConfigClientsHttp::TDialogue<TKtSelec, TContenuSelecProposition> d{
        Creer<TKtSelec>(String(RS_ModifSuggerees), TRect{}),
        Creer<TContenuSelecProposition>(AConfigHttp, APropositions)};
    TKtSelec* const selec = d.Selec;
    // Centred on the window that asked, not beside the control.
    ContenuSelecConfigClientsHttp::CentrerSurFiche(selec, AControle);
    selec->Liste()->DefinirColonnes({0}, {kLargeurColonne}, {}, {});
    d.Executer({cSelecSansBoutonRecherche, cSelecAdapterHauteurLignes});
}
