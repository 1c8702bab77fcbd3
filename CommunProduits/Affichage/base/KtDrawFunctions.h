#pragma once
// Small GDI drawing routines shared by the toolkit's buttons, lists and charts: a veil,
// triangles, block arrows, bullets and shapes of a rectangle.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

enum TypeTick : uint8_t { tkSquare, tkDisc, tkDash, tkLine, tkArrow };

namespace KtDrawFunctions {

// The canvas's pen colour, brush colour, brush style and pen style.
struct TStylesCanevas {
    TColor CouleurStylo = 0;
    TColor CouleurPinceau = 0;
    TBrushStyle StylePinceau = bsSolid;
    TPenStyle StyleStylo = psSolid;
};
TStylesCanevas SauverStylesCanevas(TCanvas* ACanevas);
void RestaurerStylesCanevas(TCanvas* ACanevas, const TStylesCanevas& AStyles);

// Blends AColor over ARect with the constant AAlpha; frames it when AFrameColor is not clNone
// (the brush keeps the frame colour).
void VoilerRect(TCanvas* ACanevas, uint8_t AAlpha, const TRect& ARect, TColor AFrameColor,
                TColor AColor);
// Alpha 80, no frame: red for choice 0, green for choice 1.
void VoilerRectRougeOuVert(TCanvas* ACanevas, const TRect& ARect, int32_t AChoix);

// Directions: 0 left, 1 right, 2 up, 3 down, 4 a right-angled corner at the bottom right.
TRect DessinerTriangle(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille, int32_t ADirection,
                       TColor ACouleurStylo, TColor ACouleurPinceau);
TSize TailleTriangle(int32_t ATaille, int32_t ADirection);
TRect DessinerTriangleDansRect(TCanvas* ACanevas, const TRect& ARect, int32_t ATaille,
                               int32_t ADirection, TAlignment AAlignement,
                               TVerticalAlignment AAlignementVertical, TColor ACouleurStylo,
                               TColor ACouleurPinceau);

// A block arrow, direction 0..3; returns the bounding box of its points.
TRect DessinerFleche(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille, int32_t ADirection,
                     TColor ACouleurStylo, TColor ACouleurPinceau);

TRect DessinerPuce(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille, TypeTick AType,
                   TColor ACouleurStylo, TColor ACouleurPinceau);

// The canvas's Rectangle or Ellipse.
enum TFormeRect : uint8_t { frRectangle, frEllipse };
// A clNone colour leaves that colour as it is.
TRect DessinerFormeRect(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ALargeur, int32_t AHauteur,
                        TFormeRect AForme, TColor ACouleurStylo, TColor ACouleurPinceau);

// GDI check box and radio button of ATaille at (X, Y), where GDI+ is not used.
void DessinerCaseACocher(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille,
                         const TEtatCoche& AEtat);
void DessinerBoutonRadio(TCanvas* ACanevas, int32_t X, int32_t Y, int32_t ATaille,
                         const TEtatCoche& AEtat);

} // namespace KtDrawFunctions
