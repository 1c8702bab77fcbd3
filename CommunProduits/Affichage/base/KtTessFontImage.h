#pragma once
// A drawing zone that shows one icon-font glyph in a square, optionally framed.

#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "platform/vcl/AlignementTexte.h"

#include <cstdint>

class TKtTessFontImage : public TKtCustomDrawingZone {
    KT_CLASSE(TKtTessFontImage, TKtCustomDrawingZone)
public:
    // Shows the bug glyph in the canvas font colour.
    explicit TKtTessFontImage(TComponent* AOwner);

    const TypeInfoChar& InfoChar() const { return FInfoChar; }
    void SetInfoChar(const TypeInfoChar& AInfo);
    // CreateBasic (code, colour, normal state, normal ratio).
    void SetGlyphe(TypeCodeChar ACode, TColor AColor);

    bool Encadre() const { return FEncadre; }
    void SetEncadre(bool AValeur);
    // The glyph square's side; 0 takes the smaller of width and height.
    uint16_t GlyphSize() const { return FGlyphSize; }
    void SetGlyphSize(uint16_t AValeur);
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment AValeur);

    // Where the glyph square goes in the control.
    TRect RectCarreGlyphe() const;

    void Dessiner() override;
    void ChangeScale(int32_t AM, int32_t AD) override;

private:
    TypeInfoChar FInfoChar;
    bool FEncadre = false;
    uint16_t FGlyphSize = 0;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
};
