#pragma once
// The simulated server's listening service: the settings it keeps, changed by the console's
// setters or by the steering lines "ecoute <field> <value>", and read back as ecoutesecurise,
// ecouteport, ecouteadresse, ecouteracine, ecouteurl and ecoutelog.

#include "tests/peers/GroupesServicesPair.h"

namespace pair_serveur {

std::unique_ptr<TGroupeServicesPair> CreerGroupeEcoutePair();

} // namespace pair_serveur
