#pragma once
// The check an operation that needs the internet makes first: the HTTP client configuration in
// force is tested; when no https test address reached a web server, a box gives the usual
// causes, and its link opens the configuration window with a search for a better
// configuration, after which the configuration is tested again. Main thread only.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <functional>

class IAttente;
class ISessionsClientsHttp;

// "Vérification de la connexion Internet"
extern const TChaineRessource RS_TitreConnexionInternet;

enum TypeOptionVerificationAccesInternet : uint8_t {
    // Tell the user when access is established (the support callers stay silent).
    ovaiAnnoncerSucces
};
KT_INFOS_ENUMERATION(TypeOptionVerificationAccesInternet, ovaiAnnoncerSucces)
using TypeOptionsVerificationAccesInternet = Ensemble<TypeOptionVerificationAccesInternet>;

namespace VerificationAccesInternet {

// True when access is established; ASurSucces (may be empty) is then called once. The tests
// wait through AAttente under an endless progress. No exception reaches the caller: one is
// shown as an information box, and the answer is what was established before it.
bool VerifierAccesInternet(ISessionsClientsHttp* ASessions, IAttente* AAttente,
                           TypeOptionsVerificationAccesInternet AOptions,
                           const std::function<void()>& ASurSucces);

} // namespace VerificationAccesInternet
