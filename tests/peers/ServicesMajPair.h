#pragma once
// The simulated server's automatic update: its update settings, connection to its update
// service and best version, which the console reads and changes through IServiceASConfigMaj.
//
// Steering (table or live), each line led by "maj":
//   maj param <options> <hour> <0|1>   options "auto,heurefixe,derniere" or "-" for none;
//                                      the hour in minutes after midnight; start-up update
//   maj connecte 0|1                   the server's update client is ready to serve
//   maj meilleure <version>            the best version it knows
//   maj derniere <version>             what a search for the latest version finds
//   maj disponible 0|1                 the versions are downloaded already
//   maj internet 0|1                   its update service reaches the download server
//   maj autres <n>                     other processes of the same executable
//   maj arret 0|1 [reason]             whether a stop for an update is accepted
//   maj absent                         (table only) the service is not offered
// Read back: majoptions, majheure, majdemarrage, majmeilleure, majappels (this service's
// calls, comma-separated, in order), majtelecharge, majinstalle.

#include "tests/peers/GroupesServicesPair.h"

#include <memory>

namespace pair_serveur {

std::unique_ptr<TGroupeServicesPair> CreerGroupeMajPair();

} // namespace pair_serveur
