#pragma once
// The configuration of the program's HTTP clients: TLS choices, the kind of proxy
// configuration in force, the system's and this program's proxies and exceptions, the
// auto-configuration address, the lists offered for choice, the test addresses and the
// credentials of each proxy. A revision counter grows with every effective change, so that
// the owner of the file "ConfigClientsHttp.xcfg" knows when to write it.
//
// Every list is kept sorted in the user's locale ignoring case, without two entries equal
// ignoring case; the setters trim what they store.

#include "http/client/ClientHttp.h"
#include "http/client/Type_GenreConfigProxyClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

struct TypePropositionModifConfigClientsHttp;
class TMagasinSecretsProxiesHttp;

// Scheme bits of proxy authentication.
inline constexpr uint32_t kSchemaAuthBasic = 1;
inline constexpr uint32_t kSchemaAuthNtlm = 2;
inline constexpr uint32_t kSchemaAuthPassport = 4;
inline constexpr uint32_t kSchemaAuthDigest = 8;
inline constexpr uint32_t kSchemaAuthNegotiate = 16;

// The file's name, in the folder the special-folder service gives for "Commun".
inline constexpr const Char* kNomFichierConfigClientsHttp = u"ConfigClientsHttp.xcfg";

class TypeConfigClientsHttp {
public:
    using TypeTabChaines = std::vector<String>;

    // The HTTPS page of the maker's site that every configuration test tries first.
    static String UrlTestBuiltIn();
    static void SetUrlTestBuiltIn(const String& AUrl);

    // --- properties ---------------------------------------------------------------------
    int32_t Revision() const { return FRevision; }
    int32_t GetRevision() const { return FRevision; }

    const String& GetUserAgent() const { return FUserAgent; }
    void SetUserAgent(const String& AValeur);
    bool GetUtiliserVersionsTLSDuSysteme() const { return FUtiliserVersionsTLSDuSysteme; }
    void SetUtiliserVersionsTLSDuSysteme(bool AValeur);
    bool GetSansSupportTls1_3() const { return FSansSupportTls1_3; }
    void SetSansSupportTls1_3(bool AValeur);
    bool GetAnciennesVersionsTLS() const { return FAnciennesVersionsTLS; }
    void SetAnciennesVersionsTLS(bool AValeur);
    TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() const { return FGenreConfigProxy; }
    void SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AValeur);

    // The four proxies also join TabProxiesConnus.
    const String& GetProxyHttpSysteme() const { return FProxyHttpSysteme; }
    void SetProxyHttpSysteme(const String& AValeur);
    const String& GetProxyHttpsSysteme() const { return FProxyHttpsSysteme; }
    void SetProxyHttpsSysteme(const String& AValeur);
    // Its entries also join TabExceptionsProxiesConnues.
    const TypeTabChaines& GetTabExceptionsProxiesSysteme() const {
        return FTabExceptionsProxiesSysteme;
    }
    void SetTabExceptionsProxiesSysteme(const TypeTabChaines& AValeur);

    const String& GetProxyHttpKorva() const { return FProxyHttpKorva; }
    void SetProxyHttpKorva(const String& AValeur);
    const String& GetProxyHttpsKorva() const { return FProxyHttpsKorva; }
    void SetProxyHttpsKorva(const String& AValeur);
    const TypeTabChaines& GetTabExceptionsProxiesKorva() const {
        return FTabExceptionsProxiesKorva;
    }
    void SetTabExceptionsProxiesKorva(const TypeTabChaines& AValeur);

    // Also joins TabUrlConfigProxiesConnues.
    const String& GetUrlConfigProxies() const { return FUrlConfigProxies; }
    void SetUrlConfigProxies(const String& AValeur);

    const TypeTabChaines& GetTabProxiesConnus() const { return FTabProxiesConnus; }
    void SetTabProxiesConnus(const TypeTabChaines& AValeur);
    const TypeTabChaines& GetTabExceptionsProxiesConnues() const {
        return FTabExceptionsProxiesConnues;
    }
    void SetTabExceptionsProxiesConnues(const TypeTabChaines& AValeur);
    const TypeTabChaines& GetTabUrlConfigProxiesConnues() const {
        return FTabUrlConfigProxiesConnues;
    }
    void SetTabUrlConfigProxiesConnues(const TypeTabChaines& AValeur);
    const TypeTabChaines& GetTabUrlTest() const { return FTabUrlTest; }
    void SetTabUrlTest(const TypeTabChaines& AValeur);

    // --- the lists ----------------------------------------------------------------------
    void AjouterProxyConnu(const String& AProxy);
    // False for an empty proxy and for the system's two proxies.
    bool ProxyConnuModifiable(const String& AProxy) const;
    // When modifiable: out of the list, out of the program's two proxies, and its
    // credentials dropped.
    void SupprimerProxyConnu(const String& AProxy);
    void AjouterExceptionProxiesConnue(const String& AException);
    // False for an exception that the system sets.
    bool ExceptionProxiesConnueModifiable(const String& AException) const;
    void SupprimerExceptionProxiesConnue(const String& AException);
    void AjouterUrlConfigProxiesConnue(const String& AUrl);
    void SupprimerUrlConfigProxiesConnue(const String& AUrl);
    void AjouterUrlTest(const String& AUrl);
    // True for an address of TabUrlTest (never for the built-in one).
    bool UrlTestModifiable(const String& AUrl) const;
    void SupprimerUrlTest(const String& AUrl);
    // The built-in address, then TabUrlTest.
    TypeTabChaines GetTabUrlTestPlusBuiltIn() const;

    // AException at its sorted place when absent; no trimming, no revision.
    static void InsererDansTabExceptions(const String& AException, TypeTabChaines& ATabExceptions);

    // --- credentials --------------------------------------------------------------------
    // The credentials to offer a proxy that asked with these schemes (ASchemas, the
    // supported bits; APremierSchema, the one it prefers). Digest or Basic only: Digest
    // first. Credentials stored for another scheme are not sent with Basic unless the proxy
    // is reached over TLS ("https://..."): the answer is then False with ASchemaRetenu
    // Basic, so that the user is asked, and credentials stored for Basic are the user's
    // consent. AInfoAuth: in, the credentials the proxy has just refused (or none); out,
    // the ones to try.
    bool TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas, uint32_t APremierSchema,
                             uint32_t& ASchemaRetenu, TypeInfoAuthHttp& AInfoAuth);
    void SetInfoAuthProxy(const String& AProxy, const TypeInfoAuthHttp& AInfoAuth);
    // A copy of what is stored for AProxy, whatever its scheme; False when nothing is.
    bool TryGetInfoAuthStockees(const String& AProxy, TypeInfoAuthHttp& AInfoAuth) const;
    TypeTabChaines GetTabProxiesAvecInfoAuth() const { return FTabProxiesAvecInfoAuth; }
    void SupprimerInfoAuthDeProxy(const String& AProxy);

    // Every field but the credentials.
    TypeConfigClientsHttp Dupliquer() const;

    // --- the file -----------------------------------------------------------------------
    // The record's element "Version1" of the root. Nothing is read without it. A bad
    // element raises (EConvertError for a bad Boolean or scheme, the holders' errors for
    // a bad stored form, EErreurXml for a missing part) and leaves the record as it was.
    // The passwords come from the per-user store (the user's own one when none is given),
    // or from the file's own element as older files kept them.
    void LireXml(const Ref<IElementXml>& ANoeudRacine,
                 const TMagasinSecretsProxiesHttp* AMagasin = nullptr);
    // Replaces the element; the passwords go to the per-user store, never to the file.
    void EcrireXml(const Ref<IElementXml>& ANoeudRacine,
                   const TMagasinSecretsProxiesHttp* AMagasin = nullptr) const;

    // --- what sessions ask --------------------------------------------------------------
    TypeInfoProxyHttp ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp AGenre) const;
    TypeInfoProxyHttp ConstruireInfoProxy() const;
    TypeInfoCreationSessionClientsHttp ConstruireInfoCreation(bool AAnciennesVersionsTLS) const;
    void AffecterInfoProxySysteme(const TypeInfoProxyHttp& AInfoProxy);
    void AppliquerPropositionModif(const TypePropositionModifConfigClientsHttp& AProposition);
    // True with the proxy (possibly none) for the server; False when a script or the
    // discovery must run first (AUrlAutoProxy then names the script, or is empty).
    bool TryGetProxyEffectif(const String& ANomServeur, bool AHttps, String& AProxy,
                             String& AUrlAutoProxy) const;
    String GetProxyEffectifConfigSysteme(const String& ANomServeur, bool AHttps) const;

private:
    void SetChaine(String& AChamp, const String& AValeur);
    void SetBooleen(bool& AChamp, bool AValeur);
    // Empties the list and inserts the entries, unless AValeur is the list itself.
    bool SetTableau(TypeTabChaines& AChamp, const TypeTabChaines& AValeur);
    void Inserer(TypeTabChaines& ATab, const String& AValeur);
    void Retirer(TypeTabChaines& ATab, const String& AValeur);
    void LireElement(const Ref<INoeudXml>& AVersion1, const TMagasinSecretsProxiesHttp& AMagasin);

    int32_t FRevision = 0;
    String FUserAgent;
    bool FUtiliserVersionsTLSDuSysteme = false;
    bool FSansSupportTls1_3 = false;
    bool FAnciennesVersionsTLS = false;
    TypeGenreConfigProxyClientsHttp FGenreConfigProxy = gcpConfigSysteme;
    String FProxyHttpSysteme;
    String FProxyHttpsSysteme;
    TypeTabChaines FTabExceptionsProxiesSysteme;
    String FProxyHttpKorva;
    String FProxyHttpsKorva;
    TypeTabChaines FTabExceptionsProxiesKorva;
    String FUrlConfigProxies;
    TypeTabChaines FTabProxiesConnus;
    TypeTabChaines FTabExceptionsProxiesConnues;
    TypeTabChaines FTabUrlConfigProxiesConnues;
    TypeTabChaines FTabUrlTest;
    TypeTabChaines FTabProxiesAvecInfoAuth;
    std::vector<TypeInfoAuthHttp> FTabInfoAuth;
};
