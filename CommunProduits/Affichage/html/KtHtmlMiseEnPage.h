#pragma once
// The document's drawing pipeline: the two passes over the tree (measure, then paint), the
// line flow and the pen, the overflow test and the page cuts, the node styles put on the
// canvas, the theme-following colours, the shared shapes, and the paragraph and heading
// routines. The bodies of these THtmlDocument methods are in this unit's source; the text
// runs are in KtHtmlTexte.

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_ErrorPrintOverflow;

namespace KtHtmlMiseEnPage {

// The extra space between lines at 96 dpi and zoom 1: 3, 6, 12 or 0 pixels.
int EspacementLigne96(TypeLineSpacing ASpacing);

} // namespace KtHtmlMiseEnPage
