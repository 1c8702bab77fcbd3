/*
 * Cuts a line's value off by the word's length alone, and splits or joins comma lists without
 * escaping, so an item holding a comma comes back as several.
 */
#include "tests/peers/LignesPilotagePair.h"

#include <sstream>

namespace pair_serveur {

std::string ValeurApres(const std::string& AReste, const std::string& AMot) {
    // The word itself is not compared.
    return AReste.size() > AMot.size() ? AReste.substr(AMot.size() + 1) : std::string();
}

std::vector<std::string> ElementsListe(const std::string& ATexte) {
    std::vector<std::string> r;
    std::istringstream flux(ATexte);
    for (std::string e; std::getline(flux, e, ',');)
        if (!e.empty()) r.push_back(e);
    return r;
}

std::string JoindreListe(const std::vector<std::string>& AElements) {
    std::string r;
    for (const std::string& e : AElements)
        r += (r.empty() ? "" : ",") + e;
    return r;
}

} // namespace pair_serveur
