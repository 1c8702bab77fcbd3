#pragma once
// The arithmetic of a column's measurement, on plain values: which cell kind most of a
// column's records have, and how a measured width becomes the width a column takes.

#include "lists/data/TypesListeKorva.h"

#include <cstdint>
#include <vector>

namespace MesureColonnes {

// The kind most frequent among the records, the lowest kind on ties; default records and
// text records without text are not counted; dwDefault when nothing was counted.
TypeDrawCell TypeDominant(const std::vector<TypeInfosCell>& ACellules);

// A measured width already held within the column's limits: widened by both cell margins,
// then, when applied, held between the default row height and the grid's width less that
// height, else at least the default row height. 0 stays 0 (nothing to fit).
int32_t LargeurFinale(int32_t ALargeurBornee, int32_t AMarge, bool AAppliquer,
                      int32_t AHauteurDefaut, int32_t ALargeurGrille);

} // namespace MesureColonnes
