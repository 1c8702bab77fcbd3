/*
 * Gathers the service groups of one simulated peer by calling each unit's factory once and handing
 * the caller sole ownership of the results, so a new group takes effect only when its factory is
 * added to this list.
 */
#include "tests/peers/GroupesServicesPair.h"

#include "tests/peers/DecouvertePair.h"
#include "tests/peers/ServicesDelegationsPair.h"
#include "tests/peers/ServicesDistancePair.h"
#include "tests/peers/ServicesEcoutePair.h"
#include "tests/peers/ServicesMajPair.h"
#include "tests/peers/ServicesSecuritePair.h"

namespace pair_serveur {

std::vector<std::unique_ptr<TGroupeServicesPair>> CreerGroupesServicesPair() {
    std::vector<std::unique_ptr<TGroupeServicesPair>> r;
    // One line per group, each from its own unit.
    r.push_back(CreerGroupeSecuritePair());
    r.push_back(CreerGroupeDistancePair());
    r.push_back(CreerGroupeEcoutePair());
    r.push_back(CreerGroupeMajPair());
    r.push_back(CreerGroupeDecouvertePair());
    r.push_back(CreerGroupeDelegationsPair());
    return r;
}

} // namespace pair_serveur
