#pragma once
// The caption formats and the routine that paints a caption inside a rectangle: skinned
// panels, frames and forms draw their captions with it.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

class TCanvas;

enum TypePCaptionFormat : uint8_t {
    pcfDefault,         // the toolkit's default font: Arial 8, standard text colour
    pcfMainInformation, // Arial 8 bold in clWindowText
    pcfCustomized       // the canvas font left as the caller set it
};

namespace KtShowCaption {

void AppliquerFormatCaption(TCanvas& ACanvas, TypePCaptionFormat AFormat);
// Fills ARect with AColor and draws the caption placed by the alignments within it, less 2
// pixels (at 96 dpi) on each side; ARectTexte is where the text went. An empty caption paints
// nothing and gives an empty rectangle.
void DessinerCaption(TCanvas& ACanvas, TColor AColor, const TRect& ARect, const String& ACaption,
                     TAlignment AAlignment, TVerticalAlignment AVertAlignment,
                     TypePCaptionFormat AFormat, TRect& ARectTexte);

} // namespace KtShowCaption
