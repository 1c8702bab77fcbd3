#include "CommunProduits/Affichage/html/KtHtmlVocabulaire.h"

#include <array>
#include <cstdint>
#include <vector>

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

// A table's positions grouped by the length of their word: a word read is compared only with
// the few of its own length.
class TIndexParLongueur {
public:
    explicit TIndexParLongueur(std::span<const Mot> ATable) : FTable(ATable) {
        for (size_t i = 0; i < ATable.size(); ++i)
            if (ATable[i].size() < kLongueurs)
                FPositions[ATable[i].size()].push_back(static_cast<uint8_t>(i));
    }
    int Position(Mot AMot) const {
        if (AMot.size() >= kLongueurs) return -1;
        for (const uint8_t i : FPositions[AMot.size()])
            if (EgalMinuscules(AMot, FTable[i])) return i;
        return -1;
    }

private:
    static constexpr size_t kLongueurs = 24;
    std::span<const Mot> FTable;
    std::array<std::vector<uint8_t>, kLongueurs> FPositions;
};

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
    static const TIndexParLongueur index(BalisesBlock);
    return index.Position(nom);
}
int PositionBalisesInline(Mot nom) {
    static const TIndexParLongueur index(BalisesInline);
    return index.Position(nom);
}
int PositionAttribut(Mot nom) {
    static const TIndexParLongueur index(Attributs);
    return index.Position(nom);
}
int PositionProprieteCss(Mot nom) {
    static const TIndexParLongueur index(ProprietesCss);
    return index.Position(nom);
}

} // namespace KtHtmlVocabulaire
