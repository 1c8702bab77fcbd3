// The optimal width of a column over 1 000 000 lines of a real display table: every row's
// cell painted on the grid's measuring canvas (the owner and the column give no width), the
// widest text kept. Names of varied lengths, so that the text widths are measured for real.
// Beside it, the floor: the same rows' texts measured straight on the canvas, without the
// grid (record, meta cell, painter). The aim is 0.5 s.

#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "serialization/options/OptionsLibrairies.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int32_t kLignes = 1000000;
constexpr double kAimMs = 500.0;

struct TypeLigneLargeur {
    Integer Code;
    String Nom;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneLargeur, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri))

namespace {

// From 3 to 24 letters, spelled from the code.
String NomDuCode(int32_t ACode) {
    String s(size_t(3 + ACode % 22), u'a');
    int32_t v = ACode;
    for (Char& c : s) {
        c = char16_t(u'a' + v % 26);
        v = v / 26 + 7;
    }
    return s;
}

class TTableLargeur : public TXiTableAffListe<TypeLigneLargeur> {
public:
    bool ComparerLignesSurColonne(const TypeLigneLargeur& A, const TypeLigneLargeur& B, Integer,
                                  Integer& AResultat) override {
        AResultat = A.Code < B.Code ? -1 : A.Code > B.Code ? 1 : 0;
        return true;
    }
};

class TColonneLargeur : public TInfoColonne {
    KT_CLASSE(TColonneLargeur, TInfoColonne)
public:
    TColonneLargeur(const String& ANom, TTableLargeur* ATable)
        : TInfoColonne(ANom, 100, {}), FTable(ATable) {
        TitreLong = TitreCourt = ANom;
        NombreMaxChar = 1000;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfos) override {
        const TypeLigneLargeur* l = FTable->Contenu(ANumero);
        if (!l) return false;
        AInfos.CreateStd(l->Nom, taLeftJustify, {});
        return true;
    }

private:
    TTableLargeur* FTable;
};

} // namespace

KT_DEFINIR_CLASSE(TColonneLargeur, TInfoColonne)

namespace {

struct TBanc {
    std::unique_ptr<TTableLargeur, void (*)(TTableLargeur*)> Table{
        nullptr, [](TTableLargeur* t) { t->Free(); }};
    TKorvaListe* Grille = nullptr;
};

TBanc& Banc() {
    static TBanc b = [] {
        TBanc c;
        OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
        OptionsLibrairiesCourantes.xi.verifindexes = false;
        c.Table.reset(Creer<TTableLargeur>());
        for (int32_t i = 0; i < kLignes; ++i)
            c.Table->AjouterLigne(TypeLigneLargeur{i, NomDuCode(i), i});
        c.Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        c.Table->Interfaceur()->SetColonnesTri({0, -1});
        benchmark::DoNotOptimize(c.Table->GetNumeroALaLigne(1));
        c.Grille = Creer<TKorvaListe>(static_cast<TComponent*>(nullptr));
        c.Grille->SetBounds(0, 0, 800, 600);
        c.Grille->SetDefaultRowHeight(20);
        for (const char16_t* nom : {u"code", u"nom"})
            c.Grille->AjouterColonne(new TColonneLargeur(nom, c.Table.get()));
        c.Grille->SetFixedCols(1);
        c.Grille->SetInterfaceur(c.Table->Interfaceur());
        c.Grille->SetRowCount(c.Grille->FixedRows() + c.Table->GetNombreLignes());
        return c;
    }();
    return b;
}

void LargeurOptimale(benchmark::State& AEtat) {
    TKorvaListe& g = *Banc().Grille;
    int32_t largeur = 0;
    for (auto _ : AEtat) {
        largeur = g.LargeurOptimaleColonne(1, false);
        benchmark::DoNotOptimize(largeur);
    }
    AEtat.counters["largeur"] = largeur;
    AEtat.counters["lignes"] = g.RowCount() - g.FixedRows();
}

// The floor: the table's texts read and measured on the grid's canvas, nothing else.
void MesureSeule(benchmark::State& AEtat) {
    TBanc& b = Banc();
    TCanvas* canvas = b.Grille->GetCanvas();
    int32_t largeur = 0;
    for (auto _ : AEtat) {
        largeur = 0;
        for (int32_t r = 1; r <= kLignes; ++r) {
            const TypeLigneLargeur* l = b.Table->Contenu(b.Table->GetNumeroALaLigne(r));
            largeur = std::max(largeur, canvas->TextWidth(l->Nom));
        }
        benchmark::DoNotOptimize(largeur);
    }
    AEtat.counters["largeur"] = largeur;
}

BENCHMARK(LargeurOptimale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MesureSeule)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    Banc();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("aim: %.0f ms for the optimal width over %d rows\n", kAimMs, kLignes);
    Banc().Grille->Free();
    Banc().Table.reset();
    plateforme::DetruireApplicationQt();
    return 0;
}
