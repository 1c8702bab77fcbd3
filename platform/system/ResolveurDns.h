#pragma once
// The system's name resolver: its search domains, and whether a name resolves.

#include <string>
#include <vector>

namespace plateforme {

// The resolver's configuration file.
inline constexpr const char* kFichierConfigResolveur = "/etc/resolv.conf";

// The domains of the "search" line of that file, else of its "domain" line, in order, without
// a final dot; empty when the file cannot be read or names none. As the resolver does, the
// last of those lines wins.
std::vector<std::string>
DomainesRechercheDns(const std::string& AFichier = kFichierConfigResolveur);
// The name resolves to at least one address (IPv4 or IPv6), the search domains not applied.
bool NomDnsResolu(const std::string& ANom);

} // namespace plateforme
