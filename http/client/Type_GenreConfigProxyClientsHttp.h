#pragma once
// The kind of proxy configuration that the HTTP clients follow, and its names in the
// configuration file.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeGenreConfigProxyClientsHttp : uint8_t {
    gcpConfigSysteme, // the proxies the system announces
    gcpConfigKorva,   // the proxies set for this program
    gcpUrlConfig,     // the auto-configuration script
    gcpWpad           // automatic discovery
};
KT_INFOS_ENUMERATION(TypeGenreConfigProxyClientsHttp, gcpConfigSysteme, gcpConfigKorva,
                     gcpUrlConfig, gcpWpad)

namespace Type_GenreConfigProxyClientsHttp {

// What a file's unknown kind name reads as: no kind, so no proxy.
inline constexpr TypeGenreConfigProxyClientsHttp kGenreConfigProxyInvalide =
    static_cast<TypeGenreConfigProxyClientsHttp>(0xFF);

bool EstGenreConfigProxyValide(TypeGenreConfigProxyClientsHttp AGenre);
// "gcpConfigSysteme"...; "" for a value that is no kind.
String NomGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre);
// The kind of that name (ASCII case ignored); kGenreConfigProxyInvalide for any other text.
TypeGenreConfigProxyClientsHttp GenreConfigProxyDepuisNom(const String& ANom);

} // namespace Type_GenreConfigProxyClientsHttp
