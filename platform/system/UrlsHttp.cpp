#include "platform/system/UrlsHttp.h"

#include "platform/rtl/Conversions.h"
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

} // namespace plateforme
