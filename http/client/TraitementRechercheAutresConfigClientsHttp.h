#pragma once
// The search for a better configuration: every known proxy, direct access, every known
// configuration script and automatic detection are tried against every test address; the
// configurations that reach every address are proposed in a fixed order (the system's
// settings, custom proxy pairs, each script, automatic detection).

#include "http/client/TraitementConfigClientsHttp.h"
#include "http/client/Type_DemandeAuthProxy.h"
#include "http/client/Type_PropositionModifConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"

#include <memory>
#include <vector>

class TSessionClientsHttp;
class TTraitementsAutoProxyTabUrlConfigClientsHttp;
class TTraitementsTestTabProxiesClientsHttp;

class ITraitementRechercheAutresConfigClientsHttp : public virtual ITraitementConfigClientsHttp {
    KT_INTERFACE(ITraitementRechercheAutresConfigClientsHttp,
                 "{4CB89181-A2C1-4B2A-A87E-E9E221CEF13F}")
public:
    virtual TypeTabPropositionsModifConfigClientsHttp GetTabPropositions() = 0;
    virtual TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() = 0;
};

// What the propositions are derived from, once every evaluation and test is done.
struct TypeMatriceAccesConfigClientsHttp {
    // Direct access (empty) first, then the known proxies.
    std::vector<String> Proxies;
    // Per test address: its server, whether it is HTTPS, the proxy the system's default
    // settings give for it (empty for direct access).
    std::vector<String> Serveurs;
    std::vector<bool> Https;
    std::vector<String> ProxiesSysteme;
    // Atteint[p][t]: a web server answered the test of address t through proxy p.
    std::vector<std::vector<bool>> Atteint;
    // The configuration's system proxies, for the custom pair that repeats them.
    String ProxyHttpSysteme;
    String ProxyHttpsSysteme;
    // The script addresses (empty for automatic detection, last) and, for each, the proxy
    // found per test address (empty when an evaluation failed).
    std::vector<String> UrlsConfig;
    std::vector<std::vector<String>> ProxiesTrouves;
};

namespace RechercheAutresConfigClientsHttp {

TypeTabPropositionsModifConfigClientsHttp
CalculerPropositions(const TypeMatriceAccesConfigClientsHttp& AMatrice);

} // namespace RechercheAutresConfigClientsHttp

class TTraitementRechercheAutresConfigClientsHttp
    : public TTraitementConfigClientsHttp,
      public virtual ITraitementRechercheAutresConfigClientsHttp {
    KT_CLASSE(TTraitementRechercheAutresConfigClientsHttp, TTraitementConfigClientsHttp)
public:
    // ASession: the caller's session that follows the configuration (the evaluations use
    // it); AConfigInit: what each proxy test starts from.
    TTraitementRechercheAutresConfigClientsHttp(IReveilThread* AReveilThread,
                                                TThreadConfigClientsHttp* AThreadConfig,
                                                TSessionClientsHttp* ASession,
                                                const TypeConfigClientsHttp& AConfigInit);
    ~TTraitementRechercheAutresConfigClientsHttp() override;

    void Traiter(TypeConfigClientsHttp& AConfig) override;
    TypeTabPropositionsModifConfigClientsHttp GetTabPropositions() override;
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() override;

private:
    std::unique_ptr<TTraitementsAutoProxyTabUrlConfigClientsHttp> FTraitementsAutoProxy;
    std::unique_ptr<TTraitementsTestTabProxiesClientsHttp> FTraitementsTest;
    TypeTabPropositionsModifConfigClientsHttp FTabPropositions;
    TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
};
