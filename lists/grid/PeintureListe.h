#pragma once
// The walk of the grid's paint structure: every used meta cell gets its lines (right,
// separator, bottom), its background and its font colour, then its content from the grid; the
// lines are walked title and scrolling rows first (fixed and scrolling columns), then the
// fixed right cells of every line, then the fixed bottom rows, and the owner hears of each
// data line so that a screen reading through a cursor follows. Also the sizes of the bitmap.

#include "lists/grid/StructPaintListe.h"

class TCanvas;

// What the walk asks of the grid.
class IPeintreMatrice {
public:
    // The content of a used meta cell, once its lines and background are painted.
    virtual void DessinerContenu(TMetaInfosCell& ACellule) = 0;
    // The first data line, at its first cell; each further one; after the last one.
    virtual void PremiereLigneDonnees(const TListCoord& ACell) = 0;
    virtual void LigneDonneesSuivante(const TListCoord& ACell) = 0;
    virtual void FinLignesDonnees() = 0;
    // The cells of a control layer (0 inner, 1 fixed right, 2 fixed bottom) are all painted.
    virtual void FinCouche(int32_t ACouche) = 0;

protected:
    ~IPeintreMatrice() = default;
};

namespace PeintureListe {

constexpr int32_t kTailleMaxBitmap = 65535;

// Paints the matrix of a built structure on ACanvas.
void PeindreMatrice(TypeStructPaint& AStruct, TCanvas& ACanvas, IPeintreMatrice& APeintre);

// One meta cell (nothing when unused or covered by a merged cell): its right line and, with
// the same pen, its separator, its bottom line (a line of width 0 is not drawn), its
// background, its font colour, then its content.
void PeindreMetaCellule(TMetaInfosCell& ACellule, TCanvas& ACanvas, IPeintreMatrice& APeintre);

// The width of the painted columns with their lines (0 without columns).
int32_t LargeurColonnes(const TypeStructPaint& AStruct);
// The bottom of the painted lines (0 without lines).
int32_t BasLignes(const TypeStructPaint& AStruct);
// A bitmap dimension bounded to 0..65535.
int32_t BornerDimension(int64_t ATaille);

} // namespace PeintureListe
