#pragma once
// The computer's host and domain names.

#include "platform/rtl/Chaines.h"

namespace UtilitairesIpHlpApi {

// "Impossible d'accéder aux paramètres réseau (0x%.8x) : %s" when they cannot be read.
void GetParametresReseau(String& ANomHote, String& ANomDomaine);
// "hote.domaine", or the host name alone when there is no domain.
String GetNomCompletPoste();

} // namespace UtilitairesIpHlpApi
