#pragma once
// The decisions of the selection-list frame's interaction that stand on plain values, so that
// tables can check them: where a grid row falls (line, title offset), which clicks toggle a
// check, the double click's time window, the lines a Shift click toggles, the creation chain's
// states, the swap of two lines' memberships after a move, and the last column's width after
// the user dragged a column border.

#include "foundation/containers/GenericsEnsemble.h"
#include "lists/data/Type_ListeSelec.h"

#include <cstdint>
#include <vector>

namespace ReglesInteractionSelec {

// The frame's line of a grid row and its title offset: 0 on data rows and the creation row;
// on a title row its line, plus 1 with a creation row, so that the title row nearest the data
// is -1.
struct TypeLigneRangee {
    int32_t Ligne = 0;
    int32_t DecalageTitre = 0;
};
TypeLigneRangee LigneDeRangee(int32_t ARangee, int32_t ALignesFixes, bool AAvecLigneNouveau);

// Whether a single click in a list with checks is a check click: it is, unless it lands on a
// content column and the list either edits that column by double click or has one of the
// options that act on the current lines (pencil, bin, drop with ghost, arrows).
bool EstClicCoche(TypeOptionsListeSelec AOptions, bool ASurColonneContenu, bool AColonneEditable);

// The second click of a double click came in time: the system's double-click time is at least
// the time since the first click (instants in milliseconds of the same clock).
bool DansDelaiDoubleClic(uint64_t APremierClic, uint64_t AMaintenant, uint32_t ADelaiSysteme);

// What a Shift click on checks toggles: the lines between the anchor and the clicked line,
// without the anchor unless its state is mixed (pseudo or not), and the state they all take
// (a checked, mixed or pseudo state becomes checked).
struct TypePlageCoches {
    std::vector<int32_t> Lignes;
    TypeEtatCoche Etat = cEtatDecoche;
};
TypePlageCoches PlageBasculement(int32_t AAncre, int32_t ALigne, TypeEtatCoche AEtatAncre);

// The creation chain. At each request the state restarts unless a chain is waiting for its
// next column; after the column's edit it waits, ends accepted (the chain's last column) or
// aborts (a refused edit, or a column outside the chain).
TypeEtatValidation EtatDebutCreation(TypeEtatValidation AEtat);
TypeEtatValidation EtatApresCreation(const std::vector<int32_t>& AChaine, int32_t AColonne,
                                     bool AEditee);

// After line A and line B changed places: a set holding one of them holds the other instead;
// holding both or neither, it stays.
void EchangerAppartenance(TypeEnsemble<int32_t>& AEnsemble, int32_t ALigneA, int32_t ALigneB);

// A selection change of the grid adds to the choice when one line is chosen and it was chosen
// before, or when at least as many lines are chosen as before.
bool EstAjoutSelection(const std::vector<int32_t>& AAnciennes,
                       const std::vector<int32_t>& ANouvelles);

// After the user dragged a column border the last shown column absorbs the change, so that
// the total width stays: the old total less the others' new widths; below min(20, its width)
// it gets 20 pixels and the display must be refreshed.
struct TypeLargeurAbsorbee {
    int32_t Largeur = 0;
    bool Rafraichir = false;
};
TypeLargeurAbsorbee LargeurDerniereColonne(int64_t AAncienTotal, int64_t ANouvellesAutres,
                                           int32_t ALargeurActuelle);

} // namespace ReglesInteractionSelec
