#include "platform/system/RequetesHttp.h"

#include "platform/rtl/Conversions.h"
#include "platform/system/Libcurl.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace plateforme {

namespace {

uint32_t CodeDeCurl(CURLcode ACode) {
    switch (ACode) {
    case CURLE_OK:
        return 0;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ERROR_WINHTTP_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
        return ERROR_WINHTTP_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return ERROR_WINHTTP_TIMEOUT;
    case CURLE_ABORTED_BY_CALLBACK:
        return ERROR_WINHTTP_OPERATION_CANCELLED;
    case CURLE_URL_MALFORMAT:
        return ERROR_WINHTTP_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return ERROR_WINHTTP_UNRECOGNIZED_SCHEME;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return ERROR_WINHTTP_SECURE_FAILURE;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
        return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return ERROR_WINHTTP_CONNECTION_ERROR;
    default:
        return ERROR_WINHTTP_INTERNAL_ERROR;
    }
}

bool EgalSansCasse(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string SansBlancs(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

size_t RecevoirCorps(char* AOctets, size_t ATaille, size_t ANombre, void* AReponse) {
    auto* r = static_cast<TypeReponseRequeteHttp*>(AReponse);
    const size_t n = ATaille * ANombre;
    r->Corps.insert(r->Corps.end(), AOctets, AOctets + n);
    return n;
}

// Keeps only the headers of the last answer (a proxy's or a 100 Continue come first).
size_t RecevoirEntete(char* AOctets, size_t ATaille, size_t ANombre, void* AReponse) {
    auto* r = static_cast<TypeReponseRequeteHttp*>(AReponse);
    const size_t n = ATaille * ANombre;
    const std::string_view ligne(AOctets, n);
    if (ligne.starts_with("HTTP/")) {
        r->Entetes.clear();
        r->EntetesBruts.clear();
        const size_t blanc = ligne.find(' ');
        r->Version = std::string(ligne.substr(0, blanc));
        if (blanc != std::string_view::npos) {
            const size_t blanc2 = ligne.find(' ', blanc + 1);
            r->TexteStatut =
                blanc2 == std::string_view::npos ? "" : SansBlancs(ligne.substr(blanc2 + 1));
        }
    } else {
        const size_t dp = ligne.find(':');
        if (dp != std::string_view::npos)
            r->Entetes.emplace_back(SansBlancs(ligne.substr(0, dp)),
                                    SansBlancs(ligne.substr(dp + 1)));
    }
    r->EntetesBruts.append(ligne);
    return n;
}

int SuivreProgression(void* AInterrompu, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(AInterrompu)->load(std::memory_order_acquire) ? 1 : 0;
}

// The authorities file named by DefinirAutoritesTls, "" for the system's store.
struct TAutoritesTls {
    std::mutex Garde;
    std::string Fichier;
};

TAutoritesTls& AutoritesTls() {
    static auto* autorites = new TAutoritesTls; // never destroyed: exchanges may outlive main
    return *autorites;
}

std::string FichierAutoritesTls() {
    TAutoritesTls& a = AutoritesTls();
    std::lock_guard<std::mutex> verrou(a.Garde);
    return a.Fichier;
}

std::string Url(const TypeParametresRequeteHttp& p) {
    const bool ipv6 = p.NomServeur.find(':') != std::string::npos;
    std::string url = p.Https ? "https://" : "http://";
    url += ipv6 ? "[" + p.NomServeur + "]" : p.NomServeur;
    if (p.Port != 0) url += ":" + std::to_string(p.Port);
    url += p.Chemin.empty() ? "/" : p.Chemin;
    return url;
}

} // namespace

void DefinirAutoritesTls(const std::string& AFichierPem) {
    TAutoritesTls& a = AutoritesTls();
    std::lock_guard<std::mutex> verrou(a.Garde);
    a.Fichier = AFichierPem;
}

TTransfertHttp::TTransfertHttp(TypeParametresRequeteHttp AParametres, std::function<void()> AFin)
    : FParametres(std::move(AParametres)), FFin(std::move(AFin)) {
    Curl();
    FThread = std::thread([this] { Executer(); });
}

TTransfertHttp::~TTransfertHttp() {
    Interrompre();
    if (FThread.joinable()) FThread.join();
}

std::string TTransfertHttp::Entete(const std::string& ANom) const {
    for (const auto& [nom, valeur] : FReponse.Entetes)
        if (EgalSansCasse(nom, ANom)) return valeur;
    return {};
}

void TTransfertHttp::Executer() {
    const TypeParametresRequeteHttp& p = FParametres;
    const TCurl* c = Curl();
    CURL* curl = c ? c->easy_init() : nullptr;
    curl_slist* entetes = nullptr;
    char erreur[CURL_ERROR_SIZE] = {};
    CURLcode code = CURLE_FAILED_INIT;
    if (curl) {
        const std::string url = Url(p);
        c->easy_setopt(curl, CURLOPT_URL, url.c_str());
        c->easy_setopt(curl, CURLOPT_ERRORBUFFER, erreur);
        c->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        c->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        c->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        c->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        c->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (const std::string autorites = FichierAutoritesTls(); !autorites.empty()) {
            // libcurl copies the text; no folder of the system's store is looked at either.
            c->easy_setopt(curl, CURLOPT_CAINFO, autorites.c_str());
            c->easy_setopt(curl, CURLOPT_CAPATH, nullptr);
        }
        long versionsTls = CURL_SSLVERSION_TLSv1_2;
        if (p.AnciennesVersionsTls) versionsTls = CURL_SSLVERSION_TLSv1;
        if (p.SansTls13) versionsTls |= CURL_SSLVERSION_MAX_TLSv1_2;
        c->easy_setopt(curl, CURLOPT_SSLVERSION, versionsTls);
        c->easy_setopt(curl, CURLOPT_HTTP_VERSION,
                       p.VersionHttp == "HTTP/1.0" ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
        if (!p.UserAgent.empty()) c->easy_setopt(curl, CURLOPT_USERAGENT, p.UserAgent.c_str());
        switch (p.GenreProxy) {
        case kSansProxy:
            c->easy_setopt(curl, CURLOPT_PROXY, "");
            break;
        case kProxyNomme: {
            c->easy_setopt(curl, CURLOPT_PROXY, p.Proxy.c_str());
            std::string exceptions = p.PasDeProxyPour;
            std::replace(exceptions.begin(), exceptions.end(), ';', ',');
            c->easy_setopt(curl, CURLOPT_NOPROXY, exceptions.c_str());
            break;
        }
        default:
            break;
        }
        if (p.Methode == "GET") {
            c->easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        } else if (p.Methode == "HEAD") {
            c->easy_setopt(curl, CURLOPT_NOBODY, 1L);
        } else {
            c->easy_setopt(curl, CURLOPT_CUSTOMREQUEST, p.Methode.c_str());
        }
        if (!p.Corps.empty() || p.Methode == "POST" || p.Methode == "PUT") {
            c->easy_setopt(curl, CURLOPT_POSTFIELDS, p.Corps.data());
            c->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(p.Corps.size()));
        }
        for (const std::string& e : p.Entetes)
            entetes = c->slist_append(entetes, e.c_str());
        // No "Expect: 100-continue" round trip, as the platform's client sends none.
        entetes = c->slist_append(entetes, "Expect:");
        c->easy_setopt(curl, CURLOPT_HTTPHEADER, entetes);
        // libcurl counts the resolution within the connection.
        if (p.DelaiConnexion > 0)
            c->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                           static_cast<long>(p.DelaiConnexion + p.DelaiResolution));
        if (p.DelaiReception > 0 || p.DelaiEnvoi > 0) {
            // libcurl has no per-read time-out: a stalled peer ends the exchange once less
            // than one byte a second has moved for that long.
            const long secondes =
                std::max<long>(1, std::max(p.DelaiReception, p.DelaiEnvoi) / 1000);
            c->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            c->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, secondes);
        }
        c->easy_setopt(curl, CURLOPT_WRITEFUNCTION, RecevoirCorps);
        c->easy_setopt(curl, CURLOPT_WRITEDATA, &FReponse);
        c->easy_setopt(curl, CURLOPT_HEADERFUNCTION, RecevoirEntete);
        c->easy_setopt(curl, CURLOPT_HEADERDATA, &FReponse);
        c->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        c->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, SuivreProgression);
        c->easy_setopt(curl, CURLOPT_XFERINFODATA, &FInterrompu);
        code = c->easy_perform(curl);
        c->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &FReponse.Statut);
    }
    FReponse.CodeErreur = curl ? CodeDeCurl(code) : ERROR_WINHTTP_INTERNAL_ERROR;
    if (code != CURLE_OK)
        FReponse.TexteErreur = erreur[0] != 0 ? std::string(erreur)
                               : c            ? std::string(c->easy_strerror(code))
                                              : TexteErreurHttp(ERROR_WINHTTP_INTERNAL_ERROR);
    if (c) c->slist_free_all(entetes);
    if (curl) c->easy_cleanup(curl);
    // The waiting thread may free this object as soon as it sees the end: the end hook is
    // taken first, and nothing of this object is touched after it ran.
    std::function<void()> fin = FFin;
    FTermine.store(true, std::memory_order_release);
    if (fin) fin();
}

} // namespace plateforme
