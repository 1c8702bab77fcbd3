/*
 * Computes column widths in whole pixels. RepartirLargeurs does the main work: it scales the fixed
 * widths with AuDpi, takes them and the surroundings out of the room, then shares what is left by
 * weight through ProportionArrondie. LargeurHorsColonnes supplies the width of those surroundings.
 */
#include "lists/selection/TaillesListeSelec.h"

#include <algorithm>
#include <cstdlib>

namespace TaillesListeSelec {

int32_t NormaliserLargeurDeclaree(int32_t ALargeur) {
    if (ALargeur > 0 && ALargeur < LargeurMinColonne) return LargeurMinColonne;
    if (ALargeur < 0 && ALargeur > -LargeurMinColonne) return -LargeurMinColonne;
    return ALargeur;
}

int32_t AuDpi(int32_t ALongueur, int32_t ADpi) {
    // The product is taken in 64 bits so that it cannot overflow. At 120 dpi, -25 gives -31.
    return int32_t(int64_t(ALongueur) * ADpi / 96);
}

int32_t ProportionArrondie(int64_t AValeur, int64_t APoids, int64_t ATotal) {
    const int64_t produit = AValeur * APoids;
    int64_t q = produit / ATotal;
    int64_t r = produit % ATotal;
    if (r < 0) { // floor division, so that the rest is in 0 .. ATotal - 1
        r += ATotal;
        --q;
    }
    // Halves go to the even neighbour: 5/2 gives 2, 7/2 gives 4, and -5/2, floored to -3 with a
    // rest of 1, gives -2.
    if (2 * r > ATotal || (2 * r == ATotal && (q & 1) != 0)) ++q;
    return int32_t(q);
}

int32_t LargeurHorsColonnes(const TypeHorsColonnes& A) {
    int32_t l = A.NombreColonnes * A.LargeurLigne;
    l += A.BarreVerticale ? A.LargeurBarreVerticale + 3 : 2;
    if (A.SansSeparateur) --l;
    if (A.AvecCoche) l += A.LargeurCoche + A.LargeurLigne;
    return l;
}

TypeRepartition RepartirLargeurs(const std::vector<int32_t>& ALargeurs,
                                 const TypeParametresRepartition& P) {
    TypeRepartition r;
    r.Largeurs.assign(ALargeurs.size(), -1);
    int64_t totalProportionnel = 0;
    int64_t totalFixe = 0;
    for (int32_t l : ALargeurs) {
        if (l > 0)
            totalProportionnel += l;
        else
            totalFixe += std::abs(AuDpi(l, P.Dpi));
    }
    int64_t disponible = P.Largeur;
    if (!P.Absolue) disponible -= P.HorsColonnes;
    disponible = std::max<int64_t>(disponible, int64_t(std::max(P.LargeurMinimale, P.MinWidth)) -
                                                   P.HorsColonnes);
    // Keeps the subtraction below from going negative when the fixed columns need more than the
    // room.
    disponible = std::max(disponible, totalFixe);
    disponible -= totalFixe;
    r.Disponible = int32_t(disponible);
    // Without a positive weight there is nothing to share, and the division by the total would
    // fail.
    if (totalProportionnel == 0) return r;
    int64_t reste = disponible;
    for (size_t i = 0; i < ALargeurs.size(); ++i) {
        if (ALargeurs[i] <= 0) continue;
        // With 230 pixels of room and weights 100 and 50, the shares are 153 and 77.
        int64_t v = ProportionArrondie(disponible, ALargeurs[i], totalProportionnel);
        if (v < LargeurMinColonne) {
            r.Interrompue = true;
            // Later columns keep -1 even if their own share would be large enough.
            break;
        }
        // Rounding up can exceed the room: two equal weights in 23 pixels each round to 12, so the
        // second is cut to 11.
        v = std::min(v, reste);
        reste -= v;
        r.Largeurs[i] = int32_t(v);
        r.Donne += int32_t(v);
        r.DerniereColonne = int32_t(i);
    }
    return r;
}

} // namespace TaillesListeSelec
