#pragma once
// The canvas's text through the GDI text unit: TextOut, TextExtent and the fonts of every
// TCanvas use the metrics and the whole-pixel advances read from the font's own tables, and
// DrawText lays its text out by the GDI rules on any canvas.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string_view>

class TCanvas;
class TFont;
struct TRect;
struct TPoliceGdi;

namespace plateforme {

// Points the canvas's text hooks at the GDI text unit; once per process, with the Qt
// application (CreerApplicationQt calls it).
void InstallerTexteGdiCanevas();

// The GDI font of a class-library font (name, height in either sign, styles).
TPoliceGdi PoliceGdi(const TFont& AFont);

} // namespace plateforme

// DrawText on a canvas: its font, its font colour, its background mode and brush colour for
// the opaque mode, its clipping; gives the text's height (see TexteGdi::DrawText). With
// DT_CALCRECT nothing is drawn and ARect gets the text's rectangle.
int32_t DrawText(TCanvas& ACanvas, std::u16string_view ATexte, TRect& ARect, uint32_t AFormat);
// The same, where DT_MODIFYSTRING may write the shown text back.
int32_t DrawText(TCanvas& ACanvas, String& ATexte, TRect& ARect, uint32_t AFormat);
