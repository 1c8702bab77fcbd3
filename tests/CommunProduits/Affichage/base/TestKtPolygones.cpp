// A point in a polygon: inside, outside, on the left or right of a concave notch, and the
// edges of a hexagonal cell of the colour palette.

#include "CommunProduits/Affichage/base/KtPolygones.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(KtPolygones, PointDansPolygone) {
    // A palette cell at (0, 0), and a "U" whose notch lies between x 4 and 6 above y 4.
    const std::vector<TPoint> cellule{{0, 7},   {12, 0},  {13, 0},  {25, 7},
                                      {25, 20}, {13, 27}, {12, 27}, {0, 20}};
    const std::vector<TPoint> u{{0, 0}, {4, 0}, {4, 4}, {6, 4}, {6, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Cas {
        const std::vector<TPoint>* Polygone;
        int32_t X, Y;
        bool Dedans;
    };
    const Cas cas[] = {
        {&cellule, 12, 13, true}, {&cellule, 1, 1, false},   {&cellule, 24, 26, false},
        {&cellule, 1, 10, true},  {&cellule, 30, 13, false}, {&cellule, -1, 13, false},
        {&u, 2, 2, true},         {&u, 5, 2, false},         {&u, 8, 2, true},
        {&u, 5, 6, true},         {&u, 11, 6, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Dedans, KtPolygones::PointDansPolygone(c.X, c.Y, *c.Polygone))
            << c.X << "," << c.Y;
    EXPECT_FALSE(KtPolygones::PointDansPolygone(0, 0, {}));
}

} // namespace
