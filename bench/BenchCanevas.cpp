// The class library's canvas over Qt: 10 000 rectangles filled and 10 000 texts written on an
// offscreen 1920x1080 bitmap through TCanvas (TCanevasQt, as a form's paint code calls it),
// beside the same calls straight on one QPainter over the same image. The ratio is our time
// over QPainter's: what the canvas's own steps (colour and font state, GDI rectangle and
// baseline rules, text conversion) cost on top of Qt's drawing.

#include "bench/RapportRatios.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kLargeur = 1920;
constexpr int kHauteur = 1080;
constexpr int kAppels = 10000;

// The same cells, colours and texts for both sides: a grid of 100 x 100 cells over the image.
struct TCellule {
    TRect Rect;
    TColor Couleur;
};

const std::vector<TCellule>& Cellules() {
    static const std::vector<TCellule> cellules = [] {
        std::vector<TCellule> v;
        for (int i = 0; i < kAppels; ++i) {
            const int x = (i % 100) * kLargeur / 100;
            const int y = (i / 100) * kHauteur / 100;
            const TColor couleur = TColor(((i * 37) & 0xFF) | ((i * 11) & 0xFF) << 8 | 0x80 << 16);
            v.push_back({TRect{x, y, x + kLargeur / 100, y + kHauteur / 100 + 8}, couleur});
        }
        return v;
    }();
    return cellules;
}

const std::vector<String>& Textes() {
    static const std::vector<String> textes = [] {
        std::vector<String> v;
        for (int i = 0; i < 16; ++i)
            v.push_back(plateforme::DeUtf8("Élément " + std::to_string(i * 7919)));
        return v;
    }();
    return textes;
}

QColor VersQColor(TColor ACouleur) {
    return QColor(ACouleur & 0xFF, (ACouleur >> 8) & 0xFF, (ACouleur >> 16) & 0xFF);
}

void Canevas(benchmark::State& AEtat) {
    QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanevasQt canevas(&image);
    canevas.Font()->SetName(u"Liberation Sans");
    canevas.Font()->SetHeight(-11);
    canevas.SetBkMode(TRANSPARENT);
    const auto& cellules = Cellules();
    const auto& textes = Textes();
    for (auto _ : AEtat) {
        for (int i = 0; i < kAppels; ++i) {
            canevas.Brush()->SetColor(cellules[i].Couleur);
            canevas.FillRect(cellules[i].Rect);
            canevas.TextOut(cellules[i].Rect.Left + 1, cellules[i].Rect.Top + 1, textes[i % 16]);
        }
        canevas.LibererPeintre();
    }
    benchmark::DoNotOptimize(image.constBits());
}

void QPainterDirect(benchmark::State& AEtat) {
    QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPixelSize(11);
    const int ascendante = QFontMetrics(police).ascent();
    const auto& cellules = Cellules();
    std::vector<QString> textes;
    for (const String& t : Textes())
        textes.push_back(QString::fromUtf16(t.data(), qsizetype(t.size())));
    for (auto _ : AEtat) {
        QPainter peintre(&image);
        peintre.setFont(police);
        peintre.setPen(Qt::black);
        for (int i = 0; i < kAppels; ++i) {
            const TRect& r = cellules[i].Rect;
            peintre.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()),
                             VersQColor(cellules[i].Couleur));
            peintre.drawText(r.Left + 1, r.Top + 1 + ascendante, textes[i % 16]);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
}

BENCHMARK(Canevas)->Name("FillRectTextOut/Canevas")->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterDirect)->Name("FillRectTextOut/QPainter")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // No display: the images are drawn offscreen, fonts from the system's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    const int code = bancs::Principal(argc, argv, {{"Canevas", "QPainter"}});
    plateforme::DetruireApplicationQt();
    return code;
}
