/*
 * Reads the machine's host and domain names from the IP Helper API and joins them into one full
 * name.
 */
#include "communication/UtilitairesIpHlpApi.h"

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/Sockets.h"

using namespace plateforme;

namespace {

KT_CHAINE_RESSOURCE(RS_ParametresReseauInaccessibles_XS,
                    u"Impossible d'accéder aux paramètres réseau (0x%.8x) : %s");

} // namespace

namespace UtilitairesIpHlpApi {

void GetParametresReseau(String& ANomHote, String& ANomDomaine) {
    // The API fills a FIXED_INFO and may chain more entries behind it, hence a raw buffer larger
    // than the structure and aligned for it.
    alignas(FIXED_INFO) char tampon[4096];
    uint32_t taille = sizeof tampon;
    auto* infos = reinterpret_cast<FIXED_INFO*>(tampon);
    const uint32_t resultat = GetNetworkParams(infos, &taille);
    if (resultat != ERROR_SUCCESS)
        throw Exception(
            Format(RS_ParametresReseauInaccessibles_XS, {resultat, SysErrorMessage(resultat)}));
    ANomHote = DeUtf8(infos->HostName);
    ANomDomaine = DeUtf8(infos->DomainName);
}

String GetNomCompletPoste() {
    String hote, domaine;
    GetParametresReseau(hote, domaine);
    // "pc" with "corp.local" gives "pc.corp.local"; without a domain no trailing dot is left.
    return domaine.empty() ? hote : hote + u"." + domaine;
}

} // namespace UtilitairesIpHlpApi
