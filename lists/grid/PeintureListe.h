#pragma once
// The grid's plain paint pass: the paint structure is built, the off-screen bitmap is sized
// to the painted area and filled with the background, then every used meta cell gets its
// lines, its background and its text through the cell painters (titles as fixed cells, data
// cells as standard cells with their record's display text, split cells part by part), and
// the area past the columns and below the rows takes the background again. The grid then
// copies the bitmap to its window.
//
// The grouping look, pictures, HTML, the creation line's caption, sort arrows and the
// overlays are the full pass's.

#include "lists/grid/StructPaintListe.h"

class TBitmap;
class TCanvas;
class TFont;
class TPeintresCellules;

namespace PeintureListe {

// Paints the grid into ABitmap. The painters must draw on ABitmap's canvas; APolice, when
// given, is the cell font the canvas takes first.
void PeindreListe(TypeStructPaint& AStruct, const TypeParametresStructPaint& AParametres,
                  ISourceStructPaint& ASource, TPeintresCellules& APeintres, TBitmap& ABitmap,
                  const TFont* APolice);

// Paints the matrix of an already built structure on ACanvas, in the order of the lines:
// the fixed and scrolling cells of the title and scrolling rows, the fixed right cells of
// every line, then the fixed bottom rows.
void PeindreMatrice(TypeStructPaint& AStruct, const TypeParametresStructPaint& AParametres,
                    TCanvas& ACanvas, TPeintresCellules& APeintres);

// One meta cell (nothing when unused or covered by a merged cell): its right line, the
// separator at its left, its bottom line, its background and its content.
void PeindreMetaCellule(TMetaInfosCell& ACellule, const TypeParametresStructPaint& AParametres,
                        TCanvas& ACanvas, TPeintresCellules& APeintres);

} // namespace PeintureListe
