#include "administration/confighttp/DialoguesConfigClientsHttp.h"

// Placeholders until the choice lists and result dialogs come: nothing is shown, nothing is
// changed, and no results dialog asks for the search.
namespace DialoguesConfigClientsHttp {

void ChoisirProxy(TControl*, IConfigClientsHttp*, IAttente*, bool) {}

void ChoisirExceptionsProxies(TControl*, IConfigClientsHttp*) {}

void ChoisirUrlConfigProxies(TControl*, IConfigClientsHttp*, IAttente*) {}

bool AfficherResultats(TControl*, IConfigClientsHttp*, const String&,
                       const TypeTabResultatsTestsConfigClientsHttp&,
                       TypeOptionsAfficherResultats) {
    return false;
}

void ProposerModifications(TControl*, IConfigClientsHttp*,
                           const TypeTabPropositionsModifConfigClientsHttp&) {}

} // namespace DialoguesConfigClientsHttp
