#include "http/client/TraitementAutoProxy.h"

#include "foundation/services/AttenteBloquante.h"
#include "http/client/ClientHttp.h"
#include "http/client/ExceptionWinhttp.h"
#include "http/client/TraitementWpad.h"
#include "http/client/Type_ConfigClientsHttp.h"
#include "http/client/Type_UrlDecomposee.h"
#include "platform/rtl/Format.h"
#include "platform/system/ErreursHttp.h"
#include "platform/system/RequetesHttp.h"
#include "platform/system/ScriptsConfigProxy.h"

#include <mutex>

KT_CHAINE_RESSOURCE(RS_AutoProxyUrl_S,
                    u"Appel au service AutoProxy en utilisant l'adresse de configuration "
                    u"automatique %s");
KT_CHAINE_RESSOURCE(RS_AutoProxyWpad, u"Appel au service AutoProxy en mode automatique");
KT_CHAINE_RESSOURCE(RS_UrlEvaluee_S, u"Adresse évaluée : %s");
KT_CHAINE_RESSOURCE(RS_ProxiesObtenus_S, u"Serveurs proxy obtenus : %s");

namespace {

// A script is small: a larger answer is refused rather than evaluated.
constexpr uint64_t kTailleMaxScript = 1024 * 1024;
constexpr int32_t kDelaiScript = 30000; // milliseconds, each phase of the fetch

// The script's text, fetched directly (as the system fetches it: never through the proxy
// it designates); false when it cannot be had.
bool TelechargerScript(TSessionClientsHttp* ASession, const String& AUrlConfig,
                       std::string& AScript) {
    try {
        const TypeUrlDecomposee url(AUrlConfig);
        TypeInfoCreationSessionClientsHttp info;
        if (ASession != nullptr) info = ASession->InfoCreation();
        info.InfoProxy = TypeInfoProxyHttp{};
        info.InfoProxy.GenreConfig = plateforme::kSansProxy;
        TSessionClientsHttp session(info);
        TClientHttp client(&session, url.NomServeur, url.PortTcp);
        Ref<IAttente> attente(Creer<TAttenteBloquante>());
        TRequeteHttp requete(&client, attente.Get(), u"GET", url.ParamUrl + url.ExtraInfo,
                             url.Https, true, u"HTTP/1.1");
        requete.AffecterTimeOuts(kDelaiScript, kDelaiScript, kDelaiScript, kDelaiScript);
        requete.SetTailleMaxReponse(kTailleMaxScript);
        requete.Executer({}, String());
        if (requete.StatutReponse() != u"200") return false;
        const std::vector<uint8_t>& corps = requete.Reponse();
        AScript.assign(corps.begin(), corps.end());
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// The proxies of an evaluation's answer ("PROXY a:1; PROXY b:2; DIRECT"), in order, up to
// the first direct connection; the other kinds (SOCKS) are not for an HTTP client.
String ProxiesDepuisReponse(const std::string& AReponse) {
    String proxies;
    size_t debut = 0;
    while (debut <= AReponse.size()) {
        size_t fin = AReponse.find(';', debut);
        if (fin == std::string::npos) fin = AReponse.size();
        std::string element = AReponse.substr(debut, fin - debut);
        debut = fin + 1;
        const size_t mot = element.find_first_not_of(" \t");
        if (mot == std::string::npos) continue;
        element.erase(0, mot);
        const size_t blanc = element.find_first_of(" \t");
        std::string genre = element.substr(0, blanc);
        for (char& c : genre)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (genre == "DIRECT") break;
        if (blanc == std::string::npos || (genre != "PROXY" && genre != "HTTP" && genre != "HTTPS"))
            continue;
        std::string adresse = element.substr(blanc);
        const size_t a = adresse.find_first_not_of(" \t");
        const size_t z = adresse.find_last_not_of(" \t");
        if (a == std::string::npos) continue;
        adresse = adresse.substr(a, z - a + 1);
        if (!proxies.empty()) proxies += u";";
        proxies += plateforme::DeUtf8(adresse);
    }
    return proxies;
}

std::mutex gVerrouCreation;
TraitementAutoProxy::TCreation gCreation;

Ref<ITraitementAutoProxy> CreationDeLaDetection(TThreadConfigClientsHttp* AThreadConfig,
                                                TSessionClientsHttp* ASession,
                                                const String& AUrlConfig, const String& AUrl) {
    return Ref<ITraitementAutoProxy>(
        Creer<TTraitementAutoProxy>(nullptr, AThreadConfig, ASession, AUrlConfig, AUrl));
}

} // namespace

bool TraitementAutoProxy::ObtenirProxiesPourUrl(TSessionClientsHttp* ASession,
                                                const String& AUrlConfig, const String& AUrl,
                                                String& AProxies, uint32_t& ACode) {
    AProxies.clear();
    ACode = 0;
    String urlConfig = AUrlConfig;
    if (urlConfig.empty() &&
        !TraitementWpad::DetecterUrlConfigProxies(
            WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A, urlConfig)) {
        ACode = plateforme::ERROR_WINHTTP_AUTODETECTION_FAILED;
        return false;
    }
    TypeUrlDecomposee url;
    if (!url.TrySetUrlComplete(AUrl)) {
        ACode = plateforme::ERROR_WINHTTP_INVALID_URL;
        return false;
    }
    std::string script;
    if (!TelechargerScript(ASession, urlConfig, script)) {
        ACode = plateforme::ERROR_WINHTTP_UNABLE_TO_DOWNLOAD_SCRIPT;
        return false;
    }
    std::string reponse, erreur;
    if (!plateforme::EvaluerScriptConfigProxy(script, plateforme::EnUtf8(AUrl),
                                              plateforme::EnUtf8(url.NomServeur), reponse,
                                              erreur)) {
        ACode = plateforme::ERROR_WINHTTP_BAD_AUTO_PROXY_SCRIPT;
        return false;
    }
    AProxies = ProxiesDepuisReponse(reponse);
    return true;
}

// --- TThreadAutoProxy -------------------------------------------------------------------

KT_DEFINIR_CLASSE(TThreadAutoProxy, TThreadTraitementConfigClientsHttp)

TThreadAutoProxy::TThreadAutoProxy(TThreadConfigClientsHttp* AThreadConfig,
                                   TSessionClientsHttp* AHandleSession, const String& AUrlConfig,
                                   const String& AUrl)
    : TThreadTraitementConfigClientsHttp(AThreadConfig), FHandleSession(AHandleSession), FUrl(AUrl),
      FUrlConfig(AUrlConfig) {}

void TThreadAutoProxy::Tracer(const String& ALigne) {
    FTraces += ALigne + u"\r\n";
}

void TThreadAutoProxy::Execute() {
    try {
        if (!FUrlConfig.empty()) {
            Tracer(Format(RS_AutoProxyUrl_S, {FUrlConfig}));
        } else {
            Tracer(RS_AutoProxyWpad);
        }
        Tracer(Format(RS_UrlEvaluee_S, {FUrl}));
        String proxies;
        uint32_t code = 0;
        if (TraitementAutoProxy::ObtenirProxiesPourUrl(FHandleSession, FUrlConfig, FUrl, proxies,
                                                       code)) {
            FProxies = proxies;
            Tracer(Format(RS_ProxiesObtenus_S, {FProxies}));
            FSucces = true;
        } else {
            Tracer(EExceptionWinhttp(code, u"WinHttpGetProxyForUrl").Message);
        }
    } catch (const Exception& e) {
        Tracer(e.Message);
    } catch (const std::exception& e) {
        Tracer(plateforme::DeUtf8(e.what()));
    }
}

// --- TTraitementAutoProxy ---------------------------------------------------------------

KT_DEFINIR_CLASSE(TTraitementAutoProxy, TTraitementConfigClientsHttp, ITraitementAutoProxy)

TTraitementAutoProxy::TTraitementAutoProxy(IReveilThread* AReveilThread,
                                           TThreadConfigClientsHttp* AThreadConfig,
                                           TSessionClientsHttp* AHandleSession,
                                           const String& AUrlConfig, const String& AUrl)
    : TTraitementConfigClientsHttp(AReveilThread), FUrl(AUrl) {
    DemarrerThread(new TThreadAutoProxy(AThreadConfig, AHandleSession, AUrlConfig, AUrl));
}

TTraitementAutoProxy* TTraitementAutoProxy::CreateCompUrl(IReveilThread* AReveilThread,
                                                          TThreadConfigClientsHttp* AThreadConfig,
                                                          TSessionClientsHttp* AHandleSession,
                                                          const String& AUrlConfig,
                                                          const String& ANomServeur,
                                                          uint16_t APortTcp, bool AHttps) {
    TypeUrlDecomposee url;
    url.Https = AHttps;
    url.NomServeur = ANomServeur;
    url.PortTcp = APortTcp;
    return Creer<TTraitementAutoProxy>(AReveilThread, AThreadConfig, AHandleSession, AUrlConfig,
                                       url.UrlComplete());
}

void TTraitementAutoProxy::Traiter(TypeConfigClientsHttp& AConfig) {
    if (GetAcheve() || !ThreadTermine()) return;
    const TThreadAutoProxy* thread = static_cast<TThreadAutoProxy*>(FThread);
    FSucces = thread->Succes();
    const String& proxies = thread->Proxies();
    if (!proxies.empty()) {
        bool premier = true;
        size_t debut = 0;
        while (debut <= proxies.size()) {
            size_t fin = proxies.find(u';', debut);
            if (fin == String::npos) fin = proxies.size();
            const String element = proxies.substr(debut, fin - debut);
            AConfig.AjouterProxyConnu(element);
            if (premier) FProxy = element;
            premier = false;
            debut = fin + 1;
        }
    }
    FTraces = thread->Traces();
    Achever();
}

// --- the creation hook ------------------------------------------------------------------

void TraitementAutoProxy::DefinirCreation(TCreation ACreation) {
    std::lock_guard<std::mutex> verrou(gVerrouCreation);
    gCreation = std::move(ACreation);
}

Ref<ITraitementAutoProxy>
TraitementAutoProxy::CreerTraitement(TThreadConfigClientsHttp* AThreadConfig,
                                     TSessionClientsHttp* ASession, const String& AUrlConfig,
                                     const String& AUrl) {
    TCreation creation;
    {
        std::lock_guard<std::mutex> verrou(gVerrouCreation);
        creation = gCreation;
    }
    if (!creation) return CreationDeLaDetection(AThreadConfig, ASession, AUrlConfig, AUrl);
    return creation(AThreadConfig, ASession, AUrlConfig, AUrl);
}
