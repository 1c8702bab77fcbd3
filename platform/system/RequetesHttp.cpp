#include "platform/system/RequetesHttp.h"

#include "platform/rtl/Conversions.h"
#include "platform/system/BibliothequesDynamiques.h"

// The calls go through the entry points found at run time: no macro may stand for them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace plateforme {

namespace {

// libcurl and the two dozen libraries it maps (its TLS, HTTP/2, Kerberos and LDAP stacks),
// with their initialisers, are loaded at the first exchange or URL rather than at the
// program's start, which most runs end without one. By absolute path only: the folder the
// build found it in, else the folder of the system's OpenSSL, which the program maps anyway.
struct TCurl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
};

template <class F>
bool Resoudre(THandleBibliotheque ABibliotheque, const char* ANom, F& AFonction) {
    AFonction = reinterpret_cast<F>(AdresseProcedure(ABibliotheque, ANom));
    return AFonction != nullptr;
}

#define KT_NOM_LIBCURL "libcurl.so.4"

THandleBibliotheque ChargerLibcurl() {
#ifdef KT_DOSSIER_LIBCURL
    if (THandleBibliotheque b = ChargerBibliotheque(KT_DOSSIER_LIBCURL "/" KT_NOM_LIBCURL))
        return b;
#endif
    std::string chemin = FichierContenant(reinterpret_cast<const void*>(&OpenSSL_version));
    const size_t barre = chemin.rfind('/');
    if (barre == std::string::npos) return nullptr;
    chemin.replace(barre + 1, std::string::npos, KT_NOM_LIBCURL);
    return ChargerBibliotheque(chemin);
}

// Null when the library or one of its entry points is missing; kept to the process's end.
const TCurl* Curl() {
    static const TCurl* const curl = []() -> const TCurl* {
        THandleBibliotheque b = ChargerLibcurl();
        if (b == nullptr) return nullptr;
        auto* c = new TCurl;
        if (!Resoudre(b, "curl_global_init", c->global_init) ||
            !Resoudre(b, "curl_easy_init", c->easy_init) ||
            !Resoudre(b, "curl_easy_setopt", c->easy_setopt) ||
            !Resoudre(b, "curl_easy_getinfo", c->easy_getinfo) ||
            !Resoudre(b, "curl_easy_perform", c->easy_perform) ||
            !Resoudre(b, "curl_easy_strerror", c->easy_strerror) ||
            !Resoudre(b, "curl_easy_cleanup", c->easy_cleanup) ||
            !Resoudre(b, "curl_slist_append", c->slist_append) ||
            !Resoudre(b, "curl_slist_free_all", c->slist_free_all) ||
            !Resoudre(b, "curl_free", c->free) || !Resoudre(b, "curl_url", c->url) ||
            !Resoudre(b, "curl_url_get", c->url_get) || !Resoudre(b, "curl_url_set", c->url_set) ||
            !Resoudre(b, "curl_url_cleanup", c->url_cleanup)) {
            delete c;
            LibererBibliotheque(b);
            return nullptr;
        }
        c->global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return curl;
}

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

// u is null when libcurl is missing.
struct TUrlCurl {
    const TCurl* c = Curl();
    CURLU* u = c ? c->url() : nullptr;
    ~TUrlCurl() {
        if (u) c->url_cleanup(u);
    }
    TUrlCurl() = default;
    TUrlCurl(const TUrlCurl&) = delete;
    TUrlCurl& operator=(const TUrlCurl&) = delete;
    CURLUcode Ecrire(CURLUPart APartie, const char* AValeur) const {
        return c->url_set(u, APartie, AValeur, 0);
    }
    bool Lire(CURLUPart APartie, std::string& AValeur, unsigned AOptions = 0) const {
        char* v = nullptr;
        const CURLUcode r = c->url_get(u, APartie, &v, AOptions);
        AValeur = r == CURLUE_OK && v ? v : "";
        c->free(v);
        return r == CURLUE_OK;
    }
};

} // namespace

bool DecouperUrlHttp(const std::string& AUrl, TypeUrlDecoupee& AParties) {
    TUrlCurl url;
    if (!url.u || url.Ecrire(CURLUPART_URL, AUrl.c_str()) != CURLUE_OK) return false;
    std::string schema, hote, port, requete, fragment;
    if (!url.Lire(CURLUPART_SCHEME, schema) || !url.Lire(CURLUPART_HOST, hote) || hote.empty())
        return false;
    if (schema != "http" && schema != "https") return false;
    if (!url.Lire(CURLUPART_PORT, port, CURLU_DEFAULT_PORT)) return false;
    TypeUrlDecoupee p;
    p.Https = schema == "https";
    if (hote.size() > 2 && hote.front() == '[' && hote.back() == ']')
        hote = hote.substr(1, hote.size() - 2);
    p.NomServeur = hote;
    uint64_t n = 0;
    if (!LireNaturel(port, {.Maximum = 65535}, n) || n == 0) return false;
    p.Port = static_cast<uint16_t>(n);
    url.Lire(CURLUPART_USER, p.Utilisateur);
    url.Lire(CURLUPART_PASSWORD, p.MotDePasse);
    url.Lire(CURLUPART_PATH, p.Chemin);
    if (p.Chemin.empty()) p.Chemin = "/";
    if (url.Lire(CURLUPART_QUERY, requete)) p.Extra = "?" + requete;
    if (url.Lire(CURLUPART_FRAGMENT, fragment)) p.Extra += "#" + fragment;
    AParties = std::move(p);
    return true;
}

bool ComposerUrlHttp(const TypeUrlDecoupee& AParties, std::string& AUrl) {
    TUrlCurl url;
    if (!url.u) return false;
    const std::string hote = AParties.NomServeur.find(':') != std::string::npos
                                 ? "[" + AParties.NomServeur + "]"
                                 : AParties.NomServeur;
    const std::string port = std::to_string(AParties.Port);
    const std::string chemin = AParties.Chemin.empty() ? "/" : AParties.Chemin;
    bool ok = url.Ecrire(CURLUPART_SCHEME, AParties.Https ? "https" : "http") == CURLUE_OK &&
              url.Ecrire(CURLUPART_HOST, hote.c_str()) == CURLUE_OK &&
              url.Ecrire(CURLUPART_PORT, port.c_str()) == CURLUE_OK &&
              url.Ecrire(CURLUPART_PATH, chemin.c_str()) == CURLUE_OK;
    if (ok && !AParties.Utilisateur.empty())
        ok = url.Ecrire(CURLUPART_USER, AParties.Utilisateur.c_str()) == CURLUE_OK &&
             (AParties.MotDePasse.empty() ||
              url.Ecrire(CURLUPART_PASSWORD, AParties.MotDePasse.c_str()) == CURLUE_OK);
    std::string texte;
    if (!ok || !url.Lire(CURLUPART_URL, texte, CURLU_NO_DEFAULT_PORT)) return false;
    // The extra part is appended as written: the URL object would split it again.
    AUrl = texte + AParties.Extra;
    return true;
}

void DefinirAutoritesTls(const std::string& AFichierPem) {
    TAutoritesTls& a = AutoritesTls();
    std::lock_guard<std::mutex> verrou(a.Garde);
    a.Fichier = AFichierPem;
}

std::string TexteErreurHttp(uint32_t ACode) {
    switch (ACode) {
    case ERROR_WINHTTP_TIMEOUT:
        return "Le délai d'attente de la requête a expiré.";
    case ERROR_WINHTTP_INTERNAL_ERROR:
        return "Une erreur interne s'est produite.";
    case ERROR_WINHTTP_INVALID_URL:
        return "L'URL n'est pas valide.";
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME:
        return "Le schéma de l'URL n'est pas reconnu ou n'est pas pris en charge.";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
        return "Le nom ou l'adresse du serveur n'a pas pu être résolu.";
    case ERROR_WINHTTP_OPERATION_CANCELLED:
        return "L'opération a été annulée.";
    case ERROR_WINHTTP_CANNOT_CONNECT:
        return "Impossible d'établir une connexion avec le serveur.";
    case ERROR_WINHTTP_CONNECTION_ERROR:
        return "La connexion avec le serveur a été réinitialisée ou interrompue.";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
        return "La réponse du serveur n'est pas valide.";
    case ERROR_WINHTTP_SECURE_FAILURE:
        return "Une ou plusieurs erreurs ont été trouvées dans le certificat Secure Sockets Layer "
               "(SSL) envoyé par le serveur.";
    default:
        return {};
    }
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
