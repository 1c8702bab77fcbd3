/*
 * Builds, without throwing, the exception for a failed cryptographic operation, either with a
 * fixed message or by filling a message template with a status code, its text and an API name.
 */
#include "foundation/system/ExceptionChiffrement.h"

#include "platform/crypto/Cng.h"
#include "platform/rtl/Format.h"

KT_DEFINIR_CLASSE(EExceptionChiffrement, Exception)

KT_CHAINE_RESSOURCE(RS_EchecOperationChiffrement, u"Échec de l'opération de chiffrement");
// The number before each colon picks an argument by position, counted from 0, so the text can show
// them in another order; code 5 prints as 0x00000005.
KT_CHAINE_RESSOURCE(RS_ChiffrementImpossible, u"Chiffrement impossible (%2:s, 0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_VerificationSignatureEchouee,
                    u"La vérification de la signature a échoué (%2:s, 0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_SignatureImpossible, u"Signature impossible (%2:s, 0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_EchecOperationHachage,
                    u"Échec de l'opération de hachage (%2:s, 0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(RS_NomCertificatImpossible,
                    u"Impossible d'obtenir le nom du certificat (%2:s, 0x%0:.8x) : %1:s");

namespace ExceptionChiffrement {

EExceptionChiffrement* CreerEchec() {
    return new EExceptionChiffrement(RS_EchecOperationChiffrement);
}

// AFormat has to follow the argument order used here: index 0 is a number, 1 and 2 are strings.
EExceptionChiffrement* CreerErreurApi(const String& AFormat, uint32_t ACode, const String& AApi) {
    return new EExceptionChiffrement(
        Format(AFormat, {ACode, plateforme::TexteStatut(ACode), AApi}));
}

} // namespace ExceptionChiffrement
