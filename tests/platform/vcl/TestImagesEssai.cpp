// The tests' image bytes and kept resources: what other tests build their pictures and
// resources on must decode to what was drawn and stay readable for the whole process.

#include "tests/support/ImagesEssai.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/FluxRessource.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <string>

namespace {

QImage Relue(const std::string& AOctets) {
    return QImage::fromData(QByteArray::fromStdString(AOctets));
}

std::string LireRessource(const String& ANom, const String& AType) {
    TResourceStream flux(ANom, AType);
    return std::string(reinterpret_cast<const char*>(flux.Memory()), size_t(flux.Size()));
}

TEST(ImagesEssai, OctetsRelusDansLeFormatDemande) {
    QImage motif(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            motif.setPixel(x, y, qRgb(x * 50, y * 100, 7));
    const struct {
        const char* Format;
        const char* Signature;
        bool SansPerte;
    } cas[] = {
        {"PNG", "\x89PNG", true},
        {"BMP", "BM", true},
        {"JPEG", "\xFF\xD8", false},
        {"TIFF", "II*", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Format);
        const std::string octets = essais::OctetsImage(motif, c.Format);
        EXPECT_EQ(0u, octets.rfind(c.Signature, 0));
        const QImage relue = Relue(octets);
        ASSERT_EQ(relue.size(), motif.size());
        if (c.SansPerte) {
            EXPECT_EQ(relue.convertToFormat(QImage::Format_RGB32), motif);
        }
    }
    // PNG unless told otherwise.
    EXPECT_EQ(0u, essais::OctetsImage(motif).rfind("\x89PNG", 0));
}

TEST(ImagesEssai, FormatSansEcrivainEchoueEtNeDonneRien) {
    std::string octets = "avant";
    EXPECT_NONFATAL_FAILURE(
        octets = essais::OctetsImage(QImage(2, 2, QImage::Format_RGB32), "FORMAT-INCONNU"),
        "FORMAT-INCONNU");
    EXPECT_EQ(octets, "");
}

TEST(ImagesEssai, ImageUnieCarreeOpaque) {
    const QImage relue = Relue(essais::OctetsImageUnie(12, qRgb(0, 200, 0)));
    ASSERT_EQ(relue.size(), QSize(12, 12));
    EXPECT_FALSE(relue.hasAlphaChannel());
    for (const QPoint p : {QPoint(0, 0), QPoint(11, 0), QPoint(5, 7), QPoint(11, 11)}) {
        EXPECT_EQ(relue.pixel(p), qRgb(0, 200, 0)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(0u, essais::OctetsImageUnie(3, qRgb(1, 2, 3), "BMP").rfind("BM", 0));
}

// Short byte strings live inside their string object: a keeper that moved its strings as it
// grew would leave the registry pointing at freed memory.
TEST(ImagesEssai, RessourcesGardeesLisiblesApresBeaucoupDAutres) {
    essais::EnregistrerRessourceGardee(u"ESSAI_GARDEE", "court");
    essais::EnregistrerRessourceGardee(u"ESSAI_GARDEE", "autre type", RT_BITMAP);
    for (int i = 0; i < 500; ++i) {
        essais::EnregistrerRessourceGardee(u"ESSAI_GARDEE_" + plateforme::DeUtf8(std::to_string(i)),
                                           std::string(size_t(i % 20), 'x'));
    }
    EXPECT_EQ(LireRessource(u"essai_gardee", RT_RCDATA), "court");
    EXPECT_EQ(LireRessource(u"ESSAI_GARDEE", RT_BITMAP), "autre type");
    EXPECT_EQ(LireRessource(u"ESSAI_GARDEE_19", RT_RCDATA), std::string(19, 'x'));

    // Registering the name again replaces its bytes; the old ones are not read any more.
    essais::EnregistrerRessourceGardee(u"ESSAI_GARDEE", "remplacee");
    EXPECT_EQ(LireRessource(u"ESSAI_GARDEE", RT_RCDATA), "remplacee");

    plateforme::RetirerRessource(u"ESSAI_GARDEE", RT_RCDATA);
    plateforme::RetirerRessource(u"ESSAI_GARDEE", RT_BITMAP);
    for (int i = 0; i < 500; ++i) {
        plateforme::RetirerRessource(u"ESSAI_GARDEE_" + plateforme::DeUtf8(std::to_string(i)),
                                     RT_RCDATA);
    }
}

} // namespace
