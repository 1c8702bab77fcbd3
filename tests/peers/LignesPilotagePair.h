#pragma once
// Reading and writing the values of the service groups' steering lines and read-back state:
// the text after a line's word, and comma-separated lists.

#include <string>
#include <vector>

namespace pair_serveur {

// The text of AReste after its first AMot and the blank after it, blanks included; empty when
// nothing follows.
std::string ValeurApres(const std::string& AReste, const std::string& AMot);

// "a,b,..." into its items, empty ones skipped ("" gives none).
std::vector<std::string> ElementsListe(const std::string& ATexte);

// The items joined by commas.
std::string JoindreListe(const std::vector<std::string>& AElements);

} // namespace pair_serveur
