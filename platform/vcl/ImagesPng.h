#pragma once
// The class library's PNG image over Qt's PNG codec. The pixels are kept as the Parts read
// them: rows of B, G, R bytes (Scanline) and, when the picture has an alpha channel, rows of
// one alpha byte per pixel (AlphaScanline); the colour type of the file read is kept.

#include "platform/vcl/Images.h"

// The PNG colour types.
constexpr uint8_t COLOR_GRAYSCALE = 0;
constexpr uint8_t COLOR_RGB = 2;
constexpr uint8_t COLOR_PALETTE = 3;
constexpr uint8_t COLOR_GRAYSCALEALPHA = 4;
constexpr uint8_t COLOR_RGBALPHA = 6;

class TPngImage : public TGraphicFlux {
    KT_CLASSE(TPngImage, TGraphicFlux)
public:
    TPngImage();
    ~TPngImage() override;

    int32_t Width() const override;
    int32_t Height() const override;
    // Keeps the pixels inside the new size; new pixels are white (and opaque).
    void SetSize(int32_t ALargeur, int32_t AHauteur) override;

    uint8_t ColorType() const { return FTypeCouleur; }
    uint8_t BitDepth() const { return FProfondeur; }

    // Row ARow from the top: Width B, G, R triplets; EInvalidGraphicOperation out of range.
    uint8_t* Scanline(int32_t ARow);
    // The alpha bytes of row ARow; null without an alpha channel.
    uint8_t* AlphaScanline(int32_t ARow);
    // Adds an opaque alpha channel (colour type 6) when there is none.
    void CreateAlpha();
    bool HasAlpha() const;

    // The canvas that paints on the colour pixels (alpha untouched).
    TCanvas* Canvas();

    // EInvalidGraphic "Image PNG incorrecte" for bytes that are not a PNG picture.
    void LoadFromStream(TStream* AFlux) override;
    // Colour type 6 with an alpha channel, else 2, 8 bits.
    void SaveToStream(TStream* AFlux) const override;
    // The RCDATA resource ANom of the module AInstance; EResNotFound when it has none.
    void LoadFromResourceName(plateforme::THandleModule AInstance, const String& ANom);

    // From a PNG (a copy) or any graphic: a 32-bit bitmap with alpha defined gives type 6,
    // anything else type 2.
    void Assign(TPersistent* ASource) override;
    QImage ImageRendu() const override;

private:
    void PrendreImage(const QImage& AImage, uint8_t ATypeCouleur, uint8_t AProfondeur);

    std::unique_ptr<TBitmap> FCouleurs; // pf24bit
    std::unique_ptr<QImage> FAlpha;     // Grayscale8, null without alpha
    uint8_t FTypeCouleur = COLOR_RGB;
    uint8_t FProfondeur = 8;
};

namespace plateforme {
extern const Char* const RS_ImagePngIncorrecte; // "Image PNG incorrecte"
} // namespace plateforme
