#include "http/client/Type_GenreConfigProxyClientsHttp.h"

namespace Type_GenreConfigProxyClientsHttp {

bool EstGenreConfigProxyValide(TypeGenreConfigProxyClientsHttp AGenre) {
    return AGenre <= gcpWpad;
}

String NomGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre) {
    if (!EstGenreConfigProxyValide(AGenre)) return String();
    return plateforme::GetEnumName(TypeInfo<TypeGenreConfigProxyClientsHttp>(), AGenre);
}

TypeGenreConfigProxyClientsHttp GenreConfigProxyDepuisNom(const String& ANom) {
    const int64_t valeur =
        plateforme::GetEnumValue(TypeInfo<TypeGenreConfigProxyClientsHttp>(), ANom);
    if (valeur < 0) return kGenreConfigProxyInvalide;
    return static_cast<TypeGenreConfigProxyClientsHttp>(valeur);
}

} // namespace Type_GenreConfigProxyClientsHttp
