#pragma once
// Groups of configuration treatments: one elementary treatment per key (test address,
// configuration address, proxy) behind one call that the owning treatment's step makes.
// None of them is a treatment itself; they live as long as the treatment that owns them,
// and freeing one frees its sub-treatments, each waiting for the end of its worker.

#include "http/client/Type_DemandeAuthProxy.h"
#include "http/client/Type_ResultatTestConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"

#include <memory>
#include <vector>

class TypeConfigClientsHttp;
class TThreadConfigClientsHttp;
class TSessionClientsHttp;
class ITraitementAutoProxy;
class ITraitementTestElemConfigClientsHttp;

using TypeTabChainesTraitements = std::vector<String>;

// One proxy evaluation per test address, under one auto-configuration address.
class TTraitementsAutoProxyUrlConfigClientsHttp : public TObject {
    KT_CLASSE(TTraitementsAutoProxyUrlConfigClientsHttp, TObject)
public:
    TTraitementsAutoProxyUrlConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                              TSessionClientsHttp* ASession,
                                              const String& AUrlConfig);
    ~TTraitementsAutoProxyUrlConfigClientsHttp() override;

    // Creates the missing evaluations (addresses compared without case), steps the pending
    // ones; true once all are achieved.
    bool EffectuerTraitements(TypeConfigClientsHttp& AConfig,
                              const TypeTabChainesTraitements& ATabUrlTest);
    // For each address in order, the proxy found for it; empty as soon as one address has no
    // evaluation or its evaluation failed.
    TypeTabChainesTraitements GetProxiesTrouves(const TypeTabChainesTraitements& ATabUrlTest);

    const String& UrlConfig() const { return FUrlConfig; }
    size_t NombreSousTraitements() const { return FTraitements.size(); }

private:
    TThreadConfigClientsHttp* FThreadConfig;
    TSessionClientsHttp* FSession;
    String FUrlConfig;
    std::vector<Ref<ITraitementAutoProxy>> FTraitements;
};

// One group of evaluations per auto-configuration address.
class TTraitementsAutoProxyTabUrlConfigClientsHttp : public TObject {
    KT_CLASSE(TTraitementsAutoProxyTabUrlConfigClientsHttp, TObject)
public:
    TTraitementsAutoProxyTabUrlConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                                 TSessionClientsHttp* ASession);
    ~TTraitementsAutoProxyTabUrlConfigClientsHttp() override;

    bool EffectuerTraitements(const TypeTabChainesTraitements& ATabUrlConfig,
                              const TypeTabChainesTraitements& ATabUrlTest,
                              TypeConfigClientsHttp& AConfig);
    // That address's group's answer; empty when the address has no group.
    TypeTabChainesTraitements GetProxiesTrouves(const String& AUrlConfig,
                                                const TypeTabChainesTraitements& ATabUrlTest);

    size_t NombreGroupes() const { return FGroupes.size(); }

private:
    TThreadConfigClientsHttp* FThreadConfig;
    TSessionClientsHttp* FSession;
    std::vector<TTraitementsAutoProxyUrlConfigClientsHttp*> FGroupes; // owned
};

// One test per test address, under one configuration (the group's own copy).
class TTraitementsTestsElemConfigClientsHttp : public TObject {
    KT_CLASSE(TTraitementsTestsElemConfigClientsHttp, TObject)
public:
    TTraitementsTestsElemConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                           const TypeConfigClientsHttp& AConfig);
    ~TTraitementsTestsElemConfigClientsHttp() override;

    bool EffectuerTraitements(TypeConfigClientsHttp& AConfig,
                              const TypeTabChainesTraitements& ATabUrlTest);
    // The result of each test, in creation order.
    TypeTabResultatsTestsConfigClientsHttp GetTabResultats();
    // The credential requests of all tests, a proxy already present (case ignored) dropped.
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy();

    const TypeConfigClientsHttp& Config() const { return *FConfig; }
    size_t NombreSousTraitements() const { return FTraitements.size(); }

protected:
    TThreadConfigClientsHttp* FThreadConfig;
    std::unique_ptr<TypeConfigClientsHttp> FConfig;
    std::vector<Ref<ITraitementTestElemConfigClientsHttp>> FTraitements;
};

// The tests of one proxy: the configuration is AConfigInit with the program's own kind and
// AProxy as its http and https proxy.
class TTraitementsTestProxyClientsHttp : public TTraitementsTestsElemConfigClientsHttp {
    KT_CLASSE(TTraitementsTestProxyClientsHttp, TTraitementsTestsElemConfigClientsHttp)
public:
    TTraitementsTestProxyClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                     const TypeConfigClientsHttp& AConfigInit,
                                     const String& AProxy);

    const String& Proxy() const { return FProxy; }

private:
    String FProxy;
};

// One group of tests per proxy.
class TTraitementsTestTabProxiesClientsHttp : public TObject {
    KT_CLASSE(TTraitementsTestTabProxiesClientsHttp, TObject)
public:
    TTraitementsTestTabProxiesClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                          const TypeConfigClientsHttp& AConfigInit);
    ~TTraitementsTestTabProxiesClientsHttp() override;

    bool EffectuerTraitements(const TypeTabChainesTraitements& ATabProxies,
                              const TypeTabChainesTraitements& ATabUrlTest,
                              TypeConfigClientsHttp& AConfig);
    // That proxy's group's results; empty when the proxy has no group.
    TypeTabResultatsTestsConfigClientsHttp GetTabResultatsDeProxy(const String& AProxy);
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy();

    size_t NombreGroupes() const { return FGroupes.size(); }

private:
    TThreadConfigClientsHttp* FThreadConfig;
    std::unique_ptr<TypeConfigClientsHttp> FConfigInit;
    std::vector<TTraitementsTestProxyClientsHttp*> FGroupes; // owned
};
