#pragma once
// The HTTP configuration window's choice lists and result dialogs: each one is a modal
// selection dialog over the configuration interface of the sessions service, whose change
// notice then refreshes the window. AControle is the control the dialog opens beside (the
// button or edit that asked); the results and propositions dialogs are centred on its form.

#include "http/client/Type_PropositionModifConfigClientsHttp.h"
#include "http/client/Type_ResultatTestConfigClientsHttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

class IAttente;
class IConfigClientsHttp;
class TControl;

enum TypeOptionAfficherResultats : uint8_t {
    // The column of the proxy each test went through.
    oarAvecProxyUtilise,
    // The button « Chercher une meilleure configuration ».
    oarAvecChercherMeilleureConfig
};
KT_INFOS_ENUMERATION(TypeOptionAfficherResultats, oarAvecProxyUtilise,
                     oarAvecChercherMeilleureConfig)
using TypeOptionsAfficherResultats = Ensemble<TypeOptionAfficherResultats>;

namespace DialoguesConfigClientsHttp {

// « Serveurs proxy »: the known proxies, direct access first; validating sets the custom HTTP
// proxy, or the HTTPS one when AHttps.
void ChoisirProxy(TControl* AControle, IConfigClientsHttp* AConfig, IAttente* AAttente,
                  bool AHttps);

// « Serveurs en accès direct »: the known direct-access servers, the custom ones ticked;
// validating sets the ticked ones (none empties the custom list).
void ChoisirExceptionsProxies(TControl* AControle, IConfigClientsHttp* AConfig);

// « Adresses de configuration automatique »: validating sets the script address.
void ChoisirUrlConfigProxies(TControl* AControle, IConfigClientsHttp* AConfig, IAttente* AAttente);

// The test results under ATitre, one row per test address (the built-in one first). True when
// the user closed the dialog with « Chercher une meilleure configuration ».
bool AfficherResultats(TControl* AControle, IConfigClientsHttp* AConfig, const String& ATitre,
                       const TypeTabResultatsTestsConfigClientsHttp& AResultats,
                       TypeOptionsAfficherResultats AOptions);

// « Modifications suggérées »: validating applies the chosen proposition.
void ProposerModifications(TControl* AControle, IConfigClientsHttp* AConfig,
                           const TypeTabPropositionsModifConfigClientsHttp& APropositions);

} // namespace DialoguesConfigClientsHttp
