#pragma once
// The exception of every HTTP client failure, with its French message built from the code.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>

extern const TChaineRessource RS_EchecWinhttp;         // "Échec de la requête http"
extern const TChaineRessource RS_WinHttpInvalidHeader; // "Entête HTTP invalide."
extern const TChaineRessource RS_WinHttpAutoProxyServiceError;
extern const TChaineRessource RS_WinHttpClientCertNoPrivateKey;
extern const TChaineRessource RS_WinHttpClientCertNoAccessPrivateKey;
extern const TChaineRessource RS_AutreErreurWinHttp;     // "Erreur non précisée."
extern const TChaineRessource RS_RequeteHttpInterrompue; // "La requête HTTP a été interrompue."

class EExceptionWinhttp : public Exception {
    KT_EXCEPTION(EExceptionWinhttp, Exception)
public:
    // ACode: the client's error code, 0 when there is none; AComplInfo: the failing call.
    EExceptionWinhttp(uint32_t ACode, const String& AComplInfo);

    uint32_t Code = 0;
};
