#pragma once
// The simulated server as an administered server: the services an administration console
// logs on to and calls (authentication in every log-in mode, user management, application
// administration, journal, connection to a data server, publication), the notifications it
// sends on demand, and its state read back by the tests. Built in the peer only; the lines of
// its table and of its steering share one form (see PiloteServeurSimule.h for the test side).
//
// Log-in: the login digest is checked against each user's (normalised as the console does),
// the proof must be the challenge enciphered under the key derived from the login and the
// password's salted digest, and the answer (user id, whether a first super-administrator is
// needed, a fresh 32-byte secret) goes back under that key. The authentication services go
// under the fixed key; the secret becomes the channel key as the answer leaves, and the
// channel goes back to the fixed key alone after SeDeloguer.

#include "platform/rtl/Interfaces.h"

#include <functional>
#include <memory>
#include <string>

class IRefJsonObject;
class TInterlocuteurServiceCommunication;

namespace pair_serveur {

class TServeurAdministre;
struct TSuppresseurServeurAdministre {
    void operator()(TServeurAdministre* AServeur) const;
};
using PServeurAdministre = std::unique_ptr<TServeurAdministre, TSuppresseurServeurAdministre>;

// The exit code of a peer stopped by StopperApplication.
inline constexpr int KCodeArretDemande = 3;

// Reads the table (a file of steering lines, read before the peer listens) and offers the
// services on the interlocutor. AArreter is run when the console asks the application to stop.
// With the table line "liste <component> <service identifier>", the peer writes its entry
// (ANomTube, its own executable, its description's version, platform and country) in the
// list of administrable servers of that component under the machine root, under the list's
// lock.
PServeurAdministre CreerServeurAdministre(TInterlocuteurServiceCommunication* AObjet,
                                          const std::string& ACheminTable,
                                          const std::string& ANomTube,
                                          std::function<void()> AArreter);
// The identity object of the peer's interlocutor: its application description, as the table
// gives it (an HTTP server of the console's product, version and country by default).
Ref<IRefJsonObject> IdentiteServeurAdministre(const std::string& ACheminTable);
// One steering line: false when it is not one of the administered server's; else true with
// the answer line.
bool TraiterCommandeAdministre(TServeurAdministre& AServeur, const std::string& ALigne,
                               std::string& AReponse);

} // namespace pair_serveur
