#include "CommunProduits/Affichage/html/KtHtmlTables.h"

#include "CommunProduits/Affichage/controls/KtControlsUtils.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Options = THtmlDocument::TypeDrawOptions;

class TablesHtml : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        TCanvas* c = Bitmap.Canvas();
        c->Font()->SetPixelsPerInch(KtControlsUtils::DpiCourant());
        c->Font()->SetName(u"Arial");
        c->Font()->SetSize(8);
    }
    void TearDown() override { FreeAndNil(FApplication); }

    void Charger(const std::string& AHtml) {
        Doc.SetHTMLString(plateforme::DeUtf8(AHtml));
        ASSERT_TRUE(Doc.PrepareDocument());
    }
    TRect Dessiner(int ALargeur, Options AOptions) {
        THtmlDocument::TypeDrawErrors err;
        return Doc.Draw(Bitmap.Canvas(), {0, 0, ALargeur, 2000}, AOptions, err);
    }
    template <TypeHtmlBlock AType>
    THtmlBlock* Bloc(size_t AIndice = 0) {
        for (THtmlContent* n : Doc.FlatChildNodes())
            if (THtmlDocument::TestBlockType(n, {AType}) && AIndice-- == 0)
                return static_cast<THtmlBlock*>(n);
        return nullptr;
    }
    TTableManager& Manager() { return *Bloc<hbTable>()->FTM; }
    // The grid row by row: "c" for a cell, "." for a placeholder.
    std::vector<std::string> Grille() {
        std::vector<std::string> g;
        for (const auto& ligne : Manager().Cells) {
            std::string s;
            for (const auto& c : ligne)
                s += c.Block != nullptr ? 'c' : '.';
            g.push_back(s);
        }
        return g;
    }

    TApplication* FApplication = nullptr;
    TBitmap Bitmap{400, 300};
    THtmlDocument Doc;
};

// ---------------------------------------------------------------------------------------------
// The grid

struct CasGrille {
    const char* Nom;
    const char* Html;
    std::vector<std::string> Attendu;
    int MaxCols;
};

const CasGrille CasDeGrille[] = {
    // The short row keeps its two entries; MaxCols is the longest row.
    {"ligne courte",
     "<tr><td>a</td><td>b</td><td>c</td></tr><tr><td>d</td><td>e</td></tr>",
     {"ccc", "cc"},
     3},
    // A span of 2 on the first of three cells: one placeholder after it, four columns, none
    // empty (the second row fills them).
    {"colspan",
     "<tr><td colspan=\"2\">a</td><td>b</td><td>c</td></tr>"
     "<tr><td>d</td><td>e</td><td>f</td><td>g</td></tr>",
     {"c.cc", "cccc"},
     4},
    // A row span in the first column: the next row gets a placeholder at column 0.
    {"rowspan", "<tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr>", {"cc", ".c"}, 2},
    // A row span over a shorter row: the row is padded up to the column before the placeholder
    // lands under the spanning cell (column 2), not at the end of the short row (column 1).
    {"rowspan sur ligne courte",
     "<tr><td>a</td><td>b</td><td rowspan=\"2\">c</td></tr><tr><td>d</td></tr>",
     {"ccc", "c.."},
     3},
    // A span beyond the grid is cut: colspan 5 in a 2-column table adds one placeholder; the
    // column that only placeholders fill is dropped with the span recounted.
    {"span coupe", "<tr><td colspan=\"5\">a</td><td>b</td></tr>", {"cc"}, 2},
};

class GrilleTables : public TablesHtml, public ::testing::WithParamInterface<CasGrille> {};

TEST_P(GrilleTables, SpansEtColonnes) {
    const CasGrille& cas = GetParam();
    Charger(std::string("<table>") + cas.Html + "</table>");
    Dessiner(400, {doCalcSize});
    EXPECT_EQ(Grille(), cas.Attendu);
    EXPECT_EQ(Manager().MaxCols, cas.MaxCols);
}

INSTANTIATE_TEST_SUITE_P(Cas, GrilleTables, ::testing::ValuesIn(CasDeGrille),
                         [](const auto& AInfo) {
                             std::string n = AInfo.param.Nom;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

TEST_F(TablesHtml, RowspanSurLigneCourteGardeSonEtendue) {
    Charger("<table><tr><td>a</td><td>b</td><td rowspan=\"2\">c</td></tr><tr><td>d</td></tr>"
            "</table>");
    Dessiner(400, {doCalcSize});
    EXPECT_EQ(Manager().Cells[0][2].Block->FRowSpan, 2);
}

TEST_F(TablesHtml, PourcentagesNormalises) {
    // 60 + 60 = 120: each becomes Trunc(60 x 100 / 120) = 50, nothing left for the first.
    Charger("<table><tr><td style=\"width:60%\">a</td><td style=\"width:60%\">b</td></tr></table>");
    Dessiner(400, {doCalcSize});
    EXPECT_EQ(Manager().ColPerCentWidth, (std::vector<int>{50, 50}));
}

// ---------------------------------------------------------------------------------------------
// Hostile tables

TEST_F(TablesHtml, CentMilleColonnesEnTempsBorne) {
    std::string html = "<table><tr>";
    for (int k = 0; k < 100000; ++k)
        html += "<td>x</td>";
    html += "</tr></table><p>fin</p>";
    Charger(html);
    Dessiner(400, {doCalcSize});
    Dessiner(400, {});
    // 100 000 columns leave no width for cells: the table is not laid out, and says so.
    EXPECT_EQ(Manager().MaxCols, 100000);
    EXPECT_EQ(Manager().WidthFinal, 0);
}

TEST_F(TablesHtml, EtenduesGeantesBorneesParLaGrille) {
    // 300 cells spanning 100 000 columns and rows would ask for billions of placeholders.
    std::string html = "<table>";
    for (int r = 0; r < 30; ++r) {
        html += "<tr>";
        for (int k = 0; k < 10; ++k)
            html += "<td colspan=\"100000\" rowspan=\"100000\">x</td>";
        html += "</tr>";
    }
    html += "</table>";
    Charger(html);
    Dessiner(400, {doCalcSize});
    size_t entrees = 0;
    for (const auto& ligne : Manager().Cells)
        entrees += ligne.size();
    EXPECT_LE(entrees, KtHtmlTables::kEntreesGrilleMax);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// The three layouts

struct CasDisposition {
    const char* Nom;
    const char* Html;
    TTableManager::TypeTableLayout Attendu;
};

// Cells of pixel width and height: their measure is the requested size plus the cell padding
// (1 at 96 dpi) on each side, so natural widths are 52 and 102 (spacing 1, no border).
const CasDisposition CasDeDisposition[] = {
    // 52 + 102 fit in 400 - 2 x 1 (spacing per column): natural widths kept.
    {"fixe",
     "<table><tr><td style=\"width:50px;height:20px\">a</td>"
     "<td style=\"width:100px;height:20px\">b</td></tr></table>",
     TTableManager::tlFixed},
    // A requested table width wider than the natural one: widened.
    {"etendue",
     "<table style=\"width:100%\"><tr><td>a</td><td colspan=\"2\">b</td></tr>"
     "<tr><td>c</td><td>d</td><td>e</td></tr></table>",
     TTableManager::tlExpanded},
    // Wider than the area: narrowed.
    {"resserree",
     "<table><tr><td style=\"width:300px;height:20px\">a</td>"
     "<td style=\"width:300px;height:20px\" rowspan=\"2\">b</td></tr>"
     "<tr><td>c</td></tr></table>",
     TTableManager::tlCollapsed},
};

class DispositionTables : public TablesHtml,
                          public ::testing::WithParamInterface<CasDisposition> {};

TEST_P(DispositionTables, ModeEtRectanglesDesCellules) {
    const CasDisposition& cas = GetParam();
    Charger(cas.Html);
    Dessiner(400, {doCalcSize});
    TTableManager& tm = Manager();
    EXPECT_EQ(tm.Layout, cas.Attendu);
    // Cells sit in the table, side by side: each column's left is the previous one's right
    // plus the spacing, and no cell passes the final width.
    for (const auto& ligne : tm.Cells)
        for (size_t c = 0; c < ligne.size(); ++c) {
            const THtmlBlock* b = ligne[c].Block;
            if (b == nullptr) continue;
            ASSERT_EQ(b->FRects.size(), 2u);
            EXPECT_EQ(b->FRects[0].Width(), ligne[c].FinalSize.cx);
            // CalcRects are relative to the table; Rects are moved to its content's left.
            EXPECT_LE(b->FCalcRects[0].Right, tm.WidthFinal);
            EXPECT_EQ(b->FRects[0].Left, b->FCalcRects[0].Left + Bloc<hbTable>()->FRects[0].Left);
            if (c > 0)
                EXPECT_EQ(tm.CacheLefts[c],
                          tm.CacheLefts[c - 1] + tm.CacheColWidths[c - 1] + tm.Spacing());
        }
    if (cas.Attendu == TTableManager::tlFixed) {
        // 52 + 102 plus one spacing per column.
        EXPECT_EQ(tm.CacheColWidths, (std::vector<int>{52, 102}));
        EXPECT_EQ(tm.WidthFinal, 52 + 102 + 2);
    }
    // The area less the document's margin (3) on both sides.
    if (cas.Attendu == TTableManager::tlExpanded) EXPECT_EQ(tm.WidthFinal, 400 - 6);
    if (cas.Attendu == TTableManager::tlCollapsed) EXPECT_LE(tm.WidthFinal, 400 - 6);
}

INSTANTIATE_TEST_SUITE_P(Cas, DispositionTables, ::testing::ValuesIn(CasDeDisposition),
                         [](const auto& AInfo) { return std::string(AInfo.param.Nom); });

} // namespace
