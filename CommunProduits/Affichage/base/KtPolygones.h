#pragma once
// Plane geometry of polygons shared by the charts and the colour palette.

#include "platform/rtl/Geometrie.h"

#include <span>

namespace KtPolygones {

// Whether (X, Y) lies inside the polygon of the corners given in order: the count of its
// edges that a horizontal line through the point crosses on its left is odd.
bool PointDansPolygone(int32_t X, int32_t Y, std::span<const TPoint> APoints);

} // namespace KtPolygones
