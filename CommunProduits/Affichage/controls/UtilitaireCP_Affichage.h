#pragma once
// Grid panels sized to the controls they hold: each row and column to its tallest and widest
// control, spans included, then the panel to its rows and columns.

#include <cstdint>

class TKtGridPanel;

// A control spanning several rows (or columns): the first and last of them and the size the
// control needs across them.
struct TypeSpanAjust {
    int32_t Premier = 0;
    int32_t Dernier = 0;
    int32_t Taille = 0;

    static TypeSpanAjust Create(int32_t APremier, int32_t ADernier, int32_t ATaille);
    // What the cells before the last leave of the size goes to the last one, unless one of
    // them already holds it.
    void AjusterSur(TKtGridPanel* AGridPanel, bool ASurColonnes) const;
};

namespace UtilitaireCP_Affichage {

// A visible panel's rows and columns made absolute at their controls' needs, and its client
// area their total. Aligned to the top, the bottom or the client, the panel keeps its width
// and its last column.
void AjusterGridPanel(TKtGridPanel* APanel);

} // namespace UtilitaireCP_Affichage
