#pragma once
// The evaluation of a proxy auto-configuration for one address, as a treatment of the
// configuration watcher: a worker fetches the script (from its address, or the one the
// network announces) and evaluates it; the step adds the proxies found to the known ones.

#include "http/client/TraitementConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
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

class TThreadAutoProxy : public TThreadTraitementConfigClientsHttp {
    KT_CLASSE(TThreadAutoProxy, TThreadTraitementConfigClientsHttp)
public:
    // AUrlConfig: the script's address, empty for automatic detection. The session gives the
    // user agent the script is fetched with; it must outlive the thread.
    TThreadAutoProxy(TThreadConfigClientsHttp* AThreadConfig, TSessionClientsHttp* AHandleSession,
                     const String& AUrlConfig, const String& AUrl);

    // Read once the thread has ended.
    bool Succes() const { return FSucces; }
    // The proxies as the evaluation lists them, ";" between them; empty for a direct
    // connection.
    const String& Proxies() const { return FProxies; }
    // Lines, each ended by CR LF.
    const String& Traces() const { return FTraces; }

protected:
    void Execute() override;

private:
    void Tracer(const String& ALigne);

    TSessionClientsHttp* FHandleSession;
    String FUrl;
    String FUrlConfig;
    bool FSucces = false;
    String FProxies;
    String FTraces;
};

class TTraitementAutoProxy : public TTraitementConfigClientsHttp,
                             public virtual ITraitementAutoProxy {
    KT_CLASSE(TTraitementAutoProxy, TTraitementConfigClientsHttp)
public:
    // Keeps AUrl, creates the worker with the same parameters and starts it.
    TTraitementAutoProxy(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                         TSessionClientsHttp* AHandleSession, const String& AUrlConfig,
                         const String& AUrl);
    // The same for the root of that server: raises EExceptionWinhttp ("WinHttpCreateUrl")
    // when its address cannot be written.
    static TTraitementAutoProxy* CreateCompUrl(IReveilThread* AReveilThread,
                                               TThreadConfigClientsHttp* AThreadConfig,
                                               TSessionClientsHttp* AHandleSession,
                                               const String& AUrlConfig, const String& ANomServeur,
                                               uint16_t APortTcp, bool AHttps);

    void Traiter(TypeConfigClientsHttp& AConfig) override;
    String GetUrl() override { return FUrl; }
    bool GetSucces() override { return FSucces; }
    String GetProxy() override { return FProxy; }
    String GetTraces() override { return FTraces; }

private:
    String FUrl;
    bool FSucces = false;
    String FProxy;
    String FTraces;
};

namespace TraitementAutoProxy {

// Asks which proxies serve AUrl: the script at AUrlConfig (or, AUrlConfig empty, at the
// address the network announces) fetched without proxy and evaluated. True with the proxies
// (";" between them, empty for a direct connection) in AProxies; false with the client's
// error code in ACode.
bool ObtenirProxiesPourUrl(TSessionClientsHttp* ASession, const String& AUrlConfig,
                           const String& AUrl, String& AProxies, uint32_t& ACode);

// Makes a treatment without waiter evaluating the script at AUrlConfig for AUrl, its worker
// started. The proxy detection's own unless a test defines another; null restores it.
using TCreation = std::function<Ref<ITraitementAutoProxy>(
    TThreadConfigClientsHttp* AThreadConfig, TSessionClientsHttp* ASession,
    const String& AUrlConfig, const String& AUrl)>;
void DefinirCreation(TCreation ACreation);
Ref<ITraitementAutoProxy> CreerTraitement(TThreadConfigClientsHttp* AThreadConfig,
                                          TSessionClientsHttp* ASession, const String& AUrlConfig,
                                          const String& AUrl);

} // namespace TraitementAutoProxy
