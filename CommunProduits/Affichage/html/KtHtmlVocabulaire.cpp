#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"

namespace KtHtmlVocabulaire {

namespace {

// The run time's LowerCase: ASCII letters only, so the tables' ASCII words match the same way
// on every machine.
bool EgalMinuscules(Mot lu, Mot table) {
    if (lu.size() != table.size()) return false;
    for (size_t i = 0; i < lu.size(); ++i) {
        char16_t c = lu[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != table[i]) return false;
    }
    return true;
}

} // namespace

int Position(std::span<const Mot> table, Mot mot) {
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == mot) return static_cast<int>(i);
    return -1;
}

int PositionMinuscules(std::span<const Mot> table, Mot mot) {
    if (mot.empty()) {
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].empty()) return static_cast<int>(i);
        return -1;
    }
    // The length and the first letter sort out most words before any loop over letters.
    char16_t premier = mot[0];
    if (premier >= u'A' && premier <= u'Z') premier = static_cast<char16_t>(premier - u'A' + u'a');
    for (size_t i = 0; i < table.size(); ++i) {
        const Mot t = table[i];
        if (t.size() == mot.size() && t[0] == premier && EgalMinuscules(mot, t))
            return static_cast<int>(i);
    }
    return -1;
}

int PositionBalisesBlock(Mot nom) {
    return PositionMinuscules(BalisesBlock, nom);
}
int PositionBalisesInline(Mot nom) {
    return PositionMinuscules(BalisesInline, nom);
}
int PositionAttribut(Mot nom) {
    return PositionMinuscules(Attributs, nom);
}
int PositionProprieteCss(Mot nom) {
    return PositionMinuscules(ProprietesCss, nom);
}

} // namespace KtHtmlVocabulaire
