/*
 * Shows one glyph in a control, centred across its width and placed vertically by a setting. The
 * setters store a value and invalidate, and Dessiner later rebuilds the picture from the stored
 * fields, working out the glyph's square afresh each time. A change of scale adjusts a fixed glyph
 * size, while an automatic one follows the control's bounds.
 */
#include "CommunProduits/Affichage/base/KtTessFontImage.h"

#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtTessFontImage, TKtCustomDrawingZone)

TKtTessFontImage::TKtTessFontImage(TComponent* AOwner) : TKtCustomDrawingZone(AOwner) {
    FInfoChar.CreateBasic(C_icon_bug, clNone, efsNormal, rNormal);
}

// Takes over the whole description, including sign and frame glyphs, and repaints without
// comparing it with the old one.
void TKtTessFontImage::SetInfoChar(const TypeInfoChar& AInfo) {
    FInfoChar = AInfo;
    Invalidate();
}

// Any sign, hint or frame glyph set earlier is lost, since CreateBasic starts from a reset.
void TKtTessFontImage::SetGlyphe(TypeCodeChar ACode, TColor AColor) {
    FInfoChar.CreateBasic(ACode, AColor, efsNormal, rNormal);
    Invalidate();
}

void TKtTessFontImage::SetEncadre(bool AValeur) {
    if (FEncadre == AValeur) return;
    FEncadre = AValeur;
    Invalidate();
}

void TKtTessFontImage::SetGlyphSize(uint16_t AValeur) {
    if (FGlyphSize == AValeur) return;
    FGlyphSize = AValeur;
    Invalidate();
}

void TKtTessFontImage::SetVerticalAlignment(TVerticalAlignment AValeur) {
    if (FVerticalAlignment == AValeur) return;
    FVerticalAlignment = AValeur;
    Invalidate();
}

TRect TKtTessFontImage::RectCarreGlyphe() const {
    // In a control 60 wide and 24 high, size 0 gives a side of 24, whereas a size of 16 gives 16
    // whatever the bounds.
    const int32_t cote = FGlyphSize != 0 ? FGlyphSize : std::min(Width(), Height());
    return KtDrawTypes::RectAligne(cote, cote, TRect{0, 0, Width(), Height()}, taCenter,
                                   FVerticalAlignment);
}

void TKtTessFontImage::Dessiner() {
    TKtCustomDrawingZone::Dessiner();
    TCanvas* c = GetCanvasDessin();
    if (FEncadre) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(KtJeuxCouleurs::CouleurFondPanneau());
        c->Pen()->SetColor(KtJeuxCouleurs::CouleurTrait());
        c->Rectangle(TRect{0, 0, Width(), Height()});
    }
    // The disabled state goes into a copy, so the state chosen by the caller comes back when the
    // control is enabled again.
    TypeInfoChar info = FInfoChar;
    if (!Enabled()) info.PictoState = efsDisabled;
    KtDrawTessFont::DessinerGlyphe(*c, RectCarreGlyphe(), info, taCenter, taVerticalCenter, clNone);
}

void TKtTessFontImage::ChangeScale(int32_t AM, int32_t AD) {
    TKtCustomDrawingZone::ChangeScale(AM, AD);
    // Going from 96 to 144 turns a size of 20 into 30. Size 0 is skipped because it means
    // automatic, and a zero AD because it would be the divisor.
    if (FGlyphSize != 0 && AM != AD && AD != 0)
        FGlyphSize = static_cast<uint16_t>(MulDiv(FGlyphSize, AM, AD));
}
