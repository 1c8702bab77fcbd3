#pragma once
// The proxy setting of an HTTP session, and the process's default one.

#include "platform/rtl/Chaines.h"

#include <cstdint>

// The access kind of a session: 0 default proxy, 1 no proxy, 3 named proxy, 4 automatic.
struct TypeInfoProxyHttp {
    uint32_t GenreConfig = 0;
    String ServeurProxy;   // "host:port" for all, or "protocol=host:port" entries joined by ";"
    String PasDeProxyPour; // entries separated by ";"

    // Every field equal, texts compared case-sensitively.
    bool operator==(const TypeInfoProxyHttp&) const = default;

    // The machine's default proxy setting, kept in a store under the machine root. The first
    // read on a machine without one takes it from the environment (http_proxy, https_proxy,
    // no_proxy) and keeps it. EExceptionWinhttp when the store cannot be read or holds no
    // valid setting.
    static TypeInfoProxyHttp GetConfigProxyParDefaut();
    // Replaces the machine's default setting (written atomically); EExceptionWinhttp when it
    // cannot be written or is not a setting a session can take (kind 1 or 3).
    static void SetConfigProxyParDefaut(const TypeInfoProxyHttp& AInfoProxy);

    // The file of the store.
    static String FichierConfigProxyParDefaut();
    // The setting the environment gives: no proxy without http_proxy and https_proxy (or their
    // upper-case forms); else named proxies in the session's form, without the credentials or
    // scheme of the variables, and no_proxy's entries joined by ";".
    static TypeInfoProxyHttp ConfigProxyDeLEnvironnement();
};
