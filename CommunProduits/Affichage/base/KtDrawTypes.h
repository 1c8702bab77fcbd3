#pragma once
// The small value types that describe how a drawn control, a shape or a check mark looks,
// with the rectangle and parity helpers every toolkit drawer uses.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

class TCanvas;
class TKtPngImage;

// The colours of a drawn control, in this order.
struct TCtrlColors {
    TColor FFontColor = 0;       // text
    TColor FClientColor = 0;     // the control's face
    TColor FBorderColor = 0;     // outline
    TColor FBackgroundColor = 0; // what lies behind the control

    static TCtrlColors CreateMulti(TColor AFontColor, TColor AClientColor, TColor ABorderColor,
                                   TColor ABkgClr);
    // Font, face and outline in one colour.
    static TCtrlColors CreateOne(TColor AColor, TColor ABkgClr);

    friend bool operator==(const TCtrlColors&, const TCtrlColors&) = default;
};

enum TypeCharShape : uint8_t {
    csInvalid, // no shape
    csRect,
    csFixedRect,
    csRoundRect,
    csLosange,
    csCircle,
    csTriangle,
    csFicheT,
    csPentagon,
    csHexagon,
    csOctogon
};

enum TypePerimetre : uint8_t { pFin, pEpais, pSans };

// A shape drawn as a cell picture or a marker.
struct TShapeInfos {
    TypeCharShape FShape = csInvalid;
    TypePerimetre FPerimetre = pFin;
    String FText;
    String FHint;
    TCtrlColors Colors;

    // Clears the record, then sets every field.
    void CreateFull(TypeCharShape AShape, const String& AText, const TCtrlColors& ACtrlColors,
                    const String& AHint, TypePerimetre APerimetre);
    bool Initialized() const { return FShape != csInvalid; }
    void Reset();
};

// The drawing state of a check box, a radio button or a switch. The drawers set Rond
// themselves; it only matters to EtatsDessinCocheDifferents.
struct TEtatCoche {
    bool Coche = false; // checked, switch on, radio selected
    bool Indetermine = false;
    bool Actif = false;
    bool Survole = false;
    bool CadreNoir = false; // black frame on a white face
    bool Rond = false;
};

// Controls repaint when any of the six differs.
bool EtatsDessinCocheDifferents(const TEtatCoche& A, const TEtatCoche& B);

enum TypeAlignTexte : uint8_t { atGauche, atDroite, atCentre, atFinEnX };

// A set of four options in one byte.
using TypeOptionsTexte = uint8_t;
constexpr TypeOptionsTexte otLigneUnique = 1 << 0; // no wrap; cut at 2000 units
constexpr TypeOptionsTexte otSansEllipse = 1 << 1;
constexpr TypeOptionsTexte otHalo = 1 << 2;    // a one-pixel halo around the text
constexpr TypeOptionsTexte otPrefixe = 1 << 3; // "&" marks an accelerator

// The text alignment of a class-library alignment (its three values map to the first three).
TypeAlignTexte AlignTexteDe(TAlignment AAlignement);

namespace KtDrawTypes {

// A AW x AH rectangle placed in ARect; centring keeps equal margins, so an odd difference
// leaves it one pixel wider.
TRect RectAligne(int32_t AW, int32_t AH, const TRect& ARect, TAlignment AHorz,
                 TVerticalAlignment AVert);
// The rectangle an image of ATaille takes in ARect, shrunk to fit with its proportions;
// false (ARect's left edge, zero width) for an empty size or a rectangle under one pixel.
bool RectTailleDansRect(const TRect& ARect, const TSize& ATaille, TAlignment AHorz,
                        TVerticalAlignment AVert, TRect& ARectImage);
// The rectangle AImage takes in ARect (RectTailleDansRect over its size); false for no image,
// an empty image or a rectangle under one pixel.
bool RectPngDansRect(const TRect& ARect, const TKtPngImage* AImage, TAlignment AHorz,
                     TVerticalAlignment AVert, TRect& ARectImage);
// Draws AImage in the rectangle RectPngDansRect gives: unscaled at its top-left when it holds
// the whole image, else stretched into it. Returns that rectangle (empty when nothing drawn).
TRect DessinerPngDansRect(TCanvas& ACanvas, const TRect& ARect, TKtPngImage* AImage,
                          TAlignment AHorz, TVerticalAlignment AVert);

constexpr bool EstPair(int32_t AValeur) {
    return AValeur % 2 == 0;
}
constexpr bool EstImpair(int32_t AValeur) {
    return !EstPair(AValeur);
}
// AValeur when it has the parity, else one up (AVersLeHaut) or one down.
constexpr int32_t RendreImpair(int32_t AValeur, bool AVersLeHaut) {
    return EstImpair(AValeur) ? AValeur : (AVersLeHaut ? AValeur + 1 : AValeur - 1);
}
constexpr int32_t RendrePair(int32_t AValeur, bool AVersLeHaut) {
    return EstPair(AValeur) ? AValeur : (AVersLeHaut ? AValeur + 1 : AValeur - 1);
}

} // namespace KtDrawTypes
