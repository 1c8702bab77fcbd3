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
};
