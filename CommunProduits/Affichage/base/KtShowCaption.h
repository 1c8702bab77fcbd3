#pragma once
// The caption formats and the routine that paints a caption inside a rectangle: skinned
// panels, frames and forms draw their captions with it.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

class TCanvas;

enum TypePCaptionFormat : uint8_t { pcfDefault, pcfMainInformation, pcfCustomized };

namespace KtShowCaption {

// The canvas font of the format: the toolkit's default font, Arial 8 bold in the window-text
// colour, or (pcfCustomized) the caller's font left as it is.
void AppliquerFormatCaption(TCanvas& ACanvas, TypePCaptionFormat AFormat);

// Fills ARect with AColor and draws the caption placed by the two alignments within ARect
// narrowed by 2 pixels (at 96 dpi) on each side; ARectTexte receives where it was drawn. An
// empty caption paints nothing and gives an empty rectangle.
void DessinerCaption(TCanvas& ACanvas, TColor AColor, const TRect& ARect, const String& ACaption,
                     TAlignment AAlignment, TVerticalAlignment AVertAlignment,
                     TypePCaptionFormat AFormat, TRect& ARectTexte);

} // namespace KtShowCaption
