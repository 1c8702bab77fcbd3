/*
 * Exercises the image classes from the outside: each test builds a small picture in memory, turns
 * it into bytes, a resource, a file or drawing calls, and checks what comes back. Expected values
 * are worked out by hand from file offsets, row padding or scale factors, so changing a test
 * picture's size or pattern means recomputing them. Bad input is derived from good bytes or typed
 * in, and must raise the exact exception. Resources registered under a name are shared by the
 * whole program and are removed at the end of the test that added them. Tests that draw text or
 * play a metafile create the Qt application first.
 */
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesPng.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/Essais.h"
#include "tests/support/ImagesEssai.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Pixel bytes that differ from row to row and column to column.
void Motif(TBitmap& ABitmap) {
    // Bytes that carry pixels, rounded up, without the padding at the end of the row: 13 pixels
    // give 2 bytes at 1 bit and 39 at 24 bits. At 1 bit the second byte has 3 spare bits, which
    // are filled too and later compared.
    const int utiles = (ABitmap.Width() * ABitmap.ImageQt().depth() + 7) / 8;
    for (int y = 0; y < ABitmap.Height(); ++y) {
        auto* ligne = static_cast<uint8_t*>(ABitmap.ScanLine(y));
        // The cast keeps the low 8 bits, so the pattern may wrap: row 4, byte 51 gives 482, stored
        // as 226.
        for (int i = 0; i < utiles; ++i)
            ligne[i] = uint8_t(y * 31 + i * 7 + 1);
    }
}

// Reads four bytes low byte first, as BMP headers store them. Each byte is widened before its
// shift so that the top one can't run into a sign bit. Nothing checks the range: the caller must
// know that p + 3 is inside the array.
uint32_t Lu32(const TBytes& o, size_t p) {
    return uint32_t(o[p]) | (uint32_t(o[p + 1]) << 8) | (uint32_t(o[p + 2]) << 16) |
           (uint32_t(o[p + 3]) << 24);
}

// The result starts with the 14-byte file header; the resource test cuts it off to get the bare
// form.
TBytes BmpDe(const TBitmap& ABitmap) {
    return ABitmap.Bytes();
}

} // namespace

TEST(Bitmap, BmpRoundTripKeepsFormatAndBytesAndWritesBottomUp) {
    struct TCas {
        TPixelFormat Format;
        uint16_t Bits;
    };
    // pf15bit and pf16bit both store 16 bits a pixel, so the bit count alone can't separate them;
    // the format check after reading shows that the rest of the header does.
    for (const TCas cas : {TCas{pf1bit, 1}, TCas{pf8bit, 8}, TCas{pf15bit, 16}, TCas{pf16bit, 16},
                           TCas{pf24bit, 24}, TCas{pf32bit, 32}}) {
        SCOPED_TRACE(int(cas.Format));
        TBitmap source;
        source.SetPixelFormat(cas.Format);
        source.SetSize(13, 5); // 13 pixels: rows need padding in every format
        Motif(source);
        const TBytes octets = BmpDe(source);
        // 14 bytes of file header and 40 of picture header. The fixed offsets read below need this
        // to hold, hence an ASSERT that stops the test.
        ASSERT_GE(octets.size(), 54u);
        EXPECT_EQ(octets[0], 'B');
        EXPECT_EQ(octets[1], 'M');
        EXPECT_EQ(Lu32(octets, 2), octets.size());
        EXPECT_EQ(Lu32(octets, 18), 13u);
        EXPECT_EQ(Lu32(octets, 22), 5u); // positive height: bottom-up
        EXPECT_EQ(octets[28] | (octets[29] << 8), cas.Bits);
        // Row length rounded up to 32 bits: at 24 bits, 13 pixels make 312 bits, so (312 + 31) /
        // 32 = 10 words, or 40 bytes; at 1 bit, 4 bytes.
        const size_t pas = ((13 * cas.Bits + 31) / 32) * 4;
        // Taken from the file instead of assumed to be 54, because a palette or colour masks may
        // stand between the headers and the pixels.
        const uint32_t offset = Lu32(octets, 10);
        // Five full rows and nothing after them. It also guards the comparison below, which reads
        // straight from the array.
        ASSERT_EQ(octets.size(), offset + pas * 5);
        // The file's first row is the picture's bottom row.
        EXPECT_EQ(0, std::memcmp(&octets[offset], source.ScanLine(4), (13 * cas.Bits + 7) / 8));

        TBitmap relu;
        TBytesStream flux(octets);
        relu.LoadFromStream(&flux);
        EXPECT_EQ(relu.PixelFormat(), cas.Format);
        ASSERT_EQ(relu.Width(), 13);
        ASSERT_EQ(relu.Height(), 5);
        // The comparison stops at the last byte holding pixels, so the contents of the padding are
        // left free.
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(0, std::memcmp(relu.ScanLine(y), source.ScanLine(y), (13 * cas.Bits + 7) / 8))
                << "row " << y;
    }
}

TEST(Bitmap, ScanLinesAreTopDownRowsOfBgrPaddedToFourBytes) {
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(3, 2);
    EXPECT_EQ(b.OctetsParLigne(), 12); // 9 bytes of pixels, padded
    // Writing through the row pointer changes the picture itself, as the Qt pixel read back shows.
    // The pointer isn't used again after the resize; the later check asks for row 0 anew.
    auto* haut = static_cast<uint8_t*>(b.ScanLine(0));
    haut[0] = 0x10; // B
    haut[1] = 0x20; // G
    haut[2] = 0x30; // R
    EXPECT_EQ(b.ImageQt().pixel(0, 0), qRgb(0x30, 0x20, 0x10));
    // New pixels are white, and a resize keeps what stays inside.
    EXPECT_EQ(b.ImageQt().pixel(2, 1), qRgb(255, 255, 255));
    // Growing from 3 × 2 to 4 × 3 changes the padded row length as well as the height, so pixels
    // have to be carried over by position and not as one block.
    b.SetSize(4, 3);
    EXPECT_EQ(b.ImageQt().pixel(0, 0), qRgb(0x30, 0x20, 0x10));
    // Rows now run from 0 to 2: the first index past the end and a negative one both throw instead
    // of giving a pointer outside the picture.
    EXPECT_THROW(b.ScanLine(3), EInvalidGraphicOperation);
    EXPECT_THROW(b.ScanLine(-1), EInvalidGraphicOperation);

    // Going to 32 bits converts the pixels in place and leaves blue, green and red in the first
    // three bytes.
    b.SetPixelFormat(pf32bit);
    const auto* p = static_cast<const uint8_t*>(b.ScanLine(0));
    EXPECT_EQ(p[0], 0x10);
    EXPECT_EQ(p[1], 0x20);
    EXPECT_EQ(p[2], 0x30);
    // Four bits isn't a format a bitmap can be set to, although four-bit files can be read: they
    // arrive as pf8bit.
    EXPECT_THROW(b.SetPixelFormat(pf4bit), EInvalidGraphic);
}

TEST(Bitmap, BadBmpBytesAreRefusedBeforeAllocating) {
    TBitmap modele;
    modele.SetPixelFormat(pf24bit);
    modele.SetSize(4, 4);
    const TBytes bon = BmpDe(modele);
    // One way to spoil a good file: either write Valeur over the four bytes at Position, or, when
    // Taille isn't 0, cut the file to that length and ignore the other two.
    struct TCas {
        const char* Nom;
        size_t Position;
        uint32_t Valeur;
        size_t Taille; // 0: whole
    };
    // Positions are those of the BMP headers: 10 pixel offset, 14 header size, 18 width, 22
    // height, 30 compression, 46 palette count. The huge sizes are there for the size computation:
    // 0x40000000 rows of 12 bytes come to 0 in 32-bit arithmetic, which would look like a tiny
    // picture.
    const TCas cas[] = {
        {"truncated pixels", 0, 0, bon.size() - 1},
        {"huge width", 18, 0x7FFFFFFF, 0},
        {"huge height", 22, 0x40000000, 0},
        {"zero width", 18, 0, 0},
        {"offset past the end", 10, 0xFFFFFF00, 0},
        {"rle compression", 30, 1, 0},
        {"unknown header size", 14, 77, 0},
        {"palette count too big", 46, 300, 0},
        {"header only", 0, 0, 20},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBytes octets = bon;
        // The patch goes in low byte first: 300, or 0x12C, becomes 2C 01 00 00 at bytes 46 to 49.
        if (c.Taille)
            octets.resize(c.Taille);
        else
            for (int i = 0; i < 4; ++i)
                octets[c.Position + i] = uint8_t(c.Valeur >> (8 * i));
        // The model has 24 bits a pixel, where no palette is needed. Setting the bit count to 8
        // makes the palette matter, and 300 entries exceed the 256 that 8 bits can index.
        if (std::string(c.Nom) == "palette count too big") octets[28] = 8;
        TBitmap b;
        TBytesStream flux(octets);
        EXPECT_THROW(b.LoadFromStream(&flux), EInvalidGraphic);
        // The exception must not leave a half-loaded picture behind.
        EXPECT_TRUE(b.Empty());
    }
}

TEST(Bitmap, TransparentColourAutoThenFixedAndLeftOutOfTheDrawnPicture) {
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(2, 2);
    EXPECT_EQ(b.TransparentMode(), tmAuto);
    b.ImageQt().setPixel(0, 1, qRgb(0xFF, 0x00, 0xFF)); // bottom-left
    // In tmAuto the colour is read from the bottom-left pixel, (0, 1) in this 2 × 2 picture, and
    // comes back with the 0x02000000 bit added. Comparing it with a plain colour constant would
    // therefore fail.
    EXPECT_EQ(b.TransparentColor(), clFuchsia | 0x02000000);
    // Giving a colour also switches the mode to tmFixed, and the colour then comes back without
    // the extra bit.
    b.SetTransparentColor(clRed);
    EXPECT_EQ(b.TransparentMode(), tmFixed);
    EXPECT_EQ(b.TransparentColor(), clRed);
    b.ImageQt().setPixel(1, 0, qRgb(0xFF, 0, 0));

    EXPECT_EQ(qAlpha(b.ImageRendu().pixel(1, 0)), 255); // not transparent yet
    b.SetTransparent(true);
    // With the mode fixed on red, the red pixel alone loses its alpha; the fuchsia one at the
    // bottom left, the key in tmAuto, stays opaque.
    const QImage rendu = b.ImageRendu();
    EXPECT_EQ(qAlpha(rendu.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(rendu.pixel(0, 1)), 255);
    EXPECT_EQ(qAlpha(rendu.pixel(0, 0)), 255);

    // Back in tmAuto the corner pixel decides again and the red set earlier no longer counts.
    b.SetTransparentMode(tmAuto);
    EXPECT_EQ(b.TransparentColor(), clFuchsia | 0x02000000);
}

TEST(Bitmap, LoadsTheBitmapResourceOfAModuleWithOrWithoutFileHeader) {
    TBitmap modele;
    modele.SetPixelFormat(pf24bit);
    modele.SetSize(3, 2);
    Motif(modele);
    const TBytes fichier = BmpDe(modele);
    essais::EnregistrerRessourceGardee(u"ESSAI_FICHIER",
                                       std::string(fichier.begin(), fichier.end()), RT_BITMAP);
    // The same picture without its first 14 bytes, the usual form of a bitmap resource. With no
    // file header there is no pixel offset to read, so the loader has to find the pixels from the
    // picture header.
    essais::EnregistrerRessourceGardee(u"ESSAI_DIB",
                                       std::string(fichier.begin() + 14, fichier.end()), RT_BITMAP);
    // The second name is in lower case on purpose: names are found whatever their case.
    for (const Char* nom : {u"ESSAI_FICHIER", u"essai_dib"}) {
        TBitmap b;
        b.LoadFromResourceName(plateforme::HandleProgramme(), nom);
        ASSERT_EQ(b.Width(), 3);
        EXPECT_EQ(b.PixelFormat(), pf24bit);
        EXPECT_EQ(0, std::memcmp(b.ScanLine(1), modele.ScanLine(1), 9));
    }
    TBitmap b;
    try {
        b.LoadFromResourceName(plateforme::HandleProgramme(), u"ABSENTE");
        FAIL();
    } catch (const EResNotFound& e) {
        // The message repeats the name that was asked for.
        EXPECT_EQ(e.Message, u"Ressource ABSENTE non trouvée");
    }
    plateforme::RetirerRessource(u"ESSAI_FICHIER", RT_BITMAP);
    plateforme::RetirerRessource(u"ESSAI_DIB", RT_BITMAP);
}

TEST(Png, RoundTripKeepsColoursAlphaAndColourType) {
    // Every channel depends on position except blue, so swapped rows, columns or channels show up.
    // Alpha runs from 0 at x = 0 to 240 at x = 4.
    QImage source(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            source.setPixel(x, y, qRgba(x * 50, y * 80, 200, x * 60));
    TBitmap b;
    // Taking an ARGB image sets both the 32-bit format and the defined alpha; the PNG assigned
    // from it then gets the colour type with alpha.
    b.PrendreImageQt(source);
    EXPECT_EQ(b.PixelFormat(), pf32bit);
    EXPECT_EQ(b.AlphaFormat(), afDefined);

    TPngImage png;
    png.Assign(&b);
    EXPECT_EQ(png.ColorType(), COLOR_RGBALPHA);
    const TBytes octets = png.Bytes();
    TPngImage relu;
    TBytesStream flux(octets);
    relu.LoadFromStream(&flux);
    EXPECT_EQ(relu.ColorType(), COLOR_RGBALPHA);
    EXPECT_EQ(relu.BitDepth(), 8);
    ASSERT_EQ(relu.Width(), 5);
    ASSERT_TRUE(relu.HasAlpha());
    // Colour rows hold three bytes a pixel even when there is alpha, which has a row of its own.
    // Offset 3 * 4 is thus pixel 4, not pixel 3: red 4 * 50 = 200, green 2 * 80 = 160, blue 200,
    // and alpha 4 * 60 = 240 at index 4 of the alpha row.
    const uint8_t* ligne = relu.Scanline(2);
    EXPECT_EQ(ligne[3 * 4 + 0], 200); // B
    EXPECT_EQ(ligne[3 * 4 + 1], 160); // G
    EXPECT_EQ(ligne[3 * 4 + 2], 200); // R
    EXPECT_EQ(relu.AlphaScanline(2)[4], 240);
    EXPECT_EQ(relu.AlphaScanline(1)[0], 0);

    // An opaque 24-bit bitmap gives colour type 2 without alpha.
    TBitmap opaque;
    opaque.SetPixelFormat(pf24bit);
    opaque.SetSize(4, 4);
    TPngImage rgb;
    rgb.Assign(&opaque);
    EXPECT_EQ(rgb.ColorType(), COLOR_RGB);
    EXPECT_FALSE(rgb.HasAlpha());
    // Without alpha the row pointer is null, so callers must test it before indexing.
    EXPECT_EQ(rgb.AlphaScanline(0), nullptr);
    // Adding alpha changes the colour type and starts fully opaque, which keeps the picture
    // looking the same.
    rgb.CreateAlpha();
    EXPECT_EQ(rgb.ColorType(), COLOR_RGBALPHA);
    EXPECT_EQ(rgb.AlphaScanline(3)[3], 255);

    // Back to a bitmap: 32-bit with alpha.
    TBitmap retour;
    retour.Assign(&relu);
    EXPECT_EQ(retour.PixelFormat(), pf32bit);
    EXPECT_EQ(qAlpha(retour.ImageQt().pixel(4, 2)), 240);
}

TEST(Png, KeepsTheColourTypeOfTheFileAndLoadsFromResources) {
    // A grey source tells a kept colour type from a conversion to RGB: the pixel values alone
    // would look alike.
    QImage gris(4, 4, QImage::Format_Grayscale8);
    gris.fill(90);
    essais::EnregistrerRessourceGardee(u"ESSAI_PNG", essais::OctetsImage(gris, "PNG"));
    TPngImage png;
    png.LoadFromResourceName(plateforme::HandleProgramme(), u"ESSAI_PNG");
    EXPECT_EQ(png.ColorType(), COLOR_GRAYSCALE);
    EXPECT_EQ(png.Scanline(0)[0], 90);
    EXPECT_THROW(png.LoadFromResourceName(plateforme::HandleProgramme(), u"ABSENTE"), EResNotFound);
    plateforme::RetirerRessource(u"ESSAI_PNG", RT_RCDATA);
}

TEST(Png, BadBytesAreRefused) {
    // An image holding nothing gives no bytes and doesn't throw.
    TBytes octets = TPngImage().Bytes();
    EXPECT_TRUE(octets.empty());
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(3, 3);
    TPngImage png;
    png.Assign(&b);
    const TBytes bon = png.Bytes();
    struct TCas {
        const char* Nom;
        TBytes Octets;
    };
    // The signature takes 8 bytes and the header chunk 25, so 40 bytes end inside the start of the
    // next chunk: the size is readable but the pixels are absent.
    TBytes tronque(bon.begin(), bon.begin() + 40);
    TBytes geant = bon;
    // Byte 16 is the high byte of the width, after the 8-byte signature and the chunk's length and
    // type. The width becomes 0x7F000003. The chunk's checksum isn't recomputed, so it no longer
    // matches either.
    geant[16] = 0x7F; // width 2^30 and more
    TBytes signature = bon;
    signature[1] = 'X';
    for (const TCas& c : {TCas{"truncated", tronque}, TCas{"huge", geant},
                          TCas{"signature", signature}, TCas{"short", TBytes(10, 0)}}) {
        SCOPED_TRACE(c.Nom);
        TPngImage p;
        TBytesStream flux(c.Octets);
        try {
            p.LoadFromStream(&flux);
            FAIL();
        } catch (const EInvalidGraphic& e) {
            // Whatever the defect, the caller sees one exception type and one message.
            EXPECT_EQ(e.Message, u"Image PNG incorrecte");
        }
    }
}

TEST(Jpeg, RoundTripWithinToleranceScaleAndOriginalBytesKept) {
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    b.SetSize(64, 32);
    // A smooth gradient that stays within a byte (at most 63 * 4 = 252 and 31 * 8 = 248). Sharp
    // edges or wrapped values would lose more in compression and break the tolerance below.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            b.ImageQt().setPixel(x, y, qRgb(x * 4, y * 8, 128));
    TJPEGImage jpeg;
    jpeg.SetCompressionQuality(95);
    jpeg.Assign(&b);
    const TBytes octets = jpeg.Bytes();
    ASSERT_GT(octets.size(), 2u);
    // FF D8 is the marker that opens every JPEG file.
    EXPECT_EQ(octets[0], 0xFF);
    EXPECT_EQ(octets[1], 0xD8);

    TJPEGImage relu;
    {
        // The stream is gone before the picture is used, so the image must not go back to it for
        // pixels or bytes.
        TBytesStream flux(octets);
        relu.LoadFromStream(&flux);
    }
    ASSERT_EQ(relu.Width(), 64);
    ASSERT_EQ(relu.Height(), 32);
    // Keeps the worst gap over all pixels and the three channels, so a failure gives one figure
    // and not up to 2048 messages.
    int ecartMax = 0;
    const QImage& p = relu.Bitmap()->ImageQt();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb a = p.pixel(x, y), e = b.ImageQt().pixel(x, y);
            ecartMax = std::max({ecartMax, std::abs(qRed(a) - qRed(e)),
                                 std::abs(qGreen(a) - qGreen(e)), std::abs(qBlue(a) - qBlue(e))});
        }
    EXPECT_LE(ecartMax, 12);
    // Compressing the decoded pixels again would lose quality and normally give other bytes;
    // equality shows that the bytes read are kept.
    EXPECT_EQ(relu.Bytes(), octets); // saved again as read

    // Each scale applies to the full size, not to the previous scale: 32 rows at an eighth give 4,
    // where an eighth of the halved picture would give 2.
    relu.SetScale(jsHalf);
    EXPECT_EQ(relu.Width(), 32);
    relu.SetScale(jsEighth);
    EXPECT_EQ(relu.Height(), 4);

    TJPEGImage basse;
    basse.SetCompressionQuality(10);
    basse.Assign(&b);
    EXPECT_LT(basse.Bytes().size(), octets.size());
}

TEST(Jpeg, BadBytesAreRefused) {
    // Nothing at all, a start marker with nothing behind it, and bytes without the marker.
    for (const TBytes& octets : {TBytes{}, TBytes{0xFF, 0xD8, 0xFF}, TBytes(100, 0x42)}) {
        TJPEGImage j;
        TBytesStream flux(octets);
        try {
            j.LoadFromStream(&flux);
            FAIL();
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message, u"Image JPEG incorrecte");
        }
    }
}

// A progressive picture repeating its last scan costs a pass over every coefficient per scan:
// past a bound on the scans it is a bad picture, while an ordinary progressive one loads.
TEST(Jpeg, ProgressiveScansAreBounded) {
    struct Cas {
        int32_t Repetitions;
        bool Lue;
    };
    // The accepted and refused counts are far apart, so the exact bound can move between 20 and
    // 10000 repeats without touching this test.
    for (const Cas c : {Cas{0, true}, Cas{20, true}, Cas{10000, false}}) {
        const std::string octets = essais::OctetsJpegProgressif(c.Repetitions);
        // Empty bytes are refused with the same message as too many scans, so a generator that
        // failed would let the last case pass for the wrong reason.
        ASSERT_FALSE(octets.empty());
        TJPEGImage j;
        TBytesStream flux(TBytes(octets.begin(), octets.end()));
        try {
            j.LoadFromStream(&flux);
            // Both outcomes are compared with Lue: a load that succeeds when it should be refused
            // fails here, and the reverse fails in the catch.
            EXPECT_TRUE(c.Lue) << c.Repetitions;
            EXPECT_EQ(j.Width(), 32);
            EXPECT_EQ(j.Height(), 24);
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(c.Lue) << c.Repetitions;
            EXPECT_EQ(e.Message, u"Image JPEG incorrecte");
        }
    }
}

namespace {

// Draws a 100 × 50 picture with a fill, an outline, clipped text and a diagonal line, the model
// for the playback tests. The canvas keeps a bare pointer to the metafile; it stays valid until
// the canvas is destroyed, because returning the unique_ptr moves the ownership and not the
// object.
std::unique_ptr<TMetafile> Dessin() {
    auto m = std::make_unique<TMetafile>();
    m->SetSize(100, 50);
    TMetafileCanvas c(m.get());
    c.Brush()->SetColor(clRed);
    c.FillRect({10, 10, 30, 20});
    c.Pen()->SetWidth(2);
    c.Rectangle(0, 0, 100, 50);
    // The clip is set between SaveDC and RestoreDC, so the diagonal drawn afterwards isn't cut at
    // x = 50.
    const int32_t niveau = c.SaveDC();
    c.IntersectClipRect({0, 0, 50, 50});
    c.Font()->SetHeight(-11);
    c.TextOut(4, 6, u"Réf");
    c.RestoreDC(niveau);
    c.MoveTo(0, 50);
    c.LineTo(100, 0);
    return m;
}

} // namespace

TEST(Metafile, PlaysBackScaledAtTwoScalesAndLeavesTheTargetAsItWas) {
    plateforme::CreerApplicationQt(); // text measures need the fonts
    const auto m = Dessin();
    // The eight are FillRect, Rectangle, SaveDC, IntersectClipRect, TextOut, RestoreDC, MoveTo and
    // LineTo. Brush, pen and font settings don't count as records.
    EXPECT_EQ(m->NombreEnregistrements(), 8);
    // 100 * 2540 / 96 = 2645.8, rounded.
    EXPECT_EQ(m->MMWidth(), 2646); // 100 px at 96 dpi in hundredths of a millimetre

    // An empty Arguments means that the arguments aren't checked; otherwise just the leading ones
    // listed are compared.
    struct TAttendu {
        std::string Nom;
        std::vector<int64_t> Arguments;
    };
    struct TCas {
        TRect Cible;
        int32_t LargeurStylo, HauteurPolice;
        std::vector<TAttendu> Attendu;
    };
    // The first target doubles everything. The second halves it and moves it by 5: x = 10 becomes
    // 5 + 10 / 2 = 10, the pen goes from 2 to 1 and the font height from -11 to -5.5, rounded to
    // -6. The leading SaveDC is the playback's own; with that extra level on the stack, the
    // recorded level is replayed as -1, the latest save. LineTo lists its starting point before
    // its end.
    const TCas cas[] = {
        {{0, 0, 200, 100},
         4,
         -22,
         {{"SaveDC", {}},
          {"FillRect", {20, 20, 60, 40}},
          {"Rectangle", {0, 0, 200, 100}},
          {"SaveDC", {}},
          {"IntersectClipRect", {0, 0, 100, 100}},
          {"TextOut", {8, 12}},
          {"RestoreDC", {-1}},
          {"MoveTo", {0, 100}},
          {"LineTo", {0, 100, 200, 0}}}},
        {{5, 5, 55, 30},
         1,
         -6,
         {{"SaveDC", {}},
          {"FillRect", {10, 10, 20, 15}},
          {"Rectangle", {5, 5, 55, 30}},
          {"SaveDC", {}},
          {"IntersectClipRect", {5, 5, 30, 30}},
          {"TextOut", {7, 8}},
          {"RestoreDC", {-1}},
          {"MoveTo", {5, 30}},
          {"LineTo", {5, 30, 55, 5}}}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Cible.Right);
        essais::TCanevasEnregistreur cible;
        cible.Pen()->SetWidth(3);
        cible.Brush()->SetColor(clBlue);
        cible.Font()->SetHeight(-13);
        cible.MoveTo(1, 2);
        // Drops the MoveTo just made, so that the list starts with the playback.
        cible.Vider();
        cible.StretchDraw(c.Cible, m.get());
        // The state the playback sets is checked through each primitive's own state.
        std::vector<essais::TPrimitive> p;
        // Background mode changes are left out: the expected lists don't mention them and they
        // would shift every index.
        for (const auto& q : cible.Primitives())
            if (q.Nom != "SetBkMode") p.push_back(q);
        // At least as many, not exactly: what follows the last expected primitive isn't compared.
        ASSERT_GE(p.size(), c.Attendu.size());
        for (size_t i = 0; i < c.Attendu.size(); ++i) {
            EXPECT_EQ(p[i].Nom, c.Attendu[i].Nom) << i;
            if (!c.Attendu[i].Arguments.empty()) {
                ASSERT_GE(p[i].Arguments.size(), c.Attendu[i].Arguments.size()) << i;
                EXPECT_EQ(
                    std::vector<int64_t>(p[i].Arguments.begin(),
                                         p[i].Arguments.begin() + c.Attendu[i].Arguments.size()),
                    c.Attendu[i].Arguments)
                    << p[i].Ligne();
            }
        }
        // Index 0 is the playback's SaveDC, so 1 is the fill, 2 the outline and 5 the text.
        EXPECT_EQ(p[1].Etat.CouleurPinceau, clRed);
        EXPECT_EQ(p[2].Etat.LargeurStylo, c.LargeurStylo);
        EXPECT_EQ(p[5].Texte, u"Réf");
        EXPECT_EQ(p[5].Etat.HauteurPolice, c.HauteurPolice);
        // The target's own state comes back.
        EXPECT_EQ(cible.Pen()->Width(), 3);
        // These values differ from those the drawing uses, so a state left over from the playback
        // would show.
        EXPECT_EQ(cible.Brush()->Color(), clBlue);
        EXPECT_EQ(cible.Font()->Height(), -13);
        EXPECT_EQ(cible.PenPos(), (TPoint{1, 2}));
    }
}

TEST(Metafile, PixelsAtTwoScales) {
    plateforme::CreerApplicationQt();
    auto m = std::make_unique<TMetafile>();
    m->SetSize(100, 50);
    {
        TMetafileCanvas c(m.get());
        c.Brush()->SetColor(clRed);
        c.FillRect({10, 10, 30, 20});
    }
    for (const int echelle : {1, 2}) {
        SCOPED_TRACE(echelle);
        TBitmap b;
        b.SetPixelFormat(pf24bit);
        b.SetSize(100 * echelle, 50 * echelle);
        b.Canvas()->StretchDraw({0, 0, 100 * echelle, 50 * echelle}, m.get());
        const QImage& p = b.ImageQt();
        // Right and bottom edges are excluded. At scale 2 the rectangle covers 20 to 59 across and
        // 20 to 39 down: (59, 39) is red, while (60, 40) and (19, 20) keep the white of a new
        // bitmap.
        EXPECT_EQ(p.pixel(10 * echelle, 10 * echelle), qRgb(255, 0, 0));
        EXPECT_EQ(p.pixel(30 * echelle - 1, 20 * echelle - 1), qRgb(255, 0, 0));
        EXPECT_EQ(p.pixel(30 * echelle, 20 * echelle), qRgb(255, 255, 255));
        EXPECT_EQ(p.pixel(10 * echelle - 1, 10 * echelle), qRgb(255, 255, 255));
    }
}

TEST(Metafile, AssignSharesTheDrawingAndStreamsAreRefused) {
    const auto m = Dessin();
    TMetafile copie;
    copie.Assign(m.get());
    EXPECT_EQ(copie.Width(), 100);
    EXPECT_EQ(copie.NombreEnregistrements(), m->NombreEnregistrements());
    TBytesStream flux(TBytes{1, 2, 3});
    // Reading, writing and taking a bitmap are refused with three different exception types, so a
    // caller has to catch the one that fits the operation.
    EXPECT_THROW(copie.LoadFromStream(&flux), EInvalidGraphic);
    EXPECT_THROW(copie.Bytes(), EInvalidGraphicOperation);
    TBitmap b;
    EXPECT_THROW(copie.Assign(&b), EConvertError);
}

TEST(Images, ResourcesComeFromTheModuleAskedForAndFilesRoundTrip) {
    // A language resource module holds its own picture under the same name.
    TBitmap rouge;
    rouge.SetPixelFormat(pf24bit);
    rouge.SetSize(2, 2);
    rouge.ImageQt().fill(QColor(255, 0, 0));
    TPngImage png;
    png.Assign(&rouge);
    const TBytes octets = png.Bytes();
    const String chemin = plateforme::DeUtf8(essais::DossierEssai() + "/langue.res");
    plateforme::EcrireModuleDonnees(
        chemin, {{RT_RCDATA, u"LOGO", 1036, std::string(octets.begin(), octets.end())}});
    const plateforme::THandleModule module = plateforme::ChargerModuleDonnees(chemin);
    ASSERT_NE(module, 0u);
    TPngImage lu;
    lu.LoadFromResourceName(module, u"logo");
    // Third byte of a pixel in blue, green, red order, hence the red one.
    EXPECT_EQ(lu.Scanline(1)[2], 255);
    // The search stays in the module given: the program's own resources don't include a picture
    // that another loaded module holds.
    EXPECT_THROW(lu.LoadFromResourceName(plateforme::HandleProgramme(), u"LOGO"), EResNotFound);
    // Released after the last load from it; the handle must not be used beyond this point.
    plateforme::LibererModuleDonnees(module);

    // Files: what SaveToFile writes LoadFromFile reads.
    const String fichier = plateforme::DeUtf8(essais::DossierEssai() + "/image.bmp");
    rouge.SaveToFile(fichier);
    TBitmap relu;
    relu.LoadFromFile(fichier);
    EXPECT_EQ(relu.ImageQt().pixel(1, 1), qRgb(255, 0, 0));
}

TEST(Images, DrawnOnACanvasWithTransparencyAndAlpha) {
    plateforme::CreerApplicationQt();
    TBitmap fond;
    fond.SetPixelFormat(pf24bit);
    fond.SetSize(4, 1);
    fond.ImageQt().fill(QColor(0, 0, 255));

    // A transparent bitmap leaves the background where its key colour is.
    TBitmap motif;
    motif.SetPixelFormat(pf24bit);
    motif.SetSize(2, 1);
    motif.ImageQt().setPixel(0, 0, qRgb(0, 255, 0));
    motif.ImageQt().setPixel(1, 0, qRgb(255, 0, 255));
    motif.SetTransparentColor(clFuchsia);
    motif.SetTransparent(true);
    // Covers pixels 0 and 1: the green one is painted and the fuchsia one, being the key, lets the
    // blue through.
    fond.Canvas()->Draw(0, 0, &motif);

    // A PNG with half alpha is blended.
    QImage demi(1, 1, QImage::Format_ARGB32);
    demi.setPixel(0, 0, qRgba(255, 0, 0, 128));
    TBitmap b;
    b.PrendreImageQt(demi);
    TPngImage png;
    png.Assign(&b);
    fond.Canvas()->Draw(2, 0, &png);

    const QImage& p = fond.ImageQt();
    EXPECT_EQ(p.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(p.pixel(1, 0), qRgb(0, 0, 255));
    // Alpha 128 of 255 gives red 128 and leaves blue 255 - 128 = 127; the margin of 2 allows for
    // rounding in the blend.
    EXPECT_NEAR(qRed(p.pixel(2, 0)), 128, 2);
    EXPECT_NEAR(qBlue(p.pixel(2, 0)), 127, 2);
    EXPECT_EQ(p.pixel(3, 0), qRgb(0, 0, 255));
}

// An opaque bitmap is drawn from its own pixels, stretched as any graphic; drawn onto its
// own canvas, it reads the pixels it had before the drawing.
TEST(Images, OpaqueBitmapDrawnStretchedAndOntoItself) {
    plateforme::CreerApplicationQt();
    TBitmap motif;
    motif.SetSize(4, 1);
    // No format was set, so this pins the default one, without alpha, on which the opaque case
    // rests.
    ASSERT_EQ(QImage::Format_RGB32, motif.ImageQt().format());
    const QRgb couleurs[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)};
    for (int x = 0; x < 4; ++x)
        motif.ImageQt().setPixel(x, 0, couleurs[x]);

    TBitmap fond;
    fond.SetSize(8, 2);
    fond.ImageQt().fill(Qt::white);
    // Doubled both ways, each source pixel covers two columns, hence couleurs[x / 2], and both
    // rows.
    fond.Canvas()->StretchDraw({0, 0, 8, 2}, &motif);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(fond.ImageQt().pixel(x, y), couleurs[x / 2]) << x << "," << y;

    // Shifts the picture right by one over itself. Copying pixel by pixel from the live row would
    // spread the first colour over the whole row; the expected result has each old pixel moved
    // once, the last one falling off the edge.
    motif.Canvas()->Draw(1, 0, &motif);
    const QRgb attendus[] = {couleurs[0], couleurs[0], couleurs[1], couleurs[2]};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(motif.ImageQt().pixel(x, 0), attendus[x]) << x;
}

TEST(Bitmap, ReadsTopDownAndFourBitFiles) {
    TBitmap source;
    source.SetPixelFormat(pf24bit);
    source.SetSize(3, 4);
    Motif(source);
    const TBytes basEnHaut = source.Bytes();
    const uint32_t offset = Lu32(basEnHaut, 10);
    const size_t pas = 12;
    // The same picture top-down: negative height, rows in reading order.
    TBytes hautEnBas(basEnHaut.begin(), basEnHaut.begin() + offset);
    // -4 as 32 bits is 0xFFFFFFFC, written as FC FF FF FF over the height.
    for (int i = 0; i < 4; ++i)
        hautEnBas[22 + i] = uint8_t(uint32_t(-4) >> (8 * i));
    for (int y = 0; y < 4; ++y) {
        // Picture row y sits at file row 3 - y in the bottom-up source: y = 0 takes the last 12
        // bytes. Three 24-bit pixels fill 9 of them, the rest is padding.
        const auto debut = basEnHaut.begin() + offset + (3 - y) * pas;
        hautEnBas.insert(hautEnBas.end(), debut, debut + pas);
    }
    TBitmap lu;
    TBytesStream flux(hautEnBas);
    lu.LoadFromStream(&flux);
    ASSERT_EQ(lu.Height(), 4);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(0, std::memcmp(lu.ScanLine(y), source.ScanLine(y), 9)) << y;

    // 4 bits per pixel: two pixels a byte, high nibble first, read as 8-bit indices.
    TBytes quatre = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 40 + 64, 0, 0, 0};
    // Header size 40, width 3, height 1, one plane, 4 bits a pixel; the bytes not listed are zero.
    // A palette count of 0 stands for the full 16 entries, which is why the pixel offset above
    // adds 64 bytes. The file size field is also left at 0, so the reader must accept that.
    const uint8_t entete[40] = {40, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 4, 0};
    quatre.insert(quatre.end(), entete, entete + 40);
    // Entry i is the grey i * 16, stored as blue, green, red and an unused byte; entry 15 is
    // therefore 240.
    for (int i = 0; i < 16; ++i)
        quatre.insert(quatre.end(), {uint8_t(i * 16), uint8_t(i * 16), uint8_t(i * 16), 0});
    // 0x1F holds indices 1 and 15, 0x20 holds 2 and an unused half, and two zero bytes fill the
    // row to four.
    quatre.insert(quatre.end(), {0x1F, 0x20, 0, 0});
    TBitmap q;
    TBytesStream fluxQuatre(quatre);
    q.LoadFromStream(&fluxQuatre);
    EXPECT_EQ(q.PixelFormat(), pf8bit);
    const auto* indices = static_cast<const uint8_t*>(q.ScanLine(0));
    EXPECT_EQ(indices[0], 1);
    EXPECT_EQ(indices[1], 15);
    EXPECT_EQ(indices[2], 2);
    EXPECT_EQ(q.ImageQt().pixel(1, 0), qRgb(240, 240, 240));
}

TEST(Bitmap, CanvasClipRectFollowsEverySize) {
    // The canvas kept across resizes clips to the new size, from empty and from a size.
    TBitmap b;
    TCanvas* c = b.Canvas();
    EXPECT_EQ(TRect{}, c->ClipRect());
    // Grows, shrinks, empties and grows again from nothing, so a clip left from any earlier size
    // would be noticed.
    const TSize tailles[] = {{20, 10}, {30, 15}, {8, 4}, {0, 0}, {5, 6}};
    for (const TSize& t : tailles) {
        b.SetSize(t.cx, t.cy);
        // The canvas is the same object after each resize, so code may keep the pointer while the
        // bitmap lives.
        EXPECT_EQ(b.Canvas(), c);
        EXPECT_EQ((t.cx ? TRect{0, 0, t.cx, t.cy} : TRect{}), c->ClipRect()) << t.cx;
        if (t.cx) {
            c->Brush()->SetColor(clRed);
            c->FillRect(c->ClipRect());
            // The bottom-right pixel is the one a clip that was still too small would leave
            // unpainted.
            EXPECT_EQ(clRed, c->Pixel(t.cx - 1, t.cy - 1)) << t.cx;
        }
    }
}
