// The imaging scaler on its own: what each interpolation mode does to hard edges, to the
// size and to the alpha channel, and the codes it gives for what it refuses; and the bounds
// the picture puts on what it decodes.

#include "platform/rtl/Flux.h"
#include "platform/vcl/ImagesWic.h"
#include "tests/support/AllocationsEssai.h"
#include "tests/support/ImagesEssai.h"

#include <gtest/gtest.h>

#include <string>

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace {

// 4 x 1: two black pixels then two white ones, opaque.
QImage Marche() {
    QImage i(4, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x)
        i.setPixel(x, 0, x < 2 ? 0xFF000000u : 0xFFFFFFFFu);
    return i;
}

struct CasMode {
    int32_t Mode;
    const char* Nom;
    bool Lisse; // blends across the edge
};

const CasMode kModes[] = {
    {WICBitmapInterpolationModeNearestNeighbor, "plus proche", false},
    {WICBitmapInterpolationModeLinear, "lineaire", true},
    {WICBitmapInterpolationModeCubic, "cubique", true},
    {WICBitmapInterpolationModeFant, "fant", true},
    {WICBitmapInterpolationModeHighQualityCubic, "cubique haute qualite", true},
};

TEST(RedimensionnementWic, ChaqueModeSurUneMarcheNoirBlanc) {
    for (const CasMode& c : kModes) {
        QImage r;
        ASSERT_EQ(S_OK, plateforme::RedimensionnerBitmapWic(Marche(), 16, 3, c.Mode, r)) << c.Nom;
        ASSERT_EQ(16, r.width()) << c.Nom;
        ASSERT_EQ(3, r.height()) << c.Nom;
        int intermediaires = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor p = QColor::fromRgba(r.pixel(x, y));
                EXPECT_EQ(255, p.alpha()) << c.Nom << " " << x; // opaque stays opaque
                EXPECT_EQ(p.red(), p.green()) << c.Nom << " " << x;
                EXPECT_EQ(p.red(), p.blue()) << c.Nom << " " << x;
                intermediaires += p.red() > 8 && p.red() < 247;
            }
        // The ends keep their colour in every mode.
        EXPECT_LT(QColor(r.pixel(0, 1)).red(), 8) << c.Nom;
        EXPECT_GT(QColor(r.pixel(15, 1)).red(), 247) << c.Nom;
        if (c.Lisse) {
            EXPECT_GT(intermediaires, 0) << c.Nom;
        } else {
            // Nearest: a hard edge exactly in the middle, every pixel copied from the source.
            EXPECT_EQ(0, intermediaires) << c.Nom;
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(x < 8 ? 0 : 255, QColor(r.pixel(x, 0)).red()) << x;
        }
    }
}

TEST(RedimensionnementWic, AlphaGardeEtTransparentSansCouleur) {
    // Left half opaque red, right half fully transparent green: the green must not bleed.
    QImage source(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, y, x < 2 ? 0xFFFF0000u : 0x0000FF00u);
    // Half transparent everywhere: the alpha is kept whatever the mode.
    QImage voile(5, 5, QImage::Format_ARGB32);
    voile.fill(QColor(0, 0, 255, 128));
    for (const CasMode& c : kModes) {
        for (auto [l, h] : {std::pair{12, 9}, std::pair{2, 2}}) {
            QImage r;
            ASSERT_EQ(S_OK, plateforme::RedimensionnerBitmapWic(source, l, h, c.Mode, r));
            ASSERT_EQ(QSize(l, h), r.size());
            // Shrinking widens the high-quality kernel, which then reaches across the edge.
            EXPECT_GE(QColor::fromRgba(r.pixel(0, 0)).alpha(), 220) << c.Nom;
            EXPECT_LE(QColor::fromRgba(r.pixel(l - 1, h - 1)).alpha(), 35) << c.Nom;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < l; ++x) {
                    const QColor p = QColor::fromRgba(r.pixel(x, y));
                    if (p.alpha() > 16) {
                        EXPECT_LT(p.green(), 16) << c.Nom << " " << x << "," << y;
                        EXPECT_GT(p.red(), 200) << c.Nom << " " << x << "," << y;
                    }
                }
            QImage v;
            ASSERT_EQ(S_OK, plateforme::RedimensionnerBitmapWic(voile, l, h, c.Mode, v));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < l; ++x)
                    EXPECT_NEAR(128, QColor::fromRgba(v.pixel(x, y)).alpha(), 1) << c.Nom;
        }
    }
}

TEST(RedimensionnementWic, CeQueLeRedimensionnementRefuse) {
    struct Cas {
        bool SourceVide;
        int32_t L, H, Mode;
        HRESULT Attendu;
    };
    const Cas cas[] = {
        {true, 4, 4, 0, WINCODEC_ERR_NOTINITIALIZED},
        {false, 4, 4, -1, E_INVALIDARG},
        {false, 4, 4, 5, E_INVALIDARG},
        {false, 0, 4, 1, E_INVALIDARG},
        {false, 4, 0, 1, E_INVALIDARG},
        {false, 1, 1, 4, S_OK},
    };
    for (const Cas& c : cas) {
        QImage r;
        EXPECT_EQ(c.Attendu, plateforme::RedimensionnerBitmapWic(c.SourceVide ? QImage() : Marche(),
                                                                 c.L, c.H, c.Mode, r))
            << c.L << "x" << c.H << " mode " << c.Mode;
    }
}

// JPEG reaches the one JPEG decoder: a progressive picture repeating its last scan without end
// is a bad picture, an ordinary progressive one loads.
TEST(ImageWic, ScansProgressifsBornes) {
    struct Cas {
        int32_t Repetitions;
        bool Lue;
    };
    for (const Cas c : {Cas{0, true}, Cas{10000, false}}) {
        const std::string octets = essais::OctetsJpegProgressif(c.Repetitions);
        ASSERT_FALSE(octets.empty());
        TWICImage image;
        TBytesStream flux(TBytes(octets.begin(), octets.end()));
        try {
            image.LoadFromStream(&flux);
            EXPECT_TRUE(c.Lue) << c.Repetitions;
            EXPECT_EQ(image.Width(), 32);
            EXPECT_EQ(image.ImageFormat(), wifJpeg);
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(c.Lue) << c.Repetitions;
            EXPECT_EQ(e.Message, u"Image incorrecte");
        }
    }
}

QImage Transposee(const QImage& AImage) {
    QImage t(AImage.height(), AImage.width(), AImage.format());
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            t.setPixel(y, x, AImage.pixel(x, y));
    return t;
}

TEST(RedimensionnementWic, TamponEntreLesPassesBorne) {
    // 4096 x 16 with every pixel different, half transparent in places.
    QImage large(4096, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 4096; ++x)
            large.setPixel(x, y, qRgba(x % 256, x / 16, y * 16, (x + y) % 3 ? 255 : 128));
    const QImage haute = Transposee(large);
    constexpr size_t kBorne = 4u << 20; // the pictures are 256 KiB each; 256 MiB before
    for (const CasMode& c : kModes) {
        QImage r, rt;
        essais::CompteurAllocations compteur;
        ASSERT_EQ(S_OK, plateforme::RedimensionnerBitmapWic(large, 16, 4096, c.Mode, r)) << c.Nom;
        ASSERT_EQ(S_OK, plateforme::RedimensionnerBitmapWic(haute, 4096, 16, c.Mode, rt)) << c.Nom;
        if (essais::AllocationsComptees()) {
            EXPECT_LT(compteur.Octets(), kBorne) << c.Nom;
        }
        // Either order of the passes gives the same pixels: the transposed case matches.
        ASSERT_EQ(QSize(4096, 16), rt.size()) << c.Nom;
        EXPECT_TRUE(Transposee(r) == rt) << c.Nom;
    }
    // Enlarging both sides so far that either order would hold more than the limit between
    // the passes: refused before the source is even converted.
    QImage grande(4096, 4096, QImage::Format_ARGB32);
    QImage r;
    essais::CompteurAllocations compteur;
    EXPECT_EQ(E_OUTOFMEMORY, plateforme::RedimensionnerBitmapWic(
                                 grande, 8192, 8192, WICBitmapInterpolationModeLinear, r));
    if (essais::AllocationsComptees()) {
        EXPECT_LT(compteur.Octets(), size_t(1) << 20);
    }
    EXPECT_TRUE(r.isNull());
}

TEST(EnteteImage, FormatEtTailleLusSansDecoder) {
    QImage image(7, 4, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    for (const char* format : {"PNG", "JPEG", "BMP", "TIFF"}) {
        const std::string octets = essais::OctetsImage(image, format);
        std::string lu;
        int32_t largeur = 0, hauteur = 0;
        ASSERT_TRUE(plateforme::LireEnteteImage(reinterpret_cast<const uint8_t*>(octets.data()),
                                                size_t(octets.size()), lu, largeur, hauteur))
            << format;
        EXPECT_EQ(QByteArray(lu.c_str()).toUpper(), QByteArray(format) == "JPEG" ? "JPEG" : format);
        EXPECT_EQ(largeur, 7) << format;
        EXPECT_EQ(hauteur, 4) << format;
    }
    // Only the header is read: a PNG whose pixel data is cut off still tells its size.
    const std::string png = essais::OctetsImage(image, "PNG");
    std::string lu;
    int32_t largeur = 0, hauteur = 0;
    EXPECT_TRUE(plateforme::LireEnteteImage(reinterpret_cast<const uint8_t*>(png.data()),
                                            size_t(png.size()) - 20, lu, largeur, hauteur));
    EXPECT_EQ(largeur, 7);

    const uint8_t rien[4] = {1, 2, 3, 4};
    EXPECT_FALSE(plateforme::LireEnteteImage(rien, sizeof rien, lu, largeur, hauteur));
    EXPECT_EQ(lu, "");
    EXPECT_EQ(largeur, 0);
    EXPECT_FALSE(plateforme::LireEnteteImage(nullptr, 0, lu, largeur, hauteur));
}

} // namespace
