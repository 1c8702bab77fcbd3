// The flow panel: children placed in the order they were put in, along each flow style,
// wrapping at the edge with AutoWrap, their margins kept, a hidden child skipped. The grid
// panel: columns and rows sized by their styles, children in their cells by Align, anchors
// and spans, the grid grown as controls come per ExpandStyle, cells freed as they go.

#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/PanneauxDisposition.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PanneauxDisposition : public ::testing::Test {
protected:
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

struct TTaille {
    TSizeStyle Style;
    double Valeur;
};

// A 200 × 100 grid panel without bevel, its columns and rows as given.
void Preparer(TGridPanel& APanneau, const std::vector<TTaille>& AColonnes,
              const std::vector<TTaille>& ALignes) {
    APanneau.SetBevelOuter(bvNone);
    APanneau.SetBounds(0, 0, 200, 100);
    for (TCellCollection* c : {static_cast<TCellCollection*>(APanneau.ColumnCollection()),
                               static_cast<TCellCollection*>(APanneau.RowCollection())}) {
        const auto& tailles = c == APanneau.ColumnCollection() ? AColonnes : ALignes;
        c->BeginUpdate();
        while (c->Count() > 0)
            c->Delete(0);
        for (const TTaille& t : tailles) {
            TCellItem* item = c->Add();
            item->SetSizeStyle(t.Style);
            item->SetValue(t.Valeur);
        }
        c->EndUpdate();
    }
}

TWinControl* NouvelEnfant(TGridPanel& APanneau, int32_t AL = 20, int32_t AH = 10) {
    auto* e = new TWinControl(nullptr);
    e->SetBounds(0, 0, AL, AH);
    e->SetParent(&APanneau);
    return e;
}

std::string Texte(const TRect& R) {
    return "(" + std::to_string(R.Left) + ", " + std::to_string(R.Top) + ", " +
           std::to_string(R.Right) + ", " + std::to_string(R.Bottom) + ")";
}

// Three 40 × 20 children in a 100 × 60 panel without bevel: two fit on a line.
TEST_F(PanneauxDisposition, TheFlowPanelPlacesItsChildrenAlongItsStyle) {
    struct TCas {
        TFlowStyle Style;
        std::vector<TPoint> Places;
    };
    const TCas cas[] = {
        {fsLeftRightTopBottom, {{0, 0}, {40, 0}, {0, 20}}},
        {fsRightLeftTopBottom, {{60, 0}, {20, 0}, {60, 20}}},
        {fsLeftRightBottomTop, {{0, 40}, {40, 40}, {0, 20}}},
        {fsRightLeftBottomTop, {{60, 40}, {20, 40}, {60, 20}}},
        {fsTopBottomLeftRight, {{0, 0}, {0, 20}, {0, 40}}},
        {fsBottomTopRightLeft, {{60, 40}, {60, 20}, {60, 0}}},
    };
    for (const TCas& c : cas) {
        TFlowPanel panneau(nullptr);
        panneau.SetBevelOuter(bvNone);
        panneau.SetBounds(0, 0, 100, 60);
        panneau.SetFlowStyle(c.Style);
        std::vector<TControl*> enfants;
        for (int i = 0; i < 3; ++i) {
            // Windowed and windowless mixed: the order is the order they came in.
            TControl* e = i == 1 ? static_cast<TControl*>(new TBevel(nullptr))
                                 : static_cast<TControl*>(new TWinControl(nullptr));
            e->SetBounds(0, 0, 40, 20);
            e->SetParent(&panneau);
            enfants.push_back(e);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TPoint(enfants[i]->Left(), enfants[i]->Top()), c.Places[i])
                << int(c.Style) << " enfant " << i;
    }
}

TEST_F(PanneauxDisposition, WrapMarginsOrderAndHiddenChildren) {
    TFlowPanel panneau(nullptr);
    panneau.SetBevelOuter(bvNone);
    panneau.SetBounds(0, 0, 100, 60);
    std::vector<TWinControl*> enfants;
    for (int i = 0; i < 3; ++i) {
        auto* e = new TWinControl(nullptr);
        e->SetBounds(0, 0, 40, 20);
        e->SetParent(&panneau);
        enfants.push_back(e);
    }
    panneau.SetAutoWrap(false);
    EXPECT_EQ(enfants[2]->Left(), 80) << "without wrap the line goes on past the edge";
    EXPECT_EQ(enfants[2]->Top(), 0);
    panneau.SetAutoWrap(true);
    EXPECT_EQ(panneau.GetControlIndex(enfants[2]), 2);
    panneau.SetControlIndex(enfants[2], 0);
    EXPECT_EQ(enfants[2]->Left(), 0);
    EXPECT_EQ(enfants[0]->Left(), 40);
    EXPECT_EQ(enfants[1]->Top(), 20);
    enfants[0]->SetVisible(false);
    EXPECT_EQ(enfants[1]->Left(), 40);
    EXPECT_EQ(enfants[1]->Top(), 0);
    enfants[1]->SetAlignWithMargins(true);
    EXPECT_EQ(enfants[1]->Left(), 43) << "its margins kept around it";
    EXPECT_EQ(enfants[1]->Top(), 3);
    delete enfants[2];
    EXPECT_EQ(panneau.GetControlIndex(enfants[2]), -1);
    EXPECT_EQ(enfants[1]->Left(), 3);
}

TEST_F(PanneauxDisposition, TheGridPanelPlacesEachChildInItsCells) {
    struct TEnfant {
        int32_t Colonne, Ligne, EtendueColonnes, EtendueLignes;
        TAlign Align;
        TAnchors Ancres;
        bool Marges;
        int32_t L, H;
        TRect Attendu;
    };
    struct TCas {
        const char* Nom;
        std::vector<TTaille> Colonnes, Lignes;
        std::vector<TEnfant> Enfants;
    };
    const TAnchors lt = AnchorsParDefaut, aucune{};
    const TCas cas[] = {
        // 200 less the absolute 50 leaves 150: 75 for each percent column.
        {"absolute and percents",
         {{ssAbsolute, 50}, {ssPercent, 50}, {ssPercent, 50}},
         {{ssPercent, 100}},
         {{0, 0, 1, 1, alClient, lt, false, 20, 10, {0, 0, 50, 100}},
          {1, 0, 1, 1, alClient, lt, false, 20, 10, {50, 0, 125, 100}},
          {2, 0, 1, 1, alClient, lt, false, 20, 10, {125, 0, 200, 100}}}},
        // Percents are weights: 1, 1, 1 over 200 truncate to 66 and 66, the last takes 68.
        // Rows: 30 absolute, the percent row the 70 left.
        {"percents as weights, rounding to the last",
         {{ssPercent, 1}, {ssPercent, 1}, {ssPercent, 1}},
         {{ssAbsolute, 30}, {ssPercent, 20}},
         {{0, 1, 1, 1, alClient, lt, false, 20, 10, {0, 30, 66, 100}},
          {1, 1, 1, 1, alClient, lt, false, 20, 10, {66, 30, 132, 100}},
          {2, 0, 1, 1, alClient, lt, false, 20, 10, {132, 0, 200, 30}}}},
        // The auto column takes its widest control alone in it (45); the two-row span is not
        // counted. Default anchors keep the top left; no anchor centres: (45 - 45) / 2 and
        // 40 + (40 - 10) / 2.
        {"auto column, anchors, a row span",
         {{ssAuto, 0}, {ssPercent, 100}},
         {{ssAbsolute, 40}, {ssAbsolute, 40}},
         {{0, 0, 1, 1, alNone, lt, false, 30, 20, {0, 0, 30, 20}},
          {0, 1, 1, 1, alNone, aucune, false, 45, 10, {0, 55, 45, 65}},
          {1, 0, 1, 2, alClient, lt, false, 20, 10, {45, 0, 200, 80}}}},
        // 2 × 2 cells of 100 × 50: all four anchors stretch over the two-column span; a span
        // of three from the last column is cut to that column.
        {"spans cut at the grid's edge",
         {{ssPercent, 50}, {ssPercent, 50}},
         {{ssPercent, 50}, {ssPercent, 50}},
         {{0,
           0,
           2,
           1,
           alNone,
           TAnchors{akLeft, akTop, akRight, akBottom},
           false,
           20,
           10,
           {0, 0, 200, 50}},
          {1, 1, 3, 1, alClient, lt, false, 20, 10, {100, 50, 200, 100}}}},
        // A 20 × 10 control along each side of its 100 × 50 cell, or anchored bottom right.
        {"alignments and opposite anchors inside the cell",
         {{ssPercent, 50}, {ssPercent, 50}},
         {{ssPercent, 50}, {ssPercent, 50}},
         {{0, 0, 1, 1, alLeft, lt, false, 20, 10, {0, 0, 20, 50}},
          {1, 0, 1, 1, alRight, lt, false, 20, 10, {180, 0, 200, 50}},
          {0, 1, 1, 1, alBottom, lt, false, 20, 10, {0, 90, 100, 100}},
          {1, 1, 1, 1, alNone, TAnchors{akRight, akBottom}, false, 20, 10, {180, 90, 200, 100}}}},
        // Margins of 3 kept inside the cell; a top-aligned control 10 high under them.
        {"margins inside the cell",
         {{ssPercent, 50}, {ssPercent, 50}},
         {{ssPercent, 50}, {ssPercent, 50}},
         {{0, 0, 1, 1, alClient, lt, true, 20, 10, {3, 3, 97, 47}},
          {1, 1, 1, 1, alTop, lt, true, 20, 10, {103, 53, 197, 63}}}},
        // Absolute columns wider than the panel leave nothing to the percent one.
        {"no room left for a percent",
         {{ssAbsolute, 150}, {ssAbsolute, 100}, {ssPercent, 100}},
         {{ssPercent, 100}},
         {{1, 0, 1, 1, alClient, lt, false, 20, 10, {150, 0, 250, 100}},
          {2, 0, 1, 1, alClient, lt, false, 20, 10, {250, 0, 250, 100}}}},
    };
    for (const TCas& c : cas) {
        TGridPanel panneau(nullptr);
        Preparer(panneau, c.Colonnes, c.Lignes);
        std::vector<TWinControl*> enfants;
        for (const TEnfant& e : c.Enfants) {
            auto* k = new TWinControl(nullptr);
            k->SetBounds(0, 0, e.L, e.H);
            k->SetAlign(e.Align);
            if (e.Align == alNone) k->SetAnchors(e.Ancres);
            k->SetAlignWithMargins(e.Marges);
            panneau.ControlCollection()->AddControl(k, e.Colonne, e.Ligne);
            TControlItem* item =
                panneau.ControlCollection()->Items(panneau.ControlCollection()->IndexOf(k));
            item->SetColumnSpan(e.EtendueColonnes);
            item->SetRowSpan(e.EtendueLignes);
            enfants.push_back(k);
        }
        ASSERT_EQ(panneau.ControlCount(), int32_t(enfants.size())) << c.Nom;
        for (size_t i = 0; i < enfants.size(); ++i)
            EXPECT_EQ(Texte(enfants[i]->BoundsRect()), Texte(c.Enfants[i].Attendu))
                << c.Nom << ", enfant " << i;
    }
}

TEST_F(PanneauxDisposition, CellRectanglesFollowTheClientAreaAndTheChildren) {
    TGridPanel panneau(nullptr);
    Preparer(panneau, {{ssAbsolute, 50}, {ssAuto, 0}, {ssPercent, 50}},
             {{ssPercent, 50}, {ssPercent, 50}});
    // The raised bevel takes 1 pixel from each side: 198 × 98 inside, from (1, 1).
    panneau.SetBevelOuter(bvRaised);
    EXPECT_EQ(Texte(panneau.CellRect(0, 0)), Texte({1, 1, 51, 50}));
    // The empty auto column has no width; the percent column has the 148 left.
    EXPECT_EQ(Texte(panneau.CellRect(2, 1)), Texte({51, 50, 199, 99}));
    EXPECT_EQ(panneau.CellSize(1, 0), TPoint(0, 49));
    EXPECT_THROW(panneau.CellRect(3, 0), EListError);

    // A control in the auto column widens it; growing it widens the column again.
    TWinControl* k = new TWinControl(nullptr);
    k->SetBounds(0, 0, 30, 10);
    panneau.ControlCollection()->AddControl(k, 1, 0);
    EXPECT_EQ(panneau.ColumnCollection()->Items(1)->Size(), 30);
    EXPECT_EQ(Texte(panneau.CellRect(2, 0)), Texte({81, 1, 199, 50}));
    k->SetWidth(60);
    EXPECT_EQ(panneau.ColumnCollection()->Items(2)->Size(), 88);
    EXPECT_EQ(TPoint(k->Left(), k->Top()), TPoint(51, 1));

    // Inside an update of the rows nothing moves until the last EndUpdate.
    k->SetAlign(alClient);
    EXPECT_EQ(k->Height(), 49);
    panneau.RowCollection()->BeginUpdate();
    panneau.RowCollection()->Items(0)->SetSizeStyle(ssAbsolute);
    panneau.RowCollection()->Items(0)->SetValue(20);
    EXPECT_EQ(k->Height(), 49) << "held while updating";
    panneau.RowCollection()->EndUpdate();
    EXPECT_EQ(k->Height(), 20);
    EXPECT_EQ(panneau.RowCollection()->Items(1)->Size(), 78);
    EXPECT_EQ(k->ExplicitHeight(), 10) << "placed by the panel, not by the program";
}

// Five controls put in a 2 × 2 grid, one after the other.
TEST_F(PanneauxDisposition, ControlsTakeTheNextFreeCellAndGrowTheGrid) {
    struct TCas {
        TExpandStyle Style;
        std::vector<TPoint> Cellules;
        int32_t Colonnes, Lignes;
    };
    const TCas cas[] = {
        {emAddRows, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, 2, 3},
        {emAddColumns, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}, 3, 2},
    };
    for (const TCas& c : cas) {
        TGridPanel panneau(nullptr);
        Preparer(panneau, {{ssPercent, 50}, {ssPercent, 50}}, {{ssPercent, 50}, {ssPercent, 50}});
        panneau.SetExpandStyle(c.Style);
        std::vector<TWinControl*> enfants;
        for (int i = 0; i < 5; ++i)
            enfants.push_back(NouvelEnfant(panneau));
        EXPECT_EQ(panneau.ColumnCount(), c.Colonnes);
        EXPECT_EQ(panneau.RowCount(), c.Lignes);
        for (int i = 0; i < 5; ++i) {
            TControlItem* item = panneau.ControlCollection()->Items(i);
            EXPECT_EQ(item->Control(), enfants[size_t(i)]);
            EXPECT_EQ(TPoint(item->Column(), item->Row()), c.Cellules[size_t(i)])
                << int(c.Style) << " enfant " << i;
        }
        // The added column or row is like the last one, and marked as added.
        TCellItem* ajoutee = c.Style == emAddRows
                                 ? static_cast<TCellItem*>(panneau.RowCollection()->Items(2))
                                 : panneau.ColumnCollection()->Items(2);
        EXPECT_TRUE(ajoutee->AutoAdded());
        EXPECT_EQ(ajoutee->SizeStyle(), ssPercent);
        EXPECT_EQ(ajoutee->Value(), 50);
        // Three percent rows (columns) of 50 share the panel in thirds: the fifth control is
        // in the last one (100 high: 33, 33, 34; 200 wide: 66, 66, 68).
        const TRect attendu = c.Style == emAddRows ? TRect{0, 66, 20, 76} : TRect{132, 0, 152, 10};
        EXPECT_EQ(Texte(enfants[4]->BoundsRect()), Texte(attendu));

        // The last control gone, its added row (column) goes with it.
        delete enfants[4];
        EXPECT_EQ(panneau.ColumnCount(), 2);
        EXPECT_EQ(panneau.RowCount(), 2);
        EXPECT_EQ(panneau.ControlCollection()->Count(), 4);
    }

    TGridPanel fixe(nullptr);
    Preparer(fixe, {{ssPercent, 50}, {ssPercent, 50}}, {{ssPercent, 50}, {ssPercent, 50}});
    fixe.SetExpandStyle(emFixedSize);
    for (int i = 0; i < 4; ++i)
        NouvelEnfant(fixe);
    TWinControl de_trop(nullptr);
    EXPECT_THROW(de_trop.SetParent(&fixe), EGridPanelException);
    EXPECT_EQ(de_trop.Parent(), nullptr) << "refused before joining the panel";
    EXPECT_EQ(fixe.ControlCount(), 4);
    EXPECT_EQ(fixe.RowCount(), 2);
}

TEST_F(PanneauxDisposition, GridCellsFreedMovedAndSpanned) {
    TGridPanel panneau(nullptr);
    Preparer(panneau, {{ssPercent, 50}, {ssPercent, 50}}, {{ssPercent, 50}, {ssPercent, 50}});
    TControlCollection* controles = panneau.ControlCollection();
    // A control over both columns of the first row: the next one goes below it.
    TWinControl* large = NouvelEnfant(panneau);
    controles->Items(0)->SetColumnSpan(2);
    TWinControl* b = NouvelEnfant(panneau);
    TWinControl* c = NouvelEnfant(panneau);
    EXPECT_EQ(controles->Controls(1, 0), large) << "a span covers its cells";
    EXPECT_EQ(controles->Controls(0, 1), b);
    EXPECT_EQ(controles->Controls(1, 1), c);
    EXPECT_FALSE(panneau.IsColumnEmpty(1));

    // Moving to a taken cell swaps the two.
    TControlItem* itemB = controles->Items(controles->IndexOf(b));
    itemB->SetColumn(1);
    EXPECT_EQ(controles->Controls(1, 1), b);
    EXPECT_EQ(controles->Controls(0, 1), c);
    EXPECT_EQ(TPoint(b->Left(), b->Top()), TPoint(100, 50));
    EXPECT_EQ(TPoint(c->Left(), c->Top()), TPoint(0, 50));

    // A control gone frees its cell for the next one; no row is added for it.
    delete c;
    EXPECT_EQ(controles->Controls(0, 1), nullptr);
    EXPECT_EQ(controles->IndexOf(c), -1);
    TWinControl* d = NouvelEnfant(panneau);
    EXPECT_EQ(controles->Controls(0, 1), d);
    EXPECT_EQ(panneau.RowCount(), 2);

    // Taken out of the collection, a child keeps its parent but has no cell any more.
    controles->RemoveControl(d);
    EXPECT_EQ(d->Parent(), &panneau);
    EXPECT_EQ(controles->Controls(0, 1), nullptr);
    controles->AddControl(d);
    EXPECT_EQ(controles->Controls(0, 1), d);

    // A column still holding controls stays; an empty one goes, the cells after it move back.
    EXPECT_THROW(panneau.ColumnCollection()->Delete(1), EGridPanelException);
    panneau.ColumnCollection()->Insert(0);
    EXPECT_EQ(controles->Controls(2, 1), b) << "moved with its column";
    EXPECT_TRUE(panneau.IsColumnEmpty(0));
    panneau.ColumnCollection()->Delete(0);
    EXPECT_EQ(controles->Controls(1, 1), b);
    EXPECT_EQ(controles->Items(controles->IndexOf(large))->ColumnSpan(), 2);
}

} // namespace
