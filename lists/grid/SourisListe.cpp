/*
 * Stateless integer arithmetic for mouse input, with differences taken in 64 bits so that distant
 * coordinates cannot overflow.
 */
#include "lists/grid/SourisListe.h"

#include <climits>
#include <cstdlib>

namespace SourisListe {

bool DansTolerance(const TPoint& AAppui, int32_t X, int32_t Y, int32_t ALargeur, int32_t AHauteur) {
    if (AAppui.X == kAucunPoint.X && AAppui.Y == kAucunPoint.Y) return false;
    return std::abs(int64_t(X) - AAppui.X) < ALargeur && std::abs(int64_t(Y) - AAppui.Y) < AHauteur;
}

bool HorsToleranceAxe(int32_t AAppui, int32_t APosition, int32_t ATolerance) {
    return std::abs(int64_t(APosition) - AAppui) >= ATolerance;
}

// Moving 2 to 5 sends index 2 to 5 and 3, 4, 5 to 2, 3, 4; moving 5 to 2 sends 2, 3, 4 to 3, 4, 5.
int32_t IndiceApresDeplacement(int32_t AIndex, int32_t AOrigine, int32_t ACible) {
    if (AIndex == AOrigine) return ACible;
    if (AOrigine < ACible && AIndex > AOrigine && AIndex <= ACible) return AIndex - 1;
    if (ACible < AOrigine && AIndex >= ACible && AIndex < AOrigine) return AIndex + 1;
    return AIndex;
}

int32_t TailleTiree(int32_t APosition, int32_t ADebut) {
    const int64_t taille = int64_t(APosition) - ADebut;
    return taille > 1 && taille <= INT32_MAX ? int32_t(taille) : 0;
}

} // namespace SourisListe
