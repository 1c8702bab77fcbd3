#include "platform/vcl/ImagesWic.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

QByteArray Encoder(const QImage& AImage, const char* AFormat) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(AImage.save(&tampon, AFormat)) << AFormat;
    return octets;
}

TEST(EnteteImage, FormatEtTailleLusSansDecoder) {
    QImage image(7, 4, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    for (const char* format : {"PNG", "JPEG", "BMP", "TIFF"}) {
        const QByteArray octets = Encoder(image, format);
        std::string lu;
        int32_t largeur = 0, hauteur = 0;
        ASSERT_TRUE(
            plateforme::LireEnteteImage(reinterpret_cast<const uint8_t*>(octets.constData()),
                                        size_t(octets.size()), lu, largeur, hauteur))
            << format;
        EXPECT_EQ(QByteArray(lu.c_str()).toUpper(), QByteArray(format) == "JPEG" ? "JPEG" : format);
        EXPECT_EQ(largeur, 7) << format;
        EXPECT_EQ(hauteur, 4) << format;
    }
    // Only the header is read: a PNG whose pixel data is cut off still tells its size.
    const QByteArray png = Encoder(image, "PNG");
    std::string lu;
    int32_t largeur = 0, hauteur = 0;
    EXPECT_TRUE(plateforme::LireEnteteImage(reinterpret_cast<const uint8_t*>(png.constData()),
                                            size_t(png.size()) - 20, lu, largeur, hauteur));
    EXPECT_EQ(largeur, 7);

    const uint8_t rien[4] = {1, 2, 3, 4};
    EXPECT_FALSE(plateforme::LireEnteteImage(rien, sizeof rien, lu, largeur, hauteur));
    EXPECT_EQ(lu, "");
    EXPECT_EQ(largeur, 0);
    EXPECT_FALSE(plateforme::LireEnteteImage(nullptr, 0, lu, largeur, hauteur));
}

} // namespace
