#pragma once
// The test of one address under a configuration: one GET on a worker thread with a session
// of its own, whose proxy decisions and proxy credentials come from the configuration under
// test and from the watcher. What the request ends with becomes the result's state.

#include "http/client/ClientHttp.h"
#include "http/client/TraitementTestElemConfigClientsHttp.h"

#include <memory>

class TypeConfigClientsHttp;
class TThreadTestElemConfigClientsHttp;
class TPoolTravailleursConfigClientsHttp;

// "Code HTTP %0:s (%1:s)"
extern const TChaineRessource RS_CodeHttp_SS;

// The session of one test: asks its worker for the proxy of each request and for the
// proxy's credentials.
class TSessionClientsHttpTest : public TSessionClientsHttp {
    KT_CLASSE(TSessionClientsHttpTest, TSessionClientsHttp)
public:
    TSessionClientsHttpTest(const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                            TThreadTestElemConfigClientsHttp* AThreadTest);

    bool TryGetProxyRequete(const String& ANomServeur, uint16_t APortTcp, bool AHttps,
                            IAttente* AAttente, String& AProxy) override;
    bool TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                             TypeInfoAuthHttp& AInfoAuth) override;

private:
    TThreadTestElemConfigClientsHttp* FThreadTest;
};

class TThreadTestElemConfigClientsHttp : public TThreadTraitementConfigClientsHttp {
    KT_CLASSE(TThreadTestElemConfigClientsHttp, TThreadTraitementConfigClientsHttp)
public:
    // Created suspended; AConfig is duplicated.
    TThreadTestElemConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig,
                                     const TypeConfigClientsHttp& AConfig, const String& AUrlTest);
    ~TThreadTestElemConfigClientsHttp() override;

    // Read once the worker has finished.
    const TypeResultatTestConfigClientsHttp& Resultat() const { return FResultat; }
    const TypeTabDemandesAuthProxy& TabDemandesAuthProxy() const { return FTabDemandesAuthProxy; }

    // The session's hooks, on this worker.
    bool TryGetProxyRequete(TSessionClientsHttp* ASession, const String& ANomServeur,
                            uint16_t APortTcp, bool AHttps, IAttente* AAttente, String& AProxy);
    bool TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                             TypeInfoAuthHttp& AInfoAuth);

protected:
    void Execute() override;

private:
    std::unique_ptr<TypeConfigClientsHttp> FConfig;
    String FUrlTest;
    TypeResultatTestConfigClientsHttp FResultat;
    TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
};

class TTraitementTestElemConfigClientsHttp : public TTraitementConfigClientsHttp,
                                             public virtual ITraitementTestElemConfigClientsHttp {
    KT_CLASSE(TTraitementTestElemConfigClientsHttp, TTraitementConfigClientsHttp)
public:
    // Starts the worker through APool (the tests' pool when null).
    TTraitementTestElemConfigClientsHttp(IReveilThread* AReveilThread,
                                         TThreadConfigClientsHttp* AThreadConfig,
                                         const TypeConfigClientsHttp& AConfig,
                                         const String& AUrlTest,
                                         TPoolTravailleursConfigClientsHttp* APool = nullptr);
    ~TTraitementTestElemConfigClientsHttp() override;

    void Traiter(TypeConfigClientsHttp& AConfig) override;
    String GetUrlTest() override { return FUrlTest; }
    TypeResultatTestConfigClientsHttp GetResultat() override;
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() override;

private:
    TPoolTravailleursConfigClientsHttp* FPool;
    String FUrlTest;
    TypeResultatTestConfigClientsHttp FResultat;
    TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
};

namespace TestElemConfigClientsHttp {

// Fills the creation hook of the elementary tests with this test.
void InstallerCreation();

} // namespace TestElemConfigClientsHttp
