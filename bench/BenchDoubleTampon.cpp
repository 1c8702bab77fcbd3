// The double-buffered control repainting a 1920 x 1080 area that hosts 500 windowless controls
// (a face in its colour and a caption each), beside the same drawing done by one bare QPainter.
//
// - `DoubleTampon`: the control marked dirty, then painted as its window is (background erase,
//   then paint) onto a screen bitmap: the picture rebuilt (background fill, the 500 controls
//   placed, shown and drawn through their canvases), then copied to the screen.
// - `QPainter`: a back image filled, the same 500 faces and captions drawn on it, then the image
//   drawn onto a screen image of the same size.
//
// `Reconstruction` measures both whole repaints; `Copie` the ordinary paint of an unchanged
// picture (the control's erase and paint copies, Qt's one image copy). Each ratio is our time
// over Qt's.

#include "CommunProduits/Affichage/controls/KtDoubleBufferedCtrl.h"
#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "bench/RapportRatios.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"

#include <benchmark/benchmark.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int kLargeur = 1920;
constexpr int kHauteur = 1080;
constexpr int kColonnes = 20;
constexpr int kLignes = 25;
constexpr int kLargeurCase = kLargeur / kColonnes;
constexpr int kHauteurCase = kHauteur / kLignes;
constexpr int kMarge = 4;

TColor CouleurCase(int I) {
    return TColor(((I * 37) & 0xFF) | (((I * 91) & 0xFF) << 8) | (((I * 53) & 0xFF) << 16));
}

TRect RectCase(int I) {
    return Bounds((I % kColonnes) * kLargeurCase + kMarge, (I / kColonnes) * kHauteurCase + kMarge,
                  kLargeurCase - 2 * kMarge, kHauteurCase - 2 * kMarge);
}

String Libelle(int I) {
    return u"Case n° " + plateforme::DeUtf8(std::to_string(I));
}

// A face and its caption.
class TCaseBanc : public TDrawControl {
    KT_CLASSE(TCaseBanc, TDrawControl)
public:
    using TDrawControl::TDrawControl;
    void Dessiner() override {
        TCanvas* c = GetCanvas();
        c->Brush()->SetColor(Colors.FClientColor);
        const TRect r = GetRect();
        c->FillRect(r);
        c->TextRect(r, r.Left + 3, r.Top + 3, Caption);
    }
    int32_t LargeurCalculee() override { return kLargeurCase; }
};
KT_DEFINIR_CLASSE(TCaseBanc, TDrawControl)

class THoteBanc : public TKtDoubleBufferedCtrl {
    KT_CLASSE(THoteBanc, TKtDoubleBufferedCtrl)
public:
    explicit THoteBanc(TComponent* AOwner) : TKtDoubleBufferedCtrl(AOwner) {
        for (int i = 0; i < kColonnes * kLignes; ++i) {
            auto* c = Creer<TCaseBanc>(this, GetCanvas(), CanvasFenetre(), false, crHandPoint);
            c->SetCouleurs(TCtrlColors::CreateMulti(clBlack, CouleurCase(i), clNone, 0));
            c->SetCaption(Libelle(i));
            AjouterControle(c);
        }
    }
    void DessinerBuffer(int32_t, int32_t) override {
        for (size_t i = 0; i < Controles().size(); ++i) {
            Controles()[i]->SetBounds(RectCase(int(i)));
            Controles()[i]->SetVisible(true);
        }
    }
};
KT_DEFINIR_CLASSE(THoteBanc, TKtDoubleBufferedCtrl)

struct TNotre {
    TForm* Fiche;
    THoteBanc* Hote;
    TBitmap Ecran{kLargeur, kHauteur};

    TNotre() {
        Ecran.SetPixelFormat(pf32bit);
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(0, 0, kLargeur, kHauteur);
        Hote = Creer<THoteBanc>(Fiche);
        Hote->SetParent(Fiche);
        Hote->SetBounds(0, 0, kLargeur, kHauteur);
        Hote->SetColor(clWhite);
        Peindre();
    }
    ~TNotre() { FreeAndNil(Fiche); }
    void Peindre() {
        TCanvas* c = Ecran.Canvas();
        Hote->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(c), 0);
        Hote->Perform(WM_PAINT, reinterpret_cast<WPARAM>(c), 0);
    }
    void Reconstruire() {
        Hote->Invalidate();
        Peindre();
    }
    void Copier() { Peindre(); }
};

struct TQt {
    QImage Tampon{kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied};
    QImage Ecran{kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied};
    std::vector<QString> Libelles;
    std::vector<QColor> Couleurs;
    QFont Police{QStringLiteral("Arial")};

    TQt() {
        Police.setPixelSize(11);
        for (int i = 0; i < kColonnes * kLignes; ++i) {
            Libelles.push_back(QString::fromUtf8("Case n° ") + QString::number(i));
            const TColor c = CouleurCase(i);
            Couleurs.emplace_back(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
    void Reconstruire() {
        {
            QPainter p(&Tampon);
            p.fillRect(0, 0, kLargeur, kHauteur, Qt::white);
            p.setFont(Police);
            p.setPen(Qt::black);
            for (int i = 0; i < kColonnes * kLignes; ++i) {
                const TRect r = RectCase(i);
                const QRect q(r.Left, r.Top, r.Width(), r.Height());
                p.fillRect(q, Couleurs[size_t(i)]);
                p.drawText(q.adjusted(3, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                           Libelles[size_t(i)]);
            }
        }
        Copier();
    }
    void Copier() {
        QPainter p(&Ecran);
        p.drawImage(0, 0, Tampon);
    }
};

// Made in main, under the application, and freed before it.
TNotre* gNotre = nullptr;
TQt* gQt = nullptr;

template <typename TCote>
TCote& Cote() {
    if constexpr (std::is_same_v<TCote, TNotre>)
        return *gNotre;
    else
        return *gQt;
}

template <typename TCote>
void Reconstruction(benchmark::State& AEtat) {
    TCote& c = Cote<TCote>();
    for (auto _ : AEtat)
        c.Reconstruire();
}

template <typename TCote>
void Copie(benchmark::State& AEtat) {
    TCote& c = Cote<TCote>();
    for (auto _ : AEtat)
        c.Copier();
}

BENCHMARK(Reconstruction<TNotre>)
    ->Name("Reconstruction1080p500/DoubleTampon")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Reconstruction<TQt>)
    ->Name("Reconstruction1080p500/QPainter")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Copie<TNotre>)->Name("Copie1080p/DoubleTampon")->Unit(benchmark::kMillisecond);
BENCHMARK(Copie<TQt>)->Name("Copie1080p/QPainter")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // No display: the pictures are drawn offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    TApplication* application = Creer<TApplication>(nullptr);
    auto notre = std::make_unique<TNotre>();
    auto qt = std::make_unique<TQt>();
    gNotre = notre.get();
    gQt = qt.get();
    const int code = bancs::Principal(argc, argv, {{"DoubleTampon", "QPainter"}});
    notre.reset();
    qt.reset();
    FreeAndNil(application);
    plateforme::DetruireApplicationQt();
    return code;
}
