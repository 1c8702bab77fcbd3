#include "tests/support/ImagesEssai.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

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

void EnregistrerRessourceGardee(const String& ANom, std::string AOctets, const String& AType) {
    // A deque never moves what it holds, so the pointers given earlier stay valid.
    static std::mutex verrou;
    static std::deque<std::string> gardees;
    const std::lock_guard<std::mutex> garde(verrou);
    gardees.push_back(std::move(AOctets));
    plateforme::EnregistrerRessource(ANom, AType,
                                     reinterpret_cast<const uint8_t*>(gardees.back().data()),
                                     gardees.back().size());
}

} // namespace essais
