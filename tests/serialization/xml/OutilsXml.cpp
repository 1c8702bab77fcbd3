/*
 * Builds paths under the test folder and runs the xmllint command on a file, turning its exit
 * status and output into an empty string or a refusal text.
 */
#include "tests/serialization/xml/OutilsXml.h"

#include "tests/support/Essais.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace essais {

std::string CheminEssaiXml(const std::string& ANom) {
    return DossierEssai() + "/" + ANom;
}

std::string RefusXmllint(const std::string& AChemin) {
    // The redirection brings xmllint's error text into the pipe, which otherwise carries standard
    // output alone.
    const std::string commande = "xmllint --noout --nonet '" + AChemin + "' 2>&1";
    FILE* tube = ::popen(commande.c_str(), "r");
    if (!tube) return "xmllint introuvable";
    std::string sortie;
    std::array<char, 512> tampon;
    size_t lu;
    while ((lu = std::fread(tampon.data(), 1, tampon.size(), tube)) > 0)
        sortie.append(tampon.data(), lu);
    const int etat = ::pclose(tube);
    // popen starts a shell, so a missing xmllint shows here as a non-zero status with the shell's
    // message.
    if (WIFEXITED(etat) && WEXITSTATUS(etat) == 0) return {};
    return sortie.empty() ? "xmllint en échec" : sortie;
}

} // namespace essais
