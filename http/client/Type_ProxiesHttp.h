#pragma once
// Proxy lists: each entry a protocol (empty for every protocol) and a host:port, as the
// proxy settings of sessions write them ("http=h:3128;https=h:3129" or "h:3128").

#include "platform/rtl/Chaines.h"

#include <vector>

struct TypeProxyHttp {
    String Protocole; // empty for all protocols
    String Adresse;   // host:port

    static TypeProxyHttp Create(const String& AProtocole, const String& AAdresse) {
        return TypeProxyHttp{AProtocole, AAdresse};
    }
    bool operator==(const TypeProxyHttp&) const = default;
};

using TypeTabProxiesHttp = std::vector<TypeProxyHttp>;

namespace Type_ProxiesHttp {

// The tokens separated by blanks or semicolons; "protocol=address" gives that protocol, a
// token without "=" an empty one.
TypeTabProxiesHttp ProxiesDepuisChaine(const String& AChaine);
// "protocol=address" (the bare address for an empty protocol), joined by ";".
String ProxiesEnChaine(const TypeTabProxiesHttp& AProxies);
// The address of the first entry whose protocol is empty or AProtocole (case ignored); ""
// when none.
String ProxyPourProtocole(const TypeTabProxiesHttp& AProxies, const String& AProtocole);
// None when both are empty; one entry for the protocol given when only one is; one entry
// without protocol when both are the same text; otherwise http then https.
TypeTabProxiesHttp ProxiesDepuisHttpHttps(const String& AProxyHttp, const String& AProxyHttps);

} // namespace Type_ProxiesHttp
