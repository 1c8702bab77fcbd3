#pragma once
// Node borders and outlines: the rectangles a node frames (one per line for an inline, its box
// for a block), their painting with the document's shapes, and the fieldset frame broken by
// its legend. The bodies of the THtmlContent, THtmlInLine and THtmlBlock border methods are
// in this unit's source.

#include "CommunProduits/Affichage/html/KtHtmlContenu.h"

namespace KtHtmlBordures {

// The gap an inline with borders leaves after itself.
inline constexpr int kEcartApresBordure = 2;

} // namespace KtHtmlBordures
