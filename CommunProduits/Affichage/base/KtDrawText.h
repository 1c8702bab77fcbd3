#pragma once
// Text measured and drawn on a canvas with alignment, clipping, ellipsis and an optional
// one-pixel halo: every toolkit control draws its captions through these.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

class TBitmap;

// Longest texts drawn: single-line and wrapped.
constexpr int32_t LongueurMaxTexteLigne = 2000;
constexpr int32_t LongueurMaxTexteMultiligne = 43679;

// The DrawText format of an alignment and options (never DT_MODIFYSTRING).
uint32_t FormatDrawText(const String& ATexte, TypeAlignTexte AAlign, TypeOptionsTexte AOptions);
// The text cut to its maximum length; a surrogate pair at the cut is left out whole.
String TronquerTexte(const String& ATexte, TypeOptionsTexte AOptions);

// The rectangle the text takes drawn from (AX, AY); AWidth 0 measures it. Sets the canvas
// font's style to AStyles and draws nothing.
TRect DessinerTexteXY(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t AWidth,
                      const String& ATexte, TypeAlignTexte AAlign, const TFontStyles& AStyles,
                      TypeOptionsTexte AOptions);
// One line at (AX, AY) with a halo, by TextOut; clNone: the contrasting colour. The text is
// cut at the single-line length.
void DessinerTexteAvecHalo(TCanvas& ACanvas, int32_t AX, int32_t AY, const String& ATexte,
                           TColor ACouleurTexte, TColor ACouleurHalo);
// Draws the text with the format (and a halo with otHalo); gives the rectangle drawn.
TRect DessinerTexteFormate(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                           uint32_t AFormat, TypeOptionsTexte AOptions, TColor ACouleurHalo);
// AWidth, AHeight 0: as wide, as high as the text. Gives the text's rectangle.
TRect DessinerTexteAligne(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight,
                          const String& ATexte, TypeAlignTexte AAlign, const TFontStyles& AStyles,
                          TypeOptionsTexte AOptions, TColor ACouleurHalo);
TRect DessinerTexteAligneXY(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t AWidth,
                            const String& ATexte, TypeAlignTexte AAlign, const TFontStyles& AStyles,
                            TypeOptionsTexte AOptions, TColor ACouleurHalo);
TRect DessinerTexteAligneDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                                  TypeAlignTexte AAlign, const TFontStyles& AStyles,
                                  TypeOptionsTexte AOptions, TColor ACouleurHalo);
// Centred vertically; a text wider than the rectangle starts at its left.
TRect DessinerTexteDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                            TAlignment AAlign, TypeOptionsTexte AOptions, TColor ACouleurHalo);

// The extent of "M" (its height is the line height).
TSize HauteurLigneTexte(TCanvas& ACanvas);
// ATaille: cx the width available, cy the font height to start from; it receives the final
// extent. The canvas font keeps the height found (never under 3). True when the text fits.
bool AjusterPoliceALargeur(TCanvas& ACanvas, TSize& ATaille, const String& ATexte);
// The extent for the font rescaled to APixelsPerInch; (0, 0) without a font.
TSize TailleTexteSelonDPI(const TFont* AFont, const String& ATexte, int32_t APixelsPerInch);
TSize TailleTexteDansRectSelonDPI(const TFont* AFont, const String& ATexte, const TRect& ARect,
                                  uint32_t AFormat, int32_t APixelsPerInch);
// The ink box of the text in the canvas's font; false (the text extent at (0, 0)) when no
// outline was found.
bool BoiteEncreTexte(TCanvas& ACanvas, const String& ATexte, TSize& ATaille, TPoint& ADecalage);
// The system's small elevation shield; false, bitmap untouched, when the system has none.
bool ChargerIconeBouclier(TBitmap& ABitmap);
