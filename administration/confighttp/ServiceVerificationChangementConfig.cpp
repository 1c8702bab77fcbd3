/*
 * Asks the sessions service, held through a Ref, to check for a configuration change at each turn,
 * and reports true even when it holds none.
 */
#include "administration/confighttp/ServiceVerificationChangementConfig.h"

#include "http/client/I_SessionsClientsHttp.h"

KT_DEFINIR_CLASSE(TServiceVerificationChangementConfig, TServiceKorvaNonReentrant)

TServiceVerificationChangementConfig::TServiceVerificationChangementConfig(
    ISessionsClientsHttp* ASessions)
    : TServiceKorvaNonReentrant(true), FSessions(ASessions) {}

bool TServiceVerificationChangementConfig::Executer() {
    if (FSessions) FSessions->VerifierChangementConfig(false);
    return true;
}
