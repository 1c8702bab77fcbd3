#pragma once
// The exception of failed cryptographic operations, and its two forms: the plain failure
// and the refused platform call (message filled with the code, its text and the API name).

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>

class EExceptionChiffrement : public Exception {
    KT_EXCEPTION(EExceptionChiffrement, Exception)
};

extern const TChaineRessource RS_EchecOperationChiffrement; // "Échec de l'opération de chiffrement"
extern const TChaineRessource RS_ChiffrementImpossible;     // "Chiffrement impossible (%2:s, ..."
extern const TChaineRessource RS_VerificationSignatureEchouee;
extern const TChaineRessource RS_SignatureImpossible;
extern const TChaineRessource RS_EchecOperationHachage;
extern const TChaineRessource RS_NomCertificatImpossible;

namespace ExceptionChiffrement {

// New exceptions owned by the caller, who raises them.
EExceptionChiffrement* CreerEchec();
// %0 the code (8 hexadecimal digits), %1 the platform's text for it, %2 the API name.
EExceptionChiffrement* CreerErreurApi(const String& AFormat, uint32_t ACode, const String& AApi);

} // namespace ExceptionChiffrement
