/*
 * Keeps a PNG picture as two separate planes, a 24-bit colour bitmap and an optional 8-bit alpha
 * image of the same size, and converts between them and Qt's images. Loading checks the signature
 * and the header by hand, lets Qt decode, then hands the result to PrendreImage, which splits it
 * into the planes; Assign from another kind of graphic takes the same path. Saving and rendering
 * do the reverse and join the planes pixel by pixel. Code that resizes or replaces one plane must
 * do the same to the other, since the joining loops use a single width and height for both.
 */
#include "platform/vcl/ImagesPng.h"

#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/OrdreOctets.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>

KT_DEFINIR_CLASSE(TPngImage, TGraphicFlux)

namespace plateforme {
const Char* const RS_ImagePngIncorrecte = u"Image PNG incorrecte";
} // namespace plateforme

namespace {

[[noreturn]] void PngIncorrecte() {
    throw EInvalidGraphic(plateforme::RS_ImagePngIncorrecte);
}

} // namespace

TPngImage::TPngImage() : FCouleurs(std::make_unique<TBitmap>()) {
    FCouleurs->SetPixelFormat(pf24bit);
}

TPngImage::~TPngImage() = default;

int32_t TPngImage::Width() const {
    return FCouleurs->Width();
}

int32_t TPngImage::Height() const {
    return FCouleurs->Height();
}

void TPngImage::SetSize(int32_t ALargeur, int32_t AHauteur) {
    FCouleurs->SetSize(ALargeur, AHauteur);
    if (FAlpha) {
        QImage alpha(FCouleurs->Width(), FCouleurs->Height(), QImage::Format_Grayscale8);
        // Pixels outside the old picture stay opaque. Going from 4 x 4 to 6 x 3 copies 3 rows of 4
        // alpha bytes and leaves columns 4 and 5 at 255.
        alpha.fill(255);
        for (int y = 0; y < std::min(alpha.height(), FAlpha->height()); ++y)
            std::memcpy(alpha.scanLine(y), FAlpha->constScanLine(y),
                        size_t(std::min(alpha.width(), FAlpha->width())));
        *FAlpha = std::move(alpha);
    }
    Changed();
}

uint8_t* TPngImage::Scanline(int32_t ARow) {
    return static_cast<uint8_t*>(FCouleurs->ScanLine(ARow));
}

uint8_t* TPngImage::AlphaScanline(int32_t ARow) {
    // Without an alpha plane the answer is null even for a row out of range; the range check
    // applies once a plane exists.
    if (!FAlpha) return nullptr;
    if (ARow < 0 || ARow >= FAlpha->height())
        throw EInvalidGraphicOperation(plateforme::RS_IndiceLigneHorsLimite);
    return FAlpha->scanLine(ARow);
}

bool TPngImage::HasAlpha() const {
    return FAlpha != nullptr;
}

void TPngImage::CreateAlpha() {
    // An existing plane is left as it is, so calling this twice does not reset alpha values
    // already written.
    if (FAlpha) return;
    FAlpha = std::make_unique<QImage>(Width(), Height(), QImage::Format_Grayscale8);
    FAlpha->fill(255);
    FTypeCouleur = COLOR_RGBALPHA;
}

TCanvas* TPngImage::Canvas() {
    return FCouleurs->Canvas();
}

void TPngImage::PrendreImage(const QImage& AImage, uint8_t ATypeCouleur, uint8_t AProfondeur) {
    FCouleurs->PrendreImageQt(AImage.convertToFormat(QImage::Format_BGR888));
    // The old plane goes first, so that an opaque picture loaded over a transparent one does not
    // inherit its alpha.
    FAlpha.reset();
    if (AImage.hasAlphaChannel()) {
        // One common format lets qAlpha read the alpha whatever layout the decoder returned, a
        // palette with transparency included.
        const QImage argb = AImage.convertToFormat(QImage::Format_ARGB32);
        FAlpha = std::make_unique<QImage>(argb.width(), argb.height(), QImage::Format_Grayscale8);
        for (int y = 0; y < argb.height(); ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uint8_t* d = FAlpha->scanLine(y);
            for (int x = 0; x < argb.width(); ++x)
                d[x] = uint8_t(qAlpha(s[x]));
        }
    }
    // These describe the source, not the storage: a 4-bit palette file reports type 3 and depth 4
    // although its pixels are now B, G, R bytes.
    FTypeCouleur = ATypeCouleur;
    FProfondeur = AProfondeur;
}

void TPngImage::LoadFromStream(TStream* AFlux) {
    const int64_t taille = AFlux->Size() - AFlux->Position();
    // Signature, then the IHDR chunk: length, "IHDR", width, height, depth, colour type.
    if (taille < 33) PngIncorrecte();
    // 33 bytes are the signature (8) plus the whole IHDR chunk: length 4, name 4, data 13,
    // checksum 4. The fixed offsets read below all fall inside them.
    QByteArray octets(static_cast<qsizetype>(taille), '\0');
    AFlux->ReadBuffer(octets.data(), taille);
    const auto* o = reinterpret_cast<const uint8_t*>(octets.constData());
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(o, signature, 8) != 0 || std::memcmp(o + 12, "IHDR", 4) != 0) PngIncorrecte();
    // The name sits at 8 + 4 = 12, so the width starts at 16, the height at 20, the depth is byte
    // 24 and the colour type byte 25.
    const int64_t l = plateforme::LireBE32(o + 16), h = plateforme::LireBE32(o + 20);
    // Refuses an oversized picture from its header, before Qt decodes any pixels.
    if (l <= 0 || h <= 0 || l * h > plateforme::kTailleMaximaleImage / 4) PngIncorrecte();
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "PNG");
    QImage image;
    if (!lecteur.read(&image) || image.isNull()) PngIncorrecte();
    // Reached once decoding has succeeded, so a failed load leaves the previous planes and type
    // untouched.
    PrendreImage(image, o[25], o[24]);
    Changed();
}

void TPngImage::SaveToStream(TStream* AFlux) const {
    if (Empty()) return;
    QImage image;
    if (FAlpha) {
        // Straight, not premultiplied, alpha: the colour bytes go out unchanged even where alpha
        // is 0.
        image = QImage(Width(), Height(), QImage::Format_ARGB32);
        const QImage& c = FCouleurs->ImageQt();
        for (int y = 0; y < Height(); ++y) {
            // Colour rows are B, G, R, so pixel x = 2 has its blue at byte 6, green at 7 and red
            // at 8; qRgba wants red first.
            const uint8_t* s = c.constScanLine(y);
            const uint8_t* a = FAlpha->constScanLine(y);
            auto* d = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < Width(); ++x)
                d[x] = qRgba(s[3 * x + 2], s[3 * x + 1], s[3 * x], a[x]);
        }
    } else {
        // A format with no alpha channel, which makes Qt write colour type 2, whatever type was
        // read from the file.
        image = FCouleurs->ImageQt().convertToFormat(QImage::Format_RGB888);
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "PNG")) PngIncorrecte();
    AFlux->WriteBuffer(octets.constData(), octets.size());
}

void TPngImage::LoadFromResourceName(plateforme::THandleModule AInstance, const String& ANom) {
    TResourceStream flux(AInstance, ANom, RT_RCDATA);
    LoadFromStream(&flux);
}

void TPngImage::Assign(TPersistent* ASource) {
    if (ASource == this) return;
    if (auto* png = dynamic_cast<TPngImage*>(ASource)) {
        FCouleurs->Assign(png->FCouleurs.get());
        // A deep copy, so that writing through AlphaScanline on one picture cannot show in the
        // other.
        FAlpha = png->FAlpha ? std::make_unique<QImage>(png->FAlpha->copy()) : nullptr;
        FTypeCouleur = png->FTypeCouleur;
        FProfondeur = png->FProfondeur;
        FTransparent = png->FTransparent;
        Changed();
        return;
    }
    if (auto* graphique = dynamic_cast<TGraphicFlux*>(ASource)) {
        const auto* bitmap = dynamic_cast<TBitmap*>(ASource);
        // For a bitmap its own pixel and alpha settings decide; for other graphics, the format of
        // the rendered image does.
        const bool alpha =
            bitmap ? bitmap->PixelFormat() == pf32bit && bitmap->AlphaFormat() != afIgnored
                   : graphique->ImageRendu().hasAlphaChannel();
        QImage image = graphique->ImageRendu();
        // Removes the alpha channel so that PrendreImage creates no plane, in keeping with the
        // type 2 passed to it.
        if (!alpha) image = image.convertToFormat(QImage::Format_RGB32);
        PrendreImage(image, alpha ? COLOR_RGBALPHA : COLOR_RGB, 8);
        Changed();
        return;
    }
    TGraphicFlux::Assign(ASource);
}

QImage TPngImage::ImageRendu() const {
    if (Empty()) return {};
    QImage image(Width(), Height(), QImage::Format_ARGB32);
    const QImage& c = FCouleurs->ImageQt();
    for (int y = 0; y < Height(); ++y) {
        const uint8_t* s = c.constScanLine(y);
        const uint8_t* a = FAlpha ? FAlpha->constScanLine(y) : nullptr;
        auto* d = reinterpret_cast<QRgb*>(image.scanLine(y));
        // A picture without an alpha plane is rendered fully opaque; premultiplying comes last,
        // over the finished rows.
        for (int x = 0; x < Width(); ++x)
            d[x] = qRgba(s[3 * x + 2], s[3 * x + 1], s[3 * x], a ? a[x] : 255);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
