/*
 * Switches Qt to its offscreen platform through the environment, and paints a control's widget
 * into an in-memory PNG that goes to the file only once it is completely encoded.
 */
#include "platform/vcl/HorsEcran.h"

#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>

namespace plateforme {

bool ChoisirAffichageHorsEcran() {
    if (QCoreApplication::instance()) return false;
    // Qt reads this variable when the application object is built; the 1 replaces a value already
    // present in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
}

void EnregistrerImageFenetrePng(TWinControl* AControle, const String& AFichier) {
    QWidget* widget = AControle->Widget();
    if (widget->width() <= 0 || widget->height() <= 0)
        throw Exception(u"Fenêtre sans taille : aucune image à enregistrer.");
    QImage image(widget->size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels; white shows wherever the widget paints nothing.
    image.fill(Qt::white);
    widget->render(&image);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "PNG"))
        throw Exception(u"L'image de la fenêtre n'a pas pu être codée en PNG.");
    EcrireFichierAtomique(AFichier, reinterpret_cast<const uint8_t*>(octets.constData()),
                          static_cast<size_t>(octets.size()));
}

} // namespace plateforme
