#pragma once
// The hints of a list's cells: a data cell's own text shows in a hint only when it cannot be
// read whole in its cell, measured in the cells' font at the grid's zoom.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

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

} // namespace BullesListe
