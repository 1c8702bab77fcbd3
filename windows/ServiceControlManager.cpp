/*
 * Answers both questions from the single state code of plateforme::EtatService, where 0 means not
 * installed.
 */
#include "windows/ServiceControlManager.h"

#include "platform/system/GestionnaireServices.h"

bool TServiceControlManager::ServiceNTEstInstalle(const String& ANom) {
    return plateforme::EtatService(ANom) != 0;
}

uint32_t TServiceControlManager::EtatDuServiceNT(const String& ANom) {
    return plateforme::EtatService(ANom);
}
