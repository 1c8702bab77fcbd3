#pragma once
// The inline routines besides text runs, line breaks and inline boxes: horizontal rules, the
// form controls (input of every kind, select, textarea) with their metrics, images and
// icon-font glyphs. Their bodies, THtmlDocument methods, are in this unit's source; the size
// rules that need no canvas are here so that they can be read on their own.

#include "platform/rtl/Geometrie.h"

namespace KtHtmlControles {

// The x extent of a rule in an area AGauche..ADroite: ALargeur (0: none) centred without
// margins, else placed against the margin(s) given (0: none).
void EtendueRegle(int AGauche, int ADroite, int ALargeur, int AMargeGauche, int AMargeDroite,
                  int& AX1, int& AX2);
// An image's size from its own (AImage) and the attributes (0: not given), each given one
// already scaled: only one keeps the aspect ratio.
TSize TailleImage(TSize AImage, int ALargeur, int AHauteur);
// An image of outer width (with AMarges) wider than ALargeurZone shrunk, ratio kept, so that
// it fits; never under one pixel.
TSize TailleImageDansZone(TSize ATaille, int AMarges, int ALargeurZone);

} // namespace KtHtmlControles
