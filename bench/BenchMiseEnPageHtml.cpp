// Layout and paint of 1 MiB of HTML (the parser's mixed document) at one width, as 8 documents
// of 128 KiB: our measure stops at 65535 pixels, as the viewer's zone does, and each part stays
// below that, so that both sides lay out all of it. Ours: THtmlDocument::Draw measuring each
// whole document, then painting its top window onto an offscreen bitmap of the layer (as the
// viewer measures then paints); beside it Qt's QTextDocument laying out each whole document
// from the same HTML and painting the same window onto a QImage of the same size. Both parse
// once, before the timing; each repetition lays every document out again and paints its
// window. The ratio is our time over Qt's.

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "bench/DocumentsHtml.h"
#include "bench/RapportRatios.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLargeur = 800;
constexpr int kHauteurFenetre = 1000;
// Taller than any part: the measuring pass never stops at the area's bottom.
constexpr int kHauteurMesure = 1 << 28;
constexpr int kPoints = 8;
constexpr int kMarge = 3;

constexpr int kParties = 8;

const std::string& Document() {
    static const std::string d = bancs::DocumentHtmlMelange(1024 * 1024 / kParties);
    return d;
}

struct TNotre {
    TBitmap Bitmap{kLargeur, kHauteurFenetre};
    std::vector<std::unique_ptr<THtmlDocument>> Docs;

    TNotre() {
        TCanvas* c = Bitmap.Canvas();
        c->Font()->SetPixelsPerInch(KtControlsUtils::DpiCourant());
        c->Font()->SetName(u"Arial");
        c->Font()->SetSize(kPoints);
        c->Font()->SetColor(clBlack);
        for (int i = 0; i < kParties; ++i) {
            auto doc = std::make_unique<THtmlDocument>();
            doc->SetDocMargin(kMarge);
            doc->SetHTMLString(plateforme::DeUtf8(Document()));
            doc->PrepareDocument();
            Docs.push_back(std::move(doc));
        }
    }
    // The sum of the heights; a part cut at the measure's bound says so.
    int Mesurer() {
        int h = 0;
        for (auto& doc : Docs) {
            THtmlDocument::TypeDrawErrors err;
            h += doc->Draw(Bitmap.Canvas(), {0, 0, kLargeur, kHauteurMesure}, {doCalcSize}, err)
                     .Height();
            if (err.Contient(deNotFinished)) std::fprintf(stderr, "Partie coupee a la mesure\n");
        }
        return h;
    }
    void Peindre() {
        for (auto& doc : Docs) {
            THtmlDocument::TypeDrawErrors err;
            doc->Draw(Bitmap.Canvas(), {0, 0, kLargeur, kHauteurFenetre}, {}, err);
        }
    }
};

struct TQt {
    std::vector<std::unique_ptr<QTextDocument>> Docs;
    QImage Image{kLargeur, kHauteurFenetre, QImage::Format_RGB32};

    TQt() {
        for (int i = 0; i < kParties; ++i) {
            auto doc = std::make_unique<QTextDocument>();
            doc->setDefaultFont(QFont(QStringLiteral("Arial"), kPoints));
            doc->setDocumentMargin(kMarge);
            doc->setHtml(QString::fromStdString(Document()));
            doc->setTextWidth(kLargeur);
            Docs.push_back(std::move(doc));
        }
    }
    // Each whole document laid out again: every block marked changed, then its size asked,
    // which finishes the layout.
    int Mesurer() {
        int h = 0;
        for (auto& doc : Docs) {
            doc->markContentsDirty(0, doc->characterCount());
            h += int(doc->documentLayout()->documentSize().height());
        }
        return h;
    }
    void Peindre() {
        for (auto& doc : Docs) {
            Image.fill(Qt::white);
            QPainter p(&Image);
            doc->drawContents(&p, QRectF(0, 0, kLargeur, kHauteurFenetre));
        }
    }
};

template <typename TCote>
TCote& Cote() {
    static TCote cote;
    return cote;
}

template <typename TCote>
void MiseEnPage(benchmark::State& AEtat) {
    TCote& c = Cote<TCote>();
    for (auto _ : AEtat) {
        benchmark::DoNotOptimize(c.Mesurer());
        c.Peindre();
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * kParties * int64_t(Document().size()));
}

BENCHMARK(MiseEnPage<TNotre>)->Name("MiseEnPage1Mio/Document")->Unit(benchmark::kMillisecond);
BENCHMARK(MiseEnPage<TQt>)->Name("MiseEnPage1Mio/QTextDocument")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // No display: the images are drawn offscreen, fonts from the system's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    // The application makes the screen, whose resolution the layout reads.
    TApplication* application = Creer<TApplication>(nullptr);
    // The heights both sides find for the whole document, to read beside the ratio.
    std::printf("Hauteur des documents : %d px (Document), %d px (QTextDocument)\n",
                Cote<TNotre>().Mesurer(), Cote<TQt>().Mesurer());
    const int code = bancs::Principal(argc, argv, {{"Document", "QTextDocument"}});
    FreeAndNil(application);
    plateforme::DetruireApplicationQt();
    return code;
}
