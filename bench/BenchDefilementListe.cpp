// Scrolling a skinned list of 1 000 000 lines (1920x1080, 8 columns over a display table):
// the vertical scroll bar's thumb dragged to random positions (scTrack) and line steps, both
// through the platform's scroll bar (the code a Qt slider move reaches), with 0 % and 99 % of
// the rows hidden (height 0, as a search hides them); each event alone, then with the repaint
// it causes (the grid's paint pass into its bitmap). Then one line changed in the display
// table: the grid's invalidations are counted (aim: one) and the change is timed; and the
// rebuild of the rows' running sums after a change of counts (paid once, at the next event).
// The aim of an event with its repaint is one frame at 60 Hz, 16.7 ms; of a line change,
// 1 ms.

#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/EtenduesListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "serialization/options/OptionsLibrairies.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace {

constexpr int kLargeur = 1920;
constexpr int kHauteur = 1080;
constexpr int kLignes = 1000000;
constexpr int kColonnes = 8;

struct TypeLigneDefilement {
    Integer Code;
    String Nom;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneDefilement, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri))

namespace {

using TTableDefilement = TXiTableAffListe<TypeLigneDefilement>;

class TColonneDefilement : public TInfoColonne {
    KT_CLASSE(TColonneDefilement, TInfoColonne)
public:
    TTableDefilement* Table = nullptr;
    int Champ = 0;

    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneDefilement* l = Table->Contenu(ANumero);
        if (!l) return false;
        if (Champ % 2 == 0)
            AInfosCell.CreateNombre(l->Code + Champ, 0, azDefaut, false);
        else
            AInfosCell.CreateStd(l->Nom, taLeftJustify, {});
        AInfosCell.Alterne = true;
        return true;
    }
};

// The grid counts the invalidations it is asked for.
class TGrilleComptee : public TKorvaListeSkin {
    KT_CLASSE(TGrilleComptee, TKorvaListeSkin)
public:
    using TKorvaListeSkin::TKorvaListeSkin;
    void Invalidate() override {
        ++Invalidations;
        TKorvaListeSkin::Invalidate();
    }
    int64_t Invalidations = 0;
};

class TListeComptee : public TKtCustomSkinListe {
    KT_CLASSE(TListeComptee, TKtCustomSkinListe)
public:
    using TKtCustomSkinListe::TKtCustomSkinListe;

protected:
    TKorvaListe* CreerListe() override { return Creer<TGrilleComptee>(this); }
};

} // namespace

KT_DEFINIR_CLASSE(TColonneDefilement, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleComptee, TKorvaListeSkin)
KT_DEFINIR_CLASSE(TListeComptee, TKtCustomSkinListe)

namespace {

struct TBanc {
    TApplication* App = nullptr;
    TForm* Fiche = nullptr;
    TListeComptee* Liste = nullptr;
    TTableDefilement* Table = nullptr;
    int Masquees = -1; // the share of hidden rows now set, in percent
    TGrilleComptee& Grille() { return *static_cast<TGrilleComptee*>(Liste->Liste()); }
};

TBanc& Banc() {
    static TBanc b = [] {
        TBanc c;
        OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
        OptionsLibrairiesCourantes.xi.verifindexes = false;
        c.App = Creer<TApplication>(nullptr);
        c.Fiche = Creer<TForm>(c.App, CreateNew);
        c.Fiche->SetBounds(0, 0, kLargeur + 20, kHauteur + 20);
        c.Table = Creer<TTableDefilement>();
        for (int i = 0; i < kLignes; ++i)
            c.Table->AjouterLigne(TypeLigneDefilement{100000 + i, u"Ligne " + IntToStr(i), i});
        c.Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        c.Liste = Creer<TListeComptee>(c.Fiche);
        c.Liste->SetParent(c.Fiche);
        c.Liste->SetBounds(0, 0, kLargeur, kHauteur);
        c.Liste->BeginUpdate();
        for (int i = 0; i < kColonnes; ++i) {
            auto* colonne = new TColonneDefilement;
            colonne->Table = c.Table;
            colonne->Champ = i;
            colonne->CreateTitre(u"C" + IntToStr(i), u"C" + IntToStr(i), u"C" + IntToStr(i),
                                 kLargeur / kColonnes - 4, {}, false, nullptr);
            c.Liste->AjouterColonne(colonne);
        }
        c.Liste->SetInterfaceur(c.Table->Interfaceur());
        c.Liste->SetNombreLignes(kLignes, 0);
        c.Liste->EndUpdate();
        return c;
    }();
    return b;
}

// 0 or 99 % of the data rows 0 high, the others at the default height (fixed seed).
void Masquer(int APourcent) {
    TBanc& b = Banc();
    if (b.Masquees == APourcent) return;
    TKorvaListe& g = b.Grille();
    b.Liste->BeginUpdate();
    g.SetDefaultRowHeight(g.DefaultRowHeight());
    std::mt19937 alea(65);
    if (APourcent > 0)
        for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r)
            if (int(alea() % 100) < APourcent) g.SetRowHeight(r, 0);
    b.Liste->EndUpdate();
    g.SetTopRow(g.FixedRows());
    // The first query builds the running sums; the events below find them built.
    benchmark::DoNotOptimize(b.Liste->AscenseurV()->GetEtendueTotale());
    b.Masquees = APourcent;
}

void Pouce(benchmark::State& AEtat, bool APeindre) {
    Masquer(int(AEtat.range(0)));
    TBanc& b = Banc();
    TKtScrollBar& barre = *b.Liste->AscenseurV()->ScrollBar();
    std::mt19937 alea(7);
    const int32_t fin = barre.PositionMaxAtteignable();
    for (auto _ : AEtat) {
        barre.ActionUtilisateur(scTrack, int32_t(alea() % uint32_t(fin + 1)));
        if (APeindre) b.Grille().PeindreBitmap();
    }
    AEtat.counters["lignes_affichees"] =
        double(b.Liste->AscenseurV()->GetEtendueTotale()) /
        (b.Grille().DefaultRowHeight() + b.Grille().ListLineWidth());
}

void PasDeLigne(benchmark::State& AEtat, bool APeindre) {
    Masquer(int(AEtat.range(0)));
    TBanc& b = Banc();
    TKtScrollBar& barre = *b.Liste->AscenseurV()->ScrollBar();
    TKorvaListe& g = b.Grille();
    std::mt19937 alea(8);
    for (auto _ : AEtat) {
        // From a random place, one step down (a new start every 64 steps).
        if ((AEtat.iterations() & 63) == 0) {
            AEtat.PauseTiming();
            barre.ActionUtilisateur(scTrack,
                                    int32_t(alea() % uint32_t(barre.PositionMaxAtteignable())));
            AEtat.ResumeTiming();
        }
        barre.ActionUtilisateur(scLineDown, 0);
        if (APeindre) g.PeindreBitmap();
    }
}

void BM_Pouce(benchmark::State& AEtat) {
    Pouce(AEtat, false);
}
void BM_PoucePeint(benchmark::State& AEtat) {
    Pouce(AEtat, true);
}
void BM_PasDeLigne(benchmark::State& AEtat) {
    PasDeLigne(AEtat, false);
}
void BM_PasDeLignePeint(benchmark::State& AEtat) {
    PasDeLigne(AEtat, true);
}
BENCHMARK(BM_Pouce)->Arg(0)->Arg(99)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoucePeint)->Arg(0)->Arg(99)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasDeLigne)->Arg(0)->Arg(99)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasDeLignePeint)->Arg(0)->Arg(99)->Unit(benchmark::kMillisecond);

// One line of the display table changed: what the grid does with the notification (one
// invalidation), then the next paint (only the rows in view).
void BM_LigneModifiee(benchmark::State& AEtat) {
    Masquer(0);
    TBanc& b = Banc();
    TGrilleComptee& g = b.Grille();
    std::mt19937 alea(9);
    g.PeindreBitmap();
    const int64_t avant = g.Invalidations;
    for (auto _ : AEtat) {
        const Cardinal numero = b.Table->GetNumeroALaLigne(1 + alea() % kLignes);
        b.Table->ModifierLigne(numero, TypeLigneDefilement{7, u"Modifiée", int32_t(numero)});
    }
    AEtat.counters["invalidations_par_modification"] =
        double(g.Invalidations - avant) / double(AEtat.iterations());
}
BENCHMARK(BM_LigneModifiee)->Unit(benchmark::kMicrosecond);

void BM_LigneModifieePeinte(benchmark::State& AEtat) {
    Masquer(0);
    TBanc& b = Banc();
    TGrilleComptee& g = b.Grille();
    std::mt19937 alea(10);
    for (auto _ : AEtat) {
        const Cardinal numero = b.Table->GetNumeroALaLigne(1 + alea() % kLignes);
        b.Table->ModifierLigne(numero, TypeLigneDefilement{7, u"Modifiée", int32_t(numero)});
        g.PeindreBitmap();
    }
}
BENCHMARK(BM_LigneModifieePeinte)->Unit(benchmark::kMillisecond);

// The running sums rebuilt after a change they cannot follow row by row (a new row count).
void BM_ReconstructionEtendues(benchmark::State& AEtat) {
    Masquer(int(AEtat.range(0)));
    TBanc& b = Banc();
    for (auto _ : AEtat) {
        b.Grille().InvaliderEtendues();
        benchmark::DoNotOptimize(b.Liste->AscenseurV()->GetEtendueTotale());
    }
}
BENCHMARK(BM_ReconstructionEtendues)->Arg(0)->Arg(99)->Unit(benchmark::kMillisecond);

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
