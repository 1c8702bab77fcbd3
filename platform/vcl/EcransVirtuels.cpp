/*
 * Reads a JSON description of screens, rewrites it as the configuration file of Qt's offscreen
 * platform and answers questions about the screens the running Qt application has. The order of
 * calls matters: the list is read and checked, then handed over before the Qt application exists,
 * because Qt takes its platform and scaling from the environment when that object is made, and the
 * per-screen queries work only afterwards. The work areas cross that gap in gEcrans, since the
 * file written for Qt has no field for them, and are found again by screen name.
 */
#include "platform/vcl/EcransVirtuels.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/GeometrieQt.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

#include <cstdlib>

namespace plateforme {

namespace {

// Process-wide on purpose: the screens installed once, before the GUI application exists.
std::vector<TEcranVirtuel> gEcrans;

// The reader's refusals all come through here, so each message names the file and a reason; as it
// does not return, the reader goes on only with checked values.
[[noreturn]] void Refuser(const std::string& AChemin, const std::string& ARaison) {
    throw Exception(DeUtf8("Fichier d'écrans " + AChemin + " invalide : " + ARaison));
}

// Four integers, left, top, right, bottom; the rectangle not empty.
bool LireRectangle(const QJsonValue& AValeur, TRect& ARect) {
    const QJsonArray valeurs = AValeur.toArray();
    if (!AValeur.isArray() || valeurs.size() != 4) return false;
    int32_t n[4];
    for (int i = 0; i < 4; ++i) {
        // The default 0.5 is not a whole number, so an element of another type fails the test
        // below like a fraction does.
        const double v = valeurs[i].toDouble(0.5);
        if (!valeurs[i].isDouble() || v != double(int32_t(v)) || v < -1e6 || v > 1e6) return false;
        n[i] = int32_t(v);
    }
    // Written before the emptiness test: on a false answer the caller's rectangle may already have
    // changed.
    ARect = TRect{n[0], n[1], n[2], n[3]};
    return !ARect.IsEmpty();
}

// Shared edges count as inside: a bottom of 1040 or 1080 fits a screen that ends at 1080, 1081
// does not.
bool Contient(const TRect& AExterieur, const TRect& AInterieur) {
    return AInterieur.Left >= AExterieur.Left && AInterieur.Top >= AExterieur.Top &&
           AInterieur.Right <= AExterieur.Right && AInterieur.Bottom <= AExterieur.Bottom;
}

// A plain QCoreApplication has no screens, hence the cast. The index is checked against Qt's
// present list at each call.
QScreen* Ecran(int32_t AIndex) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw Exception(u"Aucune application graphique : pas d'écran.");
    const QList<QScreen*> ecrans = QGuiApplication::screens();
    if (AIndex < 0 || AIndex >= ecrans.size())
        throw Exception(DeUtf8("Écran " + std::to_string(AIndex) + " inexistant."));
    return ecrans[AIndex];
}

} // namespace

std::vector<TEcranVirtuel> LireEcransVirtuels(const std::string& AChemin) {
    QFile fichier(QString::fromStdString(AChemin));
    if (!fichier.open(QIODevice::ReadOnly)) Refuser(AChemin, "illisible");
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(fichier.readAll(), &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        Refuser(AChemin, "JSON mal formé");
    // A missing key gives an undefined value, which is no array and is refused like a wrong type.
    const QJsonValue liste = document.object().value("ecrans");
    if (!liste.isArray() || liste.toArray().isEmpty()) Refuser(AChemin, "aucun écran");
    std::vector<TEcranVirtuel> ecrans;
    for (const QJsonValue& valeur : liste.toArray()) {
        const std::string rang = "écran " + std::to_string(ecrans.size() + 1);
        if (!valeur.isObject()) Refuser(AChemin, rang + " : objet attendu");
        const QJsonObject objet = valeur.toObject();
        TEcranVirtuel ecran;
        ecran.Nom = objet.value("nom").toString().toStdString();
        // The third entry without a name becomes ecran-3. The name matters later: it ties Qt's
        // screen to its work area.
        if (ecran.Nom.empty()) ecran.Nom = "ecran-" + std::to_string(ecrans.size() + 1);
        if (!LireRectangle(objet.value("limites"), ecran.Limites))
            Refuser(AChemin, rang + " : limites attendues [gauche, haut, droite, bas]");
        // The whole screen is the default only when the key is absent; a key that is there but
        // malformed is refused.
        ecran.ZoneTravail = ecran.Limites;
        if (objet.contains("zoneTravail") &&
            (!LireRectangle(objet.value("zoneTravail"), ecran.ZoneTravail) ||
             !Contient(ecran.Limites, ecran.ZoneTravail)))
            Refuser(AChemin, rang + " : zone de travail hors de l'écran");
        // An absent resolution counts as 96. It must be whole: 120 passes, 96.5 is refused.
        const double ppp = objet.value("pixelsParPouce").toDouble(96);
        if (ppp != double(int32_t(ppp)) || ppp < 48 || ppp > 480)
            Refuser(AChemin, rang + " : pixels par pouce entre 48 et 480");
        ecran.PixelsParPouce = int32_t(ppp);
        ecrans.push_back(std::move(ecran));
    }
    return ecrans;
}

void DefinirEcransVirtuels(const std::vector<TEcranVirtuel>& AEcrans,
                           const std::string& AFichierQt) {
    if (QCoreApplication::instance())
        throw Exception(u"Les écrans se définissent avant l'application Qt.");
    // The platform's options are split at colons: the file's path cannot hold one.
    if (AFichierQt.find(':') != std::string::npos)
        throw Exception(DeUtf8("Chemin sans « : » attendu : " + AFichierQt));
    // Qt wants a position and a size: limits [1920, 0, 3840, 1080] become x 1920, y 0, width 1920,
    // height 1080.
    QJsonArray ecrans;
    for (const TEcranVirtuel& ecran : AEcrans)
        ecrans.append(QJsonObject{{"name", QString::fromStdString(ecran.Nom)},
                                  {"x", ecran.Limites.Left},
                                  {"y", ecran.Limites.Top},
                                  {"width", ecran.Limites.Width()},
                                  {"height", ecran.Limites.Height()},
                                  {"logicalDpi", ecran.PixelsParPouce},
                                  {"logicalBaseDpi", 96},
                                  {"dpr", 1}});
    QFile fichier(QString::fromStdString(AFichierQt));
    const QByteArray octets = QJsonDocument(QJsonObject{{"screens", ecrans}}).toJson();
    // The flush belongs to the test, so a late write error shows here, before gEcrans and the
    // environment are touched.
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        fichier.write(octets) != octets.size() || !fichier.flush())
        throw Exception(DeUtf8("Écriture impossible : " + AFichierQt));
    gEcrans = AEcrans;
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + AFichierQt).c_str(), 1);
    // One logical pixel is one device pixel: the class library scales forms itself.
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
}

const std::vector<TEcranVirtuel>& EcransVirtuels() {
    return gEcrans;
}

int32_t NombreEcrans() {
    // Zero instead of an exception, so the number can be asked before there is an application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
    return int32_t(QGuiApplication::screens().size());
}

TRect LimitesEcran(int32_t AIndex) {
    return plateforme::RectDeQt(Ecran(AIndex)->geometry());
}

TRect ZoneTravailEcran(int32_t AIndex) {
    // An offscreen screen whose name is not in gEcrans falls through to Qt's available geometry.
    QScreen* ecran = Ecran(AIndex);
    if (QGuiApplication::platformName() == "offscreen")
        for (const TEcranVirtuel& virtuel : gEcrans)
            if (QString::fromStdString(virtuel.Nom) == ecran->name()) return virtuel.ZoneTravail;
    return plateforme::RectDeQt(ecran->availableGeometry());
}

int32_t PixelsParPouceEcran(int32_t AIndex) {
    // Rounded to the nearest whole number: 95.6 gives 96.
    return int32_t(Ecran(AIndex)->logicalDotsPerInch() + 0.5);
}

} // namespace plateforme
