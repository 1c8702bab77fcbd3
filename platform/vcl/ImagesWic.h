#pragma once
// The class library's imaging-component picture and its bitmap scaler. The picture keeps its
// decoded pixels (the imaging bitmap) and the format it was read in, and encodes them again
// in that format on demand. The scaler stands in for the platform's: five interpolation
// modes, answering a Windows result code as the platform's factory does.

#include "platform/rtl/Interfaces.h"
#include "platform/vcl/Images.h"

#include <cstddef>
#include <memory>
#include <string>

class QImage;

enum TWICImageFormat : uint8_t { wifBmp, wifPng, wifJpeg, wifGif, wifTiff, wifWMPhoto, wifOther };

// The platform's interpolation modes.
constexpr int32_t WICBitmapInterpolationModeNearestNeighbor = 0;
constexpr int32_t WICBitmapInterpolationModeLinear = 1;
constexpr int32_t WICBitmapInterpolationModeCubic = 2;
constexpr int32_t WICBitmapInterpolationModeFant = 3;
constexpr int32_t WICBitmapInterpolationModeHighQualityCubic = 4;

// The general Windows result codes that the imaging component answers.
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
// HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW)
constexpr HRESULT WINCODEC_ERR_VALUEOVERFLOW = static_cast<HRESULT>(0x80070216u);
constexpr HRESULT WINCODEC_ERR_NOTINITIALIZED = static_cast<HRESULT>(0x88982F0Cu);

class TWICImage : public TGraphicFlux {
    KT_CLASSE(TWICImage, TGraphicFlux)
public:
    TWICImage();
    ~TWICImage() override;

    int32_t Width() const override;
    int32_t Height() const override;
    // A new white picture of that size.
    void SetSize(int32_t ALargeur, int32_t AHauteur) override;

    TWICImageFormat ImageFormat() const { return FFormat; }
    void SetImageFormat(TWICImageFormat AFormat) { FFormat = AFormat; }

    // PNG, JPEG, BMP or GIF bytes (the format is recognised from them); EInvalidGraphic
    // "Image incorrecte" otherwise. The size in the header is checked before decoding.
    void LoadFromStream(TStream* AFlux) override;
    // Encoded in ImageFormat (PNG for the formats there is no encoder for).
    void SaveToStream(TStream* AFlux) const override;
    // The imaging bitmap: straight (not premultiplied) ARGB.
    const QImage& Handle() const;
    void SetHandle(const QImage& ABitmap);

    // From another imaging picture (a copy, format kept) or any graphic (its picture; the
    // format becomes PNG).
    void Assign(TPersistent* ASource) override;
    QImage ImageRendu() const override;

private:
    std::unique_ptr<QImage> FBitmap; // never null
    TWICImageFormat FFormat = wifPng;
};

namespace plateforme {

extern const Char* const RS_ImageWicIncorrecte; // "Image incorrecte"

// The scaler: ASource resampled to ALargeur x AHauteur with the interpolation mode into
// AResultat. E_INVALIDARG for an unknown mode or a size below 1, E_OUTOFMEMORY for a size
// (or a buffer between the two passes) above the pictures' limit, WINCODEC_ERR_NOTINITIALIZED
// for an empty source; S_OK else.
HRESULT RedimensionnerBitmapWic(const QImage& ASource, int32_t ALargeur, int32_t AHauteur,
                                int32_t AMode, QImage& AResultat);
// The picture's bitmap resampled in place by the scaler; the picture is left as it was unless
// the answer is S_OK.
HRESULT RedimensionnerImageWic(TWICImage& AImage, int32_t ALargeur, int32_t AHauteur,
                               int32_t AMode);

// What the header of encoded picture bytes announces, read by the image plug-ins without
// decoding the pixels: the format (the plug-in's lower-case name: "png", "jpeg", "gif",
// "tiff", "bmp", ...) and the size. False when no plug-in recognises the bytes or the
// header gives no size; callers cap a picture from outside with it before loading it.
bool LireEnteteImage(const uint8_t* AOctets, size_t ATaille, std::string& AFormat,
                     int32_t& ALargeur, int32_t& AHauteur);

} // namespace plateforme
