#pragma once
// libcurl's entry points, found at run time. libcurl and the two dozen libraries it maps (its
// TLS, HTTP/2, Kerberos and LDAP stacks), with their initialisers, are loaded at the first
// exchange or URL rather than at the program's start, which most runs end without one.
// For the platform layer's own units only.

// The calls go through the entry points found at run time: no macro may stand for them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace plateforme {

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
    // The multi interface, driven by the caller's sockets and timer.
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_setopt) multi_setopt = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_socket_action) multi_socket_action = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_timeout) multi_timeout = nullptr;
    // A kept easy handle back to its defaults.
    decltype(&curl_easy_reset) easy_reset = nullptr;
};

// Null when the library or one of its entry points is missing; loaded once and kept to the
// process's end.
const TCurl* Curl();

} // namespace plateforme
