/*
 * Appends a test's UTF-8 words to the process's own word 0 and puts the real parameters back when
 * the object dies. The parser's parameter count is dropped at both moments, so that a reading
 * counts the words then in place. A helper renders the words for failure messages.
 */
#pragma once
// The console tests' command line: words stood in place of the process's while an object
// lives.

#include "foundation/declarations/LigneDeCommande.h"
#include "platform/system/ParametresProcessus.h"

#include <string>
#include <vector>

namespace essais {

using TMots = std::vector<std::string>;

class TLigneEssai {
public:
    explicit TLigneEssai(const TMots& AMots) {
        std::vector<String> parametres{plateforme::ParamStr(0)};
        for (const auto& mot : AMots)
            parametres.push_back(plateforme::DeUtf8(mot));
        plateforme::RemplacerParametres(std::move(parametres));
        TLigneDeCommande::OublierNombreParametres();
    }
    ~TLigneEssai() {
        plateforme::RetablirParametres();
        TLigneDeCommande::OublierNombreParametres();
    }
    // A copy would restore the process's parameters a second time.
    TLigneEssai(const TLigneEssai&) = delete;
    TLigneEssai& operator=(const TLigneEssai&) = delete;
};

// Brackets keep empty words visible: {"a", ""} gives "[a][]".
inline std::string Texte(const TMots& AMots) {
    std::string texte;
    for (const auto& mot : AMots)
        texte += "[" + mot + "]";
    return texte.empty() ? "(aucun mot)" : texte;
}

} // namespace essais
