#include "http/client/TraitementTestConfigClientsHttp.h"

#include "http/client/TraitementsConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"

KT_DEFINIR_CLASSE(TTraitementTestConfigClientsHttp, TTraitementConfigClientsHttp,
                  ITraitementTestConfigClientsHttp)

TTraitementTestConfigClientsHttp::TTraitementTestConfigClientsHttp(
    IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
    const TypeConfigClientsHttp& AConfig)
    : TTraitementConfigClientsHttp(AReveilThread),
      FTraitements(
          std::make_unique<TTraitementsTestsElemConfigClientsHttp>(AThreadConfig, AConfig)) {}

TTraitementTestConfigClientsHttp::~TTraitementTestConfigClientsHttp() = default;

void TTraitementTestConfigClientsHttp::Traiter(TypeConfigClientsHttp& AConfig) {
    if (GetAcheve()) return;
    // The master's addresses at each pass: one added meanwhile is tested too, under the
    // configuration given at creation.
    if (!FTraitements->EffectuerTraitements(AConfig, AConfig.GetTabUrlTestPlusBuiltIn())) return;
    FTabResultats = FTraitements->GetTabResultats();
    FTabDemandesAuthProxy = FTraitements->GetTabDemandesAuthProxy();
    Achever();
}

TypeTabResultatsTestsConfigClientsHttp TTraitementTestConfigClientsHttp::GetTabResultats() {
    return Type_ResultatTestConfigClientsHttp::DupliquerTabResultatsTests(FTabResultats);
}

TypeTabDemandesAuthProxy TTraitementTestConfigClientsHttp::GetTabDemandesAuthProxy() {
    return Type_DemandeAuthProxy::DupliquerTabDemandesAuthProxy(FTabDemandesAuthProxy);
}
