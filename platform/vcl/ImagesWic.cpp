/*
 * Holds a picture as one 32-bit Qt image, reads and writes it in several file formats, and
 * resamples it with the WIC interpolation modes. Loading goes from the header check to the size
 * limit, then to the decoder, and remembers the format so that saving can choose its encoder.
 * Resizing first computes, for each target column and row, which source pixels count and with what
 * weight (Contributions), then applies the two lists in two separate passes through a float
 * buffer. The cheaper pass runs first, and the picture is replaced once the whole result exists.
 */
#include "platform/vcl/ImagesWic.h"

#include "platform/rtl/Flux.h"
#include "platform/vcl/ImagesJpeg.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

KT_DEFINIR_CLASSE(TWICImage, TGraphicFlux)

namespace plateforme {
const Char* const RS_ImageWicIncorrecte = u"Image incorrecte";
} // namespace plateforme

namespace {

[[noreturn]] void ImageIncorrecte() {
    throw EInvalidGraphic(plateforme::RS_ImageWicIncorrecte);
}

// Limits a picture to a quarter of kTailleMaximaleImage in pixels, that is four bytes each. The
// 64-bit parameters matter: 65536 x 65536 is 2^32, which would wrap to 0 in 32 unsigned bits.
bool TailleAdmise(int64_t ALargeur, int64_t AHauteur) {
    return ALargeur > 0 && AHauteur > 0 &&
           ALargeur * AHauteur <= plateforme::kTailleMaximaleImage / 4;
}

// JPEG goes through the one JPEG decoder, which bounds what a picture may cost; the other
// formats through Qt's readers.
bool LireImage(QByteArray& AOctets, const std::string& AFormat, QImage& AImage) {
    if (AFormat == "jpeg" || AFormat == "jpg")
        return plateforme::DecoderImageJpeg(reinterpret_cast<const uint8_t*>(AOctets.constData()),
                                            size_t(AOctets.size()), AImage);
    // The format name found in the header is passed on to the reader as the codec to use.
    QBuffer tampon(&AOctets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, AFormat.c_str());
    return lecteur.read(&AImage) && !AImage.isNull();
}

// --- resampling -------------------------------------------------------------------------------

// One output position: the source indices and their normalised weights.
struct TContribution {
    // Runs parallel to Poids: entry k of one goes with entry k of the other. Near an edge the same
    // index can appear more than once.
    std::vector<int32_t> Indices;
    std::vector<float> Poids;
};

// Linear weight by distance: 0.25 away gives 0.75, one pixel or more gives 0.
float Triangle(float x) {
    x = std::fabs(x);
    return x < 1.f ? 1.f - x : 0.f;
}

// Keys' cubic with a = -0.5 (interpolating).
float CubiqueKeys(float x) {
    x = std::fabs(x);
    // Gives 1 at distance 0 and 0 at distance 1, so a target centre that falls on a source pixel
    // returns it exactly. At 0.5 the weight is 0.5625 and at 1.5 it is -0.0625; the negative part
    // sharpens but can overshoot the 0 to 255 range.
    if (x < 1.f) return (1.5f * x - 2.5f) * x * x + 1.f;
    if (x < 2.f) return ((-0.5f * x + 2.5f) * x - 4.f) * x + 2.f;
    return 0.f;
}

// Mitchell-Netravali, B = C = 1/3: smoother, for the high-quality mode.
float CubiqueMitchell(float x) {
    // At distance 0 the weight is 8/9 and at distance 1 it is 1/18, so even a centre that falls on
    // a source pixel takes a little from both neighbours.
    constexpr float B = 1.f / 3.f, C = 1.f / 3.f;
    x = std::fabs(x);
    if (x < 1.f)
        return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) /
               6.f;
    if (x < 2.f)
        return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x +
                (8 * B + 24 * C)) /
               6.f;
    return 0.f;
}

float Boite(float x) {
    // Both ends are included, so a source pixel exactly on the border between two targets counts
    // in both: reducing 3 pixels to 2 averages pixels 0 and 1, then 1 and 2.
    return std::fabs(x) <= 0.5f ? 1.f : 0.f;
}

// Builds the weights for one axis. Both sizes must be at least 1, which RedimensionnerBitmapWic
// checks before calling; columns and rows each get their own list, so the two axes may scale by
// different ratios.
std::vector<TContribution> Contributions(int32_t ASource, int32_t ACible, int32_t AMode) {
    std::vector<TContribution> resultat(static_cast<size_t>(ACible));
    const double echelle = double(ASource) / ACible;
    float (*noyau)(float) = nullptr;
    double rayon = 0;
    bool elargi = false; // the kernel widens with the reduction (no aliasing)
    switch (AMode) {
    case WICBitmapInterpolationModeLinear:
        noyau = Triangle, rayon = 1;
        break;
    case WICBitmapInterpolationModeCubic:
        noyau = CubiqueKeys, rayon = 2;
        break;
    case WICBitmapInterpolationModeFant:
        // An average of the covered area when reducing, linear when enlarging.
        if (echelle > 1)
            noyau = Boite, rayon = 0.5, elargi = true;
        else
            noyau = Triangle, rayon = 1;
        break;
    case WICBitmapInterpolationModeHighQualityCubic:
        noyau = CubiqueMitchell, rayon = 2, elargi = true;
        break;
    // Nearest neighbour arrives here with no kernel and is handled at the top of the loop.
    default:
        break;
    }
    for (int32_t i = 0; i < ACible; ++i) {
        TContribution& c = resultat[size_t(i)];
        if (!noyau) {
            // Takes the source pixel under the middle of the target pixel: from 4 to 2, targets 0
            // and 1 read sources 1 and 3. The bound keeps the index inside the row.
            c.Indices.push_back(std::min(int32_t((i + 0.5) * echelle), ASource - 1));
            c.Poids.push_back(1.f);
            continue;
        }
        // Stretches the kernel when reducing and stays at 1 when enlarging. Linear and Cubic do
        // not stretch: from 8 to 2, Linear reads sources 1 and 2 for the first target and skips 0
        // and 3.
        const double facteur = elargi ? std::max(1.0, echelle) : 1.0;
        // The half-pixel shifts align pixel centres rather than corners. From 2 to 4, target 1 has
        // its centre at 1.5 x 0.5 - 0.5 = 0.25, so Linear gives weights 0.75 and 0.25 to sources 0
        // and 1.
        const double centre = (i + 0.5) * echelle - 0.5;
        const double etendue = rayon * facteur;
        float total = 0;
        for (int64_t j = int64_t(std::ceil(centre - etendue));
             j <= int64_t(std::floor(centre + etendue)); ++j) {
            const float poids = noyau(float((double(j) - centre) / facteur));
            if (poids == 0.f) continue;
            // Positions beyond the edge repeat the edge pixel. From 2 to 4, target 0 is centred at
            // -0.25 and its weights 0.25 and 0.75 both land on source 0.
            c.Indices.push_back(int32_t(std::clamp<int64_t>(j, 0, ASource - 1)));
            c.Poids.push_back(poids);
            total += poids;
        }
        // Falls back to the nearest pixel when no weight is left, so the division below cannot be
        // by zero.
        if (c.Indices.empty() || total == 0.f) {
            c.Indices.assign(1, std::clamp(int32_t(std::lround(centre)), 0, ASource - 1));
            c.Poids.assign(1, 1.f);
            continue;
        }
        // Brings the sum of the weights to 1, so that a plain area keeps its colour whatever the
        // kernel or the ratio.
        for (float& p : c.Poids)
            p /= total;
    }
    return resultat;
}

uint8_t Octet(float v) {
    // Rounds, then clamps the overshoot of the cubic kernels: 260.4 becomes 255 and -3 becomes 0.
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// Four channels (B, G, R, A) of the pixels c names, APas elements apart from AOrigine.
template <typename T>
void Accumuler(const TContribution& c, const T* AOrigine, size_t APas, float (&v)[4]) {
    // APas is counted in elements of T and chooses the direction: 4 steps along a row, a full row
    // length steps down a column. Both passes share this code that way.
    v[0] = v[1] = v[2] = v[3] = 0;
    for (size_t k = 0; k < c.Indices.size(); ++k) {
        const T* p = AOrigine + size_t(c.Indices[k]) * APas;
        for (int n = 0; n < 4; ++n)
            v[n] += p[n] * c.Poids[k];
    }
}

// Cubic overshoot must keep a premultiplied pixel valid: colour <= alpha.
void EcrirePixel(const float (&v)[4], uint8_t* d) {
    // The alpha is rounded first because it is the ceiling for the three colours: with alpha at
    // 100, a colour of 104 is stored as 100.
    const uint8_t a = Octet(v[3]);
    for (int n = 0; n < 3; ++n)
        d[n] = std::min(Octet(v[n]), a);
    d[3] = a;
}

// The intermediate rows: four floats a pixel.
constexpr int64_t kOctetsPixelIntermediaire = 4 * sizeof(float);

// Source rows resampled to the target width, then those columns to the target height.
void HorizontalPuisVertical(const QImage& ASource, const std::vector<TContribution>& AColonnes,
                            const std::vector<TContribution>& ALignes, QImage& AResultat) {
    const size_t l = size_t(AResultat.width());
    // Floats hold the first pass unrounded and unclamped, so that rounding happens once, in
    // EcrirePixel.
    std::vector<float> intermediaire(size_t(ASource.height()) * l * 4);
    float v[4];
    for (int32_t y = 0; y < ASource.height(); ++y) {
        const uint8_t* s = ASource.constScanLine(y);
        float* d = &intermediaire[size_t(y) * l * 4];
        for (size_t x = 0; x < l; ++x) {
            Accumuler(AColonnes[x], s, 4, v);
            std::copy(v, v + 4, d + x * 4);
        }
    }
    for (int32_t y = 0; y < AResultat.height(); ++y) {
        uint8_t* d = AResultat.scanLine(y);
        for (size_t x = 0; x < l; ++x) {
            // Starts at column x of the first intermediate row and advances l * 4 floats, one row,
            // for each source line.
            Accumuler(ALignes[size_t(y)], &intermediaire[x * 4], l * 4, v);
            EcrirePixel(v, d + x * 4);
        }
    }
}

// Source columns resampled to the target height, then those rows to the target width.
void VerticalPuisHorizontal(const QImage& ASource, const std::vector<TContribution>& ALignes,
                            const std::vector<TContribution>& AColonnes, QImage& AResultat) {
    const size_t ls = size_t(ASource.width());
    // The row length in bytes serves directly as the step because the source elements are bytes;
    // it includes any padding.
    const size_t pasSource = size_t(ASource.bytesPerLine());
    std::vector<float> intermediaire(size_t(AResultat.height()) * ls * 4);
    float v[4];
    for (int32_t y = 0; y < AResultat.height(); ++y) {
        float* d = &intermediaire[size_t(y) * ls * 4];
        for (size_t x = 0; x < ls; ++x) {
            // Reads down source column x, while the second pass below walks along the intermediate
            // rows.
            Accumuler(ALignes[size_t(y)], ASource.constBits() + x * 4, pasSource, v);
            std::copy(v, v + 4, d + x * 4);
        }
    }
    for (int32_t y = 0; y < AResultat.height(); ++y) {
        const float* s = &intermediaire[size_t(y) * ls * 4];
        uint8_t* d = AResultat.scanLine(y);
        for (size_t x = 0; x < size_t(AResultat.width()); ++x) {
            Accumuler(AColonnes[x], s, 4, v);
            EcrirePixel(v, d + x * 4);
        }
    }
}

} // namespace

namespace plateforme {

bool LireEnteteImage(const uint8_t* AOctets, size_t ATaille, std::string& AFormat,
                     int32_t& ALargeur, int32_t& AHauteur) {
    // The outputs are cleared first, so every false return leaves an empty format and a size of 0
    // x 0.
    AFormat.clear();
    ALargeur = AHauteur = 0;
    if (!AOctets || ATaille == 0 || ATaille > size_t(std::numeric_limits<qsizetype>::max()))
        return false;
    // Wraps the caller's bytes without copying them; they have to stay valid until the function
    // returns, and nothing keeps the wrapper afterwards.
    const QByteArray octets =
        QByteArray::fromRawData(reinterpret_cast<const char*>(AOctets), qsizetype(ATaille));
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    // With no format given, the reader detects it from the content. Lower case lets callers
    // compare the name directly.
    const QByteArray format = lecteur.format().toLower();
    const QSize annoncee = lecteur.size();
    // A format whose size cannot be told from the header is refused, because the callers' limit
    // check depends on it.
    if (format.isEmpty() || !annoncee.isValid()) return false;
    AFormat = format.toStdString();
    ALargeur = annoncee.width();
    AHauteur = annoncee.height();
    return true;
}

HRESULT RedimensionnerBitmapWic(const QImage& ASource, int32_t ALargeur, int32_t AHauteur,
                                int32_t AMode, QImage& AResultat) {
    // A missing source is reported before bad arguments, and those before an excessive size.
    // AResultat is assigned at the very end, so an error code leaves it unchanged.
    if (ASource.isNull() || ASource.width() == 0 || ASource.height() == 0)
        return WINCODEC_ERR_NOTINITIALIZED;
    if (AMode < WICBitmapInterpolationModeNearestNeighbor ||
        AMode > WICBitmapInterpolationModeHighQualityCubic || ALargeur < 1 || AHauteur < 1)
        return E_INVALIDARG;
    if (!TailleAdmise(ALargeur, AHauteur)) return E_OUTOFMEMORY;

    // The pass that leaves fewer floats in between goes first (4096 x 16 turned to 16 x 4096
    // would otherwise hold 256 MiB); a picture that cannot stay within the limit is refused.
    const int64_t ls = ASource.width(), hs = ASource.height();
    // Compares the pixels each order would hold in between. For 4096 x 16 turned to 16 x 4096, the
    // horizontal pass first leaves 16 x 16 pixels, or 4 KiB; a tie also goes horizontal first.
    const bool verticalDAbord = int64_t(AHauteur) * ls < hs * int64_t(ALargeur);
    const int64_t pixelsIntermediaires = verticalDAbord ? AHauteur * ls : hs * ALargeur;
    // A separate limit from the one on the target, since each intermediate pixel takes 16 bytes
    // instead of 4.
    if (pixelsIntermediaires > kTailleMaximaleImage / kOctetsPixelIntermediaire)
        return E_OUTOFMEMORY;

    // Premultiplied, so that transparent pixels lend no colour to their neighbours.
    const QImage source = ASource.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto colonnes = Contributions(int32_t(ls), ALargeur, AMode);
    const auto lignes = Contributions(int32_t(hs), AHauteur, AMode);
    QImage resultat(ALargeur, AHauteur, QImage::Format_ARGB32_Premultiplied);
    if (resultat.isNull()) return E_OUTOFMEMORY;
    if (verticalDAbord)
        VerticalPuisHorizontal(source, lignes, colonnes, resultat);
    else
        HorizontalPuisVertical(source, colonnes, lignes, resultat);
    // Returns to straight alpha, or to no alpha when the source had none, the same two formats the
    // class stores.
    AResultat = resultat.convertToFormat(ASource.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                   : QImage::Format_RGB32);
    return S_OK;
}

HRESULT RedimensionnerImageWic(TWICImage& AImage, int32_t ALargeur, int32_t AHauteur,
                               int32_t AMode) {
    QImage resultat;
    const HRESULT code =
        RedimensionnerBitmapWic(AImage.Handle(), ALargeur, AHauteur, AMode, resultat);
    // Resampled into a separate image, so on failure the picture keeps its pixels and Changed() is
    // not called. The remembered file format stays as it was.
    if (code == S_OK) AImage.SetHandle(resultat);
    return code;
}

} // namespace plateforme

// --- the picture ------------------------------------------------------------------------------

TWICImage::TWICImage() : FBitmap(std::make_unique<QImage>()) {}
TWICImage::~TWICImage() = default;

int32_t TWICImage::Width() const {
    return FBitmap->width();
}

int32_t TWICImage::Height() const {
    return FBitmap->height();
}

void TWICImage::SetSize(int32_t ALargeur, int32_t AHauteur) {
    // A zero or negative side empties the picture instead of raising an error; a size past the
    // limit throws before the old image is touched.
    if (ALargeur <= 0 || AHauteur <= 0) {
        *FBitmap = QImage();
    } else {
        if (!TailleAdmise(ALargeur, AHauteur)) ImageIncorrecte();
        *FBitmap = QImage(ALargeur, AHauteur, QImage::Format_ARGB32);
        FBitmap->fill(Qt::white);
    }
    Changed();
}

// The reference is to the image this object owns, so it follows later changes to the picture and
// is valid as long as the object lives.
const QImage& TWICImage::Handle() const {
    return *FBitmap;
}

void TWICImage::SetHandle(const QImage& ABitmap) {
    *FBitmap = ABitmap.convertToFormat(ABitmap.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                 : QImage::Format_RGB32);
    Changed();
}

void TWICImage::LoadFromStream(TStream* AFlux) {
    const int64_t taille = AFlux->Size() - AFlux->Position();
    // Reading runs from the current position to the end of the stream; a stream already at its end
    // is refused as a bad picture.
    if (taille <= 0) ImageIncorrecte();
    QByteArray octets(static_cast<qsizetype>(taille), '\0');
    AFlux->ReadBuffer(octets.data(), taille);
    // The header's size is checked before the decoder reserves anything.
    std::string format;
    int32_t largeur = 0, hauteur = 0;
    if (!plateforme::LireEnteteImage(reinterpret_cast<const uint8_t*>(octets.constData()),
                                     size_t(octets.size()), format, largeur, hauteur) ||
        !TailleAdmise(largeur, hauteur))
        ImageIncorrecte();
    QImage image;
    // Decoding goes to a local image, so a failure leaves the current picture and its format in
    // place.
    if (!LireImage(octets, format, image)) ImageIncorrecte();
    *FBitmap = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
    // This decides how the picture is saved later; both spellings of the JPEG and TIFF names are
    // accepted.
    if (format == "png")
        FFormat = wifPng;
    else if (format == "jpeg" || format == "jpg")
        FFormat = wifJpeg;
    else if (format == "bmp")
        FFormat = wifBmp;
    else if (format == "gif")
        FFormat = wifGif;
    else if (format == "tiff" || format == "tif")
        FFormat = wifTiff;
    else
        FFormat = wifOther;
    Changed();
}

void TWICImage::SaveToStream(TStream* AFlux) const {
    if (Empty()) return;
    const char* format = "PNG";
    QImage image = *FBitmap;
    // JPEG and BMP go back to their own format; the others, GIF and TIFF included, are written as
    // PNG. JPEG stores no transparency, so the alpha channel is dropped first.
    if (FFormat == wifJpeg) {
        format = "JPEG";
        image = image.convertToFormat(QImage::Format_RGB32);
    } else if (FFormat == wifBmp) {
        format = "BMP";
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, format)) ImageIncorrecte();
    AFlux->WriteBuffer(octets.constData(), octets.size());
}

void TWICImage::Assign(TPersistent* ASource) {
    if (ASource == this) return;
    if (auto* wic = dynamic_cast<TWICImage*>(ASource)) {
        *FBitmap = wic->FBitmap->copy();
        FFormat = wic->FFormat;
        FTransparent = wic->FTransparent;
        Changed();
        return;
    }
    if (auto* graphique = dynamic_cast<TGraphicFlux*>(ASource)) {
        const QImage image = graphique->ImageRendu();
        const auto* bitmap = dynamic_cast<TBitmap*>(ASource);
        // A bitmap counts as transparent when it is 32-bit and its alpha is not ignored, whatever
        // format its rendering has.
        const bool alpha =
            bitmap ? bitmap->PixelFormat() == pf32bit && bitmap->AlphaFormat() != afIgnored
                   : image.hasAlphaChannel();
        *FBitmap = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        // Pixels taken from another graphic have no file format to return to, so they are saved
        // without loss.
        FFormat = wifPng;
        Changed();
        return;
    }
    TGraphicFlux::Assign(ASource);
}

QImage TWICImage::ImageRendu() const {
    if (Empty()) return {};
    // Converts a copy for drawing; the stored image keeps its straight alpha.
    return FBitmap->convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
