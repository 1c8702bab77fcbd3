#include "tests/support/Xmllint.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace essais {

std::string XPathXmllint(const std::filesystem::path& AChemin, const std::string& AXPath) {
    const std::string commande =
        "xmllint --nonet --xpath '" + AXPath + "' '" + AChemin.string() + "' 2>&1";
    FILE* tube = ::popen(commande.c_str(), "r");
    if (!tube) return "refus: xmllint introuvable";
    std::string sortie;
    std::array<char, 512> tampon;
    size_t lu;
    while ((lu = std::fread(tampon.data(), 1, tampon.size(), tube)) > 0)
        sortie.append(tampon.data(), lu);
    const int etat = ::pclose(tube);
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0) return "refus: " + sortie;
    while (!sortie.empty() && (sortie.back() == '\n' || sortie.back() == '\r'))
        sortie.pop_back();
    return sortie;
}

} // namespace essais
