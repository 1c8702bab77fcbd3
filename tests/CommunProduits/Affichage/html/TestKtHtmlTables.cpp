#include "CommunProduits/Affichage/html/KtHtmlTables.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/FenetrePeinteEssai.h"

#include <QImage>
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
    THtmlDocument::TypeDrawErrors err;
    Doc.Draw(Bitmap.Canvas(), {0, 0, 400, 2000}, {}, err);
    EXPECT_TRUE(err.Contient(deNotFinished));
    // 100 000 columns leave no width for cells: the table is not laid out, and the document
    // goes on after it.
    EXPECT_EQ(Manager().MaxCols, 100000);
    EXPECT_EQ(Manager().WidthFinal, 0);
    EXPECT_FALSE(Bloc<hbP>()->FRects.empty());
}

TEST_F(TablesHtml, LaLigneQuiPasseLeBasEstLaDerniere) {
    // Painted in an area 60 pixels high: the row that crosses the bottom is still painted (its
    // top is inside), the rows after it are not, and the draw says it did not finish.
    std::string html = "<table>";
    for (int k = 0; k < 10; ++k)
        html += "<tr><td>ligne</td></tr>";
    Charger(html + "</table>");
    THtmlDocument::TypeDrawErrors err;
    Doc.Draw(Bitmap.Canvas(), {0, 0, 400, 60}, {doCalcSize}, err);
    Doc.Draw(Bitmap.Canvas(), {0, 0, 400, 60}, {}, err);
    EXPECT_TRUE(err.Contient(deNotFinished));
    int peintes = 0;
    for (int k = 0; k < 10; ++k) {
        const THtmlBlock* td = Manager().Cells[size_t(k)][0].Block;
        if (td->FRects.empty()) continue;
        ++peintes;
        EXPECT_LT(td->FRects[0].Top, 60 - 3) << k;
    }
    EXPECT_GT(peintes, 0);
    EXPECT_LT(peintes, 10);
    const THtmlBlock* derniere = Manager().Cells[size_t(peintes - 1)][0].Block;
    EXPECT_GT(derniere->FRects[0].Bottom, 60 - 3);
}

TEST_F(TablesHtml, UneTableVideNArretePasLeDocument) {
    Charger("<table></table><table><tr></tr></table><p>suite</p>");
    THtmlDocument::TypeDrawErrors err;
    Doc.Draw(Bitmap.Canvas(), {0, 0, 400, 2000}, {}, err);
    EXPECT_TRUE(err.EstVide());
    EXPECT_FALSE(Bloc<hbP>()->FRects.empty());
}

TEST_F(TablesHtml, TablesImbriqueesEnTempsBorne) {
    // Each level measures its cells twice: 60 nested tables would cost 2^60 layouts. Past the
    // nesting bound the inner tables are left out and the draw says it did not finish.
    std::string html;
    for (int k = 0; k < 60; ++k)
        html += "<table><tr><td>x";
    for (int k = 0; k < 60; ++k)
        html += "</td></tr></table>";
    Charger(html);
    THtmlDocument::TypeDrawErrors err;
    Doc.Draw(Bitmap.Canvas(), {0, 0, 400, 2000}, {doCalcSize}, err);
    EXPECT_TRUE(err.Contient(deNotFinished));
    Doc.Draw(Bitmap.Canvas(), {0, 0, 400, 2000}, {}, err);
    EXPECT_TRUE(err.Contient(deNotFinished));
    // The ninth table is the first left out.
    EXPECT_TRUE(Bloc<hbTable>(7)->FullyVisible() == false && Bloc<hbTable>(8)->FRects.empty());
    EXPECT_GT(Bloc<hbTable>()->FRects.at(0).Width(), 0);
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
            EXPECT_LE(b->EtatMiseEnPage().FCalcRects[0].Right, tm.WidthFinal);
            EXPECT_EQ(b->FRects[0].Left,
                      b->EtatMiseEnPage().FCalcRects[0].Left + Bloc<hbTable>()->FRects[0].Left);
            if (c > 0) {
                EXPECT_EQ(tm.CacheLefts[c],
                          tm.CacheLefts[c - 1] + tm.CacheColWidths[c - 1] + tm.Spacing());
            }
        }
    if (cas.Attendu == TTableManager::tlFixed) {
        // 52 + 102 plus one spacing per column.
        EXPECT_EQ(tm.CacheColWidths, (std::vector<int>{52, 102}));
        EXPECT_EQ(tm.WidthFinal, 52 + 102 + 2);
    }
    // The area less the document's margin (3) on both sides.
    if (cas.Attendu == TTableManager::tlExpanded) {
        EXPECT_EQ(tm.WidthFinal, 400 - 6);
    }
    if (cas.Attendu == TTableManager::tlCollapsed) {
        EXPECT_LE(tm.WidthFinal, 400 - 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, DispositionTables, ::testing::ValuesIn(CasDeDisposition),
                         [](const auto& AInfo) { return std::string(AInfo.param.Nom); });

} // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// Painting: grid, cell borders, node borders and outlines. Print mode draws the shapes on the
// canvas itself (no smoothing), so the log shows them as they were asked.

class PeintureTables : public TablesHtml {
protected:
    std::vector<essais::TPrimitive> Peindre(const std::string& AHtml, int ALargeur = 400) {
        Charger(AHtml);
        THtmlDocument::TypeDrawErrors err;
        Doc.Draw(&Canevas, {0, 0, ALargeur, 2000}, {doCalcSize, doPrintMode}, err);
        Canevas.Vider();
        Doc.Draw(&Canevas, {0, 0, ALargeur, 2000}, {doPrintMode}, err);
        return Canevas.Primitives();
    }
    static std::vector<std::vector<int64_t>> Arguments(const std::vector<essais::TPrimitive>& AP,
                                                       const std::string& ANom) {
        std::vector<std::vector<int64_t>> v;
        for (const auto& p : AP)
            if (p.Nom == ANom) v.push_back(p.Arguments);
        return v;
    }
    static std::vector<int64_t> R(const TRect& ARect) {
        return {ARect.Left, ARect.Top, ARect.Right, ARect.Bottom};
    }
    essais::TCanevasEnregistreur Canevas{Bitmap.Canvas()};
};

TEST_F(PeintureTables, GrilleCadreLaTableEtChaqueCellule) {
    // border="2": spacing 2, InflateBySpacing grows by 2 div 2 = 1. The outer frame is
    // (content left, y0, left + WidthFinal, pen y) grown by 1, its bottom moved up by 2; then
    // one frame per cell, its box grown by 1.
    const auto p = Peindre("<table border=\"2\"><tr><td>a</td><td>b</td></tr></table>");
    TTableManager& tm = Manager();
    const THtmlBlock* table = Bloc<hbTable>();
    ASSERT_EQ(tm.Spacing(), 2);
    const auto rects = Arguments(p, "Rectangle");
    ASSERT_GE(rects.size(), 3u);
    const TRect c = table->FRects[0];
    EXPECT_EQ(rects[0], (std::vector<int64_t>{c.Left - 1, c.Top - 1, c.Left + tm.WidthFinal + 1,
                                              rects[0][3]}));
    for (size_t k = 0; k < 2; ++k) {
        TRect cellule = tm.Cells[0][k].Block->FRects[0];
        InflateRect(cellule, 1, 1);
        EXPECT_EQ(rects[1 + k], R(cellule));
    }
}

TEST_F(PeintureTables, BorduresDeCelluleRaccourciesAvecUnEspacementPair) {
    // A table border of 2 (even, above 1): a cell's own border is drawn on its box less one
    // pixel at the right and at the bottom.
    const auto p = Peindre("<table border=\"2\"><tr><td style=\"border:1px solid #0000FF\">a</td>"
                           "</tr></table>");
    const THtmlBlock* td = Manager().Cells[0][0].Block;
    TRect attendu = td->FRects[0];
    --attendu.Right;
    --attendu.Bottom;
    const auto rects = Arguments(p, "Rectangle");
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back(), R(attendu));
}

TEST_F(PeintureTables, CellulesCentreesVerticalementSaufHautOuBas) {
    // A row made tall by a 60px cell: the others' content starts (FinalSize - OrigSize) div 2
    // lower when centred, at the content box's top for "top", and content height - OrigSize
    // lower for "bottom". Each text sits in a span aligned "center" so that the text run does
    // not shift its words as top or bottom text would.
    Peindre("<table><tr><td style=\"height:60px\">a</td>"
            "<td><span style=\"vertical-align:center\">b</span></td>"
            "<td style=\"vertical-align:top\"><span style=\"vertical-align:center\">c</span></td>"
            "<td style=\"vertical-align:bottom\"><span style=\"vertical-align:center\">d</span>"
            "</td></tr></table>");
    auto& ligne = Manager().Cells[0];
    auto haut = [&](size_t AIndice) {
        return ligne[AIndice].Block->FChildNodes[0]->FChildNodes[0]->FRects.at(0).Top;
    };
    auto boite = [&](size_t AIndice) { return ligne[AIndice].Block->FRects[1]; };
    const int decalage = (ligne[1].FinalSize.cy - ligne[1].OrigSize.cy) / 2;
    ASSERT_GT(decalage, 5);
    EXPECT_EQ(haut(1), boite(1).Top + decalage);
    EXPECT_EQ(haut(2), boite(2).Top);
    EXPECT_EQ(haut(3), boite(3).Top + boite(3).Height() - ligne[3].OrigSize.cy);
}

TEST_F(PeintureTables, UnSpanSurTroisLignesATroisCadres) {
    // Each word on a line of its own: one framed rectangle per line; the br adds none.
    const auto p = Peindre("<span style=\"border:1px solid #000000\">aaaa bbbb<br>cccc</span>", 40);
    EXPECT_EQ(Arguments(p, "Rectangle").size(), 3u);
}

TEST_F(PeintureTables, RayonNonZoomeEtCotesSepares) {
    // Four equal borders with a radius of 6: one rounded rectangle of radius 6, even at zoom 2.
    Doc.SetZoomFactor(2);
    auto p = Peindre("<span style=\"border:1px solid #000000;border-radius:6px\">a</span>");
    const auto arrondis = Arguments(p, "RoundRect");
    ASSERT_EQ(arrondis.size(), 1u);
    EXPECT_EQ(arrondis[0][4], 6);
    EXPECT_EQ(arrondis[0][5], 6);
    // A different left border: four separate lines, left, top, right, bottom.
    p = Peindre("<span style=\"border:1px solid #000000;border-left:3px solid #FF0000\">a</span>");
    EXPECT_TRUE(Arguments(p, "RoundRect").empty());
    EXPECT_EQ(Arguments(p, "LineTo").size(), 4u);
}

TEST_F(PeintureTables, ContourQuatrePixelsDeuxPixelsAuDehors) {
    const auto p =
        Peindre("<span style=\"border:1px solid #000000;outline:4px solid #00FF00\">a</span>");
    const auto rects = Arguments(p, "Rectangle");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1], (std::vector<int64_t>{rects[0][0] - 2, rects[0][1] - 2, rects[0][2] + 2,
                                              rects[0][3] + 2}));
}

TEST_F(PeintureTables, UnInlineBordeLaisseDeuxPixels) {
    // With a 1px border: the border before and after the text (1 + 1) and the gap of 2 after
    // the frame: the next word starts 4 pixels further than without border.
    auto debutSuivant = [&](const std::string& AStyle) {
        Peindre("<span" + AStyle + ">a</span>b");
        const THtmlContent* b = nullptr;
        for (THtmlContent* n : Doc.FlatChildNodes())
            if (THtmlDocument::TestInLineType(n, {hiText})) b = n;
        return b->FRects.at(0).Left;
    };
    const int sans = debutSuivant("");
    EXPECT_EQ(debutSuivant(" style=\"border:1px solid #000000\""), sans + 4);
}

TEST_F(PeintureTables, FieldsetInterrompuParSaLegende) {
    // The frame (Rects[1]) and the legend's first rectangle are set by hand: the fieldset
    // routine is not this unit's. Pen width min(border 2, ScaledLineSpacing 3) = 2, M = legend
    // top + height div 2 - 2.
    Peindre("<fieldset style=\"border:2px solid #FF0000\"><legend>L</legend>x</fieldset>");
    THtmlBlock* fs = Bloc<hbFieldSet>();
    THtmlBlock* legende = Bloc<hbLegend>();
    fs->EtatMiseEnPageEcrit().FDrawBorderRect = {};
    fs->FRects = {{0, 0, 200, 100}, {10, 10, 190, 90}};
    legende->FRects = {{30, 4, 60, 16}};
    Canevas.Vider();
    fs->DrawBorders();
    const int m = 4 + 12 / 2 - 2;
    const auto polylignes = Arguments(Canevas.Primitives(), "Polyline");
    ASSERT_EQ(polylignes.size(), 1u);
    EXPECT_EQ(polylignes[0], (std::vector<int64_t>{28, m, 10, m, 10, 90, 190, 90, 190, m, 62, m}));
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// Worked widths and heights. At 96 dpi and zoom 1: cell padding 1 on each side, spacing 1 (no
// border), document margin 3; an area of 409 leaves a content width of 403 and TableSize.cx =
// 403 - 3 x 1 = 400 for three columns.

class LargeursTables : public TablesHtml {
protected:
    void SetUp() override {
        TablesHtml::SetUp();
        if (KtControlsUtils::DpiCourant() != 96) GTEST_SKIP() << "worked out at 96 dpi";
    }
    std::vector<int> Finales(size_t ARow = 0) {
        std::vector<int> v;
        for (const auto& c : Manager().Cells[ARow])
            v.push_back(c.FinalSize.cx);
        return v;
    }
};

TEST_F(LargeursTables, TropLargeLesGrandesColonnesSePartagentLeReste) {
    // Natural widths 48 + 2 = 50, 298 + 2 = 300, 300: 650 > 400, collapsed. Even share E = 400
    // div 3 = 133; N = 50 (the only column not wider); the others become Trunc((400 - 50) /
    // (650 - 50) x 300) = 175.
    Charger("<table><tr><td style=\"width:48px\">a</td><td style=\"width:298px\">b</td>"
            "<td style=\"width:298px\">c</td></tr></table>");
    Dessiner(409, {doCalcSize});
    EXPECT_EQ(Manager().Layout, TTableManager::tlCollapsed);
    EXPECT_EQ(Finales(), (std::vector<int>{50, 175, 175}));
    // WidthOrigine and WidthFinal include one spacing per column.
    EXPECT_EQ(Manager().WidthOrigine, 650 + 3);
    EXPECT_EQ(Manager().WidthFinal, 400 + 3);
}

TEST_F(LargeursTables, CentPourCentReparti) {
    // No column asks for a width: all three widen by F div 3 with F = 400 - natural width, the
    // first F mod 3 one pixel more, so the columns fill the 400 pixels.
    Charger("<table style=\"width:100%\"><tr><td>a</td><td>bb</td><td>ccc</td></tr></table>");
    Dessiner(409, {doCalcSize});
    TTableManager& tm = Manager();
    EXPECT_EQ(tm.Layout, TTableManager::tlExpanded);
    const int f = 400 - (tm.WidthOrigine - 3);
    const auto& ligne = tm.Cells[0];
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ligne[size_t(k)].FinalSize.cx,
                  ligne[size_t(k)].OrigSize.cx + f / 3 + (k < f % 3 ? 1 : 0))
            << k;
    EXPECT_EQ(tm.WidthFinal, 400 + 3);
}

TEST_F(LargeursTables, RowspanHautEtireLesLignes) {
    // A 100px cell over two one-line rows: the rows grow by the factor (100 - 1 x spacing) /
    // (their total), the last taking the remainder, so they total 99 and the cell's box ends
    // with the second row.
    Charger("<table><tr><td rowspan=\"2\" style=\"height:100px\">a</td><td>b</td></tr>"
            "<tr><td>c</td></tr></table>");
    Dessiner(409, {doCalcSize});
    TTableManager& tm = Manager();
    EXPECT_EQ(tm.CacheRowHeights[0] + tm.CacheRowHeights[1], 99);
    EXPECT_EQ(tm.CacheTops[1], tm.CacheRowHeights[0] + 1);
    const THtmlBlock* a = tm.Cells[0][0].Block;
    const THtmlBlock* c = tm.Cells[1][1].Block;
    EXPECT_EQ(a->EtatMiseEnPage().FCalcRects[0].Bottom, c->EtatMiseEnPage().FCalcRects[0].Bottom);
}

} // namespace

namespace {

// A table with a caption, spans, borders and backgrounds painted in a window: cells are filled
// and framed where their rectangles say.
TEST_F(TablesHtml, UneTablePeinteDansUneFenetre) {
    Doc.SetCouleursAuto(false);
    Charger("<table border=\"2\" style=\"width:100%\"><caption>Emploi du temps</caption>"
            "<tr><th>Heure</th><th colspan=\"2\">Lundi</th></tr>"
            "<tr><td rowspan=\"2\">8 h</td><td style=\"background-color:#FFE0C0\">Maths</td>"
            "<td style=\"border:1px solid #0000FF\">Histoire</td></tr>"
            "<tr><td>Anglais</td><td style=\"vertical-align:bottom\">Sport</td></tr></table>"
            "<p><span style=\"border:1px solid #FF0000;outline:2px solid #00AA00\">bordure et "
            "contour</span></p>");
    int peintures = 0;
    essais::TFenetrePeinteEssai fenetre(320, 220, [&](TCanvas& ACanvas, const TRect& AClient) {
        ACanvas.Font()->SetName(u"Arial");
        ACanvas.Font()->SetSize(8);
        THtmlDocument::TypeDrawErrors err;
        Doc.Draw(&ACanvas, AClient, {}, err);
        ++peintures;
    });
    fenetre.Montrer(40, 40);
    const QImage rendu = fenetre.Rendre();
    EXPECT_GT(peintures, 0);
    // The orange background of the "Maths" cell is painted inside its content box.
    const TRect maths = Manager().Cells[1][1].Block->FRects[1];
    const QRgb p = rendu.pixel(maths.Right - 2, maths.Bottom - 2);
    EXPECT_EQ(qRed(p), 0xFF);
    EXPECT_EQ(qGreen(p), 0xE0);
    EXPECT_EQ(qBlue(p), 0xC0);
    essais::CapturerEcran("table-peinte");
}

} // namespace
