// The grid's geometry: boundaries and visible indexes with and without the owner's fixed right
// columns and bottom rows, rows of height 0, the cell under a point, the largest first visible
// cell and keeping a cell in view, on a grid of many millions of rows too.

#include "lists/grid/GeometrieListe.h"

#include "lists/grid/KorvaListe.h"
#include "lists/grid/TablesColonnes.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

using namespace GeometrieListe;

namespace {

// 5 columns of 50 px and 10 rows of 20 px, one fixed of each, 1 px lines everywhere.
TypeGrilleGeometrie Grille() {
    TypeGrilleGeometrie g;
    g.ColCount = 5;
    g.RowCount = 10;
    g.FixedCols = 1;
    g.FixedRows = 1;
    g.DefaultColWidth = 50;
    g.DefaultRowHeight = 20;
    g.ListLineWidth = 1;
    g.Options = TListOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
    g.TopLeft = TListCoord{1, 1};
    return g;
}

TListOrmelDrawInfo Calculer(const TypeGrilleGeometrie& G, int32_t AMode = 0, int32_t AW = 200,
                            int32_t AH = 100) {
    TListOrmelDrawInfo info;
    CalcDrawInfoXY(G, info, AW, AH, AMode);
    return info;
}

} // namespace

TEST(GeometrieListe, BoundariesAndIndexesOfEachPart) {
    struct Cas {
        const char* nom;
        bool avecFixesDroiteEtBas;
        int32_t rowCount;
        int32_t mode;
        int32_t listX, fullX, coinX, listY, fullY, coinY;
        int32_t colComplete, colPartielle, rowComplete, rowPartielle;
    };
    const Cas cas[] = {
        {"plain", false, 10, 0, 200, 153, 200, 100, 84, 100, 2, 3, 3, 4},
        // 30 + 20 px right columns take 51 px; 15 + 0 + 10 px bottom rows take 26 px.
        {"fixed right and bottom", true, 10, 0, 149, 102, 200, 74, 63, 100, 1, 2, 2, 3},
        // Few rows: the bottom rows follow the last row in mode 0 and sit at the bottom in 2.
        {"few rows, mode 0", true, 3, 0, 149, 102, 200, 63, 63, 89, 1, 2, 2, 2},
        {"few rows, mode 2", true, 3, 2, 149, 102, 200, 74, 63, 100, 1, 2, 2, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TypeGrilleGeometrie g = Grille();
        g.RowCount = c.rowCount;
        if (c.avecFixesDroiteEtBas) {
            g.LargeursFixesDroite = {30, 20};
            g.HauteursFixesBas = {15, 0, 10};
        }
        const TListOrmelDrawInfo info = Calculer(g, c.mode);
        EXPECT_EQ(info.FixedBoundaryX, 51);
        EXPECT_EQ(info.FixedBoundaryY, 21);
        EXPECT_EQ(info.ListBoundaryX, c.listX);
        EXPECT_EQ(info.FullVisBoundaryX, c.fullX);
        EXPECT_EQ(info.CoinFixeDroitX, c.coinX);
        EXPECT_EQ(info.ListBoundaryY, c.listY);
        EXPECT_EQ(info.FullVisBoundaryY, c.fullY);
        EXPECT_EQ(info.CoinFixeDroitY, c.coinY);
        EXPECT_EQ(info.GetIndexCol(pcLeft, vComplete), 0);
        EXPECT_EQ(info.GetIndexCol(pcLeftCenter, vComplete), c.colComplete);
        EXPECT_EQ(info.GetIndexCol(pcLeftCenter, vPartielle), c.colPartielle);
        EXPECT_EQ(info.GetIndexRow(plTopFixedCenter, vComplete), c.rowComplete);
        EXPECT_EQ(info.GetIndexRow(plTopFixedCenter, vPartielle), c.rowPartielle);
        if (c.avecFixesDroiteEtBas) {
            EXPECT_EQ(info.FSumFixedRight, 51);
            EXPECT_EQ(info.FSumFixedBottom, 26);
            EXPECT_EQ(info.GetIndexCol(pcRight, vComplete), 0);
            EXPECT_EQ(info.GetIndexRow(plBottomFixed, vComplete), 2);
        } else {
            EXPECT_EQ(info.GetIndexCol(pcRight, vPartielle), -1);
            EXPECT_EQ(info.GetIndexRow(plBottomFixed, vPartielle), -1);
        }
    }
}

TEST(GeometrieListe, LineWidthsOnlyWithTheirOptions) {
    TypeGrilleGeometrie g = Grille();
    g.ListLineWidth = 3;
    g.Options = TListOptions{};
    TListOrmelDrawInfo info = Calculer(g);
    EXPECT_EQ(info.EffectiveHorzLineWidth, 0);
    EXPECT_EQ(info.EffectiveVertLineWidth, 0);
    EXPECT_EQ(info.FixedBoundaryX, 50);
    EXPECT_EQ(info.FixedBoundaryY, 20);

    g.Options = TListOptions{goVertLine};
    info = Calculer(g);
    EXPECT_EQ(info.EffectiveHorzLineWidth, 3);
    EXPECT_EQ(info.EffectiveVertLineWidth, 0);
}

TEST(GeometrieListe, CellUnderAPoint) {
    TypeGrilleGeometrie g = Grille();
    g.LargeursFixesDroite = {30, 20};
    g.HauteursFixesBas = {15, 0, 10};
    const TListOrmelDrawInfo info = Calculer(g);
    struct Cas {
        int32_t x, y;
        TListCoord attendu;
    };
    const Cas cas[] = {
        {10, 10, {0, 0}},    // fixed corner
        {50, 20, {0, 0}},    // on the lines after the fixed cell
        {51, 21, {1, 1}},    // first scrolling cell
        {148, 73, {2, 3}},   // the cut column and row at the edge of the scrolling area
        {-1, 10, {-1, -1}},  // left of the grid
        {150, 30, {-1, -1}}, // on the fixed right columns
        {60, 80, {-1, -1}},  // on the fixed bottom rows
        {60, -1, {-1, -1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(CalcCoordFromPoint(g, info, c.x, c.y), c.attendu);
    }
}

TEST(GeometrieListe, RowsOfHeightZeroTakeNoRoom) {
    TypeGrilleGeometrie g = Grille();
    TypeTailles hauteurs(11, 20);
    hauteurs[0] = 10;
    hauteurs[1 + 2] = 0;
    hauteurs[1 + 4] = 0;
    g.RowHeights = &hauteurs;
    const TListOrmelDrawInfo info = Calculer(g);
    // Rows 1, 3 and 6 end at 42, 63, 84 (2 and 4 hidden); row 6 is cut.
    EXPECT_EQ(info.GetIndexRow(plTopFixedCenter, vComplete), 5);
    EXPECT_EQ(info.GetIndexRow(plTopFixedCenter, vPartielle), 6);
    EXPECT_EQ(CalcCoordFromPoint(g, info, 60, 45), (TListCoord{1, 3}));
    EXPECT_EQ(CalcCoordFromPoint(g, info, 60, 66), (TListCoord{1, 5}));
    // From row 6 upwards: 6, 5, (4), 3 fit in 79 px; 2 is hidden, 1 does not fit.
    EXPECT_EQ(CalcMaxTopLeft(g, TListCoord{1, 6}, info).Y, 2);
    EXPECT_EQ(NombreCellulesVisibles(g, info), (TListCoord{2, 6}));
}

TEST(GeometrieListe, RectangleOfABlock) {
    TypeGrilleGeometrie g = Grille();
    g.TopLeft = TListCoord{2, 2};
    const TListOrmelDrawInfo info = Calculer(g);
    // Scrolling columns 2, 3, 4 (cut) from 51; rows 2 to 5 (cut) from 21.
    struct Cas {
        const char* nom;
        int32_t c1, r1, c2, r2;
        bool lignes, visible;
        TRect attendu;
    };
    const Cas cas[] = {
        {"fixed corner", 0, 0, 0, 0, false, true, {0, 0, 50, 20}},
        {"first scrolling cell with lines", 2, 2, 2, 2, true, true, {51, 21, 102, 42}},
        {"block across the left column", 1, 1, 3, 3, false, true, {51, 21, 152, 62}},
        {"wholly scrolled away", 1, 1, 1, 1, false, true, {}},
        {"past the visible cells", 4, 7, 4, 7, false, true, {}},
        {"clipped to the area", 3, 4, 9, 9, true, true, {102, 63, 200, 100}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TRect r = BoxRect(g, info, c.c1, c.r1, c.c2, c.r2, c.lignes, c.visible);
        if (c.attendu.IsEmpty()) {
            EXPECT_TRUE(r.IsEmpty());
        } else {
            EXPECT_EQ(r.Left, c.attendu.Left);
            EXPECT_EQ(r.Top, c.attendu.Top);
            EXPECT_EQ(r.Right, c.attendu.Right);
            EXPECT_EQ(r.Bottom, c.attendu.Bottom);
        }
    }
}

TEST(GeometrieListe, ClampInViewScrollsOnlyWhenNeeded) {
    TypeGrilleGeometrie g = Grille();
    struct Cas {
        const char* nom;
        TListCoord topLeft, cellule, attendu;
    };
    const Cas cas[] = {
        {"already visible", {1, 1}, {2, 3}, {1, 1}},
        {"fixed cell brings the first scrolling cell back", {3, 5}, {0, 0}, {1, 1}},
        {"below and right", {1, 1}, {4, 9}, {3, 7}},
        {"above and left", {3, 6}, {1, 2}, {1, 2}},
        {"cut column and row", {1, 1}, {3, 4}, {2, 2}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        g.TopLeft = c.topLeft;
        const TListCoord tl = ClampInView(g, Calculer(g), c.cellule);
        EXPECT_EQ(tl, c.attendu);
        // The cell is then shown whole.
        g.TopLeft = tl;
        const TListOrmelDrawInfo apres = Calculer(g);
        const TListCoord cellule{std::max(c.cellule.X, 1), std::max(c.cellule.Y, 1)};
        EXPECT_LE(cellule.X, apres.GetIndexCol(pcLeftCenter, vComplete));
        EXPECT_LE(cellule.Y, apres.GetIndexRow(plTopFixedCenter, vComplete));
    }
}

TEST(GeometrieListe, MillionsOfRowsCostOnlyTheVisibleOnes) {
    // Walking every row once would take far beyond the test's time in a sanitized build.
    TypeGrilleGeometrie g = Grille();
    const TypeTailles defaut;
    g.RowHeights = &defaut;
    g.RowCount = 130'000'000;
    g.TopLeft = TListCoord{1, 64'000'000};
    for (int i = 0; i < 1000; ++i) {
        const TListOrmelDrawInfo info = Calculer(g, 2, 1920, 1080);
        ASSERT_EQ(CalcCoordFromPoint(g, info, 60, 30), (TListCoord{1, 64'000'000}));
        const TListCoord tl = ClampInView(g, info, TListCoord{1, g.RowCount - 1});
        // 50 rows of 21 px fit under the title in 1059 px.
        ASSERT_EQ(tl.Y, g.RowCount - 50);
    }
}

TEST(GeometrieListe, VisibleWidthAndTitleHeight) {
    TypeGrilleGeometrie g = Grille();
    const TListOrmelDrawInfo info = Calculer(g);
    // To the end of column 4, after the cut column 3.
    EXPECT_EQ(LargeurColonnesVisibles(g, info), 51 + 4 * 51);
    EXPECT_EQ(HauteurTitres(g, info), 20);
    g.AvecCreation = true;
    g.HauteurLigneCreation = 8;
    EXPECT_EQ(HauteurTitres(g, info), 11);
}

TEST(GeometrieListe, ReadsTheGridsOwnSizes) {
    plateforme::CreerApplicationQt();
    TKorvaListe l(static_cast<TComponent*>(nullptr));
    l.SetDefaultRowHeight(20);
    l.SetColWidth(1, 100);
    l.SetRowHeight(2, 0);
    l.SetListLineWidth(1);
    l.SetOptions(TListOptions{goVertLine});
    TListOrmelDrawInfo info;
    CalcDrawInfoXY(l.Geometrie(), info, 300, 100, 0);
    // Columns 0 (64 + 1), 1 (100 + 1), 2 and 3, then 4 cut; rows 0 and 1, 2 hidden, 3 and 4.
    EXPECT_EQ(info.FixedBoundaryX, 65);
    EXPECT_EQ(info.FullVisBoundaryX, 296);
    EXPECT_EQ(info.GetIndexCol(pcLeftCenter, vPartielle), 4);
    EXPECT_EQ(info.EffectiveVertLineWidth, 0);
    EXPECT_EQ(info.ListBoundaryY, 80);
    EXPECT_EQ(info.GetIndexRow(plTopFixedCenter, vComplete), 4);
}

TEST(GeometrieListe, DisplayRectanglesOfTheColumnsThatShow) {
    TTableInfoColonneOrdreCreation colonnes;
    for (const char16_t* nom : {u"A", u"B", u"C", u"D", u"E"})
        colonnes.AjouterNumerotee(new TInfoColonne(nom, 50, {}));
    TypeGrilleGeometrie g = Grille();
    g.ColonnesVisibles = &colonnes;
    const auto rects = [&] {
        std::vector<TRect> r;
        for (int32_t i = 0; i < colonnes.Count(); ++i)
            r.push_back(colonnes[i]->DisplayRect());
        return r;
    };
    Calculer(g, 0);
    EXPECT_EQ(rects(), std::vector<TRect>(5)) << "mode 0 leaves them alone";

    Calculer(g, 2);
    // The cut column is clipped to the area; the one past it gets none.
    const std::vector<TRect> attendu = {
        {0, 0, 50, 100}, {51, 0, 101, 100}, {102, 0, 152, 100}, {153, 0, 200, 100}, {}};
    EXPECT_EQ(rects(), attendu);
    EXPECT_EQ(ColonneEnX(g, 120), colonnes[2]);
    EXPECT_EQ(ColonneEnX(g, 50), nullptr) << "on the line";
    EXPECT_EQ(ColonneEnX(g, 200), nullptr);

    // Scrolled: the columns scrolled away lose their rectangles.
    g.TopLeft = TListCoord{3, 1};
    g.HauteurControle = 300;
    Calculer(g, 1);
    const std::vector<TRect> attendu2 = {
        {0, 0, 50, 300}, {}, {}, {51, 0, 101, 300}, {102, 0, 152, 300}};
    EXPECT_EQ(rects(), attendu2);
    EXPECT_EQ(ColonneEnX(g, 60), colonnes[3]);
}
