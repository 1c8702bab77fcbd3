// The chart pages' plain values and drawings: the pie's parts (texts counted, most frequent
// first, empty texts left out) and its slices and legend on a recording canvas; the point
// cloud's two number columns and its points by row, one point per row where both columns hold
// a number, each drawn inside the axes.

#include "lists/statistics/GraphiquesStats.h"

#include "lists/grid/KtSkinListe.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/statistics/StatistiquesEssai.h"
#include "tests/support/CanevasEnregistreur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using essais::TSourceStatsEssai;

TypeInfosCell Texte(const String& ATexte, int32_t X, int32_t Y) {
    TypeInfosCell c;
    c.CreateStd(ATexte, taLeftJustify, {});
    c.FCellPos = TPoint{X, Y};
    return c;
}

// The legend's texts are measured: an application and its fonts.
class DessinGraphiquesStats : public TSkinListeEssai<TKtSkinListe> {};

TEST_F(DessinGraphiquesStats, PartsEtTranchesDuCamembert) {
    const std::vector<GraphiquesStats::TPart> parts = GraphiquesStats::PartsCamembert(
        {Texte(u"b", 1, 1), Texte(u"a", 1, 2), Texte(u"", 1, 3), Texte(u"a", 1, 4),
         TSourceStatsEssai::Cellule(3, 2, 1), Texte(u"b", 1, 5), Texte(u"a", 1, 6)});
    ASSERT_EQ(3u, parts.size());
    EXPECT_EQ(u"a", parts[0].Texte);
    EXPECT_EQ(3, parts[0].Nombre);
    // Ties keep the order of first appearance.
    EXPECT_EQ(u"b", parts[1].Texte);
    EXPECT_EQ(2, parts[1].Nombre);
    EXPECT_EQ(u"3", parts[2].Texte);

    essais::TCanevasEnregistreur c;
    GraphiquesStats::DessinerCamembert(c, TRect{0, 0, 300, 200}, parts);
    const auto tranches = c.Avec("Pie");
    ASSERT_EQ(3u, tranches.size());
    // Each slice starts where the one before ended.
    for (size_t i = 1; i < tranches.size(); ++i) {
        EXPECT_EQ(tranches[i - 1]->Arguments[6], tranches[i]->Arguments[4]);
        EXPECT_EQ(tranches[i - 1]->Arguments[7], tranches[i]->Arguments[5]);
    }
    std::vector<String> legende;
    for (const essais::TPrimitive* t : c.Textes())
        legende.push_back(t->Texte);
    EXPECT_EQ((std::vector<String>{u"a (3)", u"b (2)", u"3 (1)"}), legende);

    // One part: a whole disc; none: only the background.
    c.Vider();
    GraphiquesStats::DessinerCamembert(c, TRect{0, 0, 300, 200}, {{u"x", 4}});
    EXPECT_TRUE(c.Avec("Pie").empty());
    EXPECT_EQ(1u, c.Avec("Ellipse").size());
    c.Vider();
    GraphiquesStats::DessinerCamembert(c, TRect{0, 0, 300, 200}, {});
    EXPECT_EQ((std::vector<std::string>{"FillRect"}), c.Noms());
}

TEST_F(DessinGraphiquesStats, NuageDePoints) {
    const auto n = [](double V, int32_t X, int32_t Y) {
        return TSourceStatsEssai::Cellule(V, X, Y);
    };
    const struct {
        const char* Nom;
        std::vector<TypeInfosCell> Cellules;
        int32_t X, Y;
        std::vector<GraphiquesStats::TPointNuage> Points;
    } cas[] = {
        {"two columns",
         {n(1, 2, 1), n(10, 4, 1), n(2, 2, 2), n(20, 4, 2)},
         2,
         4,
         {{1, 10}, {2, 20}}},
        // A row missing one of the columns gives no point; a third column is ignored.
        {"gaps", {n(1, 2, 1), n(2, 2, 2), n(20, 4, 2), n(7, 5, 2), n(30, 4, 3)}, 2, 4, {{2, 20}}},
        {"texts are no numbers", {Texte(u"1", 1, 1), n(1, 2, 1), n(3, 2, 2)}, 2, -1, {}},
        {"one column", {n(1, 2, 1), n(3, 2, 2)}, 2, -1, {}},
    };
    for (const auto& c : cas) {
        const GraphiquesStats::TNuagePoints nuage = GraphiquesStats::NuagePoints(c.Cellules);
        EXPECT_EQ(c.X, nuage.ColonneX) << c.Nom;
        EXPECT_EQ(c.Y, nuage.ColonneY) << c.Nom;
        EXPECT_EQ(c.Points, nuage.Points) << c.Nom;
    }

    const TRect zone{0, 0, 200, 120};
    essais::TCanevasEnregistreur c;
    GraphiquesStats::DessinerNuage(
        c, zone, GraphiquesStats::NuagePoints({n(1, 2, 1), n(10, 4, 1), n(5, 2, 2), n(30, 4, 2)}));
    const auto points = c.Avec("Ellipse");
    ASSERT_EQ(2u, points.size());
    // The smallest value at the bottom left, the largest at the top right, inside the axes.
    const TRect a = points[0]->Rect(), b = points[1]->Rect();
    EXPECT_LT(a.Left, b.Left);
    EXPECT_GT(a.Top, b.Top);
    for (const TRect& r : {a, b}) {
        EXPECT_GE(r.Left, zone.Left + 30);
        EXPECT_LE(r.Right, zone.Right - 10);
        EXPECT_GE(r.Top, zone.Top + 10);
        EXPECT_LE(r.Bottom, zone.Bottom - 24);
    }
}

} // namespace
