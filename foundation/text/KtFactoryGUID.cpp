/*
 * Turns a new platform GUID into text, keeping no state.
 */
#include "foundation/text/KtFactoryGUID.h"

#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Guid.h"

String TKtFactoryGUID::CreateGUID() {
    return GUIDToString(plateforme::NouveauGuid());
}
