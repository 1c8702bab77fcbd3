#pragma once
// DrawText on any canvas, laid out by the GDI rules of the text unit that the canvas's own
// TextOut and TextExtent use.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string_view>

class TCanvas;
class TFont;
struct TRect;

// DrawText on a canvas: its font, its font colour, its background mode and brush colour for
// the opaque mode, its clipping; gives the text's height (see TexteGdi::DrawText). With
// DT_CALCRECT nothing is drawn and ARect gets the text's rectangle.
int32_t DrawText(TCanvas& ACanvas, std::u16string_view ATexte, TRect& ARect, uint32_t AFormat);
// The same, where DT_MODIFYSTRING may write the shown text back.
int32_t DrawText(TCanvas& ACanvas, String& ATexte, TRect& ARect, uint32_t AFormat);
