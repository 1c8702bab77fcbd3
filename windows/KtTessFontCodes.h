#pragma once
// The glyph table of the toolkit's icon font, reduced to the few glyphs the debug views
// name until the toolkit brings the whole font.

class TStringList;

namespace KtTessFontCodes {

// A new list, owned by the caller, of the glyph names ("C_icon_" + the glyph's name), each
// item carrying the glyph's character code in its object slot (EntierVersObjet).
TStringList* ListeNomsIcones();

// Hands the table's builder to the image traces of the layer below, whose debug views label
// the icon-font characters with their glyph names.
void Initialiser();

} // namespace KtTessFontCodes
