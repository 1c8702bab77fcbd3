#pragma once
// What the grid draws over its cells, on the bitmap or on the window after the bitmap was
// copied there: the crosshair frame of a highlighted cell, the moving dashed frame of a
// copied area, the sort arrows of the titles, the tint of a selected column and the feedback
// of a row or column being resized or moved. Plain drawing on a canvas: the grid decides
// when and where.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <vector>

class TCanvas;

namespace SurcouchesListe {

// The crosshair highlight of a cell: the row band from the grid's left edge and the column
// band from its top edge outlined in the frame colour then in white one pixel further out,
// then the cell in white, grown by 1 and 2 in the frame colour and by 3 in white. ACellule is
// the cell grown by one pixel on each side; one-pixel frames in the brush colour.
void EncadrerCellule(TCanvas& ACanvas, const TRect& ACellule, TColor ACadre);

// The dashed frame of a rectangle: a white frame, then dashes of ALongueur separated by gaps
// as long along the four sides clockwise from the top-left corner, each side shifted by
// APhase (0 to twice the length), so that successive phases make them run around.
void DessinerTirets(TCanvas& ACanvas, const TRect& ARect, int32_t ALongueur, int32_t APhase);
// The next phase of the dashes: one further, back to 0 at twice the length.
int32_t PhaseSuivante(int32_t APhase, int32_t ALongueur);

// A rectangle blended with the frame colour at alpha 30 (of 255) and framed in it: a selected
// column, a column being sized, the target of a moved column.
void TeinterRect(TCanvas& ACanvas, const TRect& ARect, TColor ACadre);

// Row sizing: a horizontal line AEpaisseur high at Y, from the left edge to ADroite.
void DessinerTailleLigne(TCanvas& ACanvas, int32_t Y, int32_t ADroite, int32_t AEpaisseur,
                         TColor ACadre);
// Column sizing: the sized part tinted (ATeinte, the column's left edge to the sizing
// position over the whole height), then two arrows of side AGlyphe at the top, one pointing
// left ending at the position, one pointing right starting half an arrow after it.
void DessinerTailleColonne(TCanvas& ACanvas, const TRect& ATeinte, int32_t APosition,
                           int32_t AGlyphe, TColor ACadre);

// Row moving: the image of the moved row (ASource on ABitmap) drawn at the target row, the
// row's top at ACibleY (the caller puts it below the target when moving down).
void DessinerDeplacementLigne(TCanvas& ACanvas, TCanvas& ABitmap, const TRect& ASource,
                              int32_t ACibleY);
// Column moving: each column between origin and target (their bitmap rectangles, in order
// from the origin side) drawn shifted by the moved column's width towards the origin, the
// moved column's image (ASource) at ACible, the creation line's part (ACreation, may be empty)
// restored from the bitmap, then ACible tinted.
void DessinerDeplacementColonne(TCanvas& ACanvas, TCanvas& ABitmap, const TRect& ASource,
                                const std::vector<TRect>& AEntre, int32_t ADecalage,
                                const TRect& ACible, const TRect& ACreation, TColor ACadre);

} // namespace SurcouchesListe
