// Expanding and collapsing a whole tree display table: `DeployerTout` on 100 000 and
// 1 000 000 nodes, inside the update lock (DebutMiseAJour .. FinMiseAJour, one full update at
// the release) and without it; the full update's three walks alone where nothing changes;
// then one expand per node without the lock, each paying its own visibility update (what a
// bulk change pays when nobody holds the lock), on small trees to show how it grows; then the
// grid's expand-all and collapse-all over the tree (a skinned list showing it, the grid's
// reload and the next paint). The tree is generated with a fixed seed: 1 000 top-level nodes,
// every node in creation order taking 1 to 19 children (10 on average) until the count is
// reached, so depth 4 to 5 and about 90 % leaves. The aim is 1 s at 1M.

#include "lists/data/KtTreeTabAffList.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "serialization/options/OptionsLibrairies.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kLargeur = 1920;
constexpr int kHauteur = 1080;
constexpr int32_t kRacines = 1000;

using TRefArbre = std::unique_ptr<TTableAffTreeList, void (*)(TTableAffTreeList*)>;

// ANoeuds nodes (fixed seed), added inside the update lock: one renumbering at the end.
TRefArbre GenererArbre(int32_t ANoeuds) {
    TRefArbre t(Creer<TTableAffTreeList>(), [](TTableAffTreeList* a) { a->Free(); });
    t->FRafraichissement = [] {};
    std::mt19937 alea(74);
    std::vector<Cardinal> numeros;
    numeros.reserve(size_t(ANoeuds));
    t->DebutMiseAJour();
    for (int32_t i = 0; i < kRacines && i < ANoeuds; ++i)
        numeros.push_back(t->AjouterFils(
            0, 3, TypeTreeNode::DefaultTreeNode(u"Dossier " + IntToStr(i), nullptr)));
    for (size_t pere = 0; numeros.size() < size_t(ANoeuds); ++pere) {
        const int32_t fils = 1 + int32_t(alea() % 19);
        for (int32_t f = 0; f < fils && numeros.size() < size_t(ANoeuds); ++f)
            numeros.push_back(
                t->AjouterFils(numeros[pere], 3,
                               TypeTreeNode::DefaultTreeNode(
                                   u"Noeud " + IntToStr(int32_t(numeros.size())), nullptr)));
    }
    t->FinMiseAJour();
    return t;
}

// One tree per size, made once and kept (the 1M one takes seconds).
TTableAffTreeList& Arbre(int32_t ANoeuds) {
    static std::map<int32_t, TRefArbre> arbres;
    auto it = arbres.find(ANoeuds);
    if (it == arbres.end()) {
        OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
        OptionsLibrairiesCourantes.xi.verifindexes = false;
        const auto debut = std::chrono::steady_clock::now();
        it = arbres.emplace(ANoeuds, GenererArbre(ANoeuds)).first;
        std::fprintf(
            stderr, "tree of %d nodes built in %.2f s\n", ANoeuds,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    return *it->second;
}

// Every node to AEtat (through the lock: one update), so that the timed call changes them all.
void Preparer(TTableAffTreeList& T, bool AEtat) {
    std::vector<Cardinal> sortie;
    T.DebutMiseAJour();
    T.DeployerTout(AEtat, nullptr, sortie);
    T.FinMiseAJour();
}

// range(0): nodes; range(1): 1 expand, 0 collapse.
void BM_DeployerToutVerrou(benchmark::State& AEtat) {
    TTableAffTreeList& t = Arbre(int32_t(AEtat.range(0)));
    const bool deployer = AEtat.range(1) != 0;
    std::vector<Cardinal> sortie;
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        Preparer(t, !deployer);
        AEtat.ResumeTiming();
        t.DebutMiseAJour();
        t.DeployerTout(deployer, nullptr, sortie);
        t.FinMiseAJour();
    }
    AEtat.counters["lignes"] = double(t.GetNombreLignes());
}
BENCHMARK(BM_DeployerToutVerrou)
    ->ArgsProduct({{100000, 1000000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DeployerToutSansVerrou(benchmark::State& AEtat) {
    TTableAffTreeList& t = Arbre(int32_t(AEtat.range(0)));
    const bool deployer = AEtat.range(1) != 0;
    std::vector<Cardinal> sortie;
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        Preparer(t, !deployer);
        AEtat.ResumeTiming();
        t.DeployerTout(deployer, nullptr, sortie);
    }
    AEtat.counters["lignes"] = double(t.GetNombreLignes());
}
BENCHMARK(BM_DeployerToutSansVerrou)
    ->ArgsProduct({{100000, 1000000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The full update's three parts on the expanded 1M tree where nothing changes (range(0): the
// flag; 1 renumbering, 4 check constraints, 2 visibility): the walks' own price, which the
// release of the lock pays on top of the pass.
void BM_MiseAJour(benchmark::State& AEtat) {
    TTableAffTreeList& t = Arbre(1000000);
    Preparer(t, true);
    for (auto _ : AEtat)
        t.MettreAJour(int32_t(AEtat.range(0)));
}
BENCHMARK(BM_MiseAJour)->Arg(1)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each node expanded on its own, no lock: one visibility update per node, over the whole
// tree each time (the per-node price a bulk change pays without the lock).
void BM_DeployerParNoeud(benchmark::State& AEtat) {
    TTableAffTreeList& t = Arbre(int32_t(AEtat.range(0)));
    std::vector<Cardinal> sortie;
    const std::vector<Cardinal> numeros = t.GetNumerosNoeuds();
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        Preparer(t, false);
        AEtat.ResumeTiming();
        for (const Cardinal numero : numeros)
            t.Deployer(numero, true, nullptr, sortie);
    }
    AEtat.counters["lignes"] = double(t.GetNombreLignes());
}
BENCHMARK(BM_DeployerParNoeud)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// --- the grid over the tree ----------------------------------------------------------------

class TColonneArbre : public TInfoColonne {
    KT_CLASSE(TColonneArbre, TInfoColonne)
public:
    TTableAffTreeList* Table = nullptr;
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfos) override {
        const TypeTreeNode* n = Table->Contenu(ANumero);
        if (!n) return false;
        AInfos.CreateStd(n->Caption, taLeftJustify, {});
        return true;
    }
};

} // namespace

KT_DEFINIR_CLASSE(TColonneArbre, TInfoColonne)

namespace {

struct TBancGrille {
    TApplication* App = nullptr;
    TForm* Fiche = nullptr;
    TKtCustomSkinListe* Liste = nullptr;
    TTableAffTreeList* Table = nullptr;
};

TBancGrille& BancGrille() {
    static TBancGrille b = [] {
        TBancGrille c;
        c.Table = &Arbre(1000000);
        c.App = Creer<TApplication>(nullptr);
        c.Fiche = Creer<TForm>(c.App, CreateNew);
        c.Fiche->SetBounds(0, 0, kLargeur + 20, kHauteur + 20);
        c.Liste = Creer<TKtCustomSkinListe>(c.Fiche);
        c.Liste->SetParent(c.Fiche);
        c.Liste->SetBounds(0, 0, kLargeur, kHauteur);
        c.Liste->BeginUpdate();
        for (int i = 0; i < 3; ++i) {
            auto* colonne = new TColonneArbre;
            colonne->Table = c.Table;
            colonne->CreateTitre(u"C" + IntToStr(i), u"C" + IntToStr(i), u"C" + IntToStr(i),
                                 kLargeur / 3 - 4, {}, false, nullptr);
            c.Liste->AjouterColonne(colonne);
        }
        // The table's interfacer hands the grid's expand-all to the tree's DeployerTout.
        c.Liste->SetInterfaceur(c.Table->Interfaceur());
        c.Liste->SetNombreLignes(c.Table->GetNombreLignes(), 0);
        c.Liste->EndUpdate();
        return c;
    }();
    return b;
}

// range(0): 1 expand all, 0 collapse all; range(1): 1 with the next paint; range(2): 0 with
// the list's two labels (line count, selection) hidden, which the grid updates at each line
// the table tells it changed.
void BM_GrilleDeployerTout(benchmark::State& AEtat) {
    TBancGrille& b = BancGrille();
    TKorvaListe& g = *b.Liste->Liste();
    const bool deployer = AEtat.range(0) != 0;
    const bool libelles = AEtat.range(2) != 0;
    b.Liste->LibelleExtraction()->SetVisible(libelles);
    b.Liste->LibelleSelection()->SetVisible(libelles);
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        g.DeployerToutesLignes(!deployer);
        g.PeindreBitmap();
        AEtat.ResumeTiming();
        g.DeployerToutesLignes(deployer);
        if (AEtat.range(1) != 0) g.PeindreBitmap();
    }
    AEtat.counters["lignes"] = double(g.RowCount() - g.FixedRows());
    b.Liste->LibelleExtraction()->SetVisible(true);
    b.Liste->LibelleSelection()->SetVisible(true);
}
BENCHMARK(BM_GrilleDeployerTout)
    ->ArgsProduct({{1, 0}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plateforme::DetruireApplicationQt();
    return 0;
}
