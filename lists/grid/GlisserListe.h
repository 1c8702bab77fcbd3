#pragma once
// The arithmetic and drawing of a grid's drag and drop that need no window: the target cell
// under the pointer (held inside the scrolling cells), the auto-scroll step near the edges,
// the drop feedback (a red or green veil, a line with its end markers or an inner triangle),
// which drag a press may start, and the title of the dragged cell.

#include "CommunProduits/Affichage/controls/KtDragControlKorva.h"
#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>

class TCanvas;

namespace GlisserListe {

// The grid's timer of the auto-scroll and its period.
constexpr uint32_t kPeriodeDefilement = 250;
// Not accepted: red; accepted: green (blue-green-red order).
constexpr TColor kCouleursRetour[2] = {TColor(0x0000FF), TColor(0x008000)};

// What the grid knows of its visible cells for a target: the scrolling cells end at
// (AFinX, AFinY); their first column and row, their last visible column and row.
struct TypeCellulesVisibles {
    int32_t FinX = 0;
    int32_t FinY = 0;
    int32_t PremiereColonne = 0;
    int32_t PremiereLigne = 0;
    int32_t DerniereColonne = 0;
    int32_t DerniereLigne = 0;
};

// The target cell of a drag at a client point, from the cell found there (-1 when none): a
// point right of the scrolling cells gives the last visible column, left of the first
// scrolling column (or no cell) the first one; rows alike.
TListCoord CibleAuPoint(const TListCoord& ACellule, int32_t X, int32_t Y,
                        const TypeCellulesVisibles& AVisibles);

// The first visible cell after one auto-scroll step: the pointer inside the band (the
// scrolling area extended to the grid's left and top edges, grown by the vertical bar's
// width and the horizontal bar's height) but outside the area moves the first column and row
// by one towards it, held within [AMin, AMax]. Columns move only when some are hidden or the
// first visible is not the first scrolling one.
TListCoord PasDefilement(const TRect& AZone, const TPoint& APoint, int32_t ALargeurBarre,
                         int32_t AHauteurBarre, const TListCoord& ACoin, const TListCoord& AMin,
                         const TListCoord& AMax, bool AColonnesMasquees);

// The rectangle veiled over a target: the given one, else the client for a move drag
// (dlaDeplacement), else the target cell spread over the client width in line mode.
TRect RectRetour(const TRect& AOverlay, TDragAction AAction, const TRect& AClient,
                 const TRect& ACellule, bool AModeLigne);

// The drop feedback on a canvas: the veil, then the inner triangle or the line with its end
// markers in the feedback colour; lengths at 96 dpi scaled to ADpi.
void DessinerRetour(TCanvas& ACanvas, const TRect& ARect, TDropLinePosition ALigne, bool AAccepte,
                    int32_t ADpi);

// Whether the feedback shows for that action (never on a leave).
bool RetourVisible(TDragAction AAction, bool AAccepte, bool ASortie);

// The drag a press may start on a line: a removal one when allowed, else a move one.
enum TypeGlisser : uint8_t { tgAucun, tgSuppression, tgDeplacement };
struct TypeLigneGlisser {
    bool Cumul = false;         // a grouping line
    bool DernierNiveau = false; // of the last level
    bool SupprimableParDrag = false;
    bool Draggable = false;
};
TypeGlisser GenreGlisser(const TypeLigneGlisser& ALigne, bool ASuppressionPermise,
                         bool AModeDeplacement, bool ADeplacementPermis);

// The dragged title when the owner gives none: the record's text on a data line or a line of
// the last level; on a draggable grouping line above it, the line's text when the cell holds
// no record, else the record's.
String TitreParDefaut(const TypeLigneGlisser& ALigne, bool AAvecEnregistrement,
                      const String& ATexteEnregistrement, const String& ATexteLigne);

} // namespace GlisserListe
