/*
 * Reads the DNS search domains out of a resolver configuration file, and separately asks the
 * system resolver whether a name has an address.
 */
#include "platform/system/ResolveurDns.h"

#include <fstream>
#include <sstream>

#include <netdb.h>
#include <sys/socket.h>

namespace plateforme {

std::vector<std::string> DomainesRechercheDns(const std::string& AFichier) {
    // A file that cannot be opened yields no lines, so the result is an empty list.
    std::ifstream fichier(AFichier);
    std::vector<std::string> recherche, domaine;
    bool avecRecherche = false;
    std::string ligne;
    while (std::getline(fichier, ligne)) {
        std::istringstream mots(ligne);
        std::string cle;
        if (!(mots >> cle)) continue;
        if (cle != "search" && cle != "domain") continue;
        std::vector<std::string> domaines;
        for (std::string mot; mots >> mot;) {
            if (mot[0] == '#' || mot[0] == ';') break;
            // "corp.lan." is kept as "corp.lan"; a lone "." becomes empty and is dropped.
            while (!mot.empty() && mot.back() == '.')
                mot.pop_back();
            if (!mot.empty()) domaines.push_back(mot);
        }
        if (cle == "search") {
            // The last "search" line replaces earlier ones and, even when empty, outranks "domain"
            // lines wherever they stand.
            recherche = std::move(domaines);
            avecRecherche = true;
        } else if (!domaines.empty()) {
            domaine.assign(1, domaines.front());
        }
    }
    return avecRecherche ? recherche : domaine;
}

bool NomDnsResolu(const std::string& ANom) {
    if (ANom.empty()) return false;
    // The final dot keeps the search domains out.
    const std::string absolu = ANom.back() == '.' ? ANom : ANom + ".";
    addrinfo indices{};
    indices.ai_family = AF_UNSPEC;
    indices.ai_socktype = SOCK_STREAM;
    addrinfo* adresses = nullptr;
    // Blocks the calling thread; a temporary resolver failure also gives false, like an unknown
    // name.
    if (::getaddrinfo(absolu.c_str(), nullptr, &indices, &adresses) != 0) return false;
    ::freeaddrinfo(adresses);
    return true;
}

} // namespace plateforme
