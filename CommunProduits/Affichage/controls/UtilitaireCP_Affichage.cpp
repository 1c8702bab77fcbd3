/*
 * Measures the controls of a grid panel, then imposes those sizes on its rows and columns and on
 * its client area. AjusterGridPanel gathers the needs in two TBesoins, one per direction, which
 * Appliquer writes out. Needs of single cells go first and spans second, because a span reads the
 * values already set to know how much its last cell must still provide.
 */
#include "CommunProduits/Affichage/controls/UtilitaireCP_Affichage.h"

#include "CommunProduits/Affichage/controls/KtGridPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TCellCollection* Collection(TKtGridPanel* APanel, bool ASurColonnes) {
    if (ASurColonnes) return APanel->ColumnCollection();
    return APanel->RowCollection();
}

// The needs of one direction: one per row (or column), and the spans met.
struct TBesoins {
    std::vector<int32_t> Tailles;
    std::vector<TypeSpanAjust> Spans;

    // A control in one cell raises the need of its index to the maximum met. A spanning control is
    // only stored, with an inclusive end: index 1 and extent 3 give the span 1 to 3.
    void Noter(int32_t AIndex, int32_t AEtendue, int32_t ATaille) {
        if (AEtendue < 2)
            Tailles[static_cast<size_t>(AIndex)] =
                std::max(Tailles[static_cast<size_t>(AIndex)], ATaille);
        else
            Spans.push_back(TypeSpanAjust::Create(AIndex, AIndex + AEtendue - 1, ATaille));
    }
};

// The items absolute at their needs (AExclureDernier: the last one left alone), then the
// spans; the total of the needs set, before the spans.
int32_t Appliquer(TKtGridPanel* APanel, bool ASurColonnes, const TBesoins& ABesoins,
                  bool AExclureDernier) {
    TCellCollection* collection = Collection(APanel, ASurColonnes);
    int32_t total = 0;
    collection->BeginUpdate();
    const int32_t n = collection->Count() - (AExclureDernier ? 1 : 0);
    for (int32_t i = 0; i < n; ++i) {
        TCellItem* item = collection->Items(i);
        item->SetSizeStyle(ssAbsolute);
        item->SetValue(ABesoins.Tailles[static_cast<size_t>(i)]);
        total += ABesoins.Tailles[static_cast<size_t>(i)];
    }
    for (const TypeSpanAjust& span : ABesoins.Spans)
        span.AjusterSur(APanel, ASurColonnes);
    collection->EndUpdate();
    return total;
}

} // namespace

TypeSpanAjust TypeSpanAjust::Create(int32_t APremier, int32_t ADernier, int32_t ATaille) {
    return TypeSpanAjust{APremier, ADernier, ATaille};
}

void TypeSpanAjust::AjusterSur(TKtGridPanel* AGridPanel, bool ASurColonnes) const {
    TCellCollection* collection = Collection(AGridPanel, ASurColonnes);
    // A span is cut at the grid's edge, as the panel places it.
    const int32_t dernier = std::min(Dernier, collection->Count() - 1);
    // Also covers an empty collection, where dernier is -1.
    if (Premier < 0 || Premier > dernier) return;
    // A size of 100 over cells of 30, 20 and 10 leaves 70, then 50, and the last cell grows from
    // 10 to 50. Over 30 and 80, the second cell already holds the 70 left and nothing changes.
    double reste = Taille;
    for (int32_t i = Premier; i < dernier; ++i) {
        const double valeur = collection->Items(i)->Value();
        if (valeur >= reste) return;
        reste = std::round(reste - valeur);
    }
    TCellItem* derniere = collection->Items(dernier);
    derniere->SetValue(std::max(derniere->Value(), reste));
}

namespace UtilitaireCP_Affichage {

void AjusterGridPanel(TKtGridPanel* APanel) {
    if (!APanel || !APanel->Visible()) return;
    const bool largeurImposee =
        APanel->Align() == alTop || APanel->Align() == alBottom || APanel->Align() == alClient;
    const int32_t colonnes = APanel->ColumnCount();
    const int32_t lignes = APanel->RowCount();
    // Needs start at 0, so a row in which no one-row control begins gets no height, unless a span
    // ending there enlarges it.
    TBesoins hauteurs{std::vector<int32_t>(static_cast<size_t>(lignes), 0), {}};
    TBesoins largeurs{std::vector<int32_t>(static_cast<size_t>(colonnes), 0), {}};
    for (int32_t c = 0; c < colonnes; ++c) {
        for (int32_t r = 0; r < lignes; ++r) {
            TControlItem* item = APanel->ControlCollection()->ControlItems(c, r);
            // Only the cell where the item starts counts, so a control covering several cells is
            // measured once.
            if (!item || !item->Control() || item->Row() != r || item->Column() != c) continue;
            TControl* controle = item->Control();
            const TAlign alignement = controle->Align();
            // The alignment is lifted while the explicit size is read, then put back, so that the
            // cell does not dictate the size it is meant to receive.
            controle->SetAlign(alNone);
            const int32_t hauteur = controle->Margins()->ExplicitHeight();
            const int32_t largeur = controle->Margins()->ExplicitWidth();
            controle->SetAlign(alignement);
            hauteurs.Noter(r, item->RowSpan(), hauteur);
            const bool derniereColonne = c == colonnes - 1;
            // With an imposed width the last column takes no need, and neither does a span
            // reaching it: with 4 columns, a control at column 2 spanning 2 ends at 2 + 2 - 1 = 3,
            // the last index, and is skipped. Its height was noted above all the same.
            if (largeurImposee && derniereColonne) continue;
            if (item->ColumnSpan() < 2 || !largeurImposee ||
                c + item->ColumnSpan() - 1 < colonnes - 1)
                largeurs.Noter(c, item->ColumnSpan(), largeur);
        }
    }
    const int32_t hauteurTotale = Appliquer(APanel, false, hauteurs, false);
    const int32_t largeurTotale = Appliquer(APanel, true, largeurs, largeurImposee);
    APanel->SetClientHeight(hauteurTotale);
    if (!largeurImposee) APanel->SetClientWidth(largeurTotale);
}

} // namespace UtilitaireCP_Affichage
