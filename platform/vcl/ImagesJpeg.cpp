/*
 * Decodes and encodes JPEG through libjpeg and keeps a picture in two forms, the encoded bytes
 * (FDonnees) and a 24-bit bitmap (FBitmap). Loading decodes at once and keeps both; changing the
 * scale or the grey setting marks the bitmap stale, and the next request for the size or the
 * pixels decodes the bytes again. SetSize and Assign from another kind of graphic drop the bytes,
 * so that the next save encodes the bitmap. A libjpeg error leaves the codec functions by longjmp
 * and comes out as false, which the class turns into EInvalidGraphic.
 */
#include "platform/vcl/ImagesJpeg.h"

#include "platform/rtl/Format.h"

#include <QImage>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

KT_DEFINIR_CLASSE(TJPEGImage, TGraphicFlux)

namespace plateforme {
const Char* const RS_ImageJpegIncorrecte = u"Image JPEG incorrecte";
} // namespace plateforme

namespace {

// libjpeg reports a fatal error by calling error_exit: it jumps back here, so no C++ frame
// is unwound through the C library.
struct TErreurJpeg {
    // Must stay the first member: libjpeg holds the address of Mgr in err, and SortieErreur casts
    // that address back to the whole structure to reach Retour.
    jpeg_error_mgr Mgr;
    std::jmp_buf Retour;
};

void SortieErreur(j_common_ptr AInfo) {
    std::longjmp(reinterpret_cast<TErreurJpeg*>(AInfo->err)->Retour, 1);
}

// A progressive picture may repeat its scans without end, each one costing a pass over all
// the coefficients: past the bound it is refused as a bad picture (ordinary ones have ~10).
constexpr int kScansMaxJpeg = 200;

// libjpeg calls this through progress_monitor while it works: scan 200 still passes, scan 201 ends
// in the same jump as a fatal error. The common pointer can also stand for a compressor, hence the
// test before the cast.
void SuiviScans(j_common_ptr AInfo) {
    if (AInfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(AInfo)->input_scan_number > kScansMaxJpeg)
        SortieErreur(AInfo);
}

// libjpeg's standard handler prints to stderr; here the caller learns of a failure from the false
// result alone.
void MessageMuet(j_common_ptr) {}

struct TDecodage {
    int Largeur = 0;
    int Hauteur = 0;
};

// Reads the header and the pixels into AImage (allocated once the size is known and
// checked); false on any libjpeg error.
bool DecoderJpeg(const uint8_t* AOctets, size_t ATaille, int ADenominateur, bool AGris,
                 QImage* AImage) {
    jpeg_decompress_struct info;
    TErreurJpeg erreur;
    jpeg_progress_mgr suivi{};
    suivi.progress_monitor = SuiviScans;
    info.err = jpeg_std_error(&erreur.Mgr);
    erreur.Mgr.error_exit = SortieErreur;
    erreur.Mgr.output_message = MessageMuet;
    // setjmp gives 0 on the direct call and 1 when SortieErreur jumps back. AImage belongs to the
    // caller, so the jump skips no image destructor, but after a late error it may hold partly
    // filled rows and must not be used.
    if (setjmp(erreur.Retour)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Set after the creation call, which zeroes the structure except for err and client_data.
    info.progress = &suivi;
    jpeg_mem_src(&info, AOctets, static_cast<unsigned long>(ATaille));
    jpeg_read_header(&info, TRUE);
    // Reading the header fills in default scale and colour settings, so these choices have to
    // follow it and precede the start of decompression.
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(ADenominateur);
    info.out_color_space = AGris ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&info);
    const int64_t l = info.output_width, h = info.output_height;
    // The limit applies to the scaled size, at four bytes a pixel, and is checked before any pixel
    // memory is reserved. The product is taken in 64 bits.
    if (l <= 0 || h <= 0 || l * h > plateforme::kTailleMaximaleImage / 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *AImage = QImage(int(l), int(h), AGris ? QImage::Format_Grayscale8 : QImage::Format_BGR888);
    if (AImage->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        // The row address is asked for each time because QImage pads its rows to a multiple of
        // four bytes: a 5-pixel BGR row takes 16 bytes, not 15.
        JSAMPROW ligne = AImage->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &ligne, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool EncoderJpeg(const QImage& AImage, int AQualite, bool AGris, TBytes& AOctets) {
    // Converted before setjmp, so that a jump back finds the image already built and it is
    // destroyed normally on either return.
    const QImage source =
        AImage.convertToFormat(AGris ? QImage::Format_Grayscale8 : QImage::Format_BGR888);
    jpeg_compress_struct info;
    TErreurJpeg erreur;
    unsigned char* sortie = nullptr;
    unsigned long taille = 0;
    info.err = jpeg_std_error(&erreur.Mgr);
    erreur.Mgr.error_exit = SortieErreur;
    erreur.Mgr.output_message = MessageMuet;
    if (setjmp(erreur.Retour)) {
        jpeg_destroy_compress(&info);
        std::free(sortie);
        return false;
    }
    jpeg_create_compress(&info);
    // With a null buffer and a zero size, libjpeg allocates the output itself and leaves it to the
    // caller to free.
    jpeg_mem_dest(&info, &sortie, &taille);
    info.image_width = static_cast<JDIMENSION>(source.width());
    info.image_height = static_cast<JDIMENSION>(source.height());
    info.input_components = AGris ? 1 : 3;
    info.in_color_space = AGris ? JCS_GRAYSCALE : JCS_EXT_BGR;
    // The defaults depend on in_color_space, which must be set first; they also install standard
    // quantisation tables, so the quality has to come after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, AQualite, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW ligne = const_cast<uint8_t*>(source.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &ligne, 1);
    }
    jpeg_finish_compress(&info);
    // The size is final once compression has finished; the bytes are copied out before the C
    // buffer is freed.
    AOctets.assign(sortie, sortie + taille);
    jpeg_destroy_compress(&info);
    std::free(sortie);
    return true;
}

} // namespace

namespace plateforme {

bool DecoderImageJpeg(const uint8_t* AOctets, size_t ATaille, QImage& AImage) {
    return DecoderJpeg(AOctets, ATaille, 1, false, &AImage);
}

} // namespace plateforme

TJPEGImage::TJPEGImage() : FBitmap(std::make_unique<TBitmap>()) {
    FBitmap->SetPixelFormat(pf24bit);
    // With no encoded bytes there is nothing to decode, so the empty bitmap counts as current.
    FBitmapAJour = true;
}

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::Decoder() const {
    if (FBitmapAJour) return;
    QImage image;
    // The enum value is the power of two of the divisor: jsQuarter is 2, giving 1 << 2 = 4. If
    // decoding throws, the flag stays false and the next call tries again.
    if (!DecoderJpeg(FDonnees.data(), FDonnees.size(), 1 << FEchelle, FGris, &image))
        throw EInvalidGraphic(plateforme::RS_ImageJpegIncorrecte);
    FBitmap->PrendreImageQt(image.convertToFormat(QImage::Format_BGR888));
    FBitmapAJour = true;
}

void TJPEGImage::Encoder() const {
    // Existing bytes win over the settings: a quality changed after a load does not alter what is
    // saved. An empty bitmap gives no bytes, and SaveToStream then writes nothing.
    if (!FDonnees.empty() || FBitmap->Empty()) return;
    if (!EncoderJpeg(FBitmap->ImageQt(), FQualite, FGris, FDonnees))
        throw EInvalidGraphic(plateforme::RS_ImageJpegIncorrecte);
}

int32_t TJPEGImage::Width() const {
    Decoder();
    return FBitmap->Width();
}

int32_t TJPEGImage::Height() const {
    Decoder();
    return FBitmap->Height();
}

void TJPEGImage::SetSize(int32_t ALargeur, int32_t AHauteur) {
    FDonnees.clear();
    // The bitmap object itself is replaced, so a pointer obtained earlier from Bitmap() must not
    // be kept across this call.
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->SetPixelFormat(pf24bit);
    FBitmap->SetSize(ALargeur, AHauteur);
    FBitmapAJour = true;
    Changed();
}

void TJPEGImage::SetCompressionQuality(int32_t AQualite) {
    FQualite = AQualite < 1 ? 1 : AQualite > 100 ? 100 : AQualite;
}

void TJPEGImage::SetScale(TJPEGScale AEchelle) {
    if (AEchelle == FEchelle) return;
    FEchelle = AEchelle;
    // Without encoded bytes the bitmap is the sole copy of the picture; marking it stale would
    // make Decoder fail on empty data.
    if (!FDonnees.empty()) FBitmapAJour = false;
    Changed();
}

void TJPEGImage::SetGrayscale(bool AGris) {
    if (AGris == FGris) return;
    FGris = AGris;
    if (!FDonnees.empty()) FBitmapAJour = false;
    Changed();
}

void TJPEGImage::LoadFromStream(TStream* AFlux) {
    const int64_t taille = AFlux->Size() - AFlux->Position();
    TBytes octets(static_cast<size_t>(taille > 0 ? taille : 0));
    if (taille > 0) AFlux->ReadBuffer(octets.data(), taille);
    // Decoded into a local first, so that a bad stream throws while the previous bytes and bitmap
    // are still in place. An empty stream fails here too.
    QImage image;
    if (!DecoderJpeg(octets.data(), octets.size(), 1 << FEchelle, FGris, &image))
        throw EInvalidGraphic(plateforme::RS_ImageJpegIncorrecte);
    FDonnees = std::move(octets);
    FBitmap->PrendreImageQt(image.convertToFormat(QImage::Format_BGR888));
    FBitmapAJour = true;
    Changed();
}

void TJPEGImage::SaveToStream(TStream* AFlux) const {
    Encoder();
    if (!FDonnees.empty())
        AFlux->WriteBuffer(FDonnees.data(), static_cast<int64_t>(FDonnees.size()));
}

void TJPEGImage::Assign(TPersistent* ASource) {
    if (ASource == this) return;
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(ASource)) {
        // Brings the source's bitmap up to date before the copy, and any decoding error is thrown
        // before this object changes.
        jpeg->Decoder();
        FDonnees = jpeg->FDonnees;
        FQualite = jpeg->FQualite;
        FEchelle = jpeg->FEchelle;
        FGris = jpeg->FGris;
        FBitmap->Assign(jpeg->FBitmap.get());
        FBitmapAJour = true;
        Changed();
        return;
    }
    if (auto* graphique = dynamic_cast<TGraphicFlux*>(ASource)) {
        // Dropping the old bytes is what makes the next save encode the new pixels.
        FDonnees.clear();
        FBitmap->PrendreImageQt(graphique->ImageRendu().convertToFormat(QImage::Format_BGR888));
        FBitmapAJour = true;
        Changed();
        return;
    }
    TGraphicFlux::Assign(ASource);
}

QImage TJPEGImage::ImageRendu() const {
    Decoder();
    return FBitmap->ImageRendu();
}

TBitmap* TJPEGImage::Bitmap() const {
    Decoder();
    return FBitmap.get();
}
