#pragma once
// http and https URLs cut into their parts and written back, as written (escapes kept).

#include <cstdint>
#include <string>

namespace plateforme {

// An http or https URL split into its parts, as written (escapes kept).
struct TypeUrlDecoupee {
    bool Https = false;
    std::string NomServeur; // an IPv6 address without its brackets
    uint16_t Port = 0;      // the scheme's default when the URL gives none
    std::string Utilisateur;
    std::string MotDePasse;
    std::string Chemin; // beginning with "/"
    std::string Extra;  // "?query#fragment", either part absent, or ""
};
// False when the URL is not an http or https URL with a host.
bool DecouperUrlHttp(const std::string& AUrl, TypeUrlDecoupee& AParties);
// False when a part cannot be written into a URL.
bool ComposerUrlHttp(const TypeUrlDecoupee& AParties, std::string& AUrl);

} // namespace plateforme
