#pragma once
// What every part of the program reads and changes of the HTTP client configuration, through
// the sessions service; and the notice its subscribers receive after each change.

#include "http/client/Type_GenreConfigProxyClientsHttp.h"
#include "http/client/Type_PropositionModifConfigClientsHttp.h"
#include "http/client/Type_ResultatTestConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class IAttente;

class IAbonneChangementConfigClientsHttp : public virtual IInterface {
    KT_INTERFACE(IAbonneChangementConfigClientsHttp, "{C740EB52-E3F2-4582-A9ED-19E341617AA7}")
public:
    // Called after every change that reconfigured the sessions, on the thread that made it.
    virtual void SurChangementConfig() = 0;
};
KT_INFOS_INTERFACE(IAbonneChangementConfigClientsHttp, IInterface, KT_METHODE(SurChangementConfig))

class IConfigClientsHttp : public virtual IInterface {
    KT_INTERFACE(IConfigClientsHttp, "{7DC48AC8-F37E-4533-8D3D-9B9BC282A250}")
public:
    using TypeTabChaines = std::vector<String>;

    virtual bool GetUtiliserVersionsTLSDuSysteme() = 0;
    virtual bool GetSansSupportTls1_3() = 0;
    virtual bool GetAnciennesVersionsTLS() = 0;
    virtual void SetAnciennesVersionsTLS(bool AValeur) = 0;
    virtual TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() = 0;
    virtual void SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre) = 0;
    virtual String GetProxyHttpSysteme() = 0;
    virtual String GetProxyHttpsSysteme() = 0;
    virtual TypeTabChaines GetTabExceptionsProxiesSysteme() = 0;
    virtual String GetProxyHttpKorva() = 0;
    virtual void SetProxyHttpKorva(const String& AProxy) = 0;
    virtual String GetProxyHttpsKorva() = 0;
    virtual void SetProxyHttpsKorva(const String& AProxy) = 0;
    virtual TypeTabChaines GetTabExceptionsProxiesKorva() = 0;
    virtual void SetTabExceptionsProxiesKorva(const TypeTabChaines& ATabExceptions) = 0;
    virtual String GetUrlConfigProxies() = 0;
    virtual void SetUrlConfigProxies(const String& AUrl) = 0;
    virtual TypeTabChaines GetTabProxiesConnus() = 0;
    virtual TypeTabChaines GetTabExceptionsProxiesConnues() = 0;
    virtual TypeTabChaines GetTabUrlConfigProxiesConnues() = 0;
    // The built-in address first.
    virtual TypeTabChaines GetTabUrlTest() = 0;
    virtual void AjouterProxyConnu(const String& AProxy) = 0;
    virtual void RenommerProxyConnu(const String& AAvant, const String& AApres) = 0;
    virtual bool ProxyConnuModifiable(const String& AProxy) = 0;
    virtual void SupprimerTabProxiesConnus(const TypeTabChaines& ATabProxies) = 0;
    virtual void AjouterExceptionProxiesConnue(const String& AException) = 0;
    virtual void RenommerExceptionProxiesConnue(const String& AAvant, const String& AApres) = 0;
    virtual bool ExceptionProxiesConnueModifiable(const String& AException) = 0;
    virtual void SupprimerTabExceptionsProxiesConnues(const TypeTabChaines& ATabExceptions) = 0;
    virtual void AjouterUrlConfigProxiesConnue(const String& AUrl) = 0;
    virtual void RenommerUrlConfigProxiesConnue(const String& AAvant, const String& AApres) = 0;
    virtual void SupprimerTabUrlConfigProxiesConnues(const TypeTabChaines& ATabUrl) = 0;
    virtual void AjouterUrlTest(const String& AUrl) = 0;
    virtual void RenommerUrlTest(const String& AAvant, const String& AApres) = 0;
    virtual bool UrlTestModifiable(const String& AUrl) = 0;
    virtual void SupprimerTabUrlTest(const TypeTabChaines& ATabUrl) = 0;
    // The proxies whose credentials are stored (the master copy alone holds them).
    virtual TypeTabChaines GetTabProxiesAvecInfoAuth() = 0;
    virtual void SupprimerInfoAuthDeProxies(const TypeTabChaines& ATabProxies) = 0;
    virtual void CopierConfigKorvaVersConfigSysteme() = 0;
    // The tests wait through AReveil, the caller's waiting service.
    virtual void TesterProxy(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                             const String& AProxy, IAttente* AReveil) = 0;
    virtual void TesterUrlConfigProxies(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                                        const String& AUrl, IAttente* AReveil) = 0;
    virtual void TesterConfig(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                              IAttente* AReveil) = 0;
    virtual void RechercherAutresConfigs(TypeTabPropositionsModifConfigClientsHttp& APropositions,
                                         IAttente* AReveil) = 0;
    virtual void
    AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition) = 0;
    virtual void VerifierChangementConfig(bool AVerifierConfigSysteme) = 0;
    virtual void Abonner(IAbonneChangementConfigClientsHttp* AAbonne) = 0;
    virtual void Desabonner(IAbonneChangementConfigClientsHttp* AAbonne) = 0;
};
