// The floor of the console's start: a bare Qt widget application on the offscreen platform
// that shows a main window of the console's size, with a menu bar and a status bar, renders
// it into an image, writes it as a PNG beside itself and ends.

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QMainWindow fenetre;
    fenetre.menuBar()->addMenu(QStringLiteral("Fichier"));
    fenetre.statusBar()->showMessage(QStringLiteral("Prêt"));
    fenetre.resize(1024, 700);
    fenetre.show();
    QApplication::processEvents();
    QImage image(fenetre.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    fenetre.render(&image);
    return image.save(QCoreApplication::applicationFilePath() + QStringLiteral(".png"), "PNG") ? 0
                                                                                               : 1;
}
