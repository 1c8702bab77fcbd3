/*
 * Runs one GET on a test address under a given configuration and turns the way it ends into a
 * state and a text. The treatment starts a worker from its constructor; the worker opens its own
 * session, whose two hooks come back to it for the proxy and the credentials. When the proxy
 * depends on an automatic configuration, the worker hands a small waiting treatment to the watcher
 * and blocks until it is achieved. The watcher later calls Traiter, which copies the finished
 * worker's results into the treatment, so they are to be read once GetAcheve is true.
 */
#include "http/client/TestElemConfigClientsHttp.h"

#include "foundation/services/AttenteBloquante.h"
#include "http/client/PoolTravailleursConfigClientsHttp.h"
#include "http/client/ThreadConfigClientsHttp.h"
#include "http/client/TraitementAutoProxy.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_UrlDecomposee.h"
#include "platform/rtl/Format.h"

// Takes the status code, then the status text: 404 and Not Found give "Code HTTP 404 (Not Found)".
KT_CHAINE_RESSOURCE(RS_CodeHttp_SS, u"Code HTTP %0:s (%1:s)");

KT_DEFINIR_CLASSE(TSessionClientsHttpTest, TSessionClientsHttp)
KT_DEFINIR_CLASSE(TThreadTestElemConfigClientsHttp, TThreadTraitementConfigClientsHttp)
KT_DEFINIR_CLASSE(TTraitementTestElemConfigClientsHttp, TTraitementConfigClientsHttp,
                  ITraitementTestElemConfigClientsHttp)

namespace {

// Waits for an auto-proxy evaluation made without waiter: the watcher steps it through this
// treatment, which wakes the worker's wait once the evaluation is achieved.
class TTraitementAttenteAutoProxy : public TTraitementConfigClientsHttp {
    KT_CLASSE(TTraitementAttenteAutoProxy, TTraitementConfigClientsHttp)
public:
    // The evaluation is shared with the worker, which keeps its own Ref and reads the proxy and
    // the traces from it after the wait.
    TTraitementAttenteAutoProxy(IReveilThread* AReveilThread, Ref<ITraitementAutoProxy> AInterne)
        : TTraitementConfigClientsHttp(AReveilThread), FInterne(std::move(AInterne)) {}
    // Runs on the watcher, with the watcher's configuration.
    void Traiter(TypeConfigClientsHttp& AConfig) override {
        if (!FInterne->GetAcheve()) FInterne->Traiter(AConfig);
        // Tested again rather than in an else: an evaluation that ends within the step just made
        // wakes the worker in this same pass instead of a later one.
        if (FInterne->GetAcheve()) Achever();
    }

private:
    Ref<ITraitementAutoProxy> FInterne;
};

// Gives the evaluation an address made of scheme, server and port, with "/" as path, so the path
// and parameters of the tested address play no part in the choice of proxy.
String AdresseRacine(const String& ANomServeur, uint16_t APortTcp, bool AHttps) {
    TypeUrlDecomposee url;
    url.Https = AHttps;
    url.NomServeur = ANomServeur;
    url.PortTcp = APortTcp;
    url.ParamUrl = u"/";
    return url.UrlComplete();
}

} // namespace

KT_DEFINIR_CLASSE(TTraitementAttenteAutoProxy, TTraitementConfigClientsHttp)

// --- TSessionClientsHttpTest ------------------------------------------------------------

TSessionClientsHttpTest::TSessionClientsHttpTest(
    const TypeInfoCreationSessionClientsHttp& AInfoCreation,
    TThreadTestElemConfigClientsHttp* AThreadTest)
    : TSessionClientsHttp(AInfoCreation), FThreadTest(AThreadTest) {}

// The session decides nothing itself; it passes its own pointer along because an automatic
// evaluation needs a session to work with.
bool TSessionClientsHttpTest::TryGetProxyRequete(const String& ANomServeur, uint16_t APortTcp,
                                                 bool AHttps, IAttente* AAttente, String& AProxy) {
    return FThreadTest->TryGetProxyRequete(this, ANomServeur, APortTcp, AHttps, AAttente, AProxy);
}

bool TSessionClientsHttpTest::TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas,
                                                  uint32_t APremierSchema,
                                                  TypeInfoAuthHttp& AInfoAuth) {
    return FThreadTest->TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema, AInfoAuth);
}

// --- TThreadTestElemConfigClientsHttp ---------------------------------------------------

TThreadTestElemConfigClientsHttp::TThreadTestElemConfigClientsHttp(
    TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfig,
    const String& AUrlTest)
    : TThreadTraitementConfigClientsHttp(AThreadConfig),
      FConfig(std::make_unique<TypeConfigClientsHttp>(AConfig.Dupliquer())), FUrlTest(AUrlTest) {}

// Defined here, where the configuration type is complete: the header merely declares it, and
// unique_ptr cannot delete an incomplete type.
TThreadTestElemConfigClientsHttp::~TThreadTestElemConfigClientsHttp() = default;

// Exceptions derived from Exception or std::exception end up in the result as a communication
// error with their message, so a failed test is still a finished one.
void TThreadTestElemConfigClientsHttp::Execute() {
    FResultat.UrlTest = FUrlTest;
    // Set before the request because the credentials hook may replace it while the request runs,
    // and the choice after the request reads it back.
    FResultat.Etat = etcErreurComm;
    try {
        const TypeUrlDecomposee url(FUrlTest);
        const Ref<IAttente> attente(Creer<TAttenteBloquante>());
        // The session keeps a bare pointer to this worker; being a local of Execute, it is gone
        // before the worker is.
        TSessionClientsHttpTest session(
            FConfig->ConstruireInfoCreation(FConfig->GetAnciennesVersionsTLS()), this);
        TClientHttp client(&session, url.NomServeur, url.PortTcp);
        TRequeteHttp requete(&client, attente.Get(), u"GET", url.ParamUrl + url.ExtraInfo,
                             url.Https, false, u"HTTP/1.1");
        requete.Executer({}, u"Accept: text/html\r\nAccept-Language: fr-FR", true);
        const String statut = requete.StatutReponse();
        // The order of the cases counts. A 200 wins whatever the hook noted before; then a state
        // set by the hook is kept, so a 407 for lack of credentials asks the user instead of
        // reading as a communication error. Other codes, 404 or 503 for instance, become a server
        // error.
        if (statut == u"200")
            FResultat.Etat = etcSucces;
        else if (FResultat.Etat == etcAuthProxyNecessaire) {
            // Set by the credentials hook: the user is to be asked.
        } else if (statut == u"407")
            FResultat.Etat = etcErreurComm;
        else
            FResultat.Etat = etcErreurServeur;
        FResultat.InfoCompl = Format(RS_CodeHttp_SS, {statut, requete.StrStatutReponse()});
    } catch (const Exception& e) {
        FResultat.Etat = etcErreurComm;
        FResultat.InfoCompl = e.Message;
    } catch (const std::exception& e) {
        FResultat.Etat = etcErreurComm;
        // The text of a standard exception is bytes, taken here as UTF-8.
        FResultat.InfoCompl = plateforme::DeUtf8(e.what());
    }
}

// Returns true when an automatic evaluation yielded a proxy. When the configuration settles the
// question alone, its answer is left in AProxy and in the result, and the return value is false.
bool TThreadTestElemConfigClientsHttp::TryGetProxyRequete(TSessionClientsHttp* ASession,
                                                          const String& ANomServeur,
                                                          uint16_t APortTcp, bool AHttps,
                                                          IAttente* AAttente, String& AProxy) {
    AProxy.clear();
    String urlAutoProxy;
    bool resultat = false;
    // False here means that the configuration cannot name the proxy by itself and has given the
    // automatic configuration address to evaluate.
    if (!FConfig->TryGetProxyEffectif(ANomServeur, AHttps, AProxy, urlAutoProxy)) {
        const Ref<ITraitementAutoProxy> evaluation(TraitementAutoProxy::CreerTraitement(
            FThreadConfig, ASession, urlAutoProxy, AdresseRacine(ANomServeur, APortTcp, AHttps)));
        const Ref<TTraitementAttenteAutoProxy> attente(
            Creer<TTraitementAttenteAutoProxy>(AAttente, evaluation));
        // The worker blocks here while the watcher steps the evaluation; its proxy and traces are
        // read after that point.
        TraitementConfigClientsHttp::AttendreTraitement(FThreadConfig, AAttente, attente.Get());
        AProxy = evaluation->GetProxy();
        resultat = !AProxy.empty();
        FResultat.TracesAutoProxy = evaluation->GetTraces();
    }
    // Noted on both paths, direct or evaluated; a further request of the same test overwrites it.
    FResultat.Proxy = AProxy;
    return resultat;
}

// The stored credentials belong to the watcher, which looks them up under its lock; this worker
// notes what was lacking.
bool TThreadTestElemConfigClientsHttp::TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas,
                                                           uint32_t APremierSchema,
                                                           TypeInfoAuthHttp& AInfoAuth) {
    uint32_t schemaRetenu = 0;
    const bool trouve = FThreadConfig->TryGetInfoAuthProxy(AProxy, ASchemas, APremierSchema,
                                                           schemaRetenu, AInfoAuth);
    // The scheme starts at 0, so a value other than 0 without credentials means that a scheme was
    // chosen but nothing is stored for it. The demand replaces the list, which thus holds the last
    // one alone.
    if (!trouve && schemaRetenu != 0) {
        FResultat.Etat = etcAuthProxyNecessaire;
        FTabDemandesAuthProxy = {TypeDemandeAuthProxy::Create(AProxy, schemaRetenu)};
    }
    return trouve;
}

// --- TTraitementTestElemConfigClientsHttp -----------------------------------------------

TTraitementTestElemConfigClientsHttp::TTraitementTestElemConfigClientsHttp(
    IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
    const TypeConfigClientsHttp& AConfig, const String& AUrlTest,
    TPoolTravailleursConfigClientsHttp* APool)
    : TTraitementConfigClientsHttp(AReveilThread),
      FPool(APool != nullptr ? APool : &TPoolTravailleursConfigClientsHttp::Tests()),
      FUrlTest(AUrlTest) {
    // Filled at once, so the result names its address even if the worker brings nothing back.
    FResultat.UrlTest = AUrlTest;
    // The worker has duplicated the configuration, so the caller may change its own while the test
    // runs.
    DemarrerThread(Creer<TThreadTestElemConfigClientsHttp>(AThreadConfig, AConfig, AUrlTest),
                   FPool);
}

TTraitementTestElemConfigClientsHttp::~TTraitementTestElemConfigClientsHttp() = default;

// Called at the watcher's passes: does nothing until the worker has ended, and nothing more once
// achieved. The configuration received is ignored, the test having its own copy.
void TTraitementTestElemConfigClientsHttp::Traiter(TypeConfigClientsHttp&) {
    if (GetAcheve() || !ThreadTermine()) return;
    const auto* thread = static_cast<const TThreadTestElemConfigClientsHttp*>(FThread);
    // A worker that ended without reporting itself finished leaves the initial result in place,
    // but the treatment is achieved all the same, so that nobody waits for it endlessly.
    if (thread->Finished()) {
        FResultat = thread->Resultat().Dupliquer();
        FTabDemandesAuthProxy =
            Type_DemandeAuthProxy::DupliquerTabDemandesAuthProxy(thread->TabDemandesAuthProxy());
    }
    Achever();
}

// Hands out a separate copy, leaving the treatment's own result untouched by what the caller does
// with it.
TypeResultatTestConfigClientsHttp TTraitementTestElemConfigClientsHttp::GetResultat() {
    return FResultat.Dupliquer();
}

TypeTabDemandesAuthProxy TTraitementTestElemConfigClientsHttp::GetTabDemandesAuthProxy() {
    return Type_DemandeAuthProxy::DupliquerTabDemandesAuthProxy(FTabDemandesAuthProxy);
}

void TestElemConfigClientsHttp::InstallerCreation() {
    // A test made through the hook gets no thread to wake and, with no pool named, runs in the
    // tests' pool.
    TraitementTestElemConfigClientsHttp::DefinirCreation([](TThreadConfigClientsHttp* AThreadConfig,
                                                            const TypeConfigClientsHttp& AConfig,
                                                            const String& AUrlTest) {
        return Ref<ITraitementTestElemConfigClientsHttp>(
            Creer<TTraitementTestElemConfigClientsHttp>(nullptr, AThreadConfig, AConfig, AUrlTest));
    });
}
