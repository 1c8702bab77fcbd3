/*
 * Compares images pixel by pixel under a tolerance and gives the verdict as a gtest assertion
 * result. A check against a stored reference loads the PNG and then goes through the same
 * comparison as two images in memory. Images are written when a comparison fails or a reference
 * cannot be loaded, under names made from the running test, in a folder the environment can
 * choose.
 */
#include "tests/support/ComparaisonImages.h"

#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace essais {

namespace {

// The suite and test names come first, so two tests may use the same ANom without sharing a file;
// outside a test that prefix is left out. Parameterised tests have slashes in their names, which
// would be taken for folders: suite "Lot/Grille", test "Trace/0" and ANom "fond bleu" give
// "Lot_Grille.Trace_0-fond_bleu". The folder is added after the replacement, so its own slashes
// stay.
std::string NomFichier(const std::string& ANom, const char* ASuffixe) {
    std::string nom;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        nom = std::string(info->test_suite_name()) + "." + info->name() + "-";
    nom += ANom;
    for (char& c : nom)
        if (c == '/' || c == ' ') c = '_';
    return DossierSortieImages() + "/" + nom + ASuffixe;
}

// The largest of the four channel differences, not their sum: (10, 20, 30, 255) against (12, 15,
// 30, 255) gives 5.
int EcartCanaux(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

std::string DossierSortieImages() {
    std::string dossier;
    if (const char* choisi = std::getenv("KT_ESSAI_SORTIE_IMAGES"); choisi && *choisi) {
        dossier = choisi;
    } else {
        char exe[PATH_MAX];
        // readlink writes no terminator, hence the byte kept free for it. On failure n is -1 and
        // the path becomes empty, which leaves "images-essais" relative to the current directory.
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        exe[n > 0 ? n : 0] = '\0';
        dossier = std::filesystem::path(exe).parent_path() / "images-essais";
    }
    std::error_code ec;
    std::filesystem::create_directories(dossier, ec);
    return dossier;
}

::testing::AssertionResult ImagesSemblables(const QImage& AObtenue, const QImage& AAttendue,
                                            TToleranceImage ATolerance, const std::string& ANom) {
    // One common 32-bit format lets the scan lines be read as QRgb below, and keeps a mere
    // difference of storage format from counting.
    const QImage obtenue = AObtenue.convertToFormat(QImage::Format_ARGB32);
    const QImage attendue = AAttendue.convertToFormat(QImage::Format_ARGB32);
    // No tolerance applies to the size, and the loop below relies on this check: it indexes both
    // images with the dimensions of the obtained one.
    if (obtenue.size() != attendue.size()) {
        const std::string chemin = NomFichier(ANom, "-obtenue.png");
        obtenue.save(QString::fromStdString(chemin), "PNG");
        return ::testing::AssertionFailure()
               << ANom << " : taille " << obtenue.width() << "x" << obtenue.height()
               << " au lieu de " << attendue.width() << "x" << attendue.height() << " (" << chemin
               << ")";
    }
    // Differences in red over the obtained image dimmed to a quarter.
    QImage ecarts(obtenue.size(), QImage::Format_ARGB32);
    int64_t differents = 0;
    int ecartMax = 0;
    int xMax = 0;
    int yMax = 0;
    for (int y = 0; y < obtenue.height(); ++y) {
        const auto* o = reinterpret_cast<const QRgb*>(obtenue.constScanLine(y));
        const auto* a = reinterpret_cast<const QRgb*>(attendue.constScanLine(y));
        auto* e = reinterpret_cast<QRgb*>(ecarts.scanLine(y));
        for (int x = 0; x < obtenue.width(); ++x) {
            const int ecart = EcartCanaux(o[x], a[x]);
            // The strict comparison keeps the first pixel, in reading order, among those that
            // share the largest difference.
            if (ecart > ecartMax) {
                ecartMax = ecart;
                xMax = x;
                yMax = y;
            }
            // The limit itself is accepted: with Canal at 2, a difference of 2 passes and 3
            // counts.
            if (ecart > ATolerance.Canal) {
                ++differents;
                e[x] = qRgb(255, 0, 0);
            } else {
                e[x] = qRgb(qGray(o[x]) / 4, qGray(o[x]) / 4, qGray(o[x]) / 4);
            }
        }
    }
    if (differents <= ATolerance.Pixels) return ::testing::AssertionSuccess();
    const std::string cheminObtenue = NomFichier(ANom, "-obtenue.png");
    const std::string cheminEcarts = NomFichier(ANom, "-ecarts.png");
    obtenue.save(QString::fromStdString(cheminObtenue), "PNG");
    ecarts.save(QString::fromStdString(cheminEcarts), "PNG");
    return ::testing::AssertionFailure()
           << ANom << " : " << differents << " pixels diffèrent de plus de " << ATolerance.Canal
           << " (" << ATolerance.Pixels << " admis), écart maximal " << ecartMax << " en (" << xMax
           << ", " << yMax << ") ; images : " << cheminObtenue << ", " << cheminEcarts;
}

::testing::AssertionResult ImageCommeReference(const QImage& AObtenue, const std::string& ARelatif,
                                               TToleranceImage ATolerance) {
    const std::string chemin = std::string(KT_DOSSIER_ESSAIS) + "/" + ARelatif;
    QImage reference;
    if (!reference.load(QString::fromStdString(chemin), "PNG")) {
        // Only the exact value "1" turns on writing in place. The test then passes without any
        // comparison, and later runs compare with the file just written.
        const char* ecrire = std::getenv("KT_ECRIRE_REFERENCES");
        const bool enPlace = ecrire && std::string(ecrire) == "1";
        const std::string cible =
            enPlace ? chemin : NomFichier(std::filesystem::path(ARelatif).stem(), "-obtenue.png");
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(cible).parent_path(), ec);
        AObtenue.save(QString::fromStdString(cible), "PNG");
        if (enPlace) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "image de référence " << chemin << " absente ; obtenue : " << cible;
    }
    return ImagesSemblables(AObtenue, reference, ATolerance,
                            std::filesystem::path(ARelatif).stem().string());
}

} // namespace essais
