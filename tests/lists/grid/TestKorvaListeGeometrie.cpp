// The geometry wired into the grid: the owner's fixed right columns (only those with a
// description take room) and fixed bottom rows reached through the grid's virtuals, the
// zones of a point, the cell under a point and a cell's rectangle, ClampInView moving the
// first visible cell with its notifications, and the sizing zones.

#include "lists/grid/GeometrieListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// 300 x 150: 5 columns of 64 px, 10 rows of 20 px, one fixed of each, 1 px lines; right
// columns of 30 and 20 px with descriptions and one of 40 px without; bottom rows of 15 and
// 10 px.
class TGrilleFixes : public TKorvaListe {
    KT_CLASSE(TGrilleFixes, TKorvaListe)
public:
    TGrilleFixes() : TKorvaListe(static_cast<TComponent*>(nullptr)) {
        SetDefaultRowHeight(20);
        SetRowCount(10);
        SetBounds(0, 0, 300, 150);
        Droite.push_back(std::make_unique<TInfoColonne>(u"Total", 30, String()));
        Droite.push_back(std::make_unique<TInfoColonne>(u"Reste", 20, String()));
    }
    std::vector<std::unique_ptr<TInfoColonne>> Droite;
    const int32_t LargeursDroite[3] = {30, 40, 20};
    const int32_t HauteursBas[2] = {15, 10};
    bool AvecFixes = true;

    int32_t NombreFixedRightCols() override { return AvecFixes ? 3 : 0; }
    int32_t LargeurFixedRightCol(int32_t i) override { return LargeursDroite[i]; }
    TAbstractInfoColonne* InfoColonneFixedRightCol(int32_t i) override {
        return i == 0 ? Droite[0].get() : i == 2 ? Droite[1].get() : nullptr;
    }
    int32_t NombreFixedBottomRows() override { return AvecFixes ? 2 : 0; }
    int32_t GetHauteurFixedBottomRow(int32_t i) override { return HauteursBas[i]; }
};

} // namespace

KT_DEFINIR_CLASSE(TGrilleFixes, TKorvaListe)

namespace {

class KorvaListeGeometrie : public ::testing::Test {
protected:
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

TEST_F(KorvaListeGeometrie, OwnersFixedPartsThroughTheVirtuals) {
    TGrilleFixes g;
    TListOrmelDrawInfo info;
    g.CalcDrawInfo(info);
    EXPECT_EQ(info.FSumFixedRight, 51) << "the column without a description takes no room";
    EXPECT_EQ(info.ListBoundaryX, 249);
    EXPECT_EQ(info.CoinFixeDroitX, 300);
    EXPECT_EQ(info.FSumFixedBottom, 26);
    EXPECT_EQ(info.ListBoundaryY, 124);
    EXPECT_EQ(info.CoinFixeDroitY, 150);
    EXPECT_EQ(g.Droite[0]->DisplayRect(), (TRect{249, 0, 279, 150}));
    EXPECT_EQ(g.Droite[1]->DisplayRect(), (TRect{280, 0, 300, 150}));
    EXPECT_EQ(g.ColonneEnX(285), g.Droite[1].get());
    EXPECT_EQ(g.ColonneEnX(279), nullptr);

    struct Cas {
        TPoint point;
        uint8_t zone;
        TListCoord cellule;
    };
    const Cas cas[] = {
        {{100, 50}, 0, {1, 2}},    {{260, 50}, 1, {-1, -1}}, {{100, 130}, 2, {-1, -1}},
        {{260, 130}, 3, {-1, -1}}, {{10, 10}, 0, {0, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.point.X << ", " << c.point.Y);
        EXPECT_EQ(g.ZoneDuPoint(c.point), c.zone);
        EXPECT_EQ(g.CalcCoordFromPoint(c.point.X, c.point.Y), c.cellule);
    }

    EXPECT_EQ(g.CellRect(2, 3), (TRect{130, 63, 194, 83}));
    EXPECT_TRUE(g.CellRect(1, 9).IsEmpty()) << "below the visible rows";
    EXPECT_TRUE(g.CellRect(TListCoord{-1, -1}, info).IsEmpty());
    EXPECT_TRUE(g.BoxRect(3, 2, 2, 2).IsEmpty()) << "inverted block";
    EXPECT_EQ(g.BoxRect(1, 1, 2, 2), (TRect{65, 21, 194, 62}));

    g.AvecFixes = false;
    g.CalcDrawInfo(info);
    EXPECT_EQ(info.ListBoundaryX, 300);
    EXPECT_EQ(g.ZoneDuPoint({260, 130}), 0);
}

TEST_F(KorvaListeGeometrie, ClampInViewMovesTheFirstVisibleCellOnce) {
    TGrilleFixes g;
    std::vector<std::string> journal;
    g.OnPreTopLeftChanged = [&](TObject*, TListCoord a, TListCoord n) {
        journal.push_back("pre " + std::to_string(a.Y) + " " + std::to_string(n.Y));
    };
    g.OnTopLeftChanged = [&](TObject*) { journal.push_back("topleft"); };
    g.ClampInView({1, 3});
    EXPECT_TRUE(journal.empty()) << "already in view";
    // 103 px between the titles and the bottom rows hold rows 6 to 9.
    g.ClampInView({1, 9});
    EXPECT_EQ(g.TopLeft(), (TListCoord{1, 6}));
    EXPECT_EQ(journal, (std::vector<std::string>{"pre 1 6", "topleft"}));
    g.ClampInView({1, 9});
    EXPECT_EQ(journal.size(), 2u);
    // A fixed cell brings the first scrolling cell back.
    g.ClampInView({0, 0});
    EXPECT_EQ(g.TopLeft(), (TListCoord{1, 1}));
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(KorvaListeGeometrie, SizingZones) {
    TGrilleFixes g;
    g.SetOptions(
        {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goRowSizing});
    std::vector<int32_t> demandes;
    g.SurAutoriserChangerTailleColonne = [&](TObject*, int32_t ACol, bool& AAccept) {
        demandes.push_back(ACol);
        AAccept = ACol != 2;
    };
    struct Cas {
        const char* nom;
        int32_t x, y;
        uint8_t zone;
        int32_t index, position;
    };
    // Column edges at 64, 129, 194 (bands from 4 px before, 10 wide); row edges at 41, 62
    // (bands from 3 px before, 7 high).
    const Cas cas[] = {
        {"fixed column's edge", 62, 10, TypeZoneTaille::kColonne, 0, 64},
        {"right of the fixed columns: only scrolling edges", 67, 10, TypeZoneTaille::kAucune, -1,
         0},
        {"scrolling column's edge", 133, 10, TypeZoneTaille::kColonne, 1, 129},
        {"the owner refuses", 192, 10, TypeZoneTaille::kAucune, -1, 0},
        {"on the fixed right columns", 260, 10, TypeZoneTaille::kAucune, -1, 0},
        {"row edge in the fixed column", 30, 38, TypeZoneTaille::kLigne, 1, 41},
        {"between row edges", 30, 50, TypeZoneTaille::kAucune, -1, 0},
        {"next row edge", 30, 65, TypeZoneTaille::kLigne, 2, 62},
        {"no row edge in the scrolling columns", 100, 41, TypeZoneTaille::kAucune, -1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TypeZoneTaille z = g.ZoneTailleAuPoint(c.x, c.y);
        EXPECT_EQ(z.Zone, c.zone);
        EXPECT_EQ(z.Index, c.index);
        if (z.Zone != TypeZoneTaille::kAucune) {
            EXPECT_EQ(z.Position, c.position);
        }
    }
    EXPECT_EQ(demandes, (std::vector<int32_t>{0, 1, 2}));

    // Without the options nothing is grabbed; the creation line is not a title row.
    g.SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine});
    EXPECT_EQ(g.ZoneTailleAuPoint(62, 10).Zone, TypeZoneTaille::kAucune);
    EXPECT_EQ(g.ZoneTailleAuPoint(30, 38).Zone, TypeZoneTaille::kAucune);
    g.SetOptions({goFixedVertLine, goVertLine, goColSizing});
    g.SetFixedRows(2);
    g.SetOrmelOptions({AvecCreation});
    EXPECT_EQ(g.ZoneTailleAuPoint(62, 10).Zone, TypeZoneTaille::kColonne);
    EXPECT_EQ(g.ZoneTailleAuPoint(62, 25).Zone, TypeZoneTaille::kAucune) << "creation line";
}

TEST_F(KorvaListeGeometrie, VisibleColumnsTakeTheirDisplayRectangles) {
    TKorvaListe g(static_cast<TComponent*>(nullptr));
    g.SetDefaultRowHeight(20);
    g.SetBounds(0, 0, 200, 100);
    for (const char16_t* nom : {u"Code", u"Nom", u"Ville", u"Pays"})
        g.AjouterColonne(new TInfoColonne(nom, 60, {}));
    ASSERT_EQ(g.ColCount(), 4);
    g.SetColonneVisibleParNom(u"Nom", false);
    ASSERT_EQ(g.ColCount(), 3);
    // The first column made the count 1, which left no fixed column.
    EXPECT_EQ(g.FixedCols(), 0);
    g.SetFixedCols(1);
    TListOrmelDrawInfo info;
    g.CalcDrawInfo(info);
    // Code (fixed) 0..60, Ville 61..121, Pays cut at 200; the hidden column has none.
    EXPECT_EQ(g.ColonneVisibleParNom(u"Code")->DisplayRect(), (TRect{0, 0, 60, 100}));
    EXPECT_EQ(g.ColonneVisibleParNom(u"Ville")->DisplayRect(), (TRect{61, 0, 121, 100}));
    EXPECT_EQ(g.ColonneVisibleParNom(u"Pays")->DisplayRect(), (TRect{122, 0, 182, 100}));
    EXPECT_EQ(g.ColonneEnX(130), g.ColonneVisibleParNom(u"Pays"));
    EXPECT_EQ(g.ColonneEnX(190), nullptr);
    g.SetLeftCol(2);
    g.CalcDrawInfo(info);
    EXPECT_TRUE(g.ColonneVisibleParNom(u"Ville")->DisplayRect().IsEmpty()) << "scrolled away";
    EXPECT_EQ(g.ColonneVisibleParNom(u"Code")->DisplayRect(), (TRect{0, 0, 60, 100}));
    EXPECT_EQ(g.ColonneVisibleParNom(u"Pays")->DisplayRect(), (TRect{61, 0, 121, 100}));
    EXPECT_EQ(g.ColonneEnX(70), g.ColonneVisibleParNom(u"Pays"));
}

} // namespace
