#pragma once
// The evaluation of a proxy auto-configuration for one address, as a treatment of the
// configuration watcher. Only its interface and the way to make one live here for now: the
// evaluation itself comes with the proxy detection.

#include "http/client/TraitementConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"

#include <functional>

class TSessionClientsHttp;

class ITraitementAutoProxy : public virtual ITraitementConfigClientsHttp {
    KT_INTERFACE(ITraitementAutoProxy, "{6531AF96-4641-4B9F-BA30-1C1E578FBC43}")
public:
    // The evaluated address.
    virtual String GetUrl() = 0;
    virtual bool GetSucces() = 0;
    // The first proxy obtained, empty for a direct connection.
    virtual String GetProxy() = 0;
    virtual String GetTraces() = 0;
};

namespace TraitementAutoProxy {

// Makes a treatment without waiter evaluating the script at AUrlConfig for AUrl, its worker
// started. Filled by the proxy detection (and by tests); empty, nothing can be evaluated.
using TCreation = std::function<Ref<ITraitementAutoProxy>(
    TThreadConfigClientsHttp* AThreadConfig, TSessionClientsHttp* ASession,
    const String& AUrlConfig, const String& AUrl)>;
void DefinirCreation(TCreation ACreation);
// Raises an exception when no creation is defined.
Ref<ITraitementAutoProxy> CreerTraitement(TThreadConfigClientsHttp* AThreadConfig,
                                          TSessionClientsHttp* ASession, const String& AUrlConfig,
                                          const String& AUrl);

} // namespace TraitementAutoProxy
