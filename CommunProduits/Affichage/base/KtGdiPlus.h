#pragma once
// Anti-aliased shapes drawn on a canvas with the canvas's own pen and brush: ellipses,
// sectors, lines, polygons, rounded rectangles, capsules, check boxes, radio buttons,
// switches, a circled plus, three dots, pointed labels and text capsules. "Alpha" 0 means opaque;
// "hatch" 53 a solid brush, another value a hatch in the pen colour over the brush colour.

#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "platform/vcl/Canevas.h"

#include <cstdint>
#include <memory>
#include <span>

// A graphics object on a canvas: the drawing modes of the shapes drawn through it.
class TGraphiquesGdiPlus {
public:
    explicit TGraphiquesGdiPlus(TCanvas* ACanevas) : FCanevas(ACanevas) {}
    TCanvas* Canevas() const { return FCanevas; }
    // Smoothing 5 (anti-alias 8x8), compositing 2 (high quality), pixel offset 4 (half).
    int32_t ModeLissage = 5;
    int32_t QualiteComposition = 2;
    TDecalagePixels DecalagePixels = dpMoitie;

private:
    TCanvas* FCanevas;
};

namespace KtGdiPlus {

using TPointsGdiPlus = std::span<const TPoint>;

std::unique_ptr<TGraphiquesGdiPlus> CreerGraphiquesGdiPlus(TCanvas* ACanevas);
// ARGB of AColor (system colours resolved); alpha 255 when 0 is given.
uint32_t CouleurGdiPlus(TColor AColor, uint8_t AAlpha);
TStyloLisse StyloGdiPlus(const TPen* APen);
TPinceauLisse PinceauGdiPlus(TCanvas* ACanevas, int32_t AHachure, uint8_t AAlpha);
// ARect inset by ceil(pen width / 2) on every side, so that outlines stay inside it.
TRect RectGdiPlusInterieur(TCanvas* ACanevas, const TRect& ARect);

void RemplirEllipseGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                           uint8_t AAlpha = 0, int32_t AHachure = HachurePleine);
void TracerEllipseGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect);
void RemplirSecteurGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                           float ADepart, float ABalayage, uint8_t AAlpha = 0,
                           int32_t AHachure = HachurePleine);
void TracerSecteurGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                          float ADepart, float ABalayage);
void TracerArcGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                      float ADepart, float ABalayage);
void TracerLigneGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, TPoint A, TPoint B);
// The points up to index ADernier.
void TracerLignesGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, TPointsGdiPlus APoints,
                         int32_t ADernier);
void RemplirPolygoneGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                            TPointsGdiPlus APoints, int32_t ADernier, uint8_t AAlpha = 0,
                            int32_t AHachure = HachurePleine);
void RectangleGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, const TRect& ARect,
                      uint8_t AAlpha = 0, int32_t AHachure = HachurePleine);

void RectangleArrondiGdiPlus(TCanvas* ACanevas, const TRect& ARect, uint8_t AAlpha,
                             int32_t ACoin96);
void DessinerCapsuleGdiPlus(TCanvas* ACanevas, const TRect& ARect, uint8_t AAlpha);
// ACote: 0 top, 1 right, 2 bottom, 3 left.
void RemplirRectangleDemiArrondiGdiPlus(TCanvas* ACanevas, const TRect& ARect, int32_t ACote,
                                        int32_t ACoin96, uint8_t AAlpha);

// Mark, face and frame colours of a check state (ARond: radio button or switch).
struct TCouleursCoche {
    TColor Marque;
    TColor Face;
    TColor Cadre;
};
TCouleursCoche CouleursEtatCoche(const TEtatCoche& AEtat, bool ARond);

void DessinerCaseACocherGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                const TRect& ARect, const TEtatCoche& AEtat);
void DessinerBoutonRadioGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                const TRect& ARect, const TEtatCoche& AEtat);
void DessinerInterrupteurGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                 const TRect& ARect, const TEtatCoche& AEtat,
                                 int32_t ALargeurStylo96);

void DessinerCerclePlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas, TColor AColor,
                        const TRect& ARect);
// AColor clNone: the enabled text colour of the theme.
void DessinerTroisPoints(TCanvas* ACanevas, const TRect& ARect, int32_t ADiametre, TColor AColor);

// A label pointed at APoint with its text, in the canvas font: ADirection 0 starts at the
// point and points left, 1 ends at it and points right; ALargeurMax 0 leaves the width free.
// Returns the label's rectangle inside its outline.
TRect DessinerEtiquetteFlecheGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                     TPoint APoint, int32_t ALargeurMax, const String& ATexte,
                                     int32_t ADirection, TColor ACouleurFond, TColor ACouleurCadre);
// A capsule filled with the brush colour, its text centred, the picture (or none) on the side
// ACoteImage (0 left, 1 right; 2 draws nothing); outlined with the pen unless it is clear.
void DessinerPiluleTexteGdiPlus(TGraphiquesGdiPlus& AGraphiques, TCanvas* ACanevas,
                                const TRect& ARect, const String& ATexte, TKtPngImage* AImage,
                                int32_t ACoteImage);

// What DessinerFormeAvecTexte used: the text's and the shape's rectangles, the pen and brush
// colours.
struct TFormeAvecTexte {
    TRect RectTexte;
    TRect RectForme;
    TColor CouleurStylo = 0;
    TColor CouleurPinceau = 0;
};
// A shape with its text fitted inside; AMesureSeule only measures.
TFormeAvecTexte DessinerFormeAvecTexte(TCanvas* ACanevas, TypeCharShape AForme, const TRect& ARect,
                                       const TCtrlColors& ACouleurs, const String& ATexte,
                                       TypePerimetre APerimetre, bool AMesureSeule, bool AGdiPlus);

} // namespace KtGdiPlus
