#pragma once
// The test of a whole configuration: one elementary test per test address of the master
// configuration, the built-in address first, all under the configuration given at creation.

#include "http/client/TraitementConfigClientsHttp.h"
#include "http/client/Type_DemandeAuthProxy.h"
#include "http/client/Type_ResultatTestConfigClientsHttp.h"

#include <memory>

class TTraitementsTestsElemConfigClientsHttp;

class ITraitementTestConfigClientsHttp : public virtual ITraitementConfigClientsHttp {
    KT_INTERFACE(ITraitementTestConfigClientsHttp, "{5A8777BF-6B94-48BE-B57E-3D647C8B4DE6}")
public:
    virtual TypeTabResultatsTestsConfigClientsHttp GetTabResultats() = 0;
    virtual TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() = 0;
};

class TTraitementTestConfigClientsHttp : public TTraitementConfigClientsHttp,
                                         public virtual ITraitementTestConfigClientsHttp {
    KT_CLASSE(TTraitementTestConfigClientsHttp, TTraitementConfigClientsHttp)
public:
    TTraitementTestConfigClientsHttp(IReveilThread* AReveilThread,
                                     TThreadConfigClientsHttp* AThreadConfig,
                                     const TypeConfigClientsHttp& AConfig);
    ~TTraitementTestConfigClientsHttp() override;

    void Traiter(TypeConfigClientsHttp& AConfig) override;
    TypeTabResultatsTestsConfigClientsHttp GetTabResultats() override;
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() override;

private:
    std::unique_ptr<TTraitementsTestsElemConfigClientsHttp> FTraitements;
    TypeTabResultatsTestsConfigClientsHttp FTabResultats;
    TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
};
