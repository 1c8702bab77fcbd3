#pragma once
// The text of owner-drawn list and combo items inside their rectangle, with DrawText flags.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>

class TCanvas;

// True, after a plain TextOut at (AX, AY), when the canvas has no device context.
bool TexteSansContexte(TCanvas& ACanvas, int32_t AX, int32_t AY, const String& ATexte);
// Places ARect vertically around the text; keeps only whole lines when it is too tall.
void CentrerTexteVerticalement(TCanvas& ACanvas, TRect& ARect, const String& ATexte,
                               uint32_t AFormat, int32_t AMarge);
void DessinerLibelleDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                             uint32_t AFormat);
// The rectangle moved by (ADx, ADy) and narrowed by ADx on the right.
void DessinerTexteDecale(TCanvas& ACanvas, const TRect& ARect, int32_t ADx, int32_t ADy,
                         const String& ATexte, uint32_t AFormat);
// Fills the item with the current brush, then draws its text shifted.
void DessinerTexteElementListe(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                               uint32_t AFormat, int32_t ADx, int32_t ADy);
