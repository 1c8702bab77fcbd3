#include "http/client/ExceptionWinhttp.h"

#include "platform/system/ErreursHttp.h"

KT_CHAINE_RESSOURCE(RS_EchecWinhttp, u"Échec de la requête http");
KT_CHAINE_RESSOURCE(RS_WinHttpInvalidHeader, u"Entête HTTP invalide.");
KT_CHAINE_RESSOURCE(RS_WinHttpAutoProxyServiceError,
                    u"Auncun proxy n'a pu être localisé pour l'URL spécifiée.");
KT_CHAINE_RESSOURCE(
    RS_WinHttpClientCertNoPrivateKey,
    u"Le contexte pour le certificat SSL client ne dispose pas d'une clé privée associée.");
KT_CHAINE_RESSOURCE(
    RS_WinHttpClientCertNoAccessPrivateKey,
    u"L'application n'a pas les privilèges requis pour accéder à la clé privée associée au "
    u"certificat client.");
KT_CHAINE_RESSOURCE(RS_AutreErreurWinHttp, u"Erreur non précisée.");
KT_CHAINE_RESSOURCE(RS_RequeteHttpInterrompue, u"La requête HTTP a été interrompue.");

KT_DEFINIR_CLASSE(EExceptionWinhttp, Exception)

namespace {

String TexteDuCode(uint32_t ACode) {
    const std::string systeme = plateforme::TexteErreurHttp(ACode);
    if (!systeme.empty()) return plateforme::DeUtf8(systeme);
    switch (ACode) {
    case 12153:
        return RS_WinHttpInvalidHeader;
    case 12178:
        return RS_WinHttpAutoProxyServiceError;
    case 12185:
        return RS_WinHttpClientCertNoPrivateKey;
    case 12186:
        return RS_WinHttpClientCertNoAccessPrivateKey;
    default:
        return RS_AutreErreurWinHttp;
    }
}

} // namespace

EExceptionWinhttp::EExceptionWinhttp(uint32_t ACode, const String& AComplInfo)
    : Exception(RS_EchecWinhttp), Code(ACode) {
    if (ACode != 0) {
        Message += u" (";
        if (!AComplInfo.empty()) Message += AComplInfo + u" - ";
        Message += u"0x" + IntToHex(ACode, 8) + u")\r\n" + TexteDuCode(ACode);
    } else if (!AComplInfo.empty()) {
        Message += u" (" + AComplInfo + u")";
    }
}
