#pragma once
// The process's HTTP sessions service: it keeps a copy of the HTTP client configuration,
// refreshed from the configuration watcher only between requests, three sessions that differ
// by their TLS versions (reconfigured in place when the configuration changes), the proxy of
// each request (configured, or found by a script or the discovery for that server) and the
// proxies' credentials; it runs the configuration tests and the search for other
// configurations, and tells its subscribers of every change. It belongs to the thread that
// made it; another thread takes a service of its own that shares the watcher.

#include "foundation/objects/ObjetInterfacable.h"
#include "http/client/ClientHttp.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "http/client/TraitementConfigClientsHttp.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_DemandeAuthProxy.h"

#include <cstdint>

class IDossierSpecial;
class IInformationApplication;
class TThreadConfigClientsHttp;
class TSessionsClientsHttp;
struct TypeInfoOS;
template <class T>
class IInvocateurMultiple;

namespace SessionsClientsHttp {

// The user agent of the process; ANomPoste is appended when not empty.
String ConstruireUserAgent(IInformationApplication* AInformationApplication,
                           const TypeInfoOS& AInfoOS, const String& ANomPoste);
// The computer's fully qualified DNS name; its host name when the resolver has no better.
String NomCompletPoste();

} // namespace SessionsClientsHttp

// A session whose requests take their proxy and its credentials from the service.
class TSessionClientsHttpAvecGestionProxy : public TSessionClientsHttp {
    KT_CLASSE(TSessionClientsHttpAvecGestionProxy, TSessionClientsHttp)
public:
    TSessionClientsHttpAvecGestionProxy(const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                                        TSessionsClientsHttp* ASessions);

    void DebutRequete() override;
    void FinRequete() override;
    bool TryGetProxyRequete(const String& ANomServeur, uint16_t APortTcp, bool AHttps,
                            IAttente* AAttente, String& AProxy) override;
    bool TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                             TypeInfoAuthHttp& AInfoAuth) override;

private:
    TSessionsClientsHttp* FSessions; // not owned
};

class TSessionsClientsHttp : public TObjetInterfacable, public virtual ISessionsClientsHttp {
    KT_CLASSE(TSessionsClientsHttp, TObjetInterfacable)
public:
    // The service of the process: makes and starts the watcher over the folder "Commun",
    // whose file is read before this returns. AAvecNomPoste: the user agent ends with the
    // computer's fully qualified name.
    TSessionsClientsHttp(IInformationApplication* AInformationApplication,
                         IDossierSpecial* ADossierSpecial, bool AAvecNomPoste);
    // A service over another's watcher, which it neither stops nor frees.
    explicit TSessionsClientsHttp(TThreadConfigClientsHttp* AThreadConfig);
    ~TSessionsClientsHttp() override;

    // --- the configuration --------------------------------------------------------------
    bool GetUtiliserVersionsTLSDuSysteme() override;
    bool GetSansSupportTls1_3() override;
    bool GetAnciennesVersionsTLS() override;
    void SetAnciennesVersionsTLS(bool AValeur) override;
    TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() override;
    void SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre) override;
    String GetProxyHttpSysteme() override;
    String GetProxyHttpsSysteme() override;
    TypeTabChaines GetTabExceptionsProxiesSysteme() override;
    String GetProxyHttpKorva() override;
    void SetProxyHttpKorva(const String& AProxy) override;
    String GetProxyHttpsKorva() override;
    void SetProxyHttpsKorva(const String& AProxy) override;
    TypeTabChaines GetTabExceptionsProxiesKorva() override;
    void SetTabExceptionsProxiesKorva(const TypeTabChaines& ATabExceptions) override;
    String GetUrlConfigProxies() override;
    void SetUrlConfigProxies(const String& AUrl) override;
    TypeTabChaines GetTabProxiesConnus() override;
    TypeTabChaines GetTabExceptionsProxiesConnues() override;
    TypeTabChaines GetTabUrlConfigProxiesConnues() override;
    TypeTabChaines GetTabUrlTest() override;
    void AjouterProxyConnu(const String& AProxy) override;
    void RenommerProxyConnu(const String& AAvant, const String& AApres) override;
    bool ProxyConnuModifiable(const String& AProxy) override;
    void SupprimerTabProxiesConnus(const TypeTabChaines& ATabProxies) override;
    void AjouterExceptionProxiesConnue(const String& AException) override;
    void RenommerExceptionProxiesConnue(const String& AAvant, const String& AApres) override;
    bool ExceptionProxiesConnueModifiable(const String& AException) override;
    void SupprimerTabExceptionsProxiesConnues(const TypeTabChaines& ATabExceptions) override;
    void AjouterUrlConfigProxiesConnue(const String& AUrl) override;
    void RenommerUrlConfigProxiesConnue(const String& AAvant, const String& AApres) override;
    void SupprimerTabUrlConfigProxiesConnues(const TypeTabChaines& ATabUrl) override;
    void AjouterUrlTest(const String& AUrl) override;
    void RenommerUrlTest(const String& AAvant, const String& AApres) override;
    bool UrlTestModifiable(const String& AUrl) override;
    void SupprimerTabUrlTest(const TypeTabChaines& ATabUrl) override;
    TypeTabChaines GetTabProxiesAvecInfoAuth() override;
    void SupprimerInfoAuthDeProxies(const TypeTabChaines& ATabProxies) override;
    void CopierConfigKorvaVersConfigSysteme() override;
    void TesterProxy(TypeTabResultatsTestsConfigClientsHttp& AResultats, const String& AProxy,
                     IAttente* AReveil) override;
    void TesterUrlConfigProxies(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                const String& AUrl, IAttente* AReveil) override;
    void TesterConfig(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                      IAttente* AReveil) override;
    void RechercherAutresConfigs(TypeTabPropositionsModifConfigClientsHttp& APropositions,
                                 IAttente* AReveil) override;
    void AppliquerPropositionModifConfig(
        const TypePropositionModifConfigClientsHttp& AProposition) override;
    void VerifierChangementConfig(bool AVerifierConfigSysteme) override;
    void Abonner(IAbonneChangementConfigClientsHttp* AAbonne) override;
    void Desabonner(IAbonneChangementConfigClientsHttp* AAbonne) override;

    // --- the sessions -------------------------------------------------------------------
    TSessionClientsHttp* GetSessionSansAnciennesVersionsTLS() override;
    TSessionClientsHttp* GetSessionAvecAnciennesVersionsTLS() override;
    TSessionClientsHttp* GetSession() override;
    Ref<ISessionsClientsHttp> CreerSessionsPourAutreThread() override;

    // Queues, without waiter, the search of the browsers' proxy settings and the two
    // discoveries of the network's script address (by DHCP, by DNS).
    void LancerRecherchesArrierePlan();

    // Credentials for AProxy; the base has nobody to ask and answers False.
    virtual bool DemanderInfoAuthProxy(const String& AProxy, TypeInfoAuthHttp& AInfoAuth);

    TThreadConfigClientsHttp* ThreadConfig() const { return FThreadConfig; }
    int32_t NbRequetesEnCours() const { return FNbRequetesEnCours; }
    String UserAgent() const { return FConfig.GetUserAgent(); }

private:
    friend class TSessionClientsHttpAvecGestionProxy;

    // Runs a watcher change; True (and the sessions reconfigured) when the copy was
    // replaced.
    template <class F>
    void Modifier(F AChangement);
    void ReconfigurerSessions();
    TSessionClientsHttp* Session(TSessionClientsHttp*& ASession, bool AAnciennesVersionsTLS);
    // Runs the tests of AConfig, asking for credentials and testing again while some are
    // given.
    void Tester(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                const TypeConfigClientsHttp& AConfig, IAttente* AReveil);
    // A fresh record with the copy's user agent and TLS choices.
    TypeConfigClientsHttp ConfigVierge() const;
    // True when the first request at least was given credentials.
    bool DemanderInfoAuthDemandes(const TypeTabDemandesAuthProxy& ADemandes);

    TThreadConfigClientsHttp* FThreadConfig = nullptr;
    bool FProprietaireThread = false;
    TypeConfigClientsHttp FConfig;
    int32_t FNbRequetesEnCours = 0;
    Ref<IInvocateurMultiple<IAbonneChangementConfigClientsHttp>> FAbonnes;
    TSessionClientsHttp* FSessionSansAnciennesVersionsTLS = nullptr; // owned
    TSessionClientsHttp* FSessionAvecAnciennesVersionsTLS = nullptr; // owned
    TSessionClientsHttp* FSessionSelonConfig = nullptr;              // owned
};
