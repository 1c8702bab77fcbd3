#pragma once
// The document's queries on the rectangles of the last painting pass (the node, block, inline
// and link under a point), the marking of searched words in the tree and the document's text.
// The bodies of these THtmlDocument methods are in this unit's source.

#include "foundation/text/Chaine.h"
#include "platform/rtl/Chaines.h"

namespace KtHtmlRecherche {

// The comparison form of a text: upper-cased unless case-sensitive, then its accented letters
// turned into their base letters unless diacritics-sensitive; always as long as the text, so
// that a position in it is a position in the text.
String SearchKey(const String& AText, Chaine::TypeSearchSensitives ASearchSensitives);

// White space (TAB, LF, CR, blank, no-break space) compacted: a run at the start removed, a
// run of two or more elsewhere replaced by its last character; a text made only of white space
// is left as it is.
String CompacterBlancs(const String& AText);

} // namespace KtHtmlRecherche
