#include "platform/rtl/Geometrie.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct CasPoint {
    TPoint Point;
    bool Dedans;
};

// The rectangle (10, 20)-(30, 40): the left and top edges are inside, the right and bottom
// edges outside.
TEST(Geometrie, PointDansRectangleBordsDroitEtBasExclus) {
    const TRect r = Rect(10, 20, 30, 40);
    const CasPoint cas[] = {
        {{10, 20}, true},  {{29, 39}, true},  {{30, 20}, false},
        {{10, 40}, false}, {{29, 40}, false}, {{30, 39}, false},
        {{9, 25}, false},  {{15, 19}, false}, {{20, 30}, true},
    };
    for (const CasPoint& c : cas) {
        EXPECT_EQ(c.Dedans, PtInRect(r, c.Point)) << c.Point.X << "," << c.Point.Y;
        EXPECT_EQ(c.Dedans, r.Contains(c.Point)) << c.Point.X << "," << c.Point.Y;
    }
    // An empty rectangle holds no point, not even its corner.
    EXPECT_FALSE(PtInRect(Rect(5, 5, 5, 9), Point(5, 5)));
}

TEST(Geometrie, DimensionsEtCentre) {
    const TRect r = Bounds(3, 4, 10, 5);
    EXPECT_EQ(Rect(3, 4, 13, 9), r);
    EXPECT_EQ(10, r.Width());
    EXPECT_EQ(5, r.Height());
    EXPECT_EQ((TSize{10, 5}), r.Size());
    EXPECT_EQ(Point(8, 6), CenterPoint(r)); // odd height: rounded toward the top
    EXPECT_EQ(Point(-3, -3), CenterPoint(Rect(-5, -5, 0, 0)));

    struct CasVide {
        TRect R;
        bool Vide;
    };
    const CasVide vides[] = {{Rect(0, 0, 1, 1), false},
                             {Rect(0, 0, 0, 1), true},
                             {Rect(0, 0, 1, 0), true},
                             {Rect(5, 5, 2, 9), true},
                             {{}, true}};
    for (const CasVide& c : vides) {
        EXPECT_EQ(c.Vide, IsRectEmpty(c.R));
        EXPECT_EQ(c.Vide, c.R.IsEmpty());
    }
}

TEST(Geometrie, DeplacerEtGonfler) {
    TRect r = Rect(10, 10, 20, 30);
    EXPECT_TRUE(OffsetRect(r, 5, -10));
    EXPECT_EQ(Rect(15, 0, 25, 20), r);
    EXPECT_TRUE(InflateRect(r, 2, 3));
    EXPECT_EQ(Rect(13, -3, 27, 23), r);
    InflateRect(r, -7, -13); // shrunk past itself: an inverted, empty rectangle
    EXPECT_EQ(Rect(20, 10, 20, 10), r);
    EXPECT_TRUE(r.IsEmpty());
    TRect inverse = Rect(9, 8, 1, 2);
    inverse.NormalizeRect();
    EXPECT_EQ(Rect(1, 2, 9, 8), inverse);
}

// Edges and extents at the int's bounds: sums and differences stay at the bound instead of
// wrapping, which is undefined for a signed int (the sanitizer build stops on it).
TEST(Geometrie, BordsEtEtenduesSaturesAuxBornesDeLEntier) {
    constexpr int32_t M = INT32_MAX, m = INT32_MIN;
    struct Cas {
        TRect R;
        int32_t Largeur, Hauteur;
        TPoint Centre;
    };
    const Cas cas[] = {
        {Rect(m, m, M, M), M, M, Point(-1, -1)},
        {Rect(-1, -2, M, M), M, M, Point(M / 2, M / 2 - 1)},
        {Rect(M, M, m, m), m, m, Point(0, 0)},
        {Rect(0, 0, M, M), M, M, Point(M / 2, M / 2)},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.Largeur, c.R.Width()) << c.R.Left << " " << c.R.Right;
        EXPECT_EQ(c.Hauteur, c.R.Height()) << c.R.Top << " " << c.R.Bottom;
        EXPECT_EQ(c.Centre, c.R.CenterPoint()) << c.R.Left << " " << c.R.Right;
    }
    TRect r = Rect(-10, -10, 10, 10);
    OffsetRect(r, M, m);
    EXPECT_EQ(Rect(M - 10, m, M, m + 10), r);
    InflateRect(r, M, M);
    EXPECT_EQ(Rect(-10, m, M, 9), r);
    EXPECT_EQ(Rect(5, 6, M, M), Bounds(5, 6, M, M));
    r = Rect(1, 1, 2, 2);
    r.SetWidth(M);
    r.SetHeight(m);
    EXPECT_EQ(Rect(1, 1, M, m + 1), r);
    EXPECT_EQ(Point(M, m), Point(M - 1, m + 1) + Point(5, -5));
    EXPECT_EQ(Point(M, m), Point(1, -2) - Point(m, M));
    TPoint p = Point(M, m);
    p.Offset(1, -1);
    EXPECT_EQ(Point(M, m), p);
}

struct CasDeuxRectangles {
    TRect A, B;
    bool Intersection;
    TRect AttenduIntersection;
    bool Union;
    TRect AttenduUnion;
};

TEST(Geometrie, IntersectionEtUnion) {
    const CasDeuxRectangles cas[] = {
        // Overlapping.
        {Rect(0, 0, 10, 10), Rect(5, 5, 15, 15), true, Rect(5, 5, 10, 10), true,
         Rect(0, 0, 15, 15)},
        // Touching along an edge: no common pixel.
        {Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), false, {}, true, Rect(0, 0, 20, 10)},
        // Apart.
        {Rect(0, 0, 2, 2), Rect(5, 6, 7, 8), false, {}, true, Rect(0, 0, 7, 8)},
        // One inside the other.
        {Rect(0, 0, 10, 10), Rect(2, 3, 4, 5), true, Rect(2, 3, 4, 5), true, Rect(0, 0, 10, 10)},
        // An empty one is ignored by the union, wherever it lies.
        {Rect(50, 50, 50, 60), Rect(1, 2, 3, 4), false, {}, true, Rect(1, 2, 3, 4)},
        {Rect(1, 2, 3, 4), Rect(-9, -9, -9, -9), false, {}, true, Rect(1, 2, 3, 4)},
        // Two empty ones.
        {Rect(0, 0, 0, 5), Rect(3, 3, 1, 1), false, {}, false, {}},
    };
    for (const CasDeuxRectangles& c : cas) {
        TRect r = Rect(99, 99, 99, 99);
        EXPECT_EQ(c.Intersection, IntersectRect(r, c.A, c.B));
        EXPECT_EQ(c.AttenduIntersection, r);
        EXPECT_EQ(c.Intersection, c.A.IntersectsWith(c.B));
        EXPECT_EQ(c.Intersection, c.B.IntersectsWith(c.A));
        r = Rect(99, 99, 99, 99);
        EXPECT_EQ(c.Union, UnionRect(r, c.A, c.B));
        EXPECT_EQ(c.AttenduUnion, r);
    }
    EXPECT_TRUE(Rect(0, 0, 10, 10).Contains(Rect(0, 0, 10, 10)));
    EXPECT_FALSE(Rect(0, 0, 10, 10).Contains(Rect(0, 0, 11, 10)));
}

} // namespace
