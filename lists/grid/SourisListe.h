#pragma once
// The arithmetic of the grid's mouse input that needs no window: the click tolerance around
// the press point, where an index goes when a row or column is moved, and the new size of a
// dragged edge.

#include "platform/rtl/Geometrie.h"

#include <cstdint>

namespace SourisListe {

// No press point recorded.
constexpr TPoint kAucunPoint{-1, -1};

// Still a click: a press point is recorded and the pointer is less than the double-click box
// (ALargeur, AHauteur: the system's metrics 36 and 37) away from it on each axis.
bool DansTolerance(const TPoint& AAppui, int32_t X, int32_t Y, int32_t ALargeur, int32_t AHauteur);
// Left the tolerance along one axis (the sizing line follows only then).
bool HorsToleranceAxe(int32_t AAppui, int32_t APosition, int32_t ATolerance);

// Where an index lands when the row or column AOrigine moves to ACible: the moved one goes
// to ACible, those between shift by one towards the origin, the others stay.
int32_t IndiceApresDeplacement(int32_t AIndex, int32_t AOrigine, int32_t ACible);

// The size a dragged edge gives: the edge's position less the start of the row or column;
// 0 when that would not be more than 1 pixel (nothing is applied then).
int32_t TailleTiree(int32_t APosition, int32_t ADebut);

} // namespace SourisListe
