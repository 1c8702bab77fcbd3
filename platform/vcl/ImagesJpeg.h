#pragma once
// The class library's JPEG image over libjpeg: the encoded bytes are kept (saved again as
// they were read) and decoded on demand at the chosen scale; a picture assigned to it is
// encoded at the compression quality.

#include "platform/vcl/Images.h"

enum TJPEGScale : uint8_t { jsFullSize, jsHalf, jsQuarter, jsEighth };

class TJPEGImage : public TGraphicFlux {
    KT_CLASSE(TJPEGImage, TGraphicFlux)
public:
    TJPEGImage();
    ~TJPEGImage() override;

    int32_t Width() const override;
    int32_t Height() const override;
    // A new size is a new white picture, encoded at the next save.
    void SetSize(int32_t ALargeur, int32_t AHauteur) override;

    // 1 to 100 (default 90); used by the next encoding.
    int32_t CompressionQuality() const { return FQualite; }
    void SetCompressionQuality(int32_t AQualite);
    // Decoding scale (the size follows it).
    TJPEGScale Scale() const { return FEchelle; }
    void SetScale(TJPEGScale AEchelle);
    bool Grayscale() const { return FGris; }
    void SetGrayscale(bool AGris);

    // EInvalidGraphic "Image JPEG incorrecte" for bytes libjpeg cannot decode.
    void LoadFromStream(TStream* AFlux) override;
    void SaveToStream(TStream* AFlux) const override;
    void Assign(TPersistent* ASource) override;
    QImage ImageRendu() const override;

    // The decoded picture (24-bit); made on first use.
    TBitmap* Bitmap() const;

private:
    void Decoder() const;
    void Encoder() const;

    mutable TBytes FDonnees; // the encoded picture, empty when it must be encoded again
    mutable std::unique_ptr<TBitmap> FBitmap;
    mutable bool FBitmapAJour = false;
    int32_t FQualite = 90;
    TJPEGScale FEchelle = jsFullSize;
    bool FGris = false;
};

namespace plateforme {
extern const Char* const RS_ImageJpegIncorrecte; // "Image JPEG incorrecte"

// The one JPEG decoder (full size, colour) into AImage; false for bytes it cannot decode or a
// picture past its bounds (size, number of progressive scans).
bool DecoderImageJpeg(const uint8_t* AOctets, size_t ATaille, QImage& AImage);
} // namespace plateforme
