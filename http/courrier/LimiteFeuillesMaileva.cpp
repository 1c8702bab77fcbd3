#include "http/courrier/LimiteFeuillesMaileva.h"

namespace {

constexpr int64_t kFeuillesMax = 5;

} // namespace

bool DepasseLimiteFeuillesMaileva(int32_t ANombrePages, bool ARectoVerso, bool APaysage) {
    // 64 bits: the rounding up of the largest count does not overflow.
    int64_t feuilles = ANombrePages;
    if (ARectoVerso) feuilles = (feuilles + 1) / 2;
    // The sheet that the postal service adds.
    if (feuilles > kFeuillesMax || APaysage) ++feuilles;
    return feuilles > kFeuillesMax;
}
