#pragma once
// Line breaks: normalising them to one style, and wrapping long lines at spaces.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>

// The run time's line-break styles and the process-wide default (CR LF).
enum TTextLineBreakStyle : uint8_t { tlbsLF, tlbsCRLF };
extern TTextLineBreakStyle DefaultTextLineBreakStyle;

namespace RetourChariot {

// "\n" or "\r\n".
String TexteRetourLigne(TTextLineBreakStyle AStyle);

// Every CR LF pair, lone CR and lone LF replaced by the style's break.
String AjusterRetoursLigneStyle(const String& ATexte, TTextLineBreakStyle AStyle);
String AjusterRetoursLigne(const String& ATexte);

// Wraps so that no line exceeds the width where a space allows it: cut after the last space
// at or before the width (at the width itself without one); an existing break is kept and
// each side wrapped. A width below 1 is taken as 1.
String CouperLignes(const String& ATexte, const String& ARetour, Integer ALargeur);
String CouperLignesStyle(const String& ATexte, Integer ALargeur, TTextLineBreakStyle AStyle);
String CouperLignesDefaut(const String& ATexte, Integer ALargeur);

} // namespace RetourChariot
