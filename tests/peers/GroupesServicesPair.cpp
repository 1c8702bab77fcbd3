#include "tests/peers/GroupesServicesPair.h"

namespace pair_serveur {

std::vector<std::unique_ptr<TGroupeServicesPair>> CreerGroupesServicesPair() {
    std::vector<std::unique_ptr<TGroupeServicesPair>> r;
    // One line per group, each from its own unit.
    return r;
}

} // namespace pair_serveur
