#pragma once
// The simulated server's security group ("securite"): IServiceASSecuriteHttp over a state it
// keeps. Adding an address already in a list, or changing or removing one that is not, fails
// as a server would (EErreurPairServeur); addresses are kept as given.
//
// Steering lines (each "securite <what> <value>"):
//   securite duree <minutes>            securite quarantaine 0|1
//   securite dureequarantaine <0..6>    securite tentatives <n>
//   securite privilegiees <a,b,...>     securite autorisees <a,b,...>   (empty: none)
//   securite filtrage 0|1               securite entete 0|1
//   securite valide 0|1                 (FiltrageAdressesAutoriseesEstValide)
// Read back: securiteduree, securitequarantaine, securitedureequarantaine, securitetentatives,
// securiteprivilegiees and securiteautorisees (by commas), securitefiltrage, securiteentete,
// securiteblacklist (how many times EffacerBlackList ran).

#include "tests/peers/GroupesServicesPair.h"

#include <memory>

namespace pair_serveur {

std::unique_ptr<TGroupeServicesPair> CreerGroupeSecuritePair();

} // namespace pair_serveur
