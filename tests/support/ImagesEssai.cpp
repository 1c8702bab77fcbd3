/*
 * Makes image files in memory for tests and registers bytes as program resources. The plain square
 * and the cursor share one function that has Qt write an image into a byte buffer; the progressive
 * JPEG sets up its own writer, then edits the bytes it gave. A failed write is recorded as a test
 * failure and gives an empty string, without stopping the test.
 */
#include "tests/support/ImagesEssai.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <deque>
#include <mutex>
#include <utility>

namespace essais {

std::string OctetsImage(const QImage& AImage, const char* AFormat) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!AImage.save(&tampon, AFormat)) {
        ADD_FAILURE() << "image non écrite en " << AFormat;
        return {};
    }
    return octets.toStdString();
}

std::string OctetsImageUnie(int32_t ACote, uint32_t ACouleur, const char* AFormat) {
    QImage image(ACote, ACote, QImage::Format_RGB32);
    image.fill(ACouleur);
    return OctetsImage(image, AFormat);
}

std::string OctetsJpegProgressif(int32_t ARepetitions) {
    QImage image(32, 24, QImage::Format_RGB32);
    // A gradient that stays within a byte: red ends at 31 * 8 = 248 and green at 23 * 10 = 230.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 10, 90));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "JPEG");
    ecrivain.setProgressiveScanWrite(true);
    if (!ecrivain.write(image)) {
        ADD_FAILURE() << "JPEG progressif non écrit";
        return {};
    }
    std::string jpeg = octets.toStdString();
    // Entropy-coded data never holds FF DA (a data FF is followed by 00): the last one is the
    // last scan's header, which runs to the end marker.
    const size_t sos = jpeg.rfind("\xFF\xDA");
    const size_t eoi = jpeg.size() - 2;
    if (sos == std::string::npos || jpeg.compare(eoi, 2, "\xFF\xD9") != 0) {
        ADD_FAILURE() << "JPEG sans scan final";
        return {};
    }
    // The scan's header and data without the end marker. The copies go in just before that marker,
    // so a last scan of 100 bytes repeated 3 times makes the file 300 bytes longer, and 0 leaves
    // it unchanged.
    const std::string scan = jpeg.substr(sos, eoi - sos);
    std::string suite;
    suite.reserve(scan.size() * size_t(ARepetitions));
    for (int32_t i = 0; i < ARepetitions; ++i)
        suite += scan;
    jpeg.insert(eoi, suite);
    return jpeg;
}

namespace {

// Low byte first, as the cursor format wants whatever the machine's order: 0x1234 is written 34
// 12.
void Ecrire16(std::string& AOctets, uint16_t AValeur) {
    AOctets.push_back(static_cast<char>(AValeur & 0xFF));
    AOctets.push_back(static_cast<char>(AValeur >> 8));
}
void Ecrire32(std::string& AOctets, uint32_t AValeur) {
    Ecrire16(AOctets, static_cast<uint16_t>(AValeur & 0xFFFF));
    Ecrire16(AOctets, static_cast<uint16_t>(AValeur >> 16));
}

} // namespace

std::string OctetsCurseur(int32_t ACote, uint16_t AXPoint, uint16_t AYPoint) {
    QImage image(ACote, ACote, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const std::string png = OctetsImage(image, "PNG");
    // The directory (reserved, type 2, one image), the image's entry, then the image.
    std::string octets;
    Ecrire16(octets, 0);
    Ecrire16(octets, 2);
    Ecrire16(octets, 1);
    // Width and height take one byte each in the entry, hence the limit on ACote.
    octets.push_back(static_cast<char>(ACote));
    octets.push_back(static_cast<char>(ACote));
    octets.push_back(0);
    octets.push_back(0);
    // In a cursor these two words hold the hot spot, where an icon has its planes and bit depth.
    Ecrire16(octets, AXPoint);
    Ecrire16(octets, AYPoint);
    Ecrire32(octets, static_cast<uint32_t>(png.size()));
    // Where the image starts: 6 bytes of directory plus 16 of entry.
    Ecrire32(octets, 22);
    octets += png;
    return octets;
}

void EnregistrerRessourceGardee(const String& ANom, std::string AOctets, const String& AType) {
    // A deque never moves what it holds, so the pointers given earlier stay valid.
    static std::mutex verrou;
    static std::deque<std::string> gardees;
    // Held until the registration is done, so that back() is still the string this call added.
    const std::lock_guard<std::mutex> garde(verrou);
    gardees.push_back(std::move(AOctets));
    plateforme::EnregistrerRessource(ANom, AType,
                                     reinterpret_cast<const uint8_t*>(gardees.back().data()),
                                     gardees.back().size());
}

} // namespace essais
