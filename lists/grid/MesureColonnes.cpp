#include "lists/grid/MesureColonnes.h"

#include <algorithm>
#include <array>

namespace MesureColonnes {

TypeDrawCell TypeDominant(const std::vector<TypeInfosCell>& ACellules) {
    std::array<size_t, 256> nombres{};
    for (const TypeInfosCell& c : ACellules) {
        if (c.FDrawCell == dwDefault) continue;
        if (c.FDrawCell == dwTexte && c.FTexte.empty()) continue;
        ++nombres[c.FDrawCell];
    }
    // max_element keeps the first of equal counts: the lowest kind.
    const auto plus = std::max_element(nombres.begin(), nombres.end());
    return *plus == 0 ? dwDefault : TypeDrawCell(plus - nombres.begin());
}

int32_t LargeurFinale(int32_t ALargeurBornee, int32_t AMarge, bool AAppliquer,
                      int32_t AHauteurDefaut, int32_t ALargeurGrille) {
    if (ALargeurBornee <= 0) return 0;
    const int32_t largeur = ALargeurBornee + 2 * AMarge;
    if (!AAppliquer) return std::max(largeur, AHauteurDefaut);
    // A grid narrower than two row heights still gives the column its minimum.
    return std::max(AHauteurDefaut, std::min(largeur, ALargeurGrille - AHauteurDefaut));
}

} // namespace MesureColonnes
