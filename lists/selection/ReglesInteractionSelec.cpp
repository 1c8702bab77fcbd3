/*
 * Answers questions about a user's gestures in a selection list from plain values, keeping no
 * state between calls. The two creation functions work as a pair: EtatDebutCreation gives the
 * state before a column's edit, EtatApresCreation the one after it. EchangerAppartenance is the
 * only one that changes its argument; the others return a new value.
 */
#include "lists/selection/ReglesInteractionSelec.h"

#include <algorithm>

namespace ReglesInteractionSelec {

TypeLigneRangee LigneDeRangee(int32_t ARangee, int32_t ALignesFixes, bool AAvecLigneNouveau) {
    TypeLigneRangee r;
    r.Ligne = ARangee - ALignesFixes;
    // The creation row is the last fixed row, so its line comes out as -1. With 3 fixed rows and a
    // creation row, grid rows 0, 1 and 2 give lines -3, -2 and -1, and title offsets -2, -1 and 0.
    const bool creation = AAvecLigneNouveau && r.Ligne == -1;
    if (r.Ligne < 0 && !creation) r.DecalageTitre = r.Ligne + (AAvecLigneNouveau ? 1 : 0);
    return r;
}

bool EstClicCoche(TypeOptionsListeSelec AOptions, bool ASurColonneContenu, bool AColonneEditable) {
    if (!ASurColonneContenu) return true;
    // Editing by double click takes the click away from the check on editable columns only; the
    // options tested below do so on any content column.
    if (AOptions.Contient(cSelecEditableDoubleClic) && AColonneEditable) return false;
    return !(AOptions.Contient(cSelecEditableCrayon) || AOptions.Contient(cSelecSupprPoubelle) ||
             AOptions.Contient(cSelecDropAvecInfoFantome) ||
             AOptions.Contient(cSelecAvecBoutonsFleches));
}

bool DansDelaiDoubleClic(uint64_t APremierClic, uint64_t AMaintenant, uint32_t ADelaiSysteme) {
    // A clock read before the first click would be a fault of the caller: not in time.
    if (AMaintenant < APremierClic) return false;
    return AMaintenant - APremierClic <= ADelaiSysteme;
}

TypePlageCoches PlageBasculement(int32_t AAncre, int32_t ALigne, TypeEtatCoche AEtatAncre) {
    TypePlageCoches p;
    const bool avecAncre = AEtatAncre == cEtatMixte || AEtatAncre == cEtatPseudoMixte;
    // Anchor 5 and a click on 2 give 2, 3, 4, plus 5 if the anchor is mixed. A click on an unmixed
    // anchor itself gives no line.
    for (int32_t n = std::min(AAncre, ALigne); n <= std::max(AAncre, ALigne); ++n)
        if (n != AAncre || avecAncre) p.Lignes.push_back(n);
    p.Etat = AEtatAncre == cEtatDecoche ? cEtatDecoche : cEtatCoche;
    return p;
}

TypeEtatValidation EtatDebutCreation(TypeEtatValidation AEtat) {
    return AEtat == cValidationEnAttente ? cValidationEnAttente : cValidationDebut;
}

TypeEtatValidation EtatApresCreation(const std::vector<int32_t>& AChaine, int32_t AColonne,
                                     bool AEditee) {
    // An empty chain aborts here, so back() below has an element to read.
    if (std::find(AChaine.begin(), AChaine.end(), AColonne) == AChaine.end() || !AEditee)
        return cValidationAbort;
    return AChaine.back() == AColonne ? cValidationOk : cValidationEnAttente;
}

void EchangerAppartenance(TypeEnsemble<int32_t>& AEnsemble, int32_t ALigneA, int32_t ALigneB) {
    const bool a = AEnsemble.Contient(ALigneA);
    const bool b = AEnsemble.Contient(ALigneB);
    // Also covers ALigneA equal to ALigneB, where nothing may be removed.
    if (a == b) return;
    AEnsemble.RetirerTableau({a ? ALigneA : ALigneB});
    AEnsemble.Ajouter(a ? ALigneB : ALigneA);
}

bool EstAjoutSelection(const std::vector<int32_t>& AAnciennes,
                       const std::vector<int32_t>& ANouvelles) {
    // Going from {3, 4, 5} to {4} counts as adding, from {3, 4, 5} to {3, 4} does not.
    if (ANouvelles.size() == 1 &&
        std::find(AAnciennes.begin(), AAnciennes.end(), ANouvelles.front()) != AAnciennes.end())
        return true;
    return ANouvelles.size() >= AAnciennes.size();
}

TypeLargeurAbsorbee LargeurDerniereColonne(int64_t AAncienTotal, int64_t ANouvellesAutres,
                                           int32_t ALargeurActuelle) {
    TypeLargeurAbsorbee r;
    const int64_t reste = AAncienTotal - ANouvellesAutres;
    // With a current width of 12 the threshold is 12: a rest of 15 is kept, a rest of 8 becomes
    // 20.
    if (reste < std::min<int64_t>(20, ALargeurActuelle)) {
        r.Largeur = 20;
        r.Rafraichir = true;
    } else {
        r.Largeur = int32_t(std::min<int64_t>(reste, INT32_MAX));
    }
    return r;
}

} // namespace ReglesInteractionSelec
