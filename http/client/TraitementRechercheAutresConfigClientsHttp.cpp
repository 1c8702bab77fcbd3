#include "http/client/TraitementRechercheAutresConfigClientsHttp.h"

#include "http/client/TraitementsConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_ResultatTestConfigClientsHttp.h"
#include "http/client/Type_UrlDecomposee.h"
#include "platform/rtl/ComparaisonLocale.h"

#include <array>

KT_DEFINIR_CLASSE(TTraitementRechercheAutresConfigClientsHttp, TTraitementConfigClientsHttp,
                  ITraitementRechercheAutresConfigClientsHttp)

namespace {

bool Meme(const String& A, const String& B) {
    return plateforme::ComparerChainesLocaleSansCasse(A, B) == 0;
}

// The first proxy of the list equal to AProxy, case ignored; -1 when none.
int IndexProxy(const std::vector<String>& AProxies, const String& AProxy) {
    for (size_t i = 0; i < AProxies.size(); ++i)
        if (Meme(AProxies[i], AProxy)) return static_cast<int>(i);
    return -1;
}

} // namespace

TypeTabPropositionsModifConfigClientsHttp RechercheAutresConfigClientsHttp::CalculerPropositions(
    const TypeMatriceAccesConfigClientsHttp& AMatrice) {
    const std::vector<String>& proxies = AMatrice.Proxies;
    const size_t nbUrls = AMatrice.Serveurs.size();
    const auto atteint = [&](size_t p, size_t t) {
        return p < AMatrice.Atteint.size() && t < AMatrice.Atteint[p].size() &&
               AMatrice.Atteint[p][t];
    };
    TypeTabPropositionsModifConfigClientsHttp propositions;
    if (proxies.empty()) return propositions;

    // The system's settings: a proxy they give that was tested must reach its address.
    bool systeme = true;
    for (size_t t = 0; t < nbUrls && systeme; ++t) {
        const int p = IndexProxy(proxies, AMatrice.ProxiesSysteme[t]);
        if (p >= 0 && !atteint(static_cast<size_t>(p), t)) systeme = false;
    }
    if (systeme) propositions.push_back(TypePropositionModifConfigClientsHttp{});

    // Scheme fitness: reach what direct access misses, or anything of the scheme when direct
    // access misses nothing of it.
    std::vector<std::array<bool, 2>> apte(proxies.size());
    for (int k = 0; k < 2; ++k) {
        const bool https = k == 1;
        std::vector<size_t> manques;
        for (size_t t = 0; t < nbUrls; ++t)
            if (AMatrice.Https[t] == https && !atteint(0, t)) manques.push_back(t);
        for (size_t p = 0; p < proxies.size(); ++p) {
            bool ok;
            if (!manques.empty()) {
                ok = true;
                for (size_t t : manques)
                    ok = ok && atteint(p, t);
            } else {
                ok = false;
                for (size_t t = 0; t < nbUrls; ++t)
                    ok = ok || (AMatrice.Https[t] == https && atteint(p, t));
            }
            apte[p][k] = ok;
        }
    }

    // Custom pairs: one proxy fit for both schemes, or two that are each fit for one only.
    for (size_t p1 = 0; p1 < proxies.size(); ++p1) {
        if (!apte[p1][0]) continue;
        for (size_t p2 = 0; p2 < proxies.size(); ++p2) {
            if (!apte[p2][1]) continue;
            if (p2 != p1 && (apte[p1][1] || apte[p2][0])) continue;
            if (systeme && Meme(proxies[p1], AMatrice.ProxyHttpSysteme) &&
                Meme(proxies[p2], AMatrice.ProxyHttpsSysteme))
                continue;
            TypePropositionModifConfigClientsHttp proposition;
            proposition.GenreConfigProxy = gcpConfigKorva;
            proposition.ProxyHttpKorva = proxies[p1];
            proposition.ProxyHttpsKorva = proxies[p2];
            for (size_t t = 0; t < nbUrls; ++t) {
                if (!atteint(0, t)) continue;
                if (!atteint(AMatrice.Https[t] ? p2 : p1, t))
                    TypeConfigClientsHttp::InsererDansTabExceptions(
                        AMatrice.Serveurs[t], proposition.TabExceptionsProxiesKorva);
            }
            propositions.push_back(std::move(proposition));
        }
    }

    // Scripts, automatic detection last: each proxy found must be a tested one that reached
    // its address.
    for (size_t u = 0; u < AMatrice.UrlsConfig.size(); ++u) {
        if (u >= AMatrice.ProxiesTrouves.size()) break;
        const std::vector<String>& trouves = AMatrice.ProxiesTrouves[u];
        if (trouves.empty() || trouves.size() != nbUrls) continue;
        bool ok = true;
        for (size_t t = 0; t < nbUrls && ok; ++t) {
            const int p = IndexProxy(proxies, trouves[t]);
            ok = p >= 0 && atteint(static_cast<size_t>(p), t);
        }
        if (!ok) continue;
        TypePropositionModifConfigClientsHttp proposition;
        if (AMatrice.UrlsConfig[u].empty()) {
            proposition.GenreConfigProxy = gcpWpad;
        } else {
            proposition.GenreConfigProxy = gcpUrlConfig;
            proposition.UrlConfigProxies = AMatrice.UrlsConfig[u];
        }
        propositions.push_back(std::move(proposition));
    }
    return propositions;
}

// --- TTraitementRechercheAutresConfigClientsHttp ----------------------------------------

TTraitementRechercheAutresConfigClientsHttp::TTraitementRechercheAutresConfigClientsHttp(
    IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
    TSessionClientsHttp* ASession, const TypeConfigClientsHttp& AConfigInit)
    : TTraitementConfigClientsHttp(AReveilThread),
      FTraitementsAutoProxy(
          std::make_unique<TTraitementsAutoProxyTabUrlConfigClientsHttp>(AThreadConfig, ASession)),
      FTraitementsTest(
          std::make_unique<TTraitementsTestTabProxiesClientsHttp>(AThreadConfig, AConfigInit)) {}

TTraitementRechercheAutresConfigClientsHttp::~TTraitementRechercheAutresConfigClientsHttp() =
    default;

void TTraitementRechercheAutresConfigClientsHttp::Traiter(TypeConfigClientsHttp& AConfig) {
    if (GetAcheve()) return;
    std::vector<String> urlsConfig = AConfig.GetTabUrlConfigProxiesConnues();
    urlsConfig.emplace_back(); // automatic detection
    const std::vector<String> urlsTest = AConfig.GetTabUrlTestPlusBuiltIn();
    const bool evaluations =
        FTraitementsAutoProxy->EffectuerTraitements(urlsConfig, urlsTest, AConfig);
    // Read after the evaluations: the proxies they found have joined the known ones.
    std::vector<String> proxies{String()};
    for (const String& proxy : AConfig.GetTabProxiesConnus())
        proxies.push_back(proxy);
    const bool tests = FTraitementsTest->EffectuerTraitements(proxies, urlsTest, AConfig);
    if (!evaluations || !tests) return;

    TypeMatriceAccesConfigClientsHttp matrice;
    matrice.Proxies = proxies;
    for (const String& url : urlsTest) {
        TypeUrlDecomposee decomposee;
        // An address that cannot be split was not reached either: no server, and its
        // scheme as written.
        if (!decomposee.TrySetUrlComplete(url))
            decomposee.Https = plateforme::ComparerChainesLocaleSansCasse(
                                   std::u16string_view(url).substr(0, 6), u"https:") == 0;
        matrice.Serveurs.push_back(decomposee.NomServeur);
        matrice.Https.push_back(decomposee.Https);
        matrice.ProxiesSysteme.push_back(
            AConfig.GetProxyEffectifConfigSysteme(decomposee.NomServeur, decomposee.Https));
    }
    for (const String& proxy : proxies) {
        const TypeTabResultatsTestsConfigClientsHttp resultats =
            FTraitementsTest->GetTabResultatsDeProxy(proxy);
        std::vector<bool> ligne;
        for (const String& url : urlsTest) {
            TypeResultatTestConfigClientsHttp resultat;
            ligne.push_back(
                Type_ResultatTestConfigClientsHttp::TryGetResultatTest(resultats, url, resultat) &&
                (resultat.Etat == etcErreurServeur || resultat.Etat == etcSucces));
        }
        matrice.Atteint.push_back(std::move(ligne));
    }
    matrice.ProxyHttpSysteme = AConfig.GetProxyHttpSysteme();
    matrice.ProxyHttpsSysteme = AConfig.GetProxyHttpsSysteme();
    matrice.UrlsConfig = urlsConfig;
    for (const String& url : urlsConfig)
        matrice.ProxiesTrouves.push_back(FTraitementsAutoProxy->GetProxiesTrouves(url, urlsTest));

    FTabPropositions = RechercheAutresConfigClientsHttp::CalculerPropositions(matrice);
    FTabDemandesAuthProxy = FTraitementsTest->GetTabDemandesAuthProxy();
    Achever();
}

TypeTabPropositionsModifConfigClientsHttp
TTraitementRechercheAutresConfigClientsHttp::GetTabPropositions() {
    return Type_PropositionModifConfigClientsHttp::DupliquerTabPropositionsModifConfig(
        FTabPropositions);
}

TypeTabDemandesAuthProxy TTraitementRechercheAutresConfigClientsHttp::GetTabDemandesAuthProxy() {
    return Type_DemandeAuthProxy::DupliquerTabDemandesAuthProxy(FTabDemandesAuthProxy);
}
