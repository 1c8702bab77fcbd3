// The class library's alignment: a shown offscreen form of 2 000 nested controls (panels
// holding a top bar, a left panel, a client panel, a bottom bar and a leaf anchored to the
// bottom right, down to 2 000 controls) realigned after each resize of the form, each
// control's QWidget peer moved through the alignment's fixer; beside the same 2 000 widgets
// given the same rectangles by plain QWidget::setGeometry calls. The ratio is our time over
// Qt's: what the alignment itself (the children's descriptions, the ordering, margins and
// anchors) costs on top of moving the widgets. The same tree made of real TWinControl
// panels, the form resized by SetBounds, adds what the controls' own SetBounds costs.

#include "bench/RapportRatios.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Alignement.h"
#include "platform/vcl/AlignementControles.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"

#include <benchmark/benchmark.h>

#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

using namespace Alignement;

namespace {

constexpr int kControles = 2000;
constexpr TRect kPadding{2, 2, 2, 2};

struct TNoeud {
    QWidget* Widget = nullptr;
    std::vector<Element> Enfants;
    std::vector<int> Noeuds; // per child, its node index (-1: a leaf)
    std::vector<QWidget*> Widgets;
};

class TArbre {
public:
    TArbre() {
        FRacine = std::make_unique<QWidget>();
        FRacine->setGeometry(0, 0, 1600, 1200);
        FNoeuds.push_back({FRacine.get(), {}, {}, {}});
        std::deque<int> file{0};
        int controles = 0;
        while (controles < kControles && !file.empty()) {
            const int n = file.front();
            file.pop_front();
            const uint8_t aligns[] = {Haut, Gauche, Client, Bas, Aucun};
            for (uint8_t a : aligns) {
                if (controles == kControles) break;
                Element e;
                e.Align = a;
                e.Ancres = a == Aucun ? uint8_t(AncreDroite | AncreBas) : AncresDeAlign(a);
                e.AvecMarges = a == Haut;
                e.Bornes = Bounds(0, 0, a == Gauche ? 60 : 10, a == Bas ? 8 : 12);
                auto* w = new QWidget(FNoeuds[static_cast<std::size_t>(n)].Widget);
                int enfant = -1;
                if (a == Gauche || a == Client) {
                    enfant = static_cast<int>(FNoeuds.size());
                    FNoeuds.push_back({w, {}, {}, {}});
                    file.push_back(enfant);
                }
                TNoeud& noeud = FNoeuds[static_cast<std::size_t>(n)];
                noeud.Enfants.push_back(e);
                noeud.Noeuds.push_back(enfant);
                noeud.Widgets.push_back(w);
                ++controles;
            }
        }
        FRacine->show();
        Redimensionner(0);
        // The anchored leaves keep their distances to the bottom right from here on.
        Prendre(0, {1600, 1200});
    }

    // The form at its first or second size, then realigned down the tree.
    void Redimensionner(int ATaille) {
        const TPoint t = ATaille ? TPoint{1640, 1230} : TPoint{1600, 1200};
        FRacine->setGeometry(0, 0, t.X, t.Y);
        Realigner(0, t);
    }

    // The rectangles every widget has now, in one list.
    std::vector<std::pair<QWidget*, QRect>> Geometries() const {
        std::vector<std::pair<QWidget*, QRect>> v;
        for (const TNoeud& n : FNoeuds)
            for (QWidget* w : n.Widgets)
                v.emplace_back(w, w->geometry());
        return v;
    }

private:
    void Realigner(int ANoeud, TPoint ATaille) {
        TNoeud& n = FNoeuds[static_cast<std::size_t>(ANoeud)];
        TRect piece = Rect(kPadding.Left, kPadding.Top, ATaille.X - kPadding.Right,
                           ATaille.Y - kPadding.Bottom);
        Aligner(n.Enfants, -1, piece, ATaille, [&n](std::size_t AIndex, TRect& ABornes, bool) {
            ABornes.Right = ABornes.Left + std::max(ABornes.Width(), 0);
            ABornes.Bottom = ABornes.Top + std::max(ABornes.Height(), 0);
            if (ABornes != n.Enfants[AIndex].Bornes)
                n.Widgets[AIndex]->setGeometry(ABornes.Left, ABornes.Top, ABornes.Width(),
                                               ABornes.Height());
        });
        for (std::size_t i = 0; i < n.Enfants.size(); ++i)
            if (n.Noeuds[i] >= 0) {
                const TRect& b = FNoeuds[static_cast<std::size_t>(ANoeud)].Enfants[i].Bornes;
                Realigner(n.Noeuds[i], {b.Width(), b.Height()});
            }
    }

    void Prendre(int ANoeud, TPoint ATaille) {
        TNoeud& n = FNoeuds[static_cast<std::size_t>(ANoeud)];
        for (std::size_t i = 0; i < n.Enfants.size(); ++i) {
            Element& e = n.Enfants[i];
            if (e.Align == Aucun) MettreAJourReglesAncrage(e, ATaille);
            if (n.Noeuds[i] >= 0) Prendre(n.Noeuds[i], {e.Bornes.Width(), e.Bornes.Height()});
        }
    }

    std::unique_ptr<QWidget> FRacine;
    std::vector<TNoeud> FNoeuds;
};

void Aligne(benchmark::State& AEtat) {
    TArbre arbre;
    int taille = 0;
    for (auto _ : AEtat) {
        taille ^= 1;
        arbre.Redimensionner(taille);
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * kControles);
}

void GeometrieQt(benchmark::State& AEtat) {
    TArbre arbre;
    // The same moves as the alignment makes: the rectangles of both sizes, computed once.
    arbre.Redimensionner(1);
    const auto b = arbre.Geometries();
    arbre.Redimensionner(0);
    const auto a = arbre.Geometries();
    int taille = 0;
    for (auto _ : AEtat) {
        taille ^= 1;
        for (const auto& [w, r] : taille ? b : a)
            w->setGeometry(r);
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * kControles);
}

// The same tree of real controls: TWinControl panels with their peers, the form resized
// through SetBounds; each control's own SetBounds (its checks, messages and peer geometry)
// comes on top of the alignment.
class TArbreControles {
public:
    TArbreControles() {
        FForme = std::make_unique<TWinControl>(nullptr);
        FForme->SetBounds(0, 0, 1600, 1200);
        FForme->Padding()->SetBounds(2, 2, 2, 2);
        FForme->DisableAlign();
        std::deque<TWinControl*> file{FForme.get()};
        int controles = 0;
        while (controles < kControles && !file.empty()) {
            TWinControl* p = file.front();
            file.pop_front();
            for (TAlign a : {alTop, alLeft, alClient, alBottom, alNone}) {
                if (controles == kControles) break;
                auto* c = new TWinControl(p);
                c->SetBounds(0, 0, a == alLeft ? 60 : 10, a == alBottom ? 8 : 12);
                c->SetAlignWithMargins(a == alTop);
                c->SetParent(p);
                c->SetAlign(a);
                if (a == alNone) c->SetAnchors(TAnchors{akRight, akBottom});
                c->Padding()->SetBounds(2, 2, 2, 2);
                if (a == alLeft || a == alClient) file.push_back(c);
                if (a == alClient && !FClient) FClient = c;
                ++controles;
            }
        }
        FForme->EnableAlign();
        FForme->Widget()->show();
    }
    void Redimensionner(int ATaille) {
        if (ATaille)
            FForme->SetBounds(0, 0, 1640, 1230);
        else
            FForme->SetBounds(0, 0, 1600, 1200);
    }

    // The form's client panel: 1600 - 2 x 2 padding - 60 left = 1536 wide at the first
    // size, 40 more at the second.
    int32_t LargeurClient() const { return FClient->Width(); }

private:
    std::unique_ptr<TWinControl> FForme;
    TWinControl* FClient = nullptr;
};

void AligneControles(benchmark::State& AEtat) {
    TArbreControles arbre;
    arbre.Redimensionner(1);
    const int32_t grande = arbre.LargeurClient();
    arbre.Redimensionner(0);
    if (grande - arbre.LargeurClient() != 40) AEtat.SkipWithError("les contrôles ne suivent pas");
    int taille = 0;
    for (auto _ : AEtat) {
        taille ^= 1;
        arbre.Redimensionner(taille);
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * kControles);
}

BENCHMARK(AligneControles)->Name("Realignement2000/Controles")->Unit(benchmark::kMillisecond);
BENCHMARK(Aligne)->Name("Realignement2000/Alignement")->Unit(benchmark::kMillisecond);
BENCHMARK(GeometrieQt)->Name("Realignement2000/QWidget")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    const int code =
        bancs::Principal(argc, argv, {{"Alignement", "QWidget"}, {"Controles", "QWidget"}});
    plateforme::DetruireApplicationQt();
    return code;
}
