/*
 * Stands in for the HTTP sessions service so that a test decides beforehand what its callers will
 * see. The test fills Reponses and, if needed, PendantFiche, runs the code under test, then reads
 * AttentesTests and Ouvertures to check what was asked. No separate cursor exists: the size of
 * AttentesTests selects the next answer, so clearing that list restarts the script from its first
 * answer. Nothing is locked, so calls and readings must not overlap between threads.
 */
#pragma once
// A sessions service for the tests of what calls the configuration tests and the
// configuration window: each TesterConfig plays the next scripted answer (which may raise),
// AfficherFicheConfig notes its arguments and plays its own gesture. Every other operation
// raises: the code under test has no business with it.

#include "foundation/objects/ObjetInterfacable.h"
#include "http/client/I_SessionsClientsHttp.h"

#include <functional>
#include <vector>

namespace essais {

// One object answers for both interfaces, so the code under test can go from the service to its
// graphical side and still reach the same script and the same records.
class TSessionsClientsHttpScriptees : public TObjetInterfacable,
                                      public virtual ISessionsClientsHttp,
                                      public virtual ISessionsClientsHttpAppGraphique {
    KT_CLASSE(TSessionsClientsHttpScriptees, TObjetInterfacable)
public:
    using TypeReponseTest = std::function<TypeTabResultatsTestsConfigClientsHttp()>;
    // The arguments of one opening, as received. The pointers are borrowed and may outlive what
    // they point to, so after the call they are good for comparing addresses and not for use.
    struct TypeOuvertureFiche {
        TWinControl* Owner = nullptr;
        IAttente* Attente = nullptr;
        bool Rechercher = false;
    };

    TSessionsClientsHttpScriptees() : TObjetInterfacable(true) {}

    // An answer giving these results.
    static TypeReponseTest Repondre(TypeTabResultatsTestsConfigClientsHttp AResultats);
    // One result per address, in that state.
    static TypeTabResultatsTestsConfigClientsHttp Resultats(
        std::initializer_list<std::pair<const char16_t*, TypeEtatTestConfigClientsHttp>> AEtats);

    // The answers of the successive tests; a test past the last one fails the test.
    std::vector<TypeReponseTest> Reponses;
    // The waiting service each test was given, in order.
    std::vector<IAttente*> AttentesTests;
    // One entry per opening, in call order; empty means that the window was never asked for.
    std::vector<TypeOuvertureFiche> Ouvertures;
    // Played while the window is "open" (it may raise).
    std::function<void()> PendantFiche;

    // The answer is complete when the call returns. AReveil is only noted, and this class neither
    // waits on it nor signals it. When the scripted answer raises, AResultats keeps what the
    // caller had put in it, but the call still counts and the next one plays the following answer.
    void TesterConfig(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                      IAttente* AReveil) override;
    // Returns as soon as PendantFiche has run, or at once when none is set. A gesture that leads
    // to a second opening nests inside the first, and both are recorded in the order they began.
    void AfficherFicheConfig(TWinControl* AOwner, IAttente* AAttente, bool ARechercher) override;

    // Even a plain read raises. Returning false or an empty text would let the caller carry on
    // with a setting that no test chose.
    bool GetUtiliserVersionsTLSDuSysteme() override { Imprevu(); }
    bool GetSansSupportTls1_3() override { Imprevu(); }
    bool GetAnciennesVersionsTLS() override { Imprevu(); }
    void SetAnciennesVersionsTLS(bool) override { Imprevu(); }
    TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() override { Imprevu(); }
    void SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp) override { Imprevu(); }
    String GetProxyHttpSysteme() override { Imprevu(); }
    String GetProxyHttpsSysteme() override { Imprevu(); }
    TypeTabChaines GetTabExceptionsProxiesSysteme() override { Imprevu(); }
    String GetProxyHttpKorva() override { Imprevu(); }
    void SetProxyHttpKorva(const String&) override { Imprevu(); }
    String GetProxyHttpsKorva() override { Imprevu(); }
    void SetProxyHttpsKorva(const String&) override { Imprevu(); }
    TypeTabChaines GetTabExceptionsProxiesKorva() override { Imprevu(); }
    void SetTabExceptionsProxiesKorva(const TypeTabChaines&) override { Imprevu(); }
    String GetUrlConfigProxies() override { Imprevu(); }
    void SetUrlConfigProxies(const String&) override { Imprevu(); }
    TypeTabChaines GetTabProxiesConnus() override { Imprevu(); }
    TypeTabChaines GetTabExceptionsProxiesConnues() override { Imprevu(); }
    TypeTabChaines GetTabUrlConfigProxiesConnues() override { Imprevu(); }
    TypeTabChaines GetTabUrlTest() override { Imprevu(); }
    void AjouterProxyConnu(const String&) override { Imprevu(); }
    void RenommerProxyConnu(const String&, const String&) override { Imprevu(); }
    bool ProxyConnuModifiable(const String&) override { Imprevu(); }
    void SupprimerTabProxiesConnus(const TypeTabChaines&) override { Imprevu(); }
    void AjouterExceptionProxiesConnue(const String&) override { Imprevu(); }
    void RenommerExceptionProxiesConnue(const String&, const String&) override { Imprevu(); }
    bool ExceptionProxiesConnueModifiable(const String&) override { Imprevu(); }
    void SupprimerTabExceptionsProxiesConnues(const TypeTabChaines&) override { Imprevu(); }
    void AjouterUrlConfigProxiesConnue(const String&) override { Imprevu(); }
    void RenommerUrlConfigProxiesConnue(const String&, const String&) override { Imprevu(); }
    void SupprimerTabUrlConfigProxiesConnues(const TypeTabChaines&) override { Imprevu(); }
    void AjouterUrlTest(const String&) override { Imprevu(); }
    void RenommerUrlTest(const String&, const String&) override { Imprevu(); }
    bool UrlTestModifiable(const String&) override { Imprevu(); }
    void SupprimerTabUrlTest(const TypeTabChaines&) override { Imprevu(); }
    TypeTabChaines GetTabProxiesAvecInfoAuth() override { Imprevu(); }
    void SupprimerInfoAuthDeProxies(const TypeTabChaines&) override { Imprevu(); }
    void CopierConfigKorvaVersConfigSysteme() override { Imprevu(); }
    // Does not draw on Reponses and notes no wait: only TesterConfig moves the script forward.
    void TesterProxy(TypeTabResultatsTestsConfigClientsHttp&, const String&, IAttente*) override {
        Imprevu();
    }
    void TesterUrlConfigProxies(TypeTabResultatsTestsConfigClientsHttp&, const String&,
                                IAttente*) override {
        Imprevu();
    }
    void RechercherAutresConfigs(TypeTabPropositionsModifConfigClientsHttp&, IAttente*) override {
        Imprevu();
    }
    void AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp&) override {
        Imprevu();
    }
    void VerifierChangementConfig(bool) override { Imprevu(); }
    // Subscribing raises too, so code that listens for configuration changes needs real bodies
    // here, for both this and Desabonner, before it can be tested with this class.
    void Abonner(IAbonneChangementConfigClientsHttp*) override { Imprevu(); }
    void Desabonner(IAbonneChangementConfigClientsHttp*) override { Imprevu(); }
    // No session is ever handed out, so the code under test cannot send a request through this
    // service.
    TSessionClientsHttp* GetSessionSansAnciennesVersionsTLS() override { Imprevu(); }
    TSessionClientsHttp* GetSessionAvecAnciennesVersionsTLS() override { Imprevu(); }
    TSessionClientsHttp* GetSession() override { Imprevu(); }
    Ref<ISessionsClientsHttp> CreerSessionsPourAutreThread() override { Imprevu(); }

private:
    // The attribute is what allows the overrides above that have a return type to do without a
    // return statement. The definition must therefore leave by an exception on every path; a
    // version that came back would be undefined behaviour.
    [[noreturn]] static void Imprevu();
};

} // namespace essais
