#include "platform/system/UrlsHttp.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/ErreursHttp.h"
#include "platform/system/Libcurl.h"

namespace plateforme {

namespace {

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
    CURLUcode Ecrire(CURLUPart APartie, const char* AValeur, unsigned AOptions = 0) const {
        return c->url_set(u, APartie, AValeur, AOptions);
    }
    // Never decodes: without CURLU_URLDECODE libcurl gives the part as it holds it.
    bool Lire(CURLUPart APartie, std::string& AValeur, unsigned AOptions = 0) const {
        char* v = nullptr;
        const CURLUcode r = c->url_get(u, APartie, &v, AOptions);
        AValeur = r == CURLUE_OK && v ? v : "";
        c->free(v);
        return r == CURLUE_OK;
    }
};

bool Echec(uint32_t ACode) {
    SetLastError(ACode);
    return false;
}

// libcurl takes "http:/h" and "http:///h" for "http://h"; a URL here names its host after
// exactly two slashes.
bool AutoriteApresDeuxBarres(const std::string& AUrl) {
    const size_t dp = AUrl.find(':');
    return dp != std::string::npos && AUrl.compare(dp + 1, 2, "//") == 0 &&
           (AUrl.size() == dp + 3 || AUrl[dp + 3] != '/');
}

} // namespace

bool DecouperUrlHttp(const std::string& AUrl, TypeUrlDecoupee& AParties) {
    TUrlCurl url;
    if (!url.u) return Echec(ERROR_WINHTTP_INTERNAL_ERROR);
    // As written: "." and ".." segments stay, and so do blanks outside the host. Any scheme
    // is read, to tell a foreign one from no URL at all.
    if (url.Ecrire(CURLUPART_URL, AUrl.c_str(),
                   CURLU_PATH_AS_IS | CURLU_ALLOW_SPACE | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return Echec(ERROR_WINHTTP_INVALID_URL);
    std::string schema, hote, port;
    if (!url.Lire(CURLUPART_SCHEME, schema)) return Echec(ERROR_WINHTTP_INVALID_URL);
    if (schema != "http" && schema != "https") return Echec(ERROR_WINHTTP_UNRECOGNIZED_SCHEME);
    if (!AutoriteApresDeuxBarres(AUrl) || !url.Lire(CURLUPART_HOST, hote) || hote.empty() ||
        !url.Lire(CURLUPART_PORT, port, CURLU_DEFAULT_PORT))
        return Echec(ERROR_WINHTTP_INVALID_URL);
    TypeUrlDecoupee p;
    p.Https = schema == "https";
    if (hote.size() > 2 && hote.front() == '[' && hote.back() == ']')
        hote = hote.substr(1, hote.size() - 2);
    p.NomServeur = hote;
    uint64_t n = 0;
    if (!LireNaturel(port, {.Maximum = 65535}, n) || n == 0)
        return Echec(ERROR_WINHTTP_INVALID_URL);
    p.Port = static_cast<uint16_t>(n);
    url.Lire(CURLUPART_USER, p.Utilisateur);
    url.Lire(CURLUPART_PASSWORD, p.MotDePasse);
    url.Lire(CURLUPART_PATH, p.Chemin);
    if (p.Chemin.empty()) p.Chemin = "/";
    // The rest as written, from the first "?" or "#": libcurl forgets an empty fragment.
    const size_t extra = AUrl.find_first_of("?#");
    if (extra != std::string::npos) p.Extra = AUrl.substr(extra);
    AParties = std::move(p);
    return true;
}

bool ComposerUrlHttp(const TypeUrlDecoupee& AParties, std::string& AUrl) {
    TUrlCurl url;
    if (!url.u) return Echec(ERROR_WINHTTP_INTERNAL_ERROR);
    const std::string hote = AParties.NomServeur.find(':') != std::string::npos
                                 ? "[" + AParties.NomServeur + "]"
                                 : AParties.NomServeur;
    const std::string port = std::to_string(AParties.Port);
    const std::string chemin = AParties.Chemin.empty() ? "/" : AParties.Chemin;
    // Parts are written as they are: no escape is added.
    bool ok = url.Ecrire(CURLUPART_SCHEME, AParties.Https ? "https" : "http") == CURLUE_OK &&
              url.Ecrire(CURLUPART_HOST, hote.c_str()) == CURLUE_OK &&
              url.Ecrire(CURLUPART_PORT, port.c_str()) == CURLUE_OK &&
              url.Ecrire(CURLUPART_PATH, chemin.c_str()) == CURLUE_OK;
    if (ok && !AParties.Utilisateur.empty())
        ok = url.Ecrire(CURLUPART_USER, AParties.Utilisateur.c_str()) == CURLUE_OK &&
             (AParties.MotDePasse.empty() ||
              url.Ecrire(CURLUPART_PASSWORD, AParties.MotDePasse.c_str()) == CURLUE_OK);
    std::string texte;
    if (!ok || !url.Lire(CURLUPART_URL, texte, CURLU_NO_DEFAULT_PORT))
        return Echec(ERROR_WINHTTP_INVALID_URL);
    // The extra part is appended as written: the URL object would split it again.
    AUrl = texte + AParties.Extra;
    return true;
}

} // namespace plateforme
