// The class library's canvas over Qt: 10 000 rectangles filled and 10 000 texts written on an
// offscreen 1920x1080 bitmap through TCanvas (TCanevasQt, as a form's paint code calls it),
// beside a bare QPainter doing the same glyph work on the same image: the same fills, the
// same glyph runs (the canvas's glyphs at its whole-pixel positions, placed once before the
// timing) and the same opaque background boxes. The ratio is our time over QPainter's: what
// the canvas's own steps (colour and font state, GDI rectangle and baseline rules, text
// measure and placement) cost on top of Qt's drawing. Before timing, both sides draw once and
// their images must be equal pixel for pixel, or the run stops.

#include "bench/RapportRatios.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kLargeur = 1920;
constexpr int kHauteur = 1080;
constexpr int kAppels = 10000;
constexpr int kTextes = 16;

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
        for (int i = 0; i < kTextes; ++i)
            v.push_back(plateforme::DeUtf8("Élément " + std::to_string(i * 7919)));
        return v;
    }();
    return textes;
}

// The text's background: opaque boxes in the brush colour (a solid brush, as paint code
// leaves it after filling), or none (the brush made clear before the text).
enum class TFond { Opaque, Transparent };

TPoliceGdi Police() {
    TPoliceGdi police;
    police.Nom = u"Liberation Sans";
    police.Hauteur = -11;
    return police;
}

void PreparerCanevas(TCanevasQt& ACanevas) {
    ACanevas.Font()->SetName(Police().Nom);
    ACanevas.Font()->SetHeight(Police().Hauteur);
    ACanevas.Font()->SetColor(clBlack);
}

void DessinerCanevas(TCanevasQt& ACanevas, TFond AFond) {
    const auto& cellules = Cellules();
    const auto& textes = Textes();
    for (int i = 0; i < kAppels; ++i) {
        ACanevas.Brush()->SetColor(cellules[i].Couleur);
        ACanevas.Brush()->SetStyle(bsSolid);
        ACanevas.FillRect(cellules[i].Rect);
        if (AFond == TFond::Transparent) ACanevas.Brush()->SetStyle(bsClear);
        ACanevas.TextOut(cellules[i].Rect.Left + 1, cellules[i].Rect.Top + 1, textes[i % kTextes]);
    }
    ACanevas.LibererPeintre();
}

// The bare side's glyph runs, made once from the glyphs and positions the text unit gives:
// what any caller that places its glyphs itself would keep.
struct TTexteBrut {
    QGlyphRun Suite;
    QRect Boite; // the opaque box, at the text's top-left
};

struct TDessinBrut {
    QRawFont Police;
    std::vector<TTexteBrut> Textes;
};

TDessinBrut PreparerBrut() {
    const TPoliceGdi police = Police();
    const TMetriquesPoliceGdi m = TexteGdi::Metriques(police);
    QFont qt(QString::fromUtf16(m.Famille.data(), qsizetype(m.Famille.size())));
    qt.setStyleStrategy(QFont::NoFontMerging);
    qt.setPixelSize(m.Em);
    TDessinBrut d;
    d.Police = QRawFont::fromFont(qt);
    for (const String& t : Textes()) {
        const QString texte = QString::fromUtf16(t.data(), qsizetype(t.size()));
        const QList<quint32> glyphes = d.Police.glyphIndexesForString(texte);
        const std::vector<int32_t> fins = TexteGdi::PositionsTexte(police, t);
        QList<QPointF> positions;
        for (qsizetype g = 0; g < glyphes.size(); ++g)
            positions.push_back(QPointF(g == 0 ? 0 : fins[size_t(g - 1)], m.Texte.tmAscent));
        TTexteBrut brut;
        brut.Suite.setRawFont(d.Police);
        brut.Suite.setGlyphIndexes(glyphes);
        brut.Suite.setPositions(positions);
        brut.Boite = QRect(0, 0, fins.back(), m.Texte.tmHeight);
        d.Textes.push_back(brut);
    }
    return d;
}

QColor VersQColor(TColor ACouleur) {
    return QColor(ACouleur & 0xFF, (ACouleur >> 8) & 0xFF, (ACouleur >> 16) & 0xFF);
}

void DessinerBrut(QImage& AImage, const TDessinBrut& ADessin, TFond AFond) {
    const auto& cellules = Cellules();
    QPainter peintre(&AImage);
    peintre.setPen(Qt::black);
    for (int i = 0; i < kAppels; ++i) {
        const TRect& r = cellules[i].Rect;
        const QColor couleur = VersQColor(cellules[i].Couleur);
        peintre.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), couleur);
        const TTexteBrut& texte = ADessin.Textes[size_t(i % kTextes)];
        const QPoint origine(r.Left + 1, r.Top + 1);
        if (AFond == TFond::Opaque) peintre.fillRect(texte.Boite.translated(origine), couleur);
        peintre.drawGlyphRun(origine, texte.Suite);
    }
}

QImage ImageBlanche() {
    QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void Canevas(benchmark::State& AEtat, TFond AFond) {
    QImage image = ImageBlanche();
    TCanevasQt canevas(&image);
    PreparerCanevas(canevas);
    for (auto _ : AEtat)
        DessinerCanevas(canevas, AFond);
    benchmark::DoNotOptimize(image.constBits());
}

void QPainterDirect(benchmark::State& AEtat, TFond AFond) {
    QImage image = ImageBlanche();
    const TDessinBrut dessin = PreparerBrut();
    for (auto _ : AEtat)
        DessinerBrut(image, dessin, AFond);
    benchmark::DoNotOptimize(image.constBits());
}

// Both sides once on fresh images: any pixel apart stops the run, since the timings would
// then compare different work.
bool MemesPixels(TFond AFond, const char* ANom) {
    QImage canvas = ImageBlanche();
    {
        TCanevasQt canevas(&canvas);
        PreparerCanevas(canevas);
        DessinerCanevas(canevas, AFond);
    }
    QImage brut = ImageBlanche();
    DessinerBrut(brut, PreparerBrut(), AFond);
    int ecarts = 0;
    for (int y = 0; y < kHauteur; ++y)
        for (int x = 0; x < kLargeur; ++x)
            if (canvas.pixel(x, y) != brut.pixel(x, y) && ecarts++ == 0)
                std::fprintf(stderr, "%s: first pixel apart at (%d, %d): %08x against %08x\n", ANom,
                             x, y, canvas.pixel(x, y), brut.pixel(x, y));
    if (ecarts != 0)
        std::fprintf(stderr, "%s: %d pixels differ between the canvas and QPainter\n", ANom,
                     ecarts);
    return ecarts == 0;
}

BENCHMARK_CAPTURE(Canevas, Opaque, TFond::Opaque)
    ->Name("FillRectTextOut/Opaque/Canevas")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QPainterDirect, Opaque, TFond::Opaque)
    ->Name("FillRectTextOut/Opaque/QPainter")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Canevas, Transparent, TFond::Transparent)
    ->Name("FillRectTextOut/Transparent/Canevas")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QPainterDirect, Transparent, TFond::Transparent)
    ->Name("FillRectTextOut/Transparent/QPainter")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // No display: the images are drawn offscreen, fonts from the system's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    int code = 1;
    if (MemesPixels(TFond::Opaque, "Opaque") && MemesPixels(TFond::Transparent, "Transparent"))
        code = bancs::Principal(argc, argv, {{"Canevas", "QPainter"}});
    plateforme::DetruireApplicationQt();
    return code;
}
