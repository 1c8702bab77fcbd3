#pragma once
// The block routines besides paragraphs, headings and tables: lists and their items (marker
// room, numbering, bullets by depth), block quotes, fieldsets with their legend, and table
// captions. Their bodies, THtmlDocument methods, are in this unit's source; the rules for the
// markers are here so that they can be read on their own.

#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "platform/rtl/Chaines.h"

namespace KtHtmlBlocs {

// The marker text of item ANumero of an ordered list: "3.", "C.", "c.", "III.", "iii.".
String TexteNumero(TypeOlAttribute AStyle, int ANumero);
// The text whose width, for ANombre items, the marker room of an ordered list is measured on
// (the Roman numeral counts twice: the caller doubles its width).
String TexteLargeurNumeros(TypeOlAttribute AStyle, int ANombre);
// The bullet of an item: the list's own style, or, when it has none, the style of its depth
// (1 disc, 2 square, 3 circle, 4 dash, 5 arrow, then again).
TypeUlAttribute StylePuce(TypeUlAttribute AStyleListe, int AProfondeur);
// ADefaultCharHeight div 3, raised to the next odd number when even.
int EcartPuce(int ADefaultCharHeight);

} // namespace KtHtmlBlocs
