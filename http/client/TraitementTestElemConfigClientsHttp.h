#pragma once
// The test of one address under a configuration, as a treatment of the configuration
// watcher: its interface and the way to make one. The test itself is TestElemConfigClientsHttp,
// whose InstallerCreation fills the hook.

#include "http/client/TraitementConfigClientsHttp.h"
#include "http/client/Type_DemandeAuthProxy.h"
#include "http/client/Type_ResultatTestConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"

#include <functional>

class ITraitementTestElemConfigClientsHttp : public virtual ITraitementConfigClientsHttp {
    KT_INTERFACE(ITraitementTestElemConfigClientsHttp, "{1458CBCE-F65D-49B6-9606-67FCF6EA3CA2}")
public:
    virtual String GetUrlTest() = 0;
    virtual TypeResultatTestConfigClientsHttp GetResultat() = 0;
    virtual TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() = 0;
};

namespace TraitementTestElemConfigClientsHttp {

// Makes a treatment without waiter testing AUrlTest under AConfig (which it copies), its
// worker started. Filled by the configuration tests (and by tests); empty, nothing can be
// tested.
using TCreation = std::function<Ref<ITraitementTestElemConfigClientsHttp>(
    TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfig,
    const String& AUrlTest)>;
void DefinirCreation(TCreation ACreation);
// Raises an exception when no creation is defined.
Ref<ITraitementTestElemConfigClientsHttp> CreerTraitement(TThreadConfigClientsHttp* AThreadConfig,
                                                          const TypeConfigClientsHttp& AConfig,
                                                          const String& AUrlTest);

} // namespace TraitementTestElemConfigClientsHttp
