// The grid's selection: the cell list (order, membership, blocks of a whole selection), the
// line operations with their refusals (height 0, the owner's request, fixed parts), click
// selection with Shift and Ctrl in both modes, the Shift ranges and their walking order,
// selecting everything, column marks, the option invariants and bringing the selection into
// view.

#include "lists/grid/SelectionListe.h"

#include "lists/data/SelectionManagerLigneRef.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<TListCoord> Cellules(const TSelectionCellules& S) {
    return S.EnVecteur();
}

TEST(SelectionCellules, OrdreAppartenanceEtRetrait) {
    TSelectionCellules s;
    EXPECT_EQ((TListCoord{-1, -1}), s.Premiere());
    EXPECT_TRUE(s.Ajouter({3, 2}));
    EXPECT_TRUE(s.Ajouter({1, 5}));
    EXPECT_FALSE(s.Ajouter({3, 2})) << "each cell once";
    EXPECT_TRUE(s.Ajouter({2, 2}));
    EXPECT_EQ((std::vector<TListCoord>{{3, 2}, {1, 5}, {2, 2}}), Cellules(s));
    EXPECT_TRUE(s.Contient({1, 5}));
    EXPECT_FALSE(s.Contient({5, 1}));
    EXPECT_TRUE(s.ContientLigne(2));
    EXPECT_FALSE(s.ContientLigne(3));
    EXPECT_TRUE(s.Retirer({3, 2}));
    EXPECT_FALSE(s.Retirer({3, 2}));
    EXPECT_EQ((TListCoord{1, 5}), s.Premiere());
    EXPECT_EQ((TListCoord{2, 2}), s.Element(1));
    EXPECT_EQ((TListCoord{-1, -1}), s.Element(2));
    EXPECT_EQ(2, s.Nombre());
}

// A whole selection kept as blocks: walked row by row, counted without storing a cell; a
// removed cell is skipped, and added again it comes last.
TEST(SelectionCellules, BlocsSansCellulesStockees) {
    TSelectionCellules s;
    s.AjouterBloc(1, 1'000'000, {1, 2, 3});
    s.AjouterBloc(1'000'002, 1'000'002, {2});
    EXPECT_EQ(3'000'001, s.NombreLong());
    EXPECT_TRUE(s.Compacte());
    EXPECT_TRUE(s.Contient({3, 999'999}));
    EXPECT_FALSE(s.Contient({4, 10}));
    EXPECT_FALSE(s.Contient({1, 1'000'001}));
    EXPECT_TRUE(s.Contient({2, 1'000'002}));
    EXPECT_EQ((TListCoord{3, 2}), s.Element(5));
    EXPECT_EQ((TListCoord{2, 1'000'002}), s.Element(3'000'000));

    EXPECT_TRUE(s.Retirer({1, 1}));
    EXPECT_FALSE(s.Contient({1, 1}));
    EXPECT_EQ((TListCoord{2, 1}), s.Premiere());
    EXPECT_EQ((TListCoord{3, 2}), s.Element(4));
    EXPECT_TRUE(s.Ajouter({1, 1}));
    EXPECT_EQ((TListCoord{1, 1}), s.Element(3'000'000));
    EXPECT_EQ(3'000'001, s.NombreLong());
    EXPECT_TRUE(s.Intersecte(1, 1, 500, 520));
    EXPECT_FALSE(s.Intersecte(4, 9, 1, 2'000'000));

    TSelectionCellules petit;
    petit.AjouterBloc(4, 5, {1, 2});
    EXPECT_EQ((std::vector<TListCoord>{{1, 4}, {2, 4}, {1, 5}, {2, 5}}), Cellules(petit));
    EXPECT_TRUE(petit == (std::vector<TListCoord>{{1, 4}, {2, 4}, {1, 5}, {2, 5}}));
    EXPECT_FALSE(petit == (std::vector<TListCoord>{{2, 4}, {1, 4}, {1, 5}, {2, 5}}));
    EXPECT_THROW(petit.AjouterBloc(5, 6, {1}), std::logic_error) << "blocks ascend";
}

TEST(SelectionCellules, ComparateurParLigne) {
    struct TCas {
        TListCoord A, B;
        int32_t Attendu;
    };
    for (const TCas& c : {TCas{{5, 1}, {1, 2}, -1}, TCas{{1, 2}, {5, 1}, 1},
                          TCas{{1, 3}, {2, 3}, -1}, TCas{{2, 3}, {2, 3}, 0}})
        EXPECT_EQ(c.Attendu, TSelectCellByRowComparer::Compare(c.A, c.B))
            << c.A.X << "," << c.A.Y << " " << c.B.X << "," << c.B.Y;
}

// ---------------------------------------------------------------------------------------------
// The grid

class TGrilleSelection : public TKorvaListe {
    KT_CLASSE(TGrilleSelection, TKorvaListe)
public:
    TGrilleSelection() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    int Changements = 0;
    int Blocs = 0;
    bool Tableur = false;
    // Kinds of cells for selecting everything: column 3 takes no selection.
    bool ColonneSansSelection = false;

protected:
    void DoSelectionChangee() override { ++Changements; }
    void DoRequeteSelectionBloc() override { ++Blocs; }
    bool ModeTableur() const override { return Tableur; }
    TypeCellSelectKind GenreSelectionCellule(int32_t ACol, int32_t ARow) override {
        if (ColonneSansSelection && ACol == 3) return ctkNoSelection;
        return TKorvaListe::GenreSelectionCellule(ACol, ARow);
    }
};

} // namespace

KT_DEFINIR_CLASSE(TGrilleSelection, TKorvaListe)

namespace {

// Ten data lines under one title row, four columns of which the first is fixed.
class SelectionListe : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        G = ::Creer<TGrilleSelection>();
        G->SetBounds(0, 0, 300, 120);
        G->SetDefaultRowHeight(20);
        for (const char16_t* nom : {u"f", u"a", u"b", u"c"})
            G->AjouterColonne(new TInfoColonne(nom, 60, {}));
        G->SetFixedCols(1);
        G->SetRowCount(11);
    }
    void TearDown() override { G->Free(); }

    static int32_t Row(int32_t ALigne) { return ALigne; }
    std::vector<Cardinal> Lignes() const {
        std::vector<Cardinal> v;
        for (const Cardinal l : G->Selection())
            v.push_back(l);
        return v;
    }
    void Options(std::initializer_list<TOrmelOption> AOptions) {
        TOrmelOptions o;
        for (const TOrmelOption x : AOptions)
            o.Inclure(x);
        G->SetOrmelOptions(o);
    }
    void ModeCellules() {
        TListOptions o = G->Options();
        o.Inclure(goCellSelect);
        G->SetOptions(o);
    }

    TGrilleSelection* G = nullptr;
    const TShiftState Aucun{};
    const TShiftState Ctrl{ssCtrl};
    const TShiftState Maj{ssShift};
};

TEST_F(SelectionListe, LigneSelectionneeParRang) {
    for (const Cardinal l : {7u, 2u, 5u})
        ASSERT_TRUE(G->SelectionnerLigne(l));
    EXPECT_FALSE(G->SelectionnerLigne(5)) << "already there";
    struct TCas {
        int32_t Indice;
        Cardinal Ligne;
    };
    for (const TCas& c : {TCas{0, 0}, TCas{-1, 0}, TCas{1, 2}, TCas{2, 5}, TCas{3, 7}, TCas{4, 0}})
        EXPECT_EQ(c.Ligne, G->GetLigneSelectionnee(c.Indice)) << c.Indice;
    EXPECT_EQ(3, G->GetNombreSelections());
    EXPECT_TRUE(G->EstLigneSelectionnee(5));
    EXPECT_FALSE(G->EstLigneSelectionnee(6));
    EXPECT_EQ(Row(5), G->Current().Y) << "the current row follows the last added line";
    EXPECT_TRUE(G->DeselectionnerLigne(5));
    EXPECT_FALSE(G->DeselectionnerLigne(5));
    EXPECT_EQ((std::vector<Cardinal>{2, 7}), Lignes());
}

// A row of height 0, a line the owner refuses, a fixed row or a line past the count is never
// selected, by any operation.
TEST_F(SelectionListe, LignesRefusees) {
    G->SetRowHeight(Row(4), 0);
    G->SurRequeteSelection = [](TObject*, const TListCoord& C) { return C.Y != Row(6); };
    EXPECT_FALSE(G->SelectionnerLigne(4));
    EXPECT_FALSE(G->SelectionnerLigne(6));
    EXPECT_FALSE(G->SelectionnerLigne(0));
    EXPECT_FALSE(G->SelectionnerLigne(11));
    EXPECT_EQ(0, G->GetNombreSelections());
    G->SelectionnerLigneSeule({1, Row(4)});
    G->SelectionnerLigneSeule({1, 0});
    EXPECT_EQ(0, G->GetNombreSelections());

    // The set handed over loses its lines of height 0.
    G->AffecterSelection(TypeEnsemble<Cardinal>::Create({3, 4, 5}));
    EXPECT_EQ((std::vector<Cardinal>{3, 5}), Lignes());
    EXPECT_EQ(1, G->Changements);
    G->SelectionnerTout();
    EXPECT_EQ((std::vector<Cardinal>{1, 2, 3, 5, 7, 8, 9, 10}), Lignes());
}

TEST_F(SelectionListe, ClicCtrlEtMaj) {
    // Without multi-selection, Ctrl on the only selected line empties the selection.
    Options({});
    EXPECT_TRUE(G->SelectionnerAuClic({1, Row(3)}, Aucun));
    EXPECT_EQ((std::vector<Cardinal>{3}), Lignes());
    EXPECT_TRUE(G->SelectionnerAuClic({1, Row(3)}, Ctrl));
    EXPECT_TRUE(Lignes().empty());
    // ... while Ctrl or Shift on an unselected line selects it alone.
    EXPECT_TRUE(G->SelectionnerAuClic({1, Row(6)}, Ctrl));
    EXPECT_EQ((std::vector<Cardinal>{6}), Lignes());
    EXPECT_TRUE(G->SelectionnerAuClic({1, Row(4)}, Maj));
    EXPECT_EQ((std::vector<Cardinal>{4}), Lignes());

    // Refused: fixed column, fixed row.
    EXPECT_FALSE(G->SelectionnerAuClic({0, Row(5)}, Aucun));
    EXPECT_FALSE(G->SelectionnerAuClic({1, 0}, Aucun));
    EXPECT_EQ((std::vector<Cardinal>{4}), Lignes());
    EXPECT_EQ((TListCoord{1, Row(4)}), G->Current());

    // With multi-selection: Ctrl adds and becomes the anchor, Shift ranges from it.
    Options({AvecMultiSelec});
    G->SelectionnerAuClic({1, Row(8)}, Ctrl);
    EXPECT_EQ((std::vector<Cardinal>{4, 8}), Lignes());
    EXPECT_EQ(8, G->LigneAncre());
    G->SurRequeteSelection = [](TObject*, const TListCoord& C) { return C.Y != Row(6); };
    G->SelectionnerAuClic({2, Row(5)}, Maj);
    EXPECT_EQ((std::vector<Cardinal>{5, 7, 8}), Lignes()) << "line 6 refused";
    EXPECT_EQ(1, G->Blocs);
    // The anchor stays while selected: the range turns round it.
    G->SelectionnerAuClic({2, Row(10)}, Maj);
    EXPECT_EQ((std::vector<Cardinal>{8, 9, 10}), Lignes());
    // The same range again changes nothing and asks nothing.
    G->SelectionnerAuClic({2, Row(10)}, Maj);
    EXPECT_EQ(2, G->Blocs);
    // In spreadsheet mode the owner's block request is not made.
    G->Tableur = true;
    G->SelectionnerAuClic({2, Row(9)}, Maj);
    EXPECT_EQ((std::vector<Cardinal>{8, 9}), Lignes());
    EXPECT_EQ(2, G->Blocs);
    G->Tableur = false;
    G->SelectionnerAuClic({1, Row(9)}, Ctrl);
    EXPECT_EQ((std::vector<Cardinal>{8}), Lignes());

    // A drag of the multi-selection may follow a press on a selected line: it stays.
    Options({AvecMultiSelec, AvecDragMulti});
    G->SelectionnerAuClic({1, Row(2)}, Ctrl);
    G->SelectionnerAuClic({1, Row(2)}, Aucun);
    EXPECT_EQ((std::vector<Cardinal>{2, 8}), Lignes());
    Options({AvecMultiSelec});
    G->SelectionnerAuClic({1, Row(2)}, Aucun);
    EXPECT_EQ((std::vector<Cardinal>{2}), Lignes());
}

// From bottom right to top left the cells come column by column from the right, each column
// from the bottom row up; a merged or refused cell is skipped.
TEST_F(SelectionListe, PlageDeCellulesDansLesQuatreSens) {
    ModeCellules();
    Options({AvecMultiSelec});
    struct TCas {
        TListCoord De, A;
        std::vector<TListCoord> Attendu;
    };
    const TCas cas[] = {
        {{3, 3}, {2, 2}, {{3, 3}, {3, 2}, {2, 3}, {2, 2}}},
        {{2, 2}, {3, 3}, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
        {{3, 2}, {2, 3}, {{3, 2}, {3, 3}, {2, 2}, {2, 3}}},
        {{2, 3}, {3, 2}, {{2, 3}, {2, 2}, {3, 3}, {3, 2}}},
        // The fixed column is never part of it.
        {{1, 1}, {0, 1}, {{1, 1}}},
    };
    for (const TCas& c : cas) {
        G->SelectionnerPlageCellules(c.De, c.A);
        EXPECT_EQ(c.Attendu, Cellules(G->CellsSelection())) << c.De.X << "," << c.De.Y;
    }
    const int changements = G->Changements;
    G->SelectionnerPlageCellules({2, 3}, {-1, 2});
    EXPECT_EQ(changements, G->Changements) << "an unset corner does nothing";

    // A click with Shift ranges from the first selected cell; Ctrl toggles one cell.
    G->SelectionnerAuClic({3, Row(5)}, Aucun);
    G->SelectionnerAuClic({2, Row(6)}, Maj);
    EXPECT_EQ((std::vector<TListCoord>{{3, 5}, {3, 6}, {2, 5}, {2, 6}}),
              Cellules(G->CellsSelection()));
    G->SelectionnerAuClic({3, Row(6)}, Ctrl);
    G->SelectionnerAuClic({1, Row(1)}, Ctrl);
    EXPECT_EQ((std::vector<TListCoord>{{3, 5}, {2, 5}, {2, 6}, {1, 1}}),
              Cellules(G->CellsSelection()));

    // Without multi-selection Ctrl empties the cells.
    Options({});
    G->SelectionnerAuClic({2, Row(2)}, Ctrl);
    EXPECT_TRUE(G->CellsSelection().Vide());
}

TEST_F(SelectionListe, ToutSelectionner) {
    struct TCas {
        std::initializer_list<TOrmelOption> Options;
        bool Fait;
    };
    for (const TCas& c :
         {TCas{{}, false}, TCas{{SansSelection}, false},
          TCas{{SansSelection, AvecMultiSelec}, false}, TCas{{AvecMultiSelec}, true}}) {
        G->AffecterSelection(TypeEnsemble<Cardinal>::Create({2}));
        Options(c.Options);
        G->SelectionnerTout();
        EXPECT_EQ(c.Fait ? 10u : 1u, Lignes().size());
    }
    // Cell mode: the cells the owner lets be selected, as one block, without the fixed
    // column.
    ModeCellules();
    G->ColonneSansSelection = true;
    G->SetRowHeight(Row(10), 0);
    G->SelectionnerTout();
    EXPECT_EQ(0, G->GetNombreSelections());
    const TSelectionCellules& s = G->CellsSelection();
    EXPECT_EQ(18, s.Nombre());
    ASSERT_EQ(1u, s.Blocs().size());
    EXPECT_EQ((std::vector<int32_t>{1, 2}), s.Blocs()[0].Colonnes);
    EXPECT_EQ((TListCoord{1, 1}), s.Premiere());
}

// Switching cell selection on empties the lines, off the cells; SansSelection drops
// multi-selection; a creation line needs a fixed row.
TEST_F(SelectionListe, InvariantsDesOptions) {
    G->SelectionnerLigne(3);
    ModeCellules();
    EXPECT_EQ(0, G->GetNombreSelections());
    G->SelectionnerAuClic({2, Row(2)}, Aucun);
    EXPECT_EQ(1, G->CellsSelection().Nombre());
    TListOptions o = G->Options();
    o.Exclure(goCellSelect);
    G->SetOptions(o);
    EXPECT_TRUE(G->CellsSelection().Vide());

    Options({SansSelection, AvecMultiSelec});
    EXPECT_FALSE(G->OrmelOptions().Contient(AvecMultiSelec));
    G->SetFixedRows(0);
    Options({AvecCreation});
    EXPECT_EQ(1, G->FixedRows());
}

TEST_F(SelectionListe, ViderEtRevenirAuTitre) {
    G->SetFixedRows(2);
    G->SelectionnerAuClic({2, 5}, Aucun);
    Options({AvecMultiSelec, AvecCreation});
    G->ViderEtRevenirAuTitre();
    EXPECT_EQ(0, G->GetNombreSelections());
    EXPECT_EQ((TListCoord{2, 0}), G->Current()) << "row 1 is the creation line";
}

TEST_F(SelectionListe, MarquesDeColonnes) {
    ModeCellules();
    G->SelectionnerLigne(2);
    G->SelectionnerColonnes(3, 2);
    const auto marques = [this] {
        std::string m;
        for (int32_t c = 0; c < G->ColCount(); ++c)
            m += G->ColonneVisibleA(c)->Selected ? 'x' : '.';
        return m;
    };
    EXPECT_EQ("..xx", marques());
    EXPECT_EQ(0, G->GetNombreSelections());
    EXPECT_EQ(20, G->CellsSelection().Nombre());
    G->SelectionnerColonne(1);
    EXPECT_EQ(".x..", marques());
    EXPECT_TRUE(G->CellsSelection().Contient({1, 10}));
    EXPECT_FALSE(G->CellsSelection().Contient({2, 10}));
    // Setting a line selection takes the marks and their cells away.
    G->AffecterSelection(TypeEnsemble<Cardinal>());
    EXPECT_EQ("....", marques());
    EXPECT_TRUE(G->CellsSelection().Vide());
}

// The grid shows five rows: a selected line in view keeps the view, else the first selected
// line is brought into it.
TEST_F(SelectionListe, MontrerLaSelection) {
    G->AffecterSelection(TypeEnsemble<Cardinal>::Create({9}));
    G->MontrerSelection();
    EXPECT_LE(G->TopLeft().Y, Row(9));
    EXPECT_GT(G->TopLeft().Y, 1);
    const int32_t haut = G->TopLeft().Y;
    G->AffecterSelection(TypeEnsemble<Cardinal>::Create({1, 9}));
    G->MontrerSelection();
    EXPECT_EQ(haut, G->TopLeft().Y) << "line 9 shows";
    G->AffecterSelection(TypeEnsemble<Cardinal>::Create({1}));
    G->MontrerSelection();
    EXPECT_EQ(1, G->TopLeft().Y);

    ModeCellules();
    G->SelectionnerCelluleSeule({2, Row(10)});
    G->MontrerSelectionCellules();
    EXPECT_GT(G->TopLeft().Y, 1);
    G->SetNombreLignesEtPosition(10, 0, 1);
    EXPECT_EQ(1, G->TopLeft().Y);
    G->SetNombreLignesEtPosition(10, 2, 0);
    EXPECT_EQ(1, G->TopLeft().Y) << "mode 2 shows the line selection, empty here";
}

// ---------------------------------------------------------------------------------------------
// A display table that keeps the selection by reference

struct TypeLigneReference {
    Integer A;
    Cardinal Reference;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneReference, KT_AUCUN_ATTRIBUT, KT_CHAMP(A), KT_CHAMP(Reference),
                KT_CHAMP(ChampTri))

namespace {

class TTableReference : public TXiTableAffListe<TypeLigneReference> {
public:
    bool ComparerLignesSurColonne(const TypeLigneReference& X, const TypeLigneReference& Y, Integer,
                                  Integer& AResultat) override {
        AResultat = X.A < Y.A ? -1 : X.A > Y.A;
        return true;
    }
};

class SelectionParReference : public TOptionsXiEssai {
protected:
    void SetUp() override {
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
        Table.reset(::Creer<TTableReference>());
        for (Integer a : {10, 20, 30, 40})
            Table->AjouterLigne(TypeLigneReference{a, Cardinal(a), a});
        Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        Table->Interfaceur()->SetColonnesTri({0, -1});
        Table->DeclarerChampsReference({u"Reference"});
        G = ::Creer<TGrilleSelection>();
        G->SetDefaultRowHeight(20);
        G->AjouterColonne(new TInfoColonne(u"f", 60, {}));
        G->AjouterColonne(new TInfoColonne(u"a", 60, {}));
        G->SetInterfaceur(Table->Interfaceur());
        G->SetRowCount(G->FixedRows() + Table->GetNombreLignes());
    }
    void TearDown() override {
        G->Free();
        Table.reset();
        TOptionsXiEssai::TearDown();
    }
    std::vector<Cardinal> Lignes() const {
        std::vector<Cardinal> v;
        for (const Cardinal l : G->Selection())
            v.push_back(l);
        return v;
    }
    int32_t Cles() { return Table->SelectionManagerLigneRef()->NombreCles(); }

    struct TLiberer {
        void operator()(TTableReference* T) const { T->Free(); }
    };
    std::unique_ptr<TTableReference, TLiberer> Table;
    TGrilleSelection* G = nullptr;
};

// The table hears of each change and, after a sort, hands the whole selection back on its
// new lines: the grid takes it in place of the lines it held.
TEST_F(SelectionParReference, LaTableSuitEtRendLaSelection) {
    ASSERT_TRUE(G->AvecSelectionParReference());
    G->SelectionnerLigne(1); // 10
    G->SelectionnerLigne(2); // 20
    EXPECT_EQ(2, Cles());
    Table->Interfaceur()->SetSensTris({-1, 1});
    Table->Interfaceur()->SetColonnesTri({0, -1}); // 40, 30, 20, 10
    EXPECT_EQ((std::vector<Cardinal>{3, 4}), Lignes());

    G->DeselectionnerLigne(3);
    EXPECT_EQ(1, Cles());
    G->AffecterSelection(TypeEnsemble<Cardinal>::Create({1, 2}));
    EXPECT_EQ(2, Cles());
    G->ViderSelection();
    EXPECT_EQ(0, Cles());
    G->SetSelectionLignes({4, -1, 2});
    EXPECT_EQ((std::vector<Cardinal>{2, 4}), Lignes());
    EXPECT_EQ(2, Cles());
    // Cell selection on: the lines go, and the table forgets them.
    TListOptions o = G->Options();
    o.Inclure(goCellSelect);
    G->SetOptions(o);
    EXPECT_EQ(0, Cles());
}

} // namespace
