#pragma once
// The zone that shows what the type-ahead search answered: the columns it read and the rows
// it walked, framed over the cells, with arrows where the walk went on beyond the window and
// a caption box beside the line it found (red when the match was only approximate). Plain
// values in, plain drawing out: the grid gathers its geometry and draws it over the window.

#include "lists/data/ParseurListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <vector>

class TCanvas;

namespace ZoneAnalyseListe {

// One visible scrolling line: its grid row and vertical span, top to bottom.
struct TLigneVisible {
    int32_t Row = -1;
    int32_t Haut = 0;
    int32_t Bas = 0;
};

struct TEntree {
    // The horizontal span of the parser's visible columns; empty when none is visible.
    int32_t Gauche = 0;
    int32_t Droite = 0;
    // The rows the search walked, and the list's first data row and last row.
    int32_t PremiereLigne = -1;
    int32_t DerniereLigne = -1;
    int32_t PremiereDonnee = 1;
    int32_t DerniereDonnee = 0;
    std::vector<TLigneVisible> Lignes;
    // The row of the first selected line, -1 when nothing is selected.
    int32_t LigneSelection = -1;
    // The caption's text extent in the caption font, and the room for the box.
    TSize TailleTexte;
    int32_t Marge = 4;
    // The box goes right of the zone, else left of it, never left of the window.
    int32_t LargeurClient = 0;
};

struct TDisposition {
    bool Visible = false;
    TRect Zone;
    // The down arrow centred on the top edge, the up arrow on the bottom edge; both
    // TailleFleche high.
    bool FlecheHaut = false;
    bool FlecheBas = false;
    int32_t TailleFleche = 0;
    TRect Legende;
    bool LegendeAGauche = false;
    // The row the caption box stands at, and its vertical centre.
    int32_t LigneLegende = -1;
    int32_t CentreLegende = 0;
};

// The methods that only came near the typed text.
bool MethodeApprochee(TypeMethodeParseur AMethode);

TDisposition Disposer(const TEntree& AEntree);

// What the caption adds with the debug option: the match method's name, or "Code externe
// produit" when the owner's own parser found the line.
String TexteDebug(bool AExterne, TypeMethodeParseur AMethode);

// The caption: the typed text, a blank and the debug text, or the debug text first when the
// box stands left of the zone.
String TexteLegende(const String& ATexte, const String& ADebug, bool AAGauche);

// Draws the zone in ASelection (its outline in the contrasting colour), the arrows and the
// caption box in ALegende, with the 3-pixel band across the zone when ABande. The canvas
// font is the caption font already.
void Dessiner(TCanvas& ACanvas, const TDisposition& AZone, const String& ALegendeTexte,
              TColor ASelection, TColor ALegende, bool ABande);

} // namespace ZoneAnalyseListe
