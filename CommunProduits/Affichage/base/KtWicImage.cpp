/*
 * Resizes pictures in place through the imaging scaler and names the codes it fails with. The
 * width, height and frame variants only work out the missing dimension, then end in
 * RedimensionnerWic, which alone holds the scaler call and its fallback. Other graphics go through
 * their bytes: CreerWicDepuisGraphic loads them into a new TWICImage, and RedimensionnerPng
 * resizes that picture and reads the result back.
 */
#include "CommunProduits/Affichage/base/KtWicImage.h"

#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesWic.h"

#include <cmath>
#include <memory>

KT_CHAINE_RESSOURCE(RS_ErreurWindowsCodecs,
                    u"Erreur lors de l'utilisation de windowscodecs.dll (ERR %s)");

namespace {

struct TCodeWic {
    uint32_t Code;
    const Char* Nom;
};

// The imaging component's own codes, then the general codes it answers.
constexpr TCodeWic kCodesWic[] = {
    {0x88982F04u, u"WINCODEC_ERR_WRONGSTATE"},
    {0x88982F05u, u"WINCODEC_ERR_VALUEOUTOFRANGE"},
    {0x88982F07u, u"WINCODEC_ERR_UNKNOWNIMAGEFORMAT"},
    {0x88982F0Bu, u"WINCODEC_ERR_UNSUPPORTEDVERSION"},
    {0x88982F0Cu, u"WINCODEC_ERR_NOTINITIALIZED"},
    {0x88982F0Du, u"WINCODEC_ERR_ALREADYLOCKED"},
    {0x88982F40u, u"WINCODEC_ERR_PROPERTYNOTFOUND"},
    {0x88982F41u, u"WINCODEC_ERR_PROPERTYNOTSUPPORTED"},
    {0x88982F42u, u"WINCODEC_ERR_PROPERTYSIZE"},
    {0x88982F43u, u"WINCODEC_ERR_CODECPRESENT"},
    {0x88982F44u, u"WINCODEC_ERR_CODECNOTHUMBNAIL"},
    {0x88982F45u, u"WINCODEC_ERR_PALETTEUNAVAILABLE"},
    {0x88982F46u, u"WINCODEC_ERR_CODECTOOMANYSCANLINES"},
    {0x88982F48u, u"WINCODEC_ERR_INTERNALERROR"},
    {0x88982F49u, u"WINCODEC_ERR_SOURCERECTDOESNOTMATCHDIMENSIONS"},
    {0x88982F50u, u"WINCODEC_ERR_COMPONENTNOTFOUND"},
    {0x88982F51u, u"WINCODEC_ERR_IMAGESIZEOUTOFRANGE"},
    {0x88982F52u, u"WINCODEC_ERR_TOOMUCHMETADATA"},
    {0x88982F60u, u"WINCODEC_ERR_BADIMAGE"},
    {0x88982F61u, u"WINCODEC_ERR_BADHEADER"},
    {0x88982F62u, u"WINCODEC_ERR_FRAMEMISSING"},
    {0x88982F63u, u"WINCODEC_ERR_BADMETADATAHEADER"},
    {0x88982F70u, u"WINCODEC_ERR_BADSTREAMDATA"},
    {0x88982F71u, u"WINCODEC_ERR_STREAMWRITE"},
    {0x88982F72u, u"WINCODEC_ERR_STREAMREAD"},
    {0x88982F73u, u"WINCODEC_ERR_STREAMNOTAVAILABLE"},
    {0x88982F80u, u"WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT"},
    {0x88982F81u, u"WINCODEC_ERR_UNSUPPORTEDOPERATION"},
    {0x88982F8Au, u"WINCODEC_ERR_INVALIDREGISTRATION"},
    {0x88982F8Bu, u"WINCODEC_ERR_COMPONENTINITIALIZEFAILURE"},
    {0x88982F8Cu, u"WINCODEC_ERR_INSUFFICIENTBUFFER"},
    {0x88982F8Du, u"WINCODEC_ERR_DUPLICATEMETADATAPRESENT"},
    {0x88982F8Eu, u"WINCODEC_ERR_PROPERTYUNEXPECTEDTYPE"},
    {0x88982F8Fu, u"WINCODEC_ERR_UNEXPECTEDSIZE"},
    {0x88982F90u, u"WINCODEC_ERR_INVALIDQUERYREQUEST"},
    {0x88982F91u, u"WINCODEC_ERR_UNEXPECTEDMETADATATYPE"},
    {0x88982F92u, u"WINCODEC_ERR_REQUESTONLYVALIDATMETADATAROOT"},
    {0x88982F93u, u"WINCODEC_ERR_INVALIDQUERYCHARACTER"},
    {0x88982F94u, u"WINCODEC_ERR_WIN32ERROR"},
    {0x88982F95u, u"WINCODEC_ERR_INVALIDPROGRESSIVELEVEL"},
    {uint32_t(E_NOTIMPL), u"WINCODEC_ERR_NOTIMPLEMENTED"},
    {uint32_t(E_ABORT), u"WINCODEC_ERR_ABORTED"},
    {uint32_t(E_FAIL), u"WINCODEC_ERR_GENERIC_ERROR"},
    {uint32_t(E_ACCESSDENIED), u"WINCODEC_ERR_ACCESSDENIED"},
    {uint32_t(E_OUTOFMEMORY), u"WINCODEC_ERR_OUTOFMEMORY"},
    {uint32_t(E_INVALIDARG), u"WINCODEC_ERR_INVALIDPARAMETER"},
    {uint32_t(WINCODEC_ERR_VALUEOVERFLOW), u"WINCODEC_ERR_VALUEOVERFLOW"},
    {2200u, u"FACILITY_WINCODEC_ERR"},
    {8192u, u"WINCODEC_ERR_BASE"},
};

} // namespace

namespace KtWicImage {

String TexteErreurWic(int32_t AHResult) {
    const Char* nom = u"Unknown WinCodec Error";
    // The cast matters because failure codes are negative as int32_t while the table holds them
    // unsigned: -2147467259 is 0x80004005, E_FAIL, and gives WINCODEC_ERR_GENERIC_ERROR. A code
    // outside the table keeps the default name.
    for (const TCodeWic& c : kCodesWic)
        if (c.Code == uint32_t(AHResult)) nom = c.Nom;
    return Format(RS_ErreurWindowsCodecs, {String(nom)});
}

bool RedimensionnerWic(TWICImage* AImage, int32_t AWidth, int32_t AHeight, int32_t AMode) {
    if (!AImage || AImage->Width() == 0 || AImage->Height() == 0) return false;
    if (AImage->Width() == AWidth && AImage->Height() == AHeight) return false;
    try {
        const HRESULT code = plateforme::RedimensionnerImageWic(*AImage, AWidth, AHeight, AMode);
        // Caught just below, so the text never leaves this function: the throw sends every code
        // other than S_OK down the same fallback path as an exception from the scaler.
        if (code != S_OK) throw Exception(TexteErreurWic(code));
        return true;
    } catch (...) {
        // The scaler failed: the picture stretched by the canvas instead.
        try {
            // Read before Assign replaces the content with a bitmap, then put back so that the
            // picture keeps its format.
            const TWICImageFormat format = AImage->ImageFormat();
            TBitmap bitmap(AWidth, AHeight);
            bitmap.Canvas()->StretchDraw(TRect{0, 0, AWidth, AHeight}, AImage);
            AImage->Assign(&bitmap);
            AImage->SetImageFormat(format);
        } catch (...) {
            // A size the pictures cannot hold: the picture stays as it was.
        }
        // Also reached when the stretch succeeded, so a false result does not tell the caller that
        // the size is unchanged.
        return false;
    }
}

bool RedimensionnerEnLargeur(TWICImage* AImage, int32_t AWidth, int32_t AMode) {
    // Only the divisor is checked here. A picture of zero height gives hauteur 0 and is then
    // refused by RedimensionnerWic.
    if (!AImage || AImage->Width() == 0) return false;
    // The division is done in double to keep the fraction: 300 x 200 brought to width 100 gives
    // 66.67, rounded to 67.
    const int32_t hauteur =
        int32_t(std::lround(double(AImage->Height()) / AImage->Width() * AWidth));
    return RedimensionnerWic(AImage, AWidth, hauteur, AMode);
}

bool RedimensionnerEnHauteur(TWICImage* AImage, int32_t AHeight, int32_t AMode) {
    if (!AImage || AImage->Height() == 0) return false;
    const int32_t largeur =
        int32_t(std::lround(double(AImage->Width()) / AImage->Height() * AHeight));
    return RedimensionnerWic(AImage, largeur, AHeight, AMode);
}

bool RedimensionnerDansCadre(TWICImage* AImage, int32_t AMaxWidth, int32_t AMaxHeight,
                             int32_t AMode) {
    if (!AImage || AMaxWidth <= 0 || AMaxHeight <= 0) return false;
    // The side that overflows its limit most decides. In a 200 x 100 frame, 400 x 100 compares 2
    // with 1 and follows the width, giving 200 x 50; 100 x 400 compares 0.5 with 4 and follows the
    // height, giving 25 x 100. Smaller pictures are enlarged the same way.
    if (double(AImage->Width()) / AMaxWidth < double(AImage->Height()) / AMaxHeight)
        return RedimensionnerEnHauteur(AImage, AMaxHeight, AMode);
    return RedimensionnerEnLargeur(AImage, AMaxWidth, AMode);
}

bool CreerWicDepuisGraphic(TWICImage*& AWic, TGraphic* AGraphic, int32_t AWidth, int32_t AHeight) {
    // Cleared first so that every false return leaves it null. A picture it pointed to before the
    // call is not freed.
    AWic = nullptr;
    if (!AGraphic || AWidth < 2 || AHeight < 2) return false;
    if (AGraphic->Width() == AWidth && AGraphic->Height() == AHeight) return false;
    // Held by the unique_ptr until loading has succeeded, so a failed load frees it; release then
    // hands ownership to the caller.
    auto wic = std::make_unique<TWICImage>();
    try {
        TBytesStream flux(AGraphic->Bytes());
        wic->LoadFromStream(&flux);
    } catch (...) {
        return false;
    }
    AWic = wic.release();
    return true;
}

void RedimensionnerPng(TKtPngImage* AImage, int32_t AWidth, int32_t AHeight) {
    TWICImage* brut = nullptr;
    if (!CreerWicDepuisGraphic(brut, AImage, AWidth, AHeight)) return;
    std::unique_ptr<TWICImage> wic(brut);
    // The result can be ignored: scaled, stretched or left as it was, the picture still has bytes
    // to read back. That reading expects PNG data, so it relies on the image format being kept.
    RedimensionnerWic(wic.get(), AWidth, AHeight, WICBitmapInterpolationModeCubic);
    TBytesStream flux(wic->Bytes());
    // The picture's name, treatment and scaling state are not the bytes': they stay.
    AImage->TPngImage::LoadFromStream(&flux);
}

} // namespace KtWicImage
