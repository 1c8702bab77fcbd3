/*
 * Runs xmllint through the shell and turns its output and exit status into text a test can
 * compare. Each public function puts its arguments between single quotes as they are, so a path or
 * an XPath expression must contain none; string literals in XPath take double quotes. Error output
 * is merged into the pipe, since popen captures standard output alone.
 */
#include "tests/support/Xmllint.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace essais {

namespace {

// xmllint's output and whether it ended well.
std::string Lancer(const std::string& ACommande, bool& AReussi) {
    // A missing xmllint does not give null here: the shell starts, then exits with 127, which
    // leaves AReussi false.
    FILE* tube = ::popen(ACommande.c_str(), "r");
    AReussi = false;
    if (!tube) return "xmllint introuvable";
    std::string sortie;
    std::array<char, 512> tampon;
    size_t lu;
    while ((lu = std::fread(tampon.data(), 1, tampon.size(), tube)) > 0)
        sortie.append(tampon.data(), lu);
    const int etat = ::pclose(tube);
    AReussi = WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
    return sortie;
}

} // namespace

std::string XPathXmllint(const std::filesystem::path& AChemin, const std::string& AXPath) {
    bool reussi;
    std::string sortie =
        Lancer("xmllint --nonet --xpath '" + AXPath + "' '" + AChemin.string() + "' 2>&1", reussi);
    if (!reussi) return "refus: " + sortie;
    while (!sortie.empty() && (sortie.back() == '\n' || sortie.back() == '\r'))
        sortie.pop_back();
    return sortie;
}

std::string PlaintesXmllintHtml(const std::filesystem::path& AChemin) {
    bool reussi;
    std::string sortie =
        Lancer("xmllint --html --noout --nonet '" + AChemin.string() + "' 2>&1", reussi);
    // The parser can complain and still exit with 0, so the text is returned in both cases.
    if (!reussi) sortie += " (refus)";
    return sortie;
}

std::string PlaintesSchemaXmllint(const std::filesystem::path& AChemin,
                                  const std::filesystem::path& ASchema,
                                  const std::filesystem::path& ACatalogue) {
    bool reussi;
    std::string sortie = Lancer("XML_CATALOG_FILES='" + ACatalogue.string() +
                                    "' xmllint --nonet --noout --schema '" + ASchema.string() +
                                    "' '" + AChemin.string() + "' 2>&1",
                                reussi);
    // On success the text is dropped, because xmllint also prints a line saying that the file
    // validates.
    return reussi ? std::string() : sortie;
}

} // namespace essais
