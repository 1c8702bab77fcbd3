/*
 * Sets the screens a test process runs with, runs a test again under other screens, and captures
 * the screen to a file. Environment variables carry the choices, which is how a parent process
 * hands a screen description to its child. An unset variable and an empty one count the same
 * throughout.
 */
#include "tests/support/EcransEssai.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/EcransVirtuels.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace essais {

namespace {

std::string Variable(const char* ANom) {
    const char* valeur = std::getenv(ANom);
    return valeur ? valeur : "";
}

// A bare name is one of the support's files; anything with a slash is a path.
std::string CheminEcrans(const std::string& AEcrans) {
    if (AEcrans.find('/') != std::string::npos) return AEcrans;
    return std::string(KT_DOSSIER_SUPPORT_ESSAIS) + "/ecrans/" + AEcrans + ".json";
}

} // namespace

std::string EcransDuProcessus() {
    const std::string ecrans = Variable("KT_ESSAI_ECRANS");
    return ecrans.empty() ? "96" : ecrans;
}

// Must run before the QApplication is made, since Qt reads its platform and scaling variables at
// that point. Screens that cannot be read end the process with code 2.
void PreparerEcrans() {
    try {
        const auto ecrans = plateforme::LireEcransVirtuels(CheminEcrans(EcransDuProcessus()));
        if (const std::string affichage = Variable("KT_ESSAI_AFFICHAGE"); !affichage.empty()) {
            // A real display keeps its screens; the X platform takes the resolution asked.
            setenv("QT_QPA_PLATFORM", affichage.c_str(), 1);
            setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
            setenv("QT_FONT_DPI", std::to_string(ecrans.front().PixelsParPouce).c_str(), 1);
            return;
        }
        plateforme::DefinirEcransVirtuels(ecrans, DossierEssai() + "/ecrans-qt-" +
                                                      std::to_string(getpid()) + ".json");
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", plateforme::EnUtf8(e.Message).c_str());
        std::exit(2);
    }
}

// False means this process already has the screens asked for and the caller goes on with its
// checks; true means a child process was given them and waited for. The names are compared as
// text, and with no variable set the process counts as "96".
bool AvecEcrans(const std::string& AEcrans) {
    if (EcransDuProcessus() == AEcrans) return false;
    // The environment goes back to what it was when the test ends.
    setenv("KT_ESSAI_ECRANS", AEcrans.c_str(), 1);
    TProcessusEnfant enfant("ecrans-" + AEcrans);
    EXPECT_EQ(0, enfant.Attendre()) << "le test a échoué avec les écrans " << AEcrans;
    return true;
}

std::string CapturerEcran(const std::string& ANom) {
    const std::string dossier = Variable("KT_CAPTURE_ECRAN");
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (dossier.empty() || !application) return "";
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (!fenetre->isVisible()) continue;
        // Exposure arrives as an event, so the condition itself has to process events; a window
        // grabbed earlier might not have been drawn yet.
        AttendreQue([fenetre] {
            QCoreApplication::processEvents();
            return fenetre->windowHandle() && fenetre->windowHandle()->isExposed();
        });
        fenetre->repaint();
    }
    // What the repaints queued has to reach the display before the grab reads it back.
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nom = ANom;
    if (info) nom = std::string(info->test_suite_name()) + "." + info->name() + "-" + ANom;
    for (char& c : nom)
        if (c == '/') c = '_';
    std::error_code ec;
    std::filesystem::create_directories(dossier, ec);
    const std::string chemin = dossier + "/" + nom + ".png";
    // Window 0 stands for the whole screen, so the capture shows the windows as they lie over each
    // other.
    const QPixmap image = QGuiApplication::primaryScreen()->grabWindow(0);
    if (!image.save(QString::fromStdString(chemin), "PNG")) return "";
    return chemin;
}

} // namespace essais
