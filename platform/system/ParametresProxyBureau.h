#pragma once
// The proxy settings of the current user's desktop: the desktop's own (gsettings, schema
// org.gnome.system.proxy) under a desktop session, else the environment's variables
// (http_proxy, https_proxy, no_proxy). They stand for the user's internet settings.

#include <string>

namespace plateforme {

struct TParametresProxyBureau {
    std::string UrlConfig;  // the configuration script address, or ""
    std::string Proxies;    // "http=h:3128;https=h:3129", or ""
    std::string Exceptions; // the hosts reached directly, ";" between them, or ""
};

// False when no source could be read (no desktop session and no variable set).
bool LireParametresProxyBureau(TParametresProxyBureau& AParametres);

// A proxy variable's value ("http://user:secret@h:3128/") reduced to its host and port
// ("h:3128"): the credentials never leave here.
std::string AdresseDepuisVariableProxy(const std::string& AValeur);

} // namespace plateforme
