/*
 * Computes the width limits of columns, the number of group header rows and the merged order of
 * column names. The functions work on their arguments alone and keep nothing between calls, so
 * they can be called in any order.
 */
#include "lists/grid/ColonnesListe.h"

#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "platform/vcl/Images.h"

#include <algorithm>
#include <cstddef>

namespace ColonnesListe {

int32_t TypeBornesLargeur::Borner(int32_t ALargeur) const {
    // Max below Min (odd character counts): the lower limit wins.
    return std::max(Min, std::min(ALargeur, Max));
}

TypeBornesLargeur BornesLargeur(TAbstractInfoColonne* AColonne, int32_t ACw, int32_t AMarge,
                                int32_t AEspace) {
    if (!AColonne) return {3 * ACw, 100 * ACw};
    const int32_t propre = AColonne->LargeurOptimale();
    TypeBornesLargeur b = propre > 0
                              ? TypeBornesLargeur{propre, 2 * propre}
                              : TypeBornesLargeur{AColonne->NombreMinChar * ACw,
                                                  AColonne->NombreMaxChar * ACw + 2 * AMarge};
    // The lower limit takes the margins in both cases. The upper one already has them from the
    // character counts, and stays at 2w for an own width: w = 50 with a margin of 4 gives 58 to
    // 100.
    b.Min += 2 * AMarge;
    int32_t d = 0;
    for (TDrawButton* bouton :
         {AColonne->BtnTitlePopupMenu(), AColonne->BtnTitleParametre(), AColonne->BtnTitleAction()})
        if (bouton) d += bouton->GetLargeur() + AEspace;
    if (AColonne->Image())
        d += AEspace + AColonne->Image()->Width();
    else if (AColonne->TessFontTitre().Initialized())
        d += AEspace + ACw;
    if (d > 0) {
        // A button 16 wide and a picture 16 wide with a spacing of 4 give d = 40, so both limits
        // are at least 44.
        b.Min = std::max(b.Min, AEspace + d);
        b.Max = std::max(b.Max, AEspace + d);
    }
    return b;
}

bool GroupeContient(const TGroupeColonne& AGroupe, const TAbstractInfoColonne* AColonne) {
    return AColonne && AGroupe.NomsColonnes.Contient(AColonne->Nom);
}

int32_t NombreLignesGroupes(const TGroupesColonnes& AGroupes, const TTableInfoColonne& AVisibles) {
    int32_t lignes = 0;
    for (int32_t g = 0; g < AGroupes.Count(); ++g) {
        const TGroupeColonne& groupe = AGroupes[g];
        for (int32_t i = 0; i < AVisibles.Count(); ++i)
            if (GroupeContient(groupe, AVisibles[i])) {
                // One visible column is enough for the group to count. Row starts at 0, so a lone
                // group on row 2 gives 3 rows.
                lignes = std::max(lignes, groupe.Row + 1);
                break;
            }
    }
    return lignes;
}

std::vector<String> FusionnerNoms(const std::vector<String>& AConnus,
                                  const std::vector<String>& AGrille) {
    std::vector<String> resultat;
    for (const String& n : AConnus)
        if (std::find(resultat.begin(), resultat.end(), n) == resultat.end()) resultat.push_back(n);
    // Each name of the grid follows the previous name of the grid, wherever that one went;
    // a first name of the grid unknown to the store comes first.
    std::ptrdiff_t apres = -1;
    for (const String& n : AGrille) {
        auto it = std::find(resultat.begin(), resultat.end(), n);
        // An insertion invalidates iterators, hence the fresh one here and a position kept as an
        // index. Known A, B, C with a grid of X, B, Y gives X, A, B, Y, C.
        if (it == resultat.end()) it = resultat.insert(resultat.begin() + (apres + 1), n);
        apres = it - resultat.begin();
    }
    return resultat;
}

} // namespace ColonnesListe
