#include "http/client/TraitementsConfigClientsHttp.h"

#include "http/client/TraitementAutoProxy.h"
#include "http/client/TraitementTestElemConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "platform/rtl/ComparaisonLocale.h"

KT_DEFINIR_CLASSE(TTraitementsAutoProxyUrlConfigClientsHttp, TObject)
KT_DEFINIR_CLASSE(TTraitementsAutoProxyTabUrlConfigClientsHttp, TObject)
KT_DEFINIR_CLASSE(TTraitementsTestsElemConfigClientsHttp, TObject)
KT_DEFINIR_CLASSE(TTraitementsTestProxyClientsHttp, TTraitementsTestsElemConfigClientsHttp)
KT_DEFINIR_CLASSE(TTraitementsTestTabProxiesClientsHttp, TObject)

namespace {

bool MemeCle(const String& A, const String& B) {
    return plateforme::ComparerChainesLocaleSansCasse(A, B) == 0;
}

// Steps the pending sub-treatments in order; true when each is achieved after its step.
// Once one is not, the later ones are still stepped.
template <class I>
bool EffectuerEtapes(const std::vector<Ref<I>>& ATraitements, TypeConfigClientsHttp& AConfig) {
    bool tousAcheves = true;
    for (const Ref<I>& traitement : ATraitements) {
        if (traitement->GetAcheve()) continue;
        traitement->Traiter(AConfig);
        if (tousAcheves && !traitement->GetAcheve()) tousAcheves = false;
    }
    return tousAcheves;
}

template <class G>
void LibererGroupes(std::vector<G*>& AGroupes) {
    // Each group's sub-treatments wait for their workers as they go.
    for (G*& groupe : AGroupes)
        FreeAndNil(groupe);
    AGroupes.clear();
}

} // namespace

// --- TTraitementsAutoProxyUrlConfigClientsHttp ------------------------------------------

TTraitementsAutoProxyUrlConfigClientsHttp::TTraitementsAutoProxyUrlConfigClientsHttp(
    TThreadConfigClientsHttp* AThreadConfig, TSessionClientsHttp* ASession,
    const String& AUrlConfig)
    : FThreadConfig(AThreadConfig), FSession(ASession), FUrlConfig(AUrlConfig) {}

TTraitementsAutoProxyUrlConfigClientsHttp::~TTraitementsAutoProxyUrlConfigClientsHttp() = default;

bool TTraitementsAutoProxyUrlConfigClientsHttp::EffectuerTraitements(
    TypeConfigClientsHttp& AConfig, const TypeTabChainesTraitements& ATabUrlTest) {
    for (const String& url : ATabUrlTest) {
        bool trouve = false;
        for (const Ref<ITraitementAutoProxy>& traitement : FTraitements)
            if (MemeCle(traitement->GetUrl(), url)) {
                trouve = true;
                break;
            }
        if (!trouve)
            FTraitements.push_back(
                TraitementAutoProxy::CreerTraitement(FThreadConfig, FSession, FUrlConfig, url));
    }
    return EffectuerEtapes(FTraitements, AConfig);
}

TypeTabChainesTraitements TTraitementsAutoProxyUrlConfigClientsHttp::GetProxiesTrouves(
    const TypeTabChainesTraitements& ATabUrlTest) {
    TypeTabChainesTraitements proxies;
    for (const String& url : ATabUrlTest) {
        ITraitementAutoProxy* evaluation = nullptr;
        for (const Ref<ITraitementAutoProxy>& traitement : FTraitements)
            if (MemeCle(traitement->GetUrl(), url)) {
                evaluation = traitement.Get();
                break;
            }
        if (evaluation == nullptr || !evaluation->GetSucces()) return {};
        proxies.push_back(evaluation->GetProxy());
    }
    return proxies;
}

// --- TTraitementsAutoProxyTabUrlConfigClientsHttp ---------------------------------------

TTraitementsAutoProxyTabUrlConfigClientsHttp::TTraitementsAutoProxyTabUrlConfigClientsHttp(
    TThreadConfigClientsHttp* AThreadConfig, TSessionClientsHttp* ASession)
    : FThreadConfig(AThreadConfig), FSession(ASession) {}

TTraitementsAutoProxyTabUrlConfigClientsHttp::~TTraitementsAutoProxyTabUrlConfigClientsHttp() {
    LibererGroupes(FGroupes);
}

bool TTraitementsAutoProxyTabUrlConfigClientsHttp::EffectuerTraitements(
    const TypeTabChainesTraitements& ATabUrlConfig, const TypeTabChainesTraitements& ATabUrlTest,
    TypeConfigClientsHttp& AConfig) {
    for (const String& urlConfig : ATabUrlConfig) {
        bool trouve = false;
        for (TTraitementsAutoProxyUrlConfigClientsHttp* groupe : FGroupes)
            if (MemeCle(groupe->UrlConfig(), urlConfig)) {
                trouve = true;
                break;
            }
        if (trouve) continue;
        FGroupes.reserve(FGroupes.size() + 1);
        FGroupes.push_back(
            Creer<TTraitementsAutoProxyUrlConfigClientsHttp>(FThreadConfig, FSession, urlConfig));
    }
    // Every group is stepped, each time.
    bool tousAcheves = true;
    for (TTraitementsAutoProxyUrlConfigClientsHttp* groupe : FGroupes)
        tousAcheves = groupe->EffectuerTraitements(AConfig, ATabUrlTest) && tousAcheves;
    return tousAcheves;
}

TypeTabChainesTraitements TTraitementsAutoProxyTabUrlConfigClientsHttp::GetProxiesTrouves(
    const String& AUrlConfig, const TypeTabChainesTraitements& ATabUrlTest) {
    for (TTraitementsAutoProxyUrlConfigClientsHttp* groupe : FGroupes)
        if (MemeCle(groupe->UrlConfig(), AUrlConfig)) return groupe->GetProxiesTrouves(ATabUrlTest);
    return {};
}

// --- TTraitementsTestsElemConfigClientsHttp ---------------------------------------------

TTraitementsTestsElemConfigClientsHttp::TTraitementsTestsElemConfigClientsHttp(
    TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfig)
    : FThreadConfig(AThreadConfig),
      FConfig(std::make_unique<TypeConfigClientsHttp>(AConfig.Dupliquer())) {}

TTraitementsTestsElemConfigClientsHttp::~TTraitementsTestsElemConfigClientsHttp() {
    // Released here, before the configuration: each waits for the end of its worker.
    FTraitements.clear();
}

bool TTraitementsTestsElemConfigClientsHttp::EffectuerTraitements(
    TypeConfigClientsHttp& AConfig, const TypeTabChainesTraitements& ATabUrlTest) {
    for (const String& url : ATabUrlTest) {
        bool trouve = false;
        for (const Ref<ITraitementTestElemConfigClientsHttp>& traitement : FTraitements)
            if (MemeCle(traitement->GetUrlTest(), url)) {
                trouve = true;
                break;
            }
        if (!trouve)
            FTraitements.push_back(
                TraitementTestElemConfigClientsHttp::CreerTraitement(FThreadConfig, *FConfig, url));
    }
    return EffectuerEtapes(FTraitements, AConfig);
}

TypeTabResultatsTestsConfigClientsHttp TTraitementsTestsElemConfigClientsHttp::GetTabResultats() {
    TypeTabResultatsTestsConfigClientsHttp resultats;
    resultats.reserve(FTraitements.size());
    for (const Ref<ITraitementTestElemConfigClientsHttp>& traitement : FTraitements)
        resultats.push_back(traitement->GetResultat());
    return resultats;
}

TypeTabDemandesAuthProxy TTraitementsTestsElemConfigClientsHttp::GetTabDemandesAuthProxy() {
    TypeTabDemandesAuthProxy demandes;
    for (const Ref<ITraitementTestElemConfigClientsHttp>& traitement : FTraitements)
        Type_DemandeAuthProxy::FusionnerTabDemandesAuthProxy(demandes,
                                                             traitement->GetTabDemandesAuthProxy());
    return demandes;
}

// --- TTraitementsTestProxyClientsHttp ---------------------------------------------------

namespace {

TypeConfigClientsHttp ConfigDuProxy(const TypeConfigClientsHttp& AConfigInit,
                                    const String& AProxy) {
    TypeConfigClientsHttp config = AConfigInit.Dupliquer();
    config.SetGenreConfigProxy(gcpConfigKorva);
    config.SetProxyHttpKorva(AProxy);
    config.SetProxyHttpsKorva(AProxy);
    return config;
}

} // namespace

TTraitementsTestProxyClientsHttp::TTraitementsTestProxyClientsHttp(
    TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfigInit,
    const String& AProxy)
    : TTraitementsTestsElemConfigClientsHttp(AThreadConfig, ConfigDuProxy(AConfigInit, AProxy)),
      FProxy(AProxy) {}

// --- TTraitementsTestTabProxiesClientsHttp ----------------------------------------------

TTraitementsTestTabProxiesClientsHttp::TTraitementsTestTabProxiesClientsHttp(
    TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfigInit)
    : FThreadConfig(AThreadConfig),
      FConfigInit(std::make_unique<TypeConfigClientsHttp>(AConfigInit.Dupliquer())) {}

TTraitementsTestTabProxiesClientsHttp::~TTraitementsTestTabProxiesClientsHttp() {
    LibererGroupes(FGroupes);
}

bool TTraitementsTestTabProxiesClientsHttp::EffectuerTraitements(
    const TypeTabChainesTraitements& ATabProxies, const TypeTabChainesTraitements& ATabUrlTest,
    TypeConfigClientsHttp& AConfig) {
    for (const String& proxy : ATabProxies) {
        bool trouve = false;
        for (TTraitementsTestProxyClientsHttp* groupe : FGroupes)
            if (MemeCle(groupe->Proxy(), proxy)) {
                trouve = true;
                break;
            }
        if (trouve) continue;
        FGroupes.reserve(FGroupes.size() + 1);
        FGroupes.push_back(
            Creer<TTraitementsTestProxyClientsHttp>(FThreadConfig, *FConfigInit, proxy));
    }
    bool tousAcheves = true;
    for (TTraitementsTestProxyClientsHttp* groupe : FGroupes)
        tousAcheves = groupe->EffectuerTraitements(AConfig, ATabUrlTest) && tousAcheves;
    return tousAcheves;
}

TypeTabResultatsTestsConfigClientsHttp
TTraitementsTestTabProxiesClientsHttp::GetTabResultatsDeProxy(const String& AProxy) {
    for (TTraitementsTestProxyClientsHttp* groupe : FGroupes)
        if (MemeCle(groupe->Proxy(), AProxy)) return groupe->GetTabResultats();
    return {};
}

TypeTabDemandesAuthProxy TTraitementsTestTabProxiesClientsHttp::GetTabDemandesAuthProxy() {
    TypeTabDemandesAuthProxy demandes;
    for (TTraitementsTestProxyClientsHttp* groupe : FGroupes)
        Type_DemandeAuthProxy::FusionnerTabDemandesAuthProxy(demandes,
                                                             groupe->GetTabDemandesAuthProxy());
    return demandes;
}
