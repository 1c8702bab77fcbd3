/*
 * Null-tolerant list queries and refresh for the TEditeurSelecXi template, whose header only
 * forward-declares TListeSelec.
 */
#include "lists/selection/KtSelecEditable.h"

#include "lists/selection/KtListeSelec.h"

namespace EditionSelecXi {

bool AvecLigneNouveau(TListeSelec* AListe) {
    return AListe && AListe->Options().Contient(cSelecAvecLigneNouveau);
}

TRect RectCelluleCreation(TListeSelec* AListe, int32_t AColonne) {
    if (!AListe) return TRect{};
    const int32_t colonne = AListe->GetColonneGrille(AColonne);
    // A negative grid column gives the same empty rectangle as a null list.
    if (colonne < 0) return TRect{};
    // Content line -1 is the creation row, as in GetTexteStd and DessinerCellule.
    return AListe->GetRectCellule(colonne, AListe->GetLigneGrille(-1));
}

void Actualiser(TListeSelec* AListe) {
    if (AListe) AListe->Actualiser(true);
}

} // namespace EditionSelecXi
