/*
 * Builds a table of libcurl functions on the first call to Curl() and hands the same table to
 * later callers. ChargerLibcurl picks the file to load, then Resoudre fills the table symbol by
 * symbol. One unresolved symbol gives null instead of a partly filled table.
 */
#include "platform/system/Libcurl.h"

#include "platform/system/BibliothequesDynamiques.h"

#include <openssl/crypto.h>

#include <string>

namespace plateforme {

namespace {

// F is deduced from the member passed in, so the cast takes the type of the matching libcurl
// declaration.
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
    // Only the folder is kept: "/opt/a/lib/libcrypto.so.3" becomes "/opt/a/lib/libcurl.so.4". A
    // path without a slash gives null, not a load by bare name.
    const size_t barre = chemin.rfind('/');
    if (barre == std::string::npos) return nullptr;
    chemin.replace(barre + 1, std::string::npos, KT_NOM_LIBCURL);
    return ChargerBibliotheque(chemin);
}

} // namespace

const TCurl* Curl() {
    // The language runs this initialiser once, and concurrent first callers wait for it. A null
    // result is kept too, so a failed load is not tried again.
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
            !Resoudre(b, "curl_url_cleanup", c->url_cleanup) ||
            !Resoudre(b, "curl_multi_init", c->multi_init) ||
            !Resoudre(b, "curl_multi_cleanup", c->multi_cleanup) ||
            !Resoudre(b, "curl_multi_setopt", c->multi_setopt) ||
            !Resoudre(b, "curl_multi_add_handle", c->multi_add_handle) ||
            !Resoudre(b, "curl_multi_remove_handle", c->multi_remove_handle) ||
            !Resoudre(b, "curl_multi_socket_action", c->multi_socket_action) ||
            !Resoudre(b, "curl_multi_info_read", c->multi_info_read) ||
            !Resoudre(b, "curl_multi_timeout", c->multi_timeout) ||
            !Resoudre(b, "curl_easy_reset", c->easy_reset)) {
            delete c;
            LibererBibliotheque(b);
            return nullptr;
        }
        // Runs before a caller can see the table, so no handle is made through it earlier.
        c->global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return curl;
}

} // namespace plateforme
