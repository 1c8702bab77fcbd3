/*
 * Turns a proxy setting's text into a list of entries and back, and picks from such a list the
 * address that serves one protocol. The order of the entries is kept in both directions and has a
 * meaning, because the lookup stops at the first entry that fits.
 */
#include "http/client/Type_ProxiesHttp.h"

#include "platform/rtl/ComparaisonLocale.h"

namespace Type_ProxiesHttp {

namespace {

bool EstSeparateur(Char c) {
    return c == u';' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

TypeTabProxiesHttp ProxiesDepuisChaine(const String& AChaine) {
    TypeTabProxiesHttp proxies;
    size_t i = 0;
    while (i < AChaine.size()) {
        while (i < AChaine.size() && EstSeparateur(AChaine[i]))
            ++i;
        const size_t debut = i;
        while (i < AChaine.size() && !EstSeparateur(AChaine[i]))
            ++i;
        // Separators at the end of the text lead here with no token; without this exit, "h:1; "
        // would give a second entry with an empty address.
        if (i == debut) break;
        const String jeton = AChaine.substr(debut, i - debut);
        // The first "=" cuts the token, so a later one stays in the address.
        const size_t egal = jeton.find(u'=');
        if (egal == String::npos)
            proxies.push_back(TypeProxyHttp::Create(String(), jeton));
        else
            proxies.push_back(TypeProxyHttp::Create(jeton.substr(0, egal), jeton.substr(egal + 1)));
    }
    return proxies;
}

String ProxiesEnChaine(const TypeTabProxiesHttp& AProxies) {
    String chaine;
    for (const TypeProxyHttp& p : AProxies) {
        if (!chaine.empty()) chaine += u';';
        if (!p.Protocole.empty()) chaine += p.Protocole + u'=';
        chaine += p.Adresse;
    }
    return chaine;
}

String ProxyPourProtocole(const TypeTabProxiesHttp& AProxies, const String& AProtocole) {
    // An entry without protocol hides those after it: in "h:1;https=h:2", "https" gets "h:1".
    for (const TypeProxyHttp& p : AProxies)
        if (p.Protocole.empty() ||
            plateforme::ComparerChainesLocaleSansCasse(p.Protocole, AProtocole) == 0)
            return p.Adresse;
    return String();
}

TypeTabProxiesHttp ProxiesDepuisHttpHttps(const String& AProxyHttp, const String& AProxyHttps) {
    if (AProxyHttp.empty() && AProxyHttps.empty()) return {};
    if (AProxyHttps.empty()) return {TypeProxyHttp::Create(u"http", AProxyHttp)};
    if (AProxyHttp.empty()) return {TypeProxyHttp::Create(u"https", AProxyHttps)};
    // The comparison is exact: "H:1" and "h:1" stay two entries.
    if (AProxyHttp == AProxyHttps) return {TypeProxyHttp::Create(String(), AProxyHttp)};
    return {TypeProxyHttp::Create(u"http", AProxyHttp),
            TypeProxyHttp::Create(u"https", AProxyHttps)};
}

} // namespace Type_ProxiesHttp
