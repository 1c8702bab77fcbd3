// The grid's selection at 1 000 000 lines over a real display table (4 columns, names in
// sort order): select all in line mode and in cell mode, a Shift range from the first line
// to the last, a Ctrl toggle of one line with every line selected, and type-ahead in the
// sort column per keystroke. The first key after a change is timed apart: after the row
// count changed, after one article changed, and after the sort column changed (nothing
// kept), each against the gathering as it was (every row's record read again at each
// change), in one run. Every selectable test asks the display table for the line's grouping
// record, as a screen's grid does. The aim is 0.1 s per operation.

#include "bench/RapportRatios.h"
#include "lists/data/ParseurListe.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "serialization/options/OptionsLibrairies.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace {

constexpr int32_t kLignes = 1000000;
constexpr double kAimMs = 100.0;

struct TypeLigneBanc {
    Integer Code;
    String Nom;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneBanc, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(ChampTri))

namespace {

// Five letters from the code, so that code order is name order: "aaaaa", "aaaab", ...
String NomDuCode(int32_t ACode) {
    String s(5, u'a');
    for (int i = 4; i >= 0; --i) {
        s[size_t(i)] = char16_t(u'a' + ACode % 26);
        ACode /= 26;
    }
    return s;
}

class TTableBanc : public TXiTableAffListe<TypeLigneBanc> {
public:
    bool ComparerLignesSurColonne(const TypeLigneBanc& A, const TypeLigneBanc& B, Integer,
                                  Integer& AResultat) override {
        AResultat = A.Code < B.Code ? -1 : A.Code > B.Code ? 1 : 0;
        return true;
    }
};

class TColonneBanc : public TInfoColonne {
    KT_CLASSE(TColonneBanc, TInfoColonne)
public:
    TColonneBanc(const String& ANom, TTableBanc* ATable)
        : TInfoColonne(ANom, 100, {}), FTable(ATable) {}
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfos) override {
        const TypeLigneBanc* l = FTable->Contenu(ANumero);
        if (!l) return false;
        AInfos.CreateStd(l->Nom, taLeftJustify, {});
        return true;
    }

private:
    TTableBanc* FTable;
};

// The sort key is the name column (number 2, or 3 which shows the same names); keys are
// typed straight into the handler.
class TGrilleBanc : public TKorvaListe {
    KT_CLASSE(TGrilleBanc, TKorvaListe)
public:
    TGrilleBanc() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    void Taper(Char AKey) { KeyPress(AKey); }
    void FinirRecherche() { TerminerRecherche(); }
    int32_t CleTri = 2;

protected:
    int32_t ColonneCleTri(int32_t ACle) override { return ACle == 1 ? CleTri : 0; }
};

} // namespace

KT_DEFINIR_CLASSE(TColonneBanc, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleBanc, TKorvaListe)

namespace {

struct TBanc {
    std::unique_ptr<TTableBanc, void (*)(TTableBanc*)> Table{nullptr,
                                                             [](TTableBanc* t) { t->Free(); }};
    TGrilleBanc* Grille = nullptr;
};

TBanc& Banc() {
    static TBanc b = [] {
        TBanc c;
        OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
        OptionsLibrairiesCourantes.xi.verifindexes = false;
        c.Table.reset(Creer<TTableBanc>());
        for (int32_t i = 0; i < kLignes; ++i)
            c.Table->AjouterLigne(TypeLigneBanc{i, NomDuCode(i), i});
        c.Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        c.Table->Interfaceur()->SetColonnesTri({0, -1});
        benchmark::DoNotOptimize(c.Table->GetNumeroALaLigne(1));
        c.Grille = Creer<TGrilleBanc>();
        c.Grille->SetBounds(0, 0, 800, 600);
        c.Grille->SetDefaultRowHeight(20);
        for (const char16_t* nom : {u"f", u"nom", u"b", u"c"})
            c.Grille->AjouterColonne(new TColonneBanc(nom, c.Table.get()));
        c.Grille->SetFixedCols(1);
        c.Grille->SetInterfaceur(c.Table->Interfaceur());
        c.Grille->SetRowCount(c.Grille->FixedRows() + c.Table->GetNombreLignes());
        return c;
    }();
    return b;
}

void ModeCellules(bool ACellules) {
    TKorvaListe& g = *Banc().Grille;
    TListOptions o = g.Options();
    if (ACellules)
        o.Inclure(goCellSelect);
    else
        o.Exclure(goCellSelect);
    g.SetOptions(o);
}

void ToutSelectionnerLignes(benchmark::State& AEtat) {
    TKorvaListe& g = *Banc().Grille;
    ModeCellules(false);
    for (auto _ : AEtat) {
        g.SelectionnerTout();
        benchmark::DoNotOptimize(g.GetNombreSelections());
    }
    AEtat.counters["lignes"] = g.GetNombreSelections();
}

void ToutSelectionnerCellules(benchmark::State& AEtat) {
    TKorvaListe& g = *Banc().Grille;
    ModeCellules(true);
    for (auto _ : AEtat) {
        g.SelectionnerTout();
        benchmark::DoNotOptimize(g.CellsSelection().NombreLong());
    }
    AEtat.counters["cellules"] = double(g.CellsSelection().NombreLong());
    ModeCellules(false);
}

void PlageMaj(benchmark::State& AEtat) {
    TKorvaListe& g = *Banc().Grille;
    ModeCellules(false);
    const int32_t fixes = g.FixedRows();
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        g.SelectionnerAuClic({1, fixes}, TShiftState{});
        AEtat.ResumeTiming();
        g.SelectionnerAuClic({1, g.RowCount() - 1}, TShiftState{ssShift});
    }
    AEtat.counters["lignes"] = g.GetNombreSelections();
}

void BasculeCtrl(benchmark::State& AEtat) {
    TKorvaListe& g = *Banc().Grille;
    ModeCellules(false);
    g.SelectionnerTout();
    const TListCoord milieu{1, g.FixedRows() + kLignes / 2};
    for (auto _ : AEtat)
        g.SelectionnerAuClic(milieu, TShiftState{ssCtrl});
    AEtat.counters["lignes"] = g.GetNombreSelections();
}

// One key each time, five keys a word ("bbbbb" finds line 475 256), then the text is
// cleared outside the timing.
void RechercheParTouche(benchmark::State& AEtat) {
    TGrilleBanc& g = *Banc().Grille;
    ModeCellules(false);
    g.FinirRecherche();
    g.Taper(u'b');
    g.FinirRecherche();
    int32_t n = 0;
    for (auto _ : AEtat) {
        if (n == 5) {
            AEtat.PauseTiming();
            g.FinirRecherche();
            n = 0;
            AEtat.ResumeTiming();
        }
        g.Taper(u'b');
        ++n;
    }
    AEtat.counters["ligne"] = double(g.Current().Y);
}

// The first key after a change: "q" begins no name (they go from "aaaaa" to "cexhn"), so
// the walk reads every cell and the nearest in order, the last line, answers.
enum TypeChangement { chNombreLignes, chUneLigne, chColonne };

void Changer(TGrilleBanc& g, TypeChangement AChangement) {
    switch (AChangement) {
    case chNombreLignes:
        g.SetRowCount(g.RowCount() - 1);
        g.SetRowCount(g.RowCount() + 1);
        break;
    case chUneLigne: {
        // The middle article written again as it is: the table tells it changed.
        TTableBanc& t = *Banc().Table;
        const Cardinal n = t.GetNumeroALaLigne(kLignes / 2);
        t.ModifierLigne(n, *t.Contenu(n));
        break;
    }
    case chColonne:
        // The other column of names: nothing kept belongs to it.
        g.CleTri = g.CleTri == 2 ? 3 : 2;
        break;
    }
}

void PremiereToucheNouvelle(benchmark::State& AEtat, TypeChangement AChangement) {
    TGrilleBanc& g = *Banc().Grille;
    ModeCellules(false);
    g.FinirRecherche();
    g.Taper(u'q');
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        g.FinirRecherche();
        Changer(g, AChangement);
        AEtat.ResumeTiming();
        g.Taper(u'q');
    }
    AEtat.counters["ligne"] = double(g.Current().Y);
}

// The first key as it was: every shown row's record of the sort column made through the
// column description, folded by the record's general path and kept by row, after any change
// of the rows or the table; then the walk over them.
int32_t PremiereToucheAncienne(TGrilleBanc& g, const String& ATexte) {
    const int32_t colonne = g.RangVisibleColonne(g.CleTri) - 1;
    IInterfaceurListe* interfaceur = g.Interfaceur();
    const std::vector<Cardinal> numeros = interfaceur->GetIndexAffichage()->GetNumeros();
    TAbstractInfoColonne* description = g.ColonneVisibleA(colonne);
    std::vector<TCelluleParseur> cellules;
    cellules.reserve(numeros.size());
    for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r) {
        if (g.HauteurLigneAffichee(r) <= 0) continue;
        const Cardinal numero = numeros[size_t(r - g.FixedRows())];
        TypeInfosCell infos;
        TypeInfoCumul cumul;
        TListOrmelDrawState etat;
        if (interfaceur->GetInfoCumul(numero, cumul) && cumul.FLevel < cumul.FLevelMax)
            infos.Level = cumul.FLevel;
        else
            description->GetInfosCell(numero, etat, infos);
        infos.FCellPos = TPoint{colonne, r};
        cellules.push_back(TCelluleParseur{r, infos.FDrawCell, infos.FValue, infos.FSuffix,
                                           infos.ToString(iceParseur)});
    }
    std::array<int32_t, 32> genres{};
    for (const TCelluleParseur& c : cellules)
        if (size_t(c.Genre) < genres.size()) ++genres[size_t(c.Genre)];
    const auto plus = std::max_element(genres.begin(), genres.end());
    return ParseurListe::ChercherLigne(ATexte, std::span<const TCelluleParseur>(cellules),
                                       TypeDrawCell(plus - genres.begin()))
        .Index;
}

void PremiereToucheAncienne(benchmark::State& AEtat, TypeChangement AChangement) {
    TGrilleBanc& g = *Banc().Grille;
    ModeCellules(false);
    int32_t ligne = -1;
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        Changer(g, AChangement);
        AEtat.ResumeTiming();
        ligne = PremiereToucheAncienne(g, u"q");
        benchmark::DoNotOptimize(ligne);
    }
    AEtat.counters["ligne"] = double(ligne);
}

BENCHMARK(ToutSelectionnerLignes)->Unit(benchmark::kMillisecond);
BENCHMARK(ToutSelectionnerCellules)->Unit(benchmark::kMillisecond);
BENCHMARK(PlageMaj)->Unit(benchmark::kMillisecond);
BENCHMARK(BasculeCtrl)->Unit(benchmark::kMillisecond);
BENCHMARK(RechercheParTouche)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PremiereToucheNouvelle, NombreLignes, chNombreLignes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PremiereToucheAncienne, NombreLignes, chNombreLignes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PremiereToucheNouvelle, UneLigne, chUneLigne)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PremiereToucheAncienne, UneLigne, chUneLigne)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PremiereToucheNouvelle, Colonne, chColonne)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PremiereToucheAncienne, Colonne, chColonne)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    Banc();
    const int resultat = bancs::Principal(argc, argv, {{"Nouvelle", "Ancienne"}});
    std::printf("aim: %.0f ms per operation\n", kAimMs);
    Banc().Grille->Free();
    Banc().Table.reset();
    plateforme::DetruireApplicationQt();
    return resultat;
}
