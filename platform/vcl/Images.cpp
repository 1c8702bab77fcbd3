/*
 * Reads and writes BMP data, keeps a bitmap's pixels in a QImage, and records drawing calls as
 * metafiles that replay at another size. A BMP stream or bitmap resource passes through a
 * bounds-checked reader, its header, masks and palette into a TDib, which TBitmap takes over only
 * when all of it has been decoded. A bitmap's canvas paints on the same QImage, so its painter is
 * released before the image is replaced or handed out for writing. TMetafileCanvas turns calls
 * into closures that share a drawing state; its destructor hands them to the metafile, whose Draw
 * replays them through a scale.
 */
#include "platform/vcl/Images.h"

#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/OrdreOctets.h"
#include "platform/vcl/Canevas.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

KT_DEFINIR_CLASSE(EInvalidGraphic, Exception)
KT_DEFINIR_CLASSE(EInvalidGraphicOperation, Exception)
KT_DEFINIR_CLASSE(TGraphicFlux, TGraphic)
KT_DEFINIR_CLASSE(TBitmap, TGraphicFlux)

namespace plateforme {

const Char* const RS_ImageIncorrecte = u"Image bitmap incorrecte";
const Char* const RS_FormatPixelIncorrect = u"Format de pixel incorrect";
const Char* const RS_IndiceLigneHorsLimite = u"Indice de ligne de balayage hors limites";

} // namespace plateforme

namespace {

[[noreturn]] void ImageIncorrecte() {
    throw EInvalidGraphic(plateforme::RS_ImageIncorrecte);
}

// Refuses a size whose pixels would pass the limit, before any allocation.
void VerifierTaille(int64_t ALargeur, int64_t AHauteur, int64_t AOctetsParPixel) {
    if (ALargeur < 0 || AHauteur < 0) ImageIncorrecte();
    // The limit is divided rather than the pixel count multiplied again, and the product is
    // 64-bit, so two 32-bit sides cannot overflow it. A zero side passes.
    if (ALargeur > 0 && AHauteur > 0 &&
        ALargeur * AHauteur > plateforme::kTailleMaximaleImage / AOctetsParPixel)
        ImageIncorrecte();
}

// pfDevice is treated as 32 bits, and AAlpha counts only at that depth. A format outside the list
// raises, which SetPixelFormat relies on to refuse it before changing anything.
QImage::Format FormatQt(TPixelFormat AFormat, TAlphaFormat AAlpha) {
    switch (AFormat) {
    case pf1bit:
        return QImage::Format_Mono;
    case pf8bit:
        return QImage::Format_Indexed8;
    case pf15bit:
        return QImage::Format_RGB555;
    case pf16bit:
        return QImage::Format_RGB16;
    case pf24bit:
        // BGR888 keeps blue first, as a 24-bit DIB does, so rows are copied both ways without
        // swapping bytes.
        return QImage::Format_BGR888;
    case pfDevice:
    case pf32bit:
        if (AAlpha == afDefined) return QImage::Format_ARGB32;
        if (AAlpha == afPremultiplied) return QImage::Format_ARGB32_Premultiplied;
        return QImage::Format_RGB32;
    default:
        throw EInvalidGraphic(plateforme::RS_FormatPixelIncorrect);
    }
}

// The 8-bit default palette: grey levels.
QList<QRgb> PaletteGris() {
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = qRgb(i, i, i);
    return table;
}

// Gives a white image in each case: index 1 and index 255 are white in the tables set here. QImage
// leaves new pixels undefined and returns a null image when it cannot allocate, hence the fill and
// the test.
QImage NouvelleImage(int32_t ALargeur, int32_t AHauteur, QImage::Format AFormat) {
    QImage image(ALargeur, AHauteur, AFormat);
    if (image.isNull()) ImageIncorrecte();
    if (AFormat == QImage::Format_Mono) {
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        image.fill(1);
    } else if (AFormat == QImage::Format_Indexed8) {
        image.setColorTable(PaletteGris());
        image.fill(255);
    } else {
        image.fill(Qt::white);
    }
    return image;
}

// Little-endian reading of the DIB headers, every read checked against what remains.
class TLecteur {
public:
    // The bytes are borrowed: the buffer must outlive the reader and the pointers that Octets
    // returns.
    TLecteur(const uint8_t* AOctets, size_t ATaille) : o_(AOctets), n_(ATaille) {}
    size_t Position() const { return p_; }
    size_t Restants() const { return n_ - p_; }
    void Aller(size_t APosition) {
        if (APosition > n_) ImageIncorrecte();
        p_ = APosition;
    }
    // Compares with what remains instead of adding to p_, so a huge size cannot wrap around; the
    // position moves only after the check.
    const uint8_t* Octets(size_t ATaille) {
        if (ATaille > Restants()) ImageIncorrecte();
        const uint8_t* r = o_ + p_;
        p_ += ATaille;
        return r;
    }
    uint16_t U16() {
        const uint8_t* b = Octets(2);
        return plateforme::LireLE16(b);
    }
    uint32_t U32() {
        const uint8_t* b = Octets(4);
        return plateforme::LireLE32(b);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }

private:
    const uint8_t* o_;
    size_t n_;
    // Stays at or below n_, which keeps the unsigned subtraction in Restants from wrapping.
    size_t p_ = 0;
};

// The position of the lowest set bit: 0x07E0 gives 5. A zero mask gives 0 instead of looping for
// ever.
int DecalageMasque(uint32_t AMasque) {
    int d = 0;
    while (AMasque && !(AMasque & 1)) {
        AMasque >>= 1;
        ++d;
    }
    return d;
}

// The length of the run of ones that starts at the lowest set bit: 0x07E0 gives 6. Bits beyond a
// gap are not counted.
int LargeurMasque(uint32_t AMasque) {
    AMasque >>= DecalageMasque(AMasque);
    int l = 0;
    while (AMasque & 1) {
        AMasque >>= 1;
        ++l;
    }
    return l;
}

// Brings one colour field to 0..255 with rounding: in a five-bit field, 16 gives (16 × 255 + 15) /
// 31 = 132. A contiguous field of eight bits or more keeps its top eight; an absent mask gives 0.
uint8_t Composante(uint32_t APixel, uint32_t AMasque) {
    if (!AMasque) return 0;
    const int l = LargeurMasque(AMasque);
    const uint32_t v = (APixel & AMasque) >> DecalageMasque(AMasque);
    if (l >= 8) return static_cast<uint8_t>(v >> (l - 8));
    const uint32_t max = (1u << l) - 1;
    return static_cast<uint8_t>((v * 255 + max / 2) / max);
}

// A decoded image with the pixel format that TBitmap adopts along with it.
struct TDib {
    QImage Image;
    TPixelFormat Format;
};

// The fields of a DIB's info header that the reading needs.
struct TEnteteDib {
    // The header's length in bytes, as the header states it; it also tells the header variants
    // apart.
    uint32_t Taille = 0;
    int32_t Largeur = 0;
    // Positive when the rows are stored bottom-up, negative when they are stored top-down.
    int32_t Hauteur = 0;
    uint16_t Bits = 0;
    uint32_t Compression = 0;
    uint32_t CouleursUtilisees = 0;
    // True for the 12-byte header, whose palette entries take 3 bytes instead of 4.
    bool Noyau = false;
    // In the order red, green, blue, alpha; a zero alpha mask means opaque pixels.
    uint32_t Masques[4] = {0, 0, 0, 0};

    // Compression 3 announces three masks and 6 announces four.
    bool ChampsDeBits() const { return Compression == 3 || Compression == 6; }
};

bool TailleEnteteDibConnue(uint32_t ATaille) {
    return ATaille == 40 || ATaille == 52 || ATaille == 56 || ATaille == 64 || ATaille == 108 ||
           ATaille == 124;
}

// The info header proper, the old core one (12 bytes) or one of the longer ones.
TEnteteDib LireChampsEnteteDib(TLecteur& ALecteur) {
    TEnteteDib entete;
    entete.Taille = ALecteur.U32();
    entete.Noyau = entete.Taille == 12;
    // This header has 16-bit sizes and neither compression nor colour count, so those fields keep
    // their zeros. The height is sign-extended, as its sign gives the row order.
    if (entete.Noyau) {
        entete.Largeur = ALecteur.U16();
        entete.Hauteur = static_cast<int16_t>(ALecteur.U16());
        ALecteur.U16();
        entete.Bits = ALecteur.U16();
        return entete;
    }
    if (!TailleEnteteDibConnue(entete.Taille)) ImageIncorrecte();
    entete.Largeur = ALecteur.I32();
    entete.Hauteur = ALecteur.I32();
    ALecteur.U16(); // planes
    entete.Bits = ALecteur.U16();
    entete.Compression = ALecteur.U32();
    ALecteur.U32(); // image size
    ALecteur.U32();
    ALecteur.U32(); // resolution
    entete.CouleursUtilisees = ALecteur.U32();
    ALecteur.U32();
    return entete;
}

// The colour masks, read after the header or implied by the depth; ADebut: the header's start.
void LireMasquesDib(TLecteur& ALecteur, size_t ADebut, TEnteteDib& AEntete) {
    uint32_t* const masques = AEntete.Masques;
    // The fields read so far end 40 bytes into the header, which is where the masks begin, be it
    // inside a longer header or right after a 40-byte one.
    if (AEntete.ChampsDeBits()) {
        if (AEntete.Bits != 16 && AEntete.Bits != 32) ImageIncorrecte();
        const int n = AEntete.Compression == 6 ? 4 : 3;
        if (AEntete.Taille >= 52) ALecteur.Aller(ADebut + 40);
        for (int i = 0; i < n; ++i)
            masques[i] = ALecteur.U32();
        // Headers of 56 bytes or more have room for an alpha mask after the three colours.
        if (n == 3 && AEntete.Taille >= 56) masques[3] = ALecteur.U32();
    } else if (AEntete.Compression != 0) {
        ImageIncorrecte(); // RLE, JPEG and PNG inside a DIB are not read
    } else if (AEntete.Bits == 16) {
        // Without masks, 16-bit pixels hold five bits each of red, green and blue.
        masques[0] = 0x7C00;
        masques[1] = 0x03E0;
        masques[2] = 0x001F;
    }
}

// The header and its masks, checked; the reader is left on what follows them.
TEnteteDib LireEnteteDib(TLecteur& ALecteur) {
    const size_t debut = ALecteur.Position();
    TEnteteDib entete = LireChampsEnteteDib(ALecteur);
    LireMasquesDib(ALecteur, debut, entete);
    // Only after a 40-byte header do the masks add to the length: the palette then starts 52 or 56
    // bytes from debut. In longer headers Taille already includes them.
    const bool masquesApres = entete.ChampsDeBits() && entete.Taille == 40;
    ALecteur.Aller(debut + entete.Taille +
                   (masquesApres ? (entete.Compression == 6 ? 16 : 12) : 0));
    const int32_t hauteur = entete.Hauteur;
    // INT32_MIN has no positive counterpart, so negating it below or in LireDib would overflow.
    if (entete.Largeur <= 0 || hauteur == 0 || hauteur == INT32_MIN) ImageIncorrecte();
    const uint16_t bits = entete.Bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        ImageIncorrecte();
    // The limit counts 4 bytes a pixel whatever the stored depth, because 16-bit pixels with
    // unusual masks are decoded to 32 bits.
    VerifierTaille(entete.Largeur, hauteur > 0 ? hauteur : -hauteur, 4);
    return entete;
}

// The palette of an indexed DIB, filled up to its depth's size; empty above 8 bits.
QList<QRgb> LirePaletteDib(TLecteur& ALecteur, const TEnteteDib& AEntete) {
    QList<QRgb> palette;
    if (AEntete.Bits > 8) return palette;
    const uint32_t maxi = 1u << AEntete.Bits;
    // A count of 0 stands for the full table, for example 256 entries at 8 bits.
    const uint32_t n = AEntete.CouleursUtilisees == 0 ? maxi : AEntete.CouleursUtilisees;
    if (n > maxi) ImageIncorrecte();
    const size_t tailleEntree = AEntete.Noyau ? 3 : 4;
    if (size_t(n) * tailleEntree > ALecteur.Restants()) ImageIncorrecte();
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* e = ALecteur.Octets(tailleEntree);
        // Entries are stored blue, green, red; a fourth byte, when there is one, is ignored.
        palette.push_back(qRgb(e[2], e[1], e[0]));
    }
    // With the table filled up, a pixel index past the stored entries still finds a colour, black,
    // instead of falling outside the table.
    while (palette.size() < int(maxi))
        palette.push_back(qRgb(0, 0, 0));
    return palette;
}

// The DIB's rows as stored, and the top-down order in which they are read.
struct TLignesDib {
    const uint8_t* Bits;
    // Bytes from one stored row to the next, padding included.
    int64_t Pas;
    int32_t Hauteur;
    bool BasEnHaut;

    // AY counts from the top: with three rows stored bottom-up, 0 reads stored row 2 and 2 reads
    // stored row 0.
    const uint8_t* Ligne(int32_t AY) const {
        return Bits + Pas * (BasEnHaut ? Hauteur - 1 - AY : AY);
    }
};

// 32-bit pixels qualify without masks, or when the masks put red, green and blue where RGB32
// already has them.
bool CopiableTelQuel(const TEnteteDib& AEntete) {
    const uint32_t* const m = AEntete.Masques;
    return AEntete.Bits == 1 || AEntete.Bits == 8 || AEntete.Bits == 24 ||
           (AEntete.Bits == 32 &&
            (AEntete.Compression == 0 || (m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF)));
}

// 1, 8 and 24 bits, and 32 in the native order: the rows are copied as they are.
void CopierDib(TDib& ADib, const TEnteteDib& AEntete, const QList<QRgb>& APalette,
               const TLignesDib& ALignes) {
    const uint16_t bits = AEntete.Bits;
    ADib.Format = bits == 1 ? pf1bit : bits == 8 ? pf8bit : bits == 24 ? pf24bit : pf32bit;
    ADib.Image = NouvelleImage(AEntete.Largeur, ALignes.Hauteur, FormatQt(ADib.Format, afIgnored));
    // Replaces the black and white or grey table that NouvelleImage set.
    if (!APalette.isEmpty()) ADib.Image.setColorTable(APalette);
    // Only the bytes that hold pixels are copied, since the image's own stride rules on the other
    // side: 10 pixels at 1 bit use 2 bytes, while the stored row takes 4.
    const size_t utiles = size_t((int64_t(AEntete.Largeur) * bits + 7) / 8);
    for (int32_t y = 0; y < ALignes.Hauteur; ++y)
        std::memcpy(ADib.Image.scanLine(y), ALignes.Ligne(y), utiles);
}

// 4 bits: each nibble becomes a byte of an 8-bit image.
void DeplierDib4Bits(TDib& ADib, int32_t ALargeur, const QList<QRgb>& APalette,
                     const TLignesDib& ALignes) {
    // QImage has no 4-bit format, so the bitmap becomes an 8-bit one with a 16-entry table.
    ADib.Format = pf8bit;
    ADib.Image = NouvelleImage(ALargeur, ALignes.Hauteur, QImage::Format_Indexed8);
    ADib.Image.setColorTable(APalette);
    for (int32_t y = 0; y < ALignes.Hauteur; ++y) {
        const uint8_t* s = ALignes.Ligne(y);
        uint8_t* d = ADib.Image.scanLine(y);
        // The high nibble is the left pixel: the byte 0x2F gives 2, then 15. No value can pass the
        // 16 entries that LirePaletteDib guarantees.
        for (int32_t x = 0; x < ALargeur; ++x)
            d[x] = (x & 1) ? (s[x / 2] & 0x0F) : (s[x / 2] >> 4);
    }
}

// One row of 16 or 32-bit pixels through their masks.
void ConvertirLigneMasquee(QRgb* ADestination, const uint8_t* s, const TEnteteDib& AEntete) {
    const uint32_t* const masques = AEntete.Masques;
    for (int32_t x = 0; x < AEntete.Largeur; ++x) {
        const uint32_t p =
            AEntete.Bits == 16 ? plateforme::LireLE16(s + 2 * x) : plateforme::LireLE32(s + 4 * x);
        ADestination[x] =
            qRgba(Composante(p, masques[0]), Composante(p, masques[1]), Composante(p, masques[2]),
                  masques[3] ? Composante(p, masques[3]) : 255);
    }
}

// 16 bits, or 32 with other masks: the two native 16-bit layouts are copied, the rest converted.
void ConvertirDibMasque(TDib& ADib, const TEnteteDib& AEntete, const TLignesDib& ALignes) {
    const uint32_t* const masques = AEntete.Masques;
    const bool seize = AEntete.Bits == 16 && masques[2] == 0x001F;
    const bool rgb565 = seize && masques[0] == 0xF800 && masques[1] == 0x07E0;
    const bool rgb555 = seize && masques[0] == 0x7C00 && masques[1] == 0x03E0;
    // A 16-bit DIB with other masks becomes pf32bit, so saving it afterwards writes 32-bit pixels.
    ADib.Format = rgb565 ? pf16bit : rgb555 ? pf15bit : pf32bit;
    ADib.Image = NouvelleImage(AEntete.Largeur, ALignes.Hauteur, FormatQt(ADib.Format, afIgnored));
    for (int32_t y = 0; y < ALignes.Hauteur; ++y) {
        const uint8_t* s = ALignes.Ligne(y);
        if (rgb565 || rgb555)
            std::memcpy(ADib.Image.scanLine(y), s, size_t(AEntete.Largeur) * 2);
        else
            ConvertirLigneMasquee(reinterpret_cast<QRgb*>(ADib.Image.scanLine(y)), s, AEntete);
    }
}

// A DIB: the info header, masks, palette, then the bits at AOffsetBits from ABase (0: right
// after the palette).
TDib LireDib(TLecteur& ALecteur, size_t ABase, uint32_t AOffsetBits) {
    // The order is fixed by the layout: each step leaves the reader where the next part begins.
    const TEnteteDib entete = LireEnteteDib(ALecteur);
    const QList<QRgb> palette = LirePaletteDib(ALecteur, entete);
    if (AOffsetBits)
        ALecteur.Aller(ABase + AOffsetBits);
    else if (entete.Bits > 8 && entete.CouleursUtilisees > 0) // a colour table that only advises
        ALecteur.Octets(size_t(entete.CouleursUtilisees) * (entete.Noyau ? 3 : 4));
    // Stored rows are padded to whole 32-bit words: 5 pixels at 24 bits make 120 bits, so 4 words,
    // or 16 bytes.
    TLignesDib lignes{nullptr, ((int64_t(entete.Largeur) * entete.Bits + 31) / 32) * 4,
                      entete.Hauteur > 0 ? entete.Hauteur : -entete.Hauteur, entete.Hauteur > 0};
    // Tested before any image is allocated, so a header that claims more rows than the data holds
    // is refused at little cost.
    if (lignes.Pas * lignes.Hauteur > int64_t(ALecteur.Restants())) ImageIncorrecte();
    lignes.Bits = ALecteur.Octets(size_t(lignes.Pas * lignes.Hauteur));
    TDib dib;
    if (CopiableTelQuel(entete))
        CopierDib(dib, entete, palette, lignes);
    else if (entete.Bits == 4)
        DeplierDib4Bits(dib, entete.Largeur, palette, lignes);
    else
        ConvertirDibMasque(dib, entete, lignes);
    return dib;
}

} // namespace

// ---------------------------------------------------------------------------------------

void TGraphicFlux::Draw(TCanvas& ACanvas, const TRect& ARect) {
    // The path for graphics that have pixels to show: the whole of ImageRendu is mapped onto
    // ARect. TMetafile overrides it and replays its records instead.
    if (Empty() || ARect.IsEmpty()) return;
    const QImage image = ImageRendu();
    ACanvas.DessinerImage(ARect, image, TRect{0, 0, image.width(), image.height()});
}

// ---------------------------------------------------------------------------------------

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}

// Delegates first, because SetSize reads the current size from FImage.
TBitmap::TBitmap(int32_t ALargeur, int32_t AHauteur) : TBitmap() {
    SetSize(ALargeur, AHauteur);
}

TBitmap::~TBitmap() {
    // The painter has to let go of the QImage before the members are destroyed.
    LibererCanevas();
}

int32_t TBitmap::Width() const {
    return FImage->width();
}

int32_t TBitmap::Height() const {
    return FImage->height();
}

// Drops the painter but keeps the canvas object, so a pointer obtained from Canvas() stays valid.
void TBitmap::LibererCanevas() {
    if (FCanvas) FCanvas->LibererPeintre();
}

void TBitmap::SetSize(int32_t ALargeur, int32_t AHauteur) {
    if (ALargeur < 0) ALargeur = 0;
    if (AHauteur < 0) AHauteur = 0;
    if (ALargeur == Width() && AHauteur == Height()) return;
    // Tested while the old image is still intact: a size that is refused leaves the bitmap as it
    // was.
    VerifierTaille(ALargeur, AHauteur, 4);
    LibererCanevas();
    if (ALargeur == 0 || AHauteur == 0) {
        *FImage = QImage();
    } else {
        // The old pixels stay at the top left, cut to the new size or extended with the fill from
        // NouvelleImage.
        QImage image = NouvelleImage(ALargeur, AHauteur, FormatQt(FPixelFormat, FAlphaFormat));
        if (!FImage->isNull()) {
            // Palette images are copied as indices together with their table, since QPainter does
            // not paint on an 8-bit indexed QImage.
            if (FImage->format() == QImage::Format_Mono ||
                FImage->format() == QImage::Format_Indexed8) {
                image.setColorTable(FImage->colorTable());
                // Rounded up to whole bytes: 13 pixels at 1 bit copy 2 bytes.
                const int octets = (std::min(ALargeur, Width()) * FImage->depth() + 7) / 8;
                for (int y = 0; y < std::min(AHauteur, Height()); ++y)
                    std::memcpy(image.scanLine(y), FImage->constScanLine(y), size_t(octets));
            } else {
                QPainter p(&image);
                // Source mode replaces the white fill with the old pixels, alpha included; the
                // default mode would blend translucent pixels into the white.
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(0, 0, *FImage);
            }
        }
        *FImage = std::move(image);
    }
    // Again, now that the image is the new one: the canvas takes its size (its clip rectangle).
    LibererCanevas();
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat AFormat) {
    // Computed before anything else because it raises for an unsupported format, and the bitmap
    // must then be unchanged.
    const QImage::Format format = FormatQt(AFormat, afIgnored);
    if (AFormat == FPixelFormat) return;
    const bool trente2 = [](TPixelFormat f) { return f == pf32bit || f == pfDevice; }(AFormat);
    LibererCanevas();
    FPixelFormat = AFormat;
    // Only 32-bit pixels carry alpha, so going to another depth forgets the alpha format.
    if (!trente2) FAlphaFormat = afIgnored;
    if (!FImage->isNull()) {
        // The first format was computed without alpha; a 32-bit target needs the one that respects
        // FAlphaFormat.
        const QImage::Format cible = trente2 ? FormatQt(AFormat, FAlphaFormat) : format;
        if (cible == QImage::Format_Indexed8)
            *FImage = FImage->convertToFormat(cible, PaletteGris());
        else
            *FImage = FImage->convertToFormat(cible);
    }
    Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat AFormat) {
    if (AFormat == FAlphaFormat) return;
    // Below 32 bits the choice is only remembered: a later SetPixelFormat to 32 bits applies it,
    // and one to another depth resets it.
    FAlphaFormat = AFormat;
    if (FPixelFormat == pf32bit || FPixelFormat == pfDevice) {
        LibererCanevas();
        // The bytes stay; only their reading changes, as in the class library.
        FImage->reinterpretAsFormat(FormatQt(FPixelFormat, AFormat));
    }
    Changed();
}

// Gives a writable row, so the painter is released first, and Qt separates the pixels from other
// images that share them. The pointer lasts until the image is resized, converted or reloaded, and
// writing through it sends no change notice.
void* TBitmap::ScanLine(int32_t ARow) {
    if (ARow < 0 || ARow >= Height())
        throw EInvalidGraphicOperation(plateforme::RS_IndiceLigneHorsLimite);
    LibererCanevas();
    return FImage->scanLine(ARow);
}

const void* TBitmap::ScanLine(int32_t ARow) const {
    if (ARow < 0 || ARow >= Height())
        throw EInvalidGraphicOperation(plateforme::RS_IndiceLigneHorsLimite);
    // The constant access does not detach, so reading shared pixels makes no copy.
    return FImage->constScanLine(ARow);
}

// Qt's stride, padding included: step from row to row by this, not by the width times the pixel
// size.
int32_t TBitmap::OctetsParLigne() const {
    return static_cast<int32_t>(FImage->bytesPerLine());
}

// In automatic mode the key is the bottom left pixel, read anew at each call, so it follows what
// is drawn there. The bit set in the top byte is taken off by ImageRendu before it compares
// colours.
TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (Empty()) return clDefault;
    const QRgb p = FImage->pixel(0, Height() - 1);
    return static_cast<TColor>(RGB(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p))) |
                               0x02000000);
}

void TBitmap::SetTransparentColor(TColor AColor) {
    FTransparentColor = AColor;
    // clDefault goes back to the automatic key; another colour fixes it.
    FTransparentMode = AColor == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode AMode) {
    if (AMode == FTransparentMode) return;
    if (AMode == tmAuto)
        SetTransparentColor(clDefault);
    else
        SetTransparentColor(TransparentColor());
}

void TBitmap::LoadFromStream(TStream* AFlux) {
    // Takes everything up to the end of the stream, so data placed after the bitmap is consumed
    // with it.
    const int64_t taille = AFlux->Size() - AFlux->Position();
    // The least a BMP can hold: 14 bytes of file header and 12 of the shortest info header.
    if (taille < 14 + 12) ImageIncorrecte();
    std::string octets(static_cast<size_t>(taille), '\0');
    AFlux->ReadBuffer(octets.data(), taille);
    TLecteur lecteur(reinterpret_cast<const uint8_t*>(octets.data()), octets.size());
    const uint8_t* signature = lecteur.Octets(2);
    if (signature[0] != 'B' || signature[1] != 'M') ImageIncorrecte();
    // The stated file size and the reserved field are skipped; the bounds come from the bytes
    // actually read.
    lecteur.U32();
    lecteur.U32();
    const uint32_t offset = lecteur.U32();
    if (offset < 14 + 12) ImageIncorrecte();
    TDib dib = LireDib(lecteur, 0, offset);
    // Malformed data has raised before this point, so the old picture, format and canvas survive a
    // failed load.
    LibererCanevas();
    FPixelFormat = dib.Format;
    FAlphaFormat = afIgnored;
    *FImage = std::move(dib.Image);
    Changed();
}

void TBitmap::LoadFromResourceName(plateforme::THandleModule AInstance, const String& ANom) {
    TResourceStream flux(AInstance, ANom, RT_BITMAP);
    // A bitmap resource normally starts at its info header, without the 14-byte file header; one
    // that holds a whole BMP file is read as a stream.
    if (flux.Size() >= 2 && flux.Memory()[0] == 'B' && flux.Memory()[1] == 'M') {
        LoadFromStream(&flux);
        return;
    }
    TLecteur lecteur(flux.Memory(), static_cast<size_t>(flux.Size()));
    // The zero offset makes LireDib take the bits right after the palette, as there is no file
    // header to say where they start.
    TDib dib = LireDib(lecteur, 0, 0);
    LibererCanevas();
    FPixelFormat = dib.Format;
    FAlphaFormat = afIgnored;
    *FImage = std::move(dib.Image);
    Changed();
}

void TBitmap::SaveToStream(TStream* AFlux) const {
    if (FImage->isNull()) return; // an empty bitmap writes nothing, as in the class library
    int bits;
    switch (FImage->format()) {
    case QImage::Format_Mono:
        bits = 1;
        break;
    case QImage::Format_Indexed8:
        bits = 8;
        break;
    case QImage::Format_RGB555:
    case QImage::Format_RGB16:
        bits = 16;
        break;
    case QImage::Format_BGR888:
        bits = 24;
        break;
    default:
        bits = 32;
        break;
    }
    // Only the 5-6-5 layout needs masks: without them, 16-bit pixels are read as 5-5-5, as
    // LireMasquesDib does.
    const bool masques = FImage->format() == QImage::Format_RGB16;
    const uint32_t couleurs = bits <= 8 ? uint32_t(1u << bits) : 0;
    const uint32_t pas = uint32_t(((int64_t(Width()) * bits + 31) / 32) * 4);
    const uint32_t tailleBits = pas * uint32_t(Height());
    // An 8-bit image has its bits at 14 + 40 + 256 × 4 = 1078, a 5-6-5 one at 14 + 40 + 12 = 66.
    const uint32_t offset = 14 + 40 + couleurs * 4 + (masques ? 12 : 0);
    std::string o;
    o.reserve(offset + tailleBits);
    o += "BM";
    plateforme::AjouterLE32(o, offset + tailleBits);
    plateforme::AjouterLE32(o, 0);
    plateforme::AjouterLE32(o, offset);
    plateforme::AjouterLE32(o, 40);
    plateforme::AjouterLE32(o, uint32_t(Width()));
    plateforme::AjouterLE32(o, uint32_t(Height()));
    plateforme::AjouterLE16(o, 1);
    plateforme::AjouterLE16(o, uint16_t(bits));
    plateforme::AjouterLE32(o, masques ? 3 : 0);
    plateforme::AjouterLE32(o, tailleBits);
    plateforme::AjouterLE32(o, 3780); // 96 dpi in pixels per metre
    plateforme::AjouterLE32(o, 3780);
    plateforme::AjouterLE32(o, couleurs);
    plateforme::AjouterLE32(o, 0);
    if (masques) {
        plateforme::AjouterLE32(o, 0xF800);
        plateforme::AjouterLE32(o, 0x07E0);
        plateforme::AjouterLE32(o, 0x001F);
    }
    if (couleurs) {
        const QList<QRgb> table = FImage->colorTable();
        for (uint32_t i = 0; i < couleurs; ++i) {
            // The header announces the full count for the depth, so black entries complete a
            // shorter table.
            const QRgb c = int(i) < table.size() ? table[int(i)] : qRgb(0, 0, 0);
            o.push_back(char(qBlue(c)));
            o.push_back(char(qGreen(c)));
            o.push_back(char(qRed(c)));
            o.push_back(0);
        }
    }
    const size_t utiles = size_t((int64_t(Width()) * bits + 7) / 8);
    // The height was written positive, which means bottom-up rows, so the last row goes out first;
    // zeros then pad each row to pas.
    for (int32_t y = Height() - 1; y >= 0; --y) {
        const size_t debut = o.size();
        o.append(reinterpret_cast<const char*>(FImage->constScanLine(y)), utiles);
        o.resize(debut + pas, '\0');
    }
    AFlux->WriteBuffer(o.data(), static_cast<int64_t>(o.size()));
}

void TBitmap::Assign(TPersistent* ASource) {
    if (ASource == this) return;
    // A bitmap passes on its pixel format and transparency settings as well. The pixels are copied
    // in full, so drawing on one bitmap leaves the other alone.
    if (auto* bitmap = dynamic_cast<TBitmap*>(ASource)) {
        LibererCanevas();
        *FImage = bitmap->FImage->copy();
        FPixelFormat = bitmap->FPixelFormat;
        FAlphaFormat = bitmap->FAlphaFormat;
        FTransparentMode = bitmap->FTransparentMode;
        FTransparentColor = bitmap->FTransparentColor;
        FTransparent = bitmap->FTransparent;
        Changed();
        return;
    }
    // Another graphic gives its rendering: a metafile, which renders with alpha, turns this into a
    // 32-bit bitmap with afDefined.
    if (auto* graphique = dynamic_cast<TGraphicFlux*>(ASource)) {
        PrendreImageQt(graphique->ImageRendu());
        FTransparent = graphique->Transparent();
        // PrendreImageQt announced the pixels before FTransparent was set, so listeners are told
        // again with both in place.
        Changed();
        return;
    }
    if (!ASource) {
        LibererCanevas();
        *FImage = QImage();
        Changed();
        return;
    }
    TGraphicFlux::Assign(ASource);
}

// Four Qt formats that match a TPixelFormat are kept as they are. Others are converted to 32 bits
// with straight alpha when they have an alpha channel, or else to 24 bits, so an RGB32 image
// arrives as pf24bit.
void TBitmap::PrendreImageQt(const QImage& AImage) {
    LibererCanevas();
    switch (AImage.format()) {
    case QImage::Format_Mono:
        FPixelFormat = pf1bit;
        FAlphaFormat = afIgnored;
        *FImage = AImage;
        break;
    case QImage::Format_Indexed8:
        FPixelFormat = pf8bit;
        FAlphaFormat = afIgnored;
        *FImage = AImage;
        break;
    case QImage::Format_RGB16:
        FPixelFormat = pf16bit;
        FAlphaFormat = afIgnored;
        *FImage = AImage;
        break;
    case QImage::Format_BGR888:
        FPixelFormat = pf24bit;
        FAlphaFormat = afIgnored;
        *FImage = AImage;
        break;
    default:
        if (AImage.hasAlphaChannel()) {
            FPixelFormat = pf32bit;
            FAlphaFormat = afDefined;
            *FImage = AImage.convertToFormat(QImage::Format_ARGB32);
        } else {
            FPixelFormat = pf24bit;
            FAlphaFormat = afIgnored;
            *FImage = AImage.convertToFormat(QImage::Format_BGR888);
        }
        break;
    }
    // Assigning a QImage only shares its pixels; this gives the bitmap its own.
    FImage->detach();
    Changed();
}

QImage TBitmap::ImageRendu() const {
    if (FImage->isNull()) return {};
    // In premultiplied pixels a plain 0 is fully transparent, which the loop below uses.
    QImage image = FImage->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (FTransparent) {
        // The transparent colour's pixels are left out of the drawing.
        TColor couleur = TransparentColor();
        if ((couleur & 0xFF000000) == 0x02000000) couleur &= 0xFFFFFF;
        const QRgb qcle = plateforme::CouleurArgb(couleur);
        for (int y = 0; y < image.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The key is compared with the original pixels, as premultiplying can alter a
            // translucent colour. RGB32 rows are read directly; for other formats pixel() does the
            // decoding.
            const auto* origine = reinterpret_cast<const QRgb*>(
                FImage->format() == QImage::Format_RGB32 ? FImage->constScanLine(y) : nullptr);
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = origine ? origine[x] : FImage->pixel(x, y);
                // Only the 24 colour bits are compared; alpha plays no part.
                if ((p & 0xFFFFFF) == (qcle & 0xFFFFFF)) ligne[x] = 0;
            }
        }
    }
    return image;
}

void TBitmap::Draw(TCanvas& ACanvas, const TRect& ARect) {
    // A whole window's frame copied to premultiplied pixels first cost more than the copy to
    // the window itself. Drawn onto its own canvas, it still goes through a copy.
    if (FTransparent || FImage->format() != QImage::Format_RGB32 || &ACanvas == FCanvas.get())
        return TGraphicFlux::Draw(ACanvas, ARect);
    if (ARect.IsEmpty()) return;
    ACanvas.DessinerImage(ARect, *FImage, TRect{0, 0, FImage->width(), FImage->height()});
}

// Made on first use and kept. It points at the QImage object that FImage owns, so code that
// changes the picture assigns to *FImage and must not put another object in FImage.
TCanvas* TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TCanevasQt>(FImage.get());
    return FCanvas.get();
}

// The caller may paint on the image or replace it, so the painter is released. Changes made
// through the reference are not announced here.
QImage& TBitmap::ImageQt() {
    LibererCanevas();
    return *FImage;
}

const QImage& TBitmap::ImageQt() const {
    return *FImage;
}

// ---------------------------------------------------------------------------------------
// Metafiles

KT_DEFINIR_CLASSE(TMetafile, TGraphicFlux)
KT_DEFINIR_CLASSE(TMetafileCanvas, TCanvas)

namespace plateforme {
const Char* const RS_MetafichierIncorrect = u"Métafichier incorrect";
const Char* const RS_EnregistrementMetafichier =
    u"Enregistrement d'un métafichier non pris en charge";
} // namespace plateforme

namespace {

// From the recorded coordinates to the target's: X' = Left + X * Sx.
struct TEchelle {
    double Sx = 1, Sy = 1;
    int32_t Ox = 0, Oy = 0;

    // A metafile 100 wide drawn over 150 from Left 10 has Sx 1.5, so 33 goes to 10 + round(49.5) =
    // 60.
    int32_t X(int32_t AX) const { return Ox + static_cast<int32_t>(std::lround(AX * Sx)); }
    int32_t Y(int32_t AY) const { return Oy + static_cast<int32_t>(std::lround(AY * Sy)); }
    TPoint P(const TPoint& AP) const { return {X(AP.X), Y(AP.Y)}; }
    // Both edges are mapped, not a corner and a width, so rectangles that touched when recorded
    // still touch after rounding.
    TRect R(const TRect& AR) const { return {X(AR.Left), Y(AR.Top), X(AR.Right), Y(AR.Bottom)}; }
    // For lengths, such as the corner sizes of RoundRect, the origin must not be added.
    int32_t Dx(int32_t AD) const { return static_cast<int32_t>(std::lround(AD * Sx)); }
    int32_t Dy(int32_t AD) const { return static_cast<int32_t>(std::lround(AD * Sy)); }
    // Left unrounded for smooth paths, which take fractional coordinates.
    double Fx(double AX) const { return Ox + AX * Sx; }
    double Fy(double AY) const { return Oy + AY * Sy; }
    // One factor for line widths, which have no direction of their own.
    double Moyenne() const { return (Sx + Sy) / 2; }
};

// The pen, brush and font a primitive was drawn with, shared by the primitives that follow
// until one of them changes.
struct TEtatDessin {
    TFont Font;
    TPen Pen;
    TBrush Brush;
    int32_t BkMode = OPAQUE;
};

// Compares property by property. One that is missing here would not start a new state when it
// changes, and the primitive would replay with the former value, so a property added to the
// drawing state belongs here too.
bool MemeEtat(const TEtatDessin& A, const TCanvas& C) {
    const TFont& f = *C.Font();
    const TPen& p = *C.Pen();
    const TBrush& b = *C.Brush();
    return A.BkMode == C.BkMode() && A.Pen.Color() == p.Color() && A.Pen.Width() == p.Width() &&
           A.Pen.Style() == p.Style() && A.Pen.Mode() == p.Mode() && A.Brush.Color() == b.Color() &&
           A.Brush.Style() == b.Style() && A.Font.Name() == f.Name() &&
           A.Font.Height() == f.Height() && A.Font.PixelsPerInch() == f.PixelsPerInch() &&
           A.Font.Style() == f.Style() && A.Font.Color() == f.Color() &&
           A.Font.Orientation() == f.Orientation() && A.Font.Charset() == f.Charset() &&
           A.Font.Pitch() == f.Pitch() && A.Font.Quality() == f.Quality();
}

// Rebuilds the path element by element in the target's coordinates. An arc has its box scaled
// while its start and sweep pass unchanged.
TCheminLisse CheminEchelle(const TCheminLisse& AChemin, const TEchelle& E) {
    TCheminLisse r;
    for (const auto& e : AChemin.Elements()) {
        switch (e.Genre) {
        case TCheminLisse::cgDebut:
            r.Commencer({E.Fx(e.Point.X), E.Fy(e.Point.Y)});
            break;
        case TCheminLisse::cgLigne:
            r.Ligne({E.Fx(e.Point.X), E.Fy(e.Point.Y)});
            break;
        case TCheminLisse::cgArc:
            r.Arc(
                {E.Fx(e.Boite.Left), E.Fy(e.Boite.Top), E.Fx(e.Boite.Right), E.Fy(e.Boite.Bottom)},
                e.Depart, e.Balayage);
            break;
        case TCheminLisse::cgFermer:
            r.Fermer();
            break;
        }
    }
    return r;
}

} // namespace

struct TMetafile::TEnregistrements {
    struct TEnregistrement {
        // A run of primitives holds the same pointer, and Draw compares pointers to know when the
        // tools must be set again.
        std::shared_ptr<TEtatDessin> Etat;
        // Replays one call on the target canvas; the arguments it needs are captured by value.
        std::function<void(TCanvas&, const TEchelle&)> Action;
    };
    std::vector<TEnregistrement> Liste;
};

struct TMetafileCanvas::TEnregistreur {
    // Belongs to the canvas while it records. The metafile receives it when the canvas is
    // destroyed and shows its former records until then.
    std::shared_ptr<TMetafile::TEnregistrements> Enregistrements =
        std::make_shared<TMetafile::TEnregistrements>();
    // The state of the latest primitive; null until the first one is recorded.
    std::shared_ptr<TEtatDessin> Etat;
    // The number of SaveDC levels now open in the recording.
    int32_t Niveau = 0;
    bool DansChemin = false;
};

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

// Pixels count as 96 to the inch and the MM fields hold hundredths of a millimetre, so 96 pixels
// give 2540. The records are not touched: the size only sets the scale that Draw computes.
void TMetafile::SetSize(int32_t ALargeur, int32_t AHauteur) {
    FLargeur = std::max(ALargeur, 0);
    FHauteur = std::max(AHauteur, 0);
    FMMLargeur = static_cast<int32_t>(std::lround(FLargeur * 2540.0 / 96));
    FMMHauteur = static_cast<int32_t>(std::lround(FHauteur * 2540.0 / 96));
    Changed();
}

// The reverse conversion: 1000 hundredths of a millimetre give 37.8, rounded to 38 pixels.
void TMetafile::SetMMWidth(int32_t AValeur) {
    FMMLargeur = std::max(AValeur, 0);
    FLargeur = static_cast<int32_t>(std::lround(FMMLargeur * 96 / 2540.0));
    Changed();
}

void TMetafile::SetMMHeight(int32_t AValeur) {
    FMMHauteur = std::max(AValeur, 0);
    FHauteur = static_cast<int32_t>(std::lround(FMMHauteur * 96 / 2540.0));
    Changed();
}

void TMetafile::Clear() {
    // The size stays, and another metafile that shares these records keeps them.
    FEnregistrements.reset();
    Changed();
}

int32_t TMetafile::NombreEnregistrements() const {
    return FEnregistrements ? static_cast<int32_t>(FEnregistrements->Liste.size()) : 0;
}

// A metafile exists only as records in memory: loading and saving both raise.
void TMetafile::LoadFromStream(TStream*) {
    throw EInvalidGraphic(plateforme::RS_MetafichierIncorrect);
}

void TMetafile::SaveToStream(TStream*) const {
    throw EInvalidGraphicOperation(plateforme::RS_EnregistrementMetafichier);
}

void TMetafile::Assign(TPersistent* ASource) {
    if (ASource == this) return;
    if (auto* m = dynamic_cast<TMetafile*>(ASource)) {
        FEnregistrements = m->FEnregistrements; // records are never changed once complete
        FLargeur = m->FLargeur;
        FHauteur = m->FHauteur;
        FMMLargeur = m->FMMLargeur;
        FMMHauteur = m->FMMHauteur;
        FEnhanced = m->FEnhanced;
        Changed();
        return;
    }
    if (!ASource) {
        Clear();
        return;
    }
    TGraphicFlux::Assign(ASource);
}

void TMetafile::Draw(TCanvas& ACanvas, const TRect& ARect) {
    if (!FEnregistrements || Empty() || ARect.IsEmpty()) return;
    TEchelle e;
    // The recorded size fills ARect exactly, so the two factors can differ and the picture can be
    // distorted.
    e.Sx = double(ARect.Width()) / FLargeur;
    e.Sy = double(ARect.Height()) / FHauteur;
    e.Ox = ARect.Left;
    e.Oy = ARect.Top;
    // Copies of the caller's tools: the loop overwrites those of the canvas, and they are put back
    // at the end together with the background mode and pen position.
    TFont font;
    TPen pen;
    TBrush brush;
    font.Assign(ACanvas.Font());
    pen.Assign(ACanvas.Pen());
    brush.Assign(ACanvas.Brush());
    const int32_t bkMode = ACanvas.BkMode();
    const TPoint penPos = ACanvas.PenPos();
    const int32_t niveau = ACanvas.SaveDC();
    TEtatDessin* applique = nullptr;
    for (const auto& r : FEnregistrements->Liste) {
        // The tools are assigned only when the state changes. Their scaled sizes start again from
        // the recorded values, so rounding does not build up from one state to the next.
        if (r.Etat.get() != applique) {
            applique = r.Etat.get();
            ACanvas.Font()->Assign(&applique->Font);
            const int32_t h = applique->Font.Height();
            // The sign is kept because it tells how the height is measured, and the size never
            // rounds down to 0, which would ask for the default height. At a scale of 1.5, -11
            // becomes -17.
            ACanvas.Font()->SetHeight(
                h == 0 ? 0
                       : (h < 0 ? -1 : 1) * std::max(1, int32_t(std::lround(std::abs(h) * e.Sy))));
            ACanvas.Pen()->Assign(&applique->Pen);
            // Held at 1 or more, so thin lines survive a reduction: a width of 1 at a quarter of
            // the size would round to 0.
            ACanvas.Pen()->SetWidth(
                std::max(1, int32_t(std::lround(applique->Pen.Width() * e.Moyenne()))));
            ACanvas.Brush()->Assign(&applique->Brush);
            ACanvas.SetBkMode(applique->BkMode);
        }
        r.Action(ACanvas, e);
    }
    // The level is given by number, since the records may have saved levels of their own.
    ACanvas.RestoreDC(niveau);
    ACanvas.Font()->Assign(&font);
    ACanvas.Pen()->Assign(&pen);
    ACanvas.Brush()->Assign(&brush);
    ACanvas.SetBkMode(bkMode);
    ACanvas.MoveTo(penPos.X, penPos.Y);
}

QImage TMetafile::ImageRendu() const {
    if (Empty()) return {};
    QImage image(FLargeur, FHauteur, QImage::Format_ARGB32_Premultiplied);
    // Parts that no record paints stay see-through.
    image.fill(Qt::transparent);
    {
        // The inner scope destroys the canvas, which paints on the image, before the image is
        // returned.
        TCanevasQt canevas(&image);
        // Draw is not declared const, but it changes no member of the metafile.
        const_cast<TMetafile*>(this)->Draw(canevas, TRect{0, 0, FLargeur, FHauteur});
    }
    return image;
}

// ---------------------------------------------------------------------------------------

TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, intptr_t)
    : FEnregistreur(std::make_unique<TEnregistreur>()), FMetafile(AMetafile) {}

// Destroying the canvas completes the recording: its records replace the metafile's former ones,
// then listeners are told. The metafile must therefore outlive the canvas.
TMetafileCanvas::~TMetafileCanvas() {
    if (FMetafile) {
        FMetafile->FEnregistrements = std::move(FEnregistreur->Enregistrements);
        FMetafile->OnChange ? FMetafile->OnChange(FMetafile) : void();
    }
}

// The whole metafile area; clipping that has been recorded does not reduce it.
TRect TMetafileCanvas::ClipRect() const {
    return {0, 0, FMetafile ? FMetafile->Width() : 0, FMetafile ? FMetafile->Height() : 0};
}

// Appends a primitive with the current pen, brush and font.
#define KT_ENREGISTRER(...)                                                                        \
    do {                                                                                           \
        if (!FEnregistreur->Etat || !MemeEtat(*FEnregistreur->Etat, *this)) {                      \
            auto etat = std::make_shared<TEtatDessin>();                                           \
            etat->Font.Assign(Font());                                                             \
            etat->Pen.Assign(Pen());                                                               \
            etat->Brush.Assign(Brush());                                                           \
            etat->BkMode = BkMode();                                                               \
            FEnregistreur->Etat = std::move(etat);                                                 \
        }                                                                                          \
        FEnregistreur->Enregistrements->Liste.push_back(                                           \
            {FEnregistreur->Etat,                                                                  \
             [=](TCanvas& C, [[maybe_unused]] const TEchelle& E) { __VA_ARGS__; }});               \
    } while (false)

// Coordinates are stored as given, and E scales them on replay. The recorded expression, here and
// below, must use only parameters and locals: a member would capture this, and the canvas is gone
// when the records are replayed.
void TMetafileCanvas::FillRect(const TRect& ARect) {
    KT_ENREGISTRER(C.FillRect(E.R(ARect)));
}

void TMetafileCanvas::FrameRect(const TRect& ARect) {
    KT_ENREGISTRER(C.FrameRect(E.R(ARect)));
}

void TMetafileCanvas::DrawFocusRect(const TRect& ARect) {
    KT_ENREGISTRER(C.DrawFocusRect(E.R(ARect)));
}

void TMetafileCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    KT_ENREGISTRER(C.Rectangle(E.X(X1), E.Y(Y1), E.X(X2), E.Y(Y2)));
}

void TMetafileCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3,
                                int32_t Y3) {
    KT_ENREGISTRER(C.RoundRect(E.X(X1), E.Y(Y1), E.X(X2), E.Y(Y2), E.Dx(X3), E.Dy(Y3)));
}

void TMetafileCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    KT_ENREGISTRER(C.Ellipse(E.X(X1), E.Y(Y1), E.X(X2), E.Y(Y2)));
}

void TMetafileCanvas::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                          int32_t X4, int32_t Y4) {
    KT_ENREGISTRER(C.Arc(E.X(X1), E.Y(Y1), E.X(X2), E.Y(Y2), E.X(X3), E.Y(Y3), E.X(X4), E.Y(Y4)));
}

void TMetafileCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                          int32_t X4, int32_t Y4) {
    KT_ENREGISTRER(C.Pie(E.X(X1), E.Y(Y1), E.X(X2), E.Y(Y2), E.X(X3), E.Y(Y3), E.X(X4), E.Y(Y4)));
}

void TMetafileCanvas::MoveTo(int32_t X, int32_t Y) {
    // Updated at once for callers that ask for the position while recording; the target's own
    // position moves on replay.
    FPenPos = {X, Y};
    KT_ENREGISTRER(C.MoveTo(E.X(X), E.Y(Y)));
}

void TMetafileCanvas::LineTo(int32_t X, int32_t Y) {
    FPenPos = {X, Y};
    KT_ENREGISTRER(C.LineTo(E.X(X), E.Y(Y)));
}

void TMetafileCanvas::Polyline(std::span<const TPoint> APoints) {
    // A span does not own its points, so they are copied into a vector that the closure can keep.
    const std::vector<TPoint> points(APoints.begin(), APoints.end());
    KT_ENREGISTRER(std::vector<TPoint> p; for (const TPoint& q
                                               : points) p.push_back(E.P(q));
                   C.Polyline(p));
}

void TMetafileCanvas::Polygon(std::span<const TPoint> APoints) {
    const std::vector<TPoint> points(APoints.begin(), APoints.end());
    KT_ENREGISTRER(std::vector<TPoint> p; for (const TPoint& q
                                               : points) p.push_back(E.P(q));
                   C.Polygon(p));
}

void TMetafileCanvas::SetPixel(int32_t X, int32_t Y, TColor AColor) {
    KT_ENREGISTRER(C.SetPixel(E.X(X), E.Y(Y), AColor));
}

void TMetafileCanvas::TextOut(int32_t X, int32_t Y, const String& AText) {
    KT_ENREGISTRER(C.TextOut(E.X(X), E.Y(Y), AText));
}

void TMetafileCanvas::TextRect(const TRect& ARect, int32_t X, int32_t Y, const String& AText) {
    KT_ENREGISTRER(C.TextRect(E.R(ARect), E.X(X), E.Y(Y), AText));
}

void TMetafileCanvas::CopyRect(const TRect& ADest, TCanvas* ASource, const TRect& ASourceRect) {
    AlphaBlend(ADest, ASource, ASourceRect, 255);
}

void TMetafileCanvas::AlphaBlend(const TRect& ADest, TCanvas* ASource, const TRect& ASourceRect,
                                 uint8_t AAlpha) {
    auto* qt = dynamic_cast<TCanevasQt*>(ASource);
    if (!qt || !qt->Image()) return; // only pixels that exist can be recorded
    qt->LibererPeintre();
    const TRect s = qt->RectDansImage(ASourceRect);
    // The pixels are copied now, because the source may be repainted or destroyed before the
    // replay. The copy starts at 0, 0, hence the new source rectangle.
    const QImage copie = qt->Image()->copy(s.Left, s.Top, s.Width(), s.Height());
    DessinerImage(ADest, copie, TRect{0, 0, copie.width(), copie.height()}, AAlpha);
}

void TMetafileCanvas::DessinerImage(const TRect& ADest, const QImage& AImage, const TRect& ASource,
                                    uint8_t AAlpha) {
    const QImage image = AImage; // shared: a later change of the source detaches it
    // Only the destination is scaled; ASource counts the image's own pixels.
    KT_ENREGISTRER(C.DessinerImage(E.R(ADest), image, ASource, AAlpha));
}

int32_t TMetafileCanvas::SaveDC() {
    KT_ENREGISTRER(C.SaveDC());
    // The level is counted here because the target's number will be known only on replay.
    return ++FEnregistreur->Niveau;
}

bool TMetafileCanvas::RestoreDC(int32_t ANiveau) {
    // A positive number names a level and a negative one counts back from the latest: with 3
    // levels open, -1 gives 3 and -2 gives 2. Zero gives 4, which the next line refuses.
    const int32_t cible = ANiveau > 0 ? ANiveau : FEnregistreur->Niveau + ANiveau + 1;
    if (cible < 1 || cible > FEnregistreur->Niveau) return false;
    // Replayed relative to the target's own levels.
    const int32_t relatif = -(FEnregistreur->Niveau - cible + 1);
    KT_ENREGISTRER(C.RestoreDC(relatif));
    FEnregistreur->Niveau = cible - 1;
    return true;
}

int32_t TMetafileCanvas::SetBkMode(int32_t AMode) {
    // Not recorded as a call of its own: the mode is part of the drawing state, so the next
    // primitive that sees it changed starts a new state.
    const int32_t ancien = FBkMode;
    FBkMode = AMode;
    return ancien;
}

void TMetafileCanvas::IntersectClipRect(const TRect& ARect) {
    KT_ENREGISTRER(C.IntersectClipRect(E.R(ARect)));
}

void TMetafileCanvas::ExcludeClipRect(const TRect& ARect) {
    KT_ENREGISTRER(C.ExcludeClipRect(E.R(ARect)));
}

void TMetafileCanvas::SelectClipRgn(const TRegion* ARegion) {
    if (!ARegion) {
        // Null is recorded as null, so it is passed on as such rather than as an empty region.
        KT_ENREGISTRER(C.SelectClipRgn(nullptr));
        return;
    }
    // The region's rectangles are copied out now, and the replay joins them, scaled, into a new
    // region.
    const std::vector<TRect> rectangles = ARegion->Rectangles();
    KT_ENREGISTRER(TRegion r; for (const TRect& q
                                   : rectangles) r = r.Combiner(TRegion::Rectangle(E.R(q)), RGN_OR);
                   C.SelectClipRgn(&r));
}

void TMetafileCanvas::BeginPath() {
    // The path is not built here: the target builds it on replay, from the calls recorded between
    // this one and EndPath.
    KT_ENREGISTRER(C.BeginPath());
}

void TMetafileCanvas::EndPath() {
    KT_ENREGISTRER(C.EndPath());
}

void TMetafileCanvas::FillPath() {
    KT_ENREGISTRER(C.FillPath());
}

void TMetafileCanvas::StrokePath() {
    KT_ENREGISTRER(C.StrokePath());
}

void TMetafileCanvas::StrokeAndFillPath() {
    KT_ENREGISTRER(C.StrokeAndFillPath());
}

void TMetafileCanvas::FlattenPath() {
    KT_ENREGISTRER(C.FlattenPath());
}

void TMetafileCanvas::SelectClipPath(TModeCombinaison AMode) {
    KT_ENREGISTRER(C.SelectClipPath(AMode));
}

void TMetafileCanvas::RemplirCheminLisse(const TCheminLisse& AChemin, const TPinceauLisse& APinceau,
                                         TDecalagePixels ADecalage) {
    const TCheminLisse chemin = AChemin;
    // The path is scaled at replay time, while the brush and the offset are passed on unchanged.
    KT_ENREGISTRER(C.RemplirCheminLisse(CheminEchelle(chemin, E), APinceau, ADecalage));
}

void TMetafileCanvas::TracerCheminLisse(const TCheminLisse& AChemin, const TStyloLisse& AStylo,
                                        TDecalagePixels ADecalage) {
    const TCheminLisse chemin = AChemin;
    // Captured values are constant inside the closure, so the pen is copied before its width is
    // scaled. The recorded width stays intact for a replay at another size.
    KT_ENREGISTRER(TStyloLisse s = AStylo; s.Largeur = AStylo.Largeur * E.Moyenne();
                   C.TracerCheminLisse(CheminEchelle(chemin, E), s, ADecalage));
}

#undef KT_ENREGISTRER
