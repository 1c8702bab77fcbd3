/*
 * Declares one object that answers both for HTTP sessions and for their graphical configuration,
 * so a caller can hold it through either interface. Its overrides follow the life of a
 * configuration: reading and setting values, keeping the known proxies, exceptions and addresses,
 * testing them, subscribing to changes, and handing out sessions. What the object really holds is
 * small: two services and a flag, received at construction and read back through plain inline
 * getters. The private static function at the end is the common way out for operations that cannot
 * be served.
 */
#pragma once
// Stand-in of the graphical HTTP sessions service, only registered by the console until the
// real service (sessions, configuration file and its watcher, the configuration window)
// comes: it keeps what it was created with, opens no window and serves no session (each
// operation raises RS_ConfigClientsHttpIndisponible).

#include "foundation/objects/ObjetInterfacable.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "platform/rtl/ChainesRessource.h"

// Names are enough here, since these types appear as pointers and as Ref parameters; code that
// calls their methods needs the full definitions.
class IDossierSpecial;
class IInformationApplication;

// "La configuration des clients HTTP n'est pas encore disponible dans cette version de la
// console."
extern const TChaineRessource RS_ConfigClientsHttpIndisponible;

// Both interfaces are inherited virtually, so a base that they too inherit virtually exists once
// in the object and conversions to it stay unambiguous.
class TSessionsClientsHttpAppGraphique : public TObjetInterfacable,
                                         public virtual ISessionsClientsHttp,
                                         public virtual ISessionsClientsHttpAppGraphique {
    KT_CLASSE(TSessionsClientsHttpAppGraphique, TObjetInterfacable)
public:
    // Takes bare pointers while the members are Ref, so the object keeps its own hold on both
    // services for as long as it lives.
    TSessionsClientsHttpAppGraphique(IInformationApplication* AInformationApplication,
                                     IDossierSpecial* ADossierSpecial,
                                     bool AUserAgentAvecNomOrdinateur);

    // Reads the stored flag and does not raise, unlike the overrides below.
    bool UserAgentAvecNomOrdinateur() const { return FUserAgentAvecNomOrdinateur; }
    // Raises RS_ConfigClientsHttpIndisponible: there is no window to open yet.
    void AfficherFicheConfig(TWinControl* AOwner, IAttente* AAttente, bool ARechercher) override;

    // A caller must not expect a neutral answer such as false or an empty list from these getters:
    // the exception comes in place of a value, so screens that read several settings have to be
    // ready for it on the first one.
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
    // As the subscription ends in an exception, a caller that subscribes has nothing registered to
    // undo afterwards, and its cleanup must not count on the matching call succeeding.
    void Abonner(IAbonneChangementConfigClientsHttp* AAbonne) override;
    void Desabonner(IAbonneChangementConfigClientsHttp* AAbonne) override;
    TSessionClientsHttp* GetSessionSansAnciennesVersionsTLS() override;
    TSessionClientsHttp* GetSessionAvecAnciennesVersionsTLS() override;
    TSessionClientsHttp* GetSession() override;
    // The result is a Ref that the caller holds itself, whereas the three session getters above
    // return bare pointers.
    Ref<ISessionsClientsHttp> CreerSessionsPourAutreThread() override;

    // Lends the pointer without giving a reference: it stays good while this object lives, and a
    // caller that keeps it longer must take its own Ref.
    IInformationApplication* InformationApplication() const {
        return FInformationApplication.Get();
    }

private:
    // The noreturn mark lets an override that has a result type end on this call without a return
    // statement. It is also a promise: coming back normally from it would be undefined behaviour,
    // so it has to leave by an exception.
    [[noreturn]] static void Indisponible();

    Ref<IInformationApplication> FInformationApplication;
    Ref<IDossierSpecial> FDossierSpecial;
    // Has no initial value here, so a constructor must set it before the getter reads it.
    bool FUserAgentAvecNomOrdinateur;
};
