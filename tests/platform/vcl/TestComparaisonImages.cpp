/*
 * Checks the helpers that compare a QImage with an expected one: what the tolerance lets through,
 * and which files a failure leaves behind. Each test starts from the same chequered image, and the
 * fixture first points the output directory, through an environment variable, into the test's own
 * folder, where the written PNG files are then looked up.
 */
#include "tests/support/ComparaisonImages.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>

namespace {

// Squares where x + y is even are (10, 20, 30), the others (200, 100, 50), all fully opaque.
QImage Damier() {
    QImage image(16, 8, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(200, 100, 50) : qRgb(10, 20, 30));
    return image;
}

class ComparaisonImages : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("KT_ESSAI_SORTIE_IMAGES", (essais::DossierEssai() + "/sortie").c_str(), 1);
    }
};

// Tolerance per channel (alpha included) and on the count of differing pixels.
TEST_F(ComparaisonImages, ToleranceParCanalEtNombreDePixels) {
    struct Cas {
        QRgb Nouveau;
        int Pixels; // changed at the start of the first row
        essais::TToleranceImage Tolerance;
        bool Semblables;
    };
    // The tolerance is the largest gap per channel, then the number of pixels allowed beyond it.
    // Red 13 against 10 passes with 3 and 14 fails; with {0, 2} two changed pixels pass and a
    // third fails.
    const Cas cas[] = {
        {qRgb(13, 20, 30), 1, {3, 0}, true},    {qRgb(14, 20, 30), 1, {3, 0}, false},
        {qRgb(10, 20, 26), 1, {3, 0}, false},   {qRgba(10, 20, 30, 250), 1, {3, 0}, false},
        {qRgb(255, 255, 255), 2, {0, 2}, true}, {qRgb(255, 255, 255), 3, {0, 2}, false},
    };
    for (const Cas& c : cas) {
        QImage obtenue = Damier();
        for (int i = 0; i < c.Pixels; ++i)
            obtenue.setPixel(2 * i, 0, c.Nouveau);
        EXPECT_EQ(c.Semblables,
                  bool(essais::ImagesSemblables(obtenue, Damier(), c.Tolerance, "damier")))
            << std::hex << c.Nouveau << " x" << c.Pixels;
    }
    // The pixel format does not count, only the colours.
    EXPECT_TRUE(essais::ImagesSemblables(Damier().convertToFormat(QImage::Format_RGB32), Damier(),
                                         {}, "f"));
}

TEST_F(ComparaisonImages, UnEchecLaisseLImageObtenueEtLesEcarts) {
    QImage obtenue = Damier();
    obtenue.setPixel(5, 3, qRgb(0, 255, 0));
    const auto resultat = essais::ImagesSemblables(obtenue, Damier(), {}, "vert");
    ASSERT_FALSE(resultat);
    EXPECT_NE(std::string::npos, std::string(resultat.message()).find("en (5, 3)"))
        << resultat.message();
    // The file name is built from the suite, the test name and the label, so renaming this test
    // means changing the path.
    const std::string base = essais::DossierEssai() +
                             "/sortie/ComparaisonImages.UnEchecLaisseLImageObtenueEtLesEcarts-vert";
    QImage relue(QString::fromStdString(base + "-obtenue.png"));
    EXPECT_EQ(qRgb(0, 255, 0), relue.pixel(5, 3));
    QImage ecarts(QString::fromStdString(base + "-ecarts.png"));
    ASSERT_EQ(obtenue.size(), ecarts.size());
    EXPECT_EQ(qRgb(255, 0, 0), ecarts.pixel(5, 3));
    EXPECT_NE(qRgb(255, 0, 0), ecarts.pixel(4, 3));

    // Different sizes fail even with a tolerance that would accept any colour in all 128 pixels.
    EXPECT_FALSE(essais::ImagesSemblables(Damier().copy(0, 0, 8, 8), Damier(), {255, 1000}, "t"));
}

TEST_F(ComparaisonImages, ReferenceAbsenteEchoueEtLaisseLImage) {
    const auto resultat =
        essais::ImageCommeReference(Damier(), "platform/vcl/images/absente.png", {});
    ASSERT_FALSE(resultat);
    // The label in this name, absente, is the reference's file name without folder or extension.
    EXPECT_TRUE(std::filesystem::exists(
        essais::DossierEssai() +
        "/sortie/ComparaisonImages.ReferenceAbsenteEchoueEtLaisseLImage-absente-obtenue.png"));
}

} // namespace
