#pragma once
// The hints of a list's cells: a data cell's own text shows in a hint only when it cannot be
// read whole in its cell, measured in the cells' font at the grid's zoom.

#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "lists/grid/TaillesListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

// "Double-cliquer pour redimensionner automatiquement la colonne"
extern const TChaineRessource RS_DblClicColAutoSize;

namespace BullesListe {

struct TMesureTexte {
    // On one line.
    int32_t Largeur = 0;
    // Wrapped at the cell's inner width.
    int32_t HauteurEnveloppee = 0;
};

// The text in the cells' font (the toolkit's, at the base size plus the zoom level less one)
// at a pixel density.
TMesureTexte MesurerTexte(const String& ATexte, int32_t ALargeurInterieure, int32_t AZoom,
                          int32_t ADpi);

// A text that fits needs no hint: it does not fit when its width plus the correction passes
// the cell's inner width, or when its wrapped height passes the cell's height.
inline bool TexteDepasse(const TMesureTexte& AMesure, int32_t ACorrection,
                         int32_t ALargeurInterieure, int32_t AHauteurCellule) {
    return int64_t(AMesure.Largeur) + ACorrection > ALargeurInterieure ||
           AMesure.HauteurEnveloppee > AHauteurCellule;
}

// --- the grid's hint text ---

// How soon the hint is asked again: 400 ms while there is one, else never.
constexpr int32_t kDelaiReaffichage = 400;
inline int32_t DelaiReaffichage(const String& AHint) {
    return AHint.empty() ? 0 : kDelaiReaffichage;
}

// A hint in a div styled with the font style flags (when given), the colour triple and the
// font size, marked as HTML. A text already marked keeps its HTML and its marker's size;
// another is escaped and marked with size 0 (AEchapper false takes it as HTML, marked with
// ATaille). An empty text after trimming gives an empty hint.
String HtmlHint(const String& ATexte, const TColorsArray& ACouleurs, const TFontStyles* AStyle,
                int32_t ATaillePolice, bool AEchapper, int32_t ATaille);

// The hint of a link: its address, escaped, underlined in the link colour, marked as HTML.
String HintLien(const String& AUrl);

// The hint zone recorded by the painters that answers at a point: searched from the last
// recorded, each rectangle's right edge clamped to the grid's width; the first zone with the
// priority flag wins, else the last recorded that contains the point. -1 when none.
int32_t ZoneHintEnPoint(const std::vector<TypeDrawHint>& AZones, const TPoint& APoint,
                        int32_t ALargeurGrille);

// The hint followed by the list of a cell's paint procedures, marked as HTML; the hint as it
// is when there are none.
String AjouterProceduresPeinture(const String& AHint, const std::vector<String>& AProcedures);

} // namespace BullesListe
