#pragma once
// http and https URLs cut into their parts and written back, as written: escapes are neither
// decoded nor added, and "." and ".." segments stay.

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
    std::string Chemin; // beginning with "/"; "/" when the URL has no path
    std::string Extra;  // "?query#fragment", either part absent, or ""
};
// False, AParties unchanged and the last error set, when the URL cannot be split:
// ERROR_WINHTTP_UNRECOGNIZED_SCHEME when its scheme is neither http nor https,
// ERROR_WINHTTP_INVALID_URL when it is no URL, has no "//", an empty host, a port that is no
// number from 1 to 65535, or a character a URL cannot hold (blanks are held, but for the
// host's).
bool DecouperUrlHttp(const std::string& AUrl, TypeUrlDecoupee& AParties);
// False, with ERROR_WINHTTP_INVALID_URL as the last error, when a part cannot be written into a
// URL (an empty host, or one with a character no host holds).
bool ComposerUrlHttp(const TypeUrlDecoupee& AParties, std::string& AUrl);

} // namespace plateforme
