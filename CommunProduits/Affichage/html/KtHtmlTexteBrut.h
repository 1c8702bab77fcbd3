#pragma once
// A document as plain text, tables and field sets in boxes of line-drawing characters,
// list items after a bullet, lines ended by CR LF.

#include "platform/rtl/Chaines.h"

class THtmlContent;

// The text of ARacine's children in order (the walk uses its own stack: the depth of the
// tree is the input's). Blocks nested more than 64 deep add their text to the 64th without
// boxes or bullets of their own, so the time and the text stay within a bounded multiple of
// the document's size.
String TexteBrutHtml(const THtmlContent& ARacine);
