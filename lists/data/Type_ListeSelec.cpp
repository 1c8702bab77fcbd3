/*
 * Gives cell coordinates a bytewise order and prepares the display options of grouping lines, each
 * Init method resetting every field before setting its own.
 */
#include "lists/data/Type_ListeSelec.h"

#include <cstring>

int32_t TypeCoordListeSelec::Comparer(const TypeCoordListeSelec& A, const TypeCoordListeSelec& B) {
    static_assert(sizeof(TypeCoordListeSelec) == 8);
    // Not a numeric order: on a little-endian machine column 256 (bytes 00 01) sorts before column
    // 1 (bytes 01 00).
    const int r = std::memcmp(&A, &B, sizeof(TypeCoordListeSelec));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

void TypeOptionsAffichageCumul::Initialiser() {
    *this = TypeOptionsAffichageCumul();
    FAvecCouleurs = true;
    FCustomColIndex = -1;
}

void TypeOptionsAffichageCumul::InitCumulLigne(bool AEstDeploye, bool APersonnaliser,
                                               int32_t ANiveau, int32_t ANiveauMax) {
    Initialiser();
    FEstUnCumul = true;
    FGenreCumul = APersonnaliser ? dcLigneCustom : dcLigne;
    FNiveau = ANiveau;
    FNiveauMax = ANiveauMax;
    FEstDeploye = AEstDeploye;
    // Only whole-line groupings get the check box and its propagation; InitCumulCellule leaves
    // both false.
    FPropagerCoche = true;
    FEstCheckCumul = true;
}

void TypeOptionsAffichageCumul::InitCumulCellule(int32_t ANiveau, int32_t ANiveauMax,
                                                 bool AEstDeploye, bool APersonnaliser) {
    Initialiser();
    FEstUnCumul = true;
    FGenreCumul = APersonnaliser ? dcCustom : dcCellule;
    FNiveau = ANiveau;
    FNiveauMax = ANiveauMax;
    FEstDeploye = AEstDeploye;
}

void TypeOptionsAffichageCumul::PersonnaliserAffichage() {
    // Kinds other than these two stay unchanged, so a second call has no effect.
    if (FGenreCumul == dcLigne) FGenreCumul = dcLigneCustom;
    if (FGenreCumul == dcCellule) FGenreCumul = dcCustom;
}
