#include "CommunProduits/Affichage/base/KtPolygones.h"

namespace KtPolygones {

bool PointDansPolygone(int32_t X, int32_t Y, std::span<const TPoint> APoints) {
    bool dedans = false;
    const size_t n = APoints.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPoint& a = APoints[i];
        const TPoint& b = APoints[j];
        // The edge straddles the line (one end strictly above): horizontal edges never count.
        if ((a.Y > Y) == (b.Y > Y)) continue;
        const double x = a.X + double(Y - a.Y) * (b.X - a.X) / double(b.Y - a.Y);
        if (X < x) dedans = !dedans;
    }
    return dedans;
}

} // namespace KtPolygones
