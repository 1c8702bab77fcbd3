#pragma once
// The grid's creation line: the band under the titles with its "plus" glyph and caption, and
// the creation that edits the declared columns of that line one after the other, asking the
// owner after each element whether another one follows.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>

class TCanvas;
class TKorvaListe;

namespace LigneCreationListe {

// The caption shown: the long one when there is one and it fits in ALargeur, else the short.
const String& LibelleAffiche(const String& ALong, const String& ACourt, int32_t ALargeurLong,
                             int32_t ALargeur);

} // namespace LigneCreationListe

// The grid's creation flow and the creation line's painting (the grid declares it a friend).
class TLigneCreationListe {
public:
    static void CreerElement(TKorvaListe& G, int32_t ACol);
    // The left edge of the caption: after the selection check boxes when they show.
    static int32_t BordGaucheCreation(TKorvaListe& G);
    // The glyph and the caption over the line's rectangle, skipped while a creation runs.
    static void PeindreLibelle(TKorvaListe& G, TCanvas& ACanvas, const TRect& ARect);
};
