#include "foundation/system/KtBCryptExcept.h"

#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"

#include <memory>

namespace KtBCryptExcept {

namespace {

enum class TypeClasse : uint8_t { Base, Chiffrement };

NTSTATUS Verifier(NTSTATUS AStatut, const Char* AApi,
                  const TChaineRessource& AFormat = RS_ErreurInterne_DSS,
                  TypeClasse AClasse = TypeClasse::Base) {
    if (AStatut >= 0) return AStatut;
    const auto code = static_cast<uint32_t>(AStatut);
    if (AClasse == TypeClasse::Chiffrement) {
        std::unique_ptr<Exception> e(ExceptionChiffrement::CreerErreurApi(AFormat, code, AApi));
        e->Lever();
    }
    throw Exception(Format(AFormat, {code, plateforme::TexteStatut(code), String(AApi)}));
}

bool EstDemandeTaille(NTSTATUS AStatut, const void* ASortie) {
    return ASortie == nullptr && static_cast<uint32_t>(AStatut) == plateforme::ERROR_MORE_DATA;
}

// An encryption, by the key's handle or by its object: an empty input gets a byte's address
// (the platform refuses none), and a failure is raised as BCryptEncrypt's.
template <class F>
NTSTATUS ChiffrementVerifie(PUCHAR pbInput, ULONG cbInput, F&& AChiffrer) {
    uint8_t vide = 0;
    return Verifier(AChiffrer(cbInput == 0 ? &vide : pbInput), u"BCryptEncrypt",
                    RS_ChiffrementImpossible, TypeClasse::Chiffrement);
}

} // namespace

NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* phAlgorithm, LPCWSTR pszAlgId,
                                     LPCWSTR pszImplementation, ULONG dwFlags) {
    return Verifier(
        plateforme::BCryptOpenAlgorithmProvider(phAlgorithm, pszAlgId, pszImplementation, dwFlags),
        u"BCryptOpenAlgorithmProvider");
}

NTSTATUS BCryptGetProperty(BCRYPT_HANDLE hObject, LPCWSTR pszProperty, PUCHAR pbOutput,
                           ULONG cbOutput, ULONG* pcbResult, ULONG dwFlags) {
    const NTSTATUS statut =
        plateforme::BCryptGetProperty(hObject, pszProperty, pbOutput, cbOutput, pcbResult, dwFlags);
    if (EstDemandeTaille(statut, pbOutput)) return statut;
    return Verifier(statut, u"BCryptGetProperty");
}

NTSTATUS BCryptSetProperty(BCRYPT_HANDLE hObject, LPCWSTR pszProperty, PUCHAR pbInput,
                           ULONG cbInput, ULONG dwFlags) {
    return Verifier(plateforme::BCryptSetProperty(hObject, pszProperty, pbInput, cbInput, dwFlags),
                    u"BCryptSetProperty");
}

NTSTATUS BCryptCloseAlgorithmProvider(BCRYPT_ALG_HANDLE hAlgorithm, ULONG dwFlags) {
    return Verifier(plateforme::BCryptCloseAlgorithmProvider(hAlgorithm, dwFlags),
                    u"BCryptCloseAlgorithmProvider");
}

NTSTATUS BCryptGenerateSymmetricKey(BCRYPT_ALG_HANDLE hAlgorithm, BCRYPT_KEY_HANDLE* phKey,
                                    PUCHAR pbKeyObject, ULONG cbKeyObject, PUCHAR pbSecret,
                                    ULONG cbSecret, ULONG dwFlags) {
    return Verifier(plateforme::BCryptGenerateSymmetricKey(
                        hAlgorithm, phKey, pbKeyObject, cbKeyObject, pbSecret, cbSecret, dwFlags),
                    u"BCryptGenerateSymmetricKey");
}

NTSTATUS BCryptEncrypt(BCRYPT_KEY_HANDLE hKey, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                       PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                       ULONG dwFlags) {
    return ChiffrementVerifie(pbInput, cbInput, [&](PUCHAR AEntree) {
        return plateforme::BCryptEncrypt(hKey, AEntree, cbInput, pPaddingInfo, pbIV, cbIV, pbOutput,
                                         cbOutput, pcbResult, dwFlags);
    });
}

NTSTATUS ChiffrerAvecCle(TCleSymetrique& ACle, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                         PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                         ULONG dwFlags) {
    return ChiffrementVerifie(pbInput, cbInput, [&](PUCHAR AEntree) {
        return plateforme::ChiffrerAvecCle(ACle, AEntree, cbInput, pPaddingInfo, pbIV, cbIV,
                                           pbOutput, cbOutput, pcbResult, dwFlags);
    });
}

NTSTATUS BCryptImportKeyPair(BCRYPT_ALG_HANDLE hAlgorithm, BCRYPT_KEY_HANDLE hImportKey,
                             LPCWSTR pszBlobType, BCRYPT_KEY_HANDLE* phKey, PUCHAR pbInput,
                             ULONG cbInput, ULONG dwFlags) {
    return Verifier(plateforme::BCryptImportKeyPair(hAlgorithm, hImportKey, pszBlobType, phKey,
                                                    pbInput, cbInput, dwFlags),
                    u"BCryptImportKeyPair");
}

NTSTATUS BCryptVerifySignature(BCRYPT_KEY_HANDLE hKey, void* pPaddingInfo, PUCHAR pbHash,
                               ULONG cbHash, PUCHAR pbSignature, ULONG cbSignature, ULONG dwFlags) {
    return Verifier(plateforme::BCryptVerifySignature(hKey, pPaddingInfo, pbHash, cbHash,
                                                      pbSignature, cbSignature, dwFlags),
                    u"BCryptVerifySignature", RS_VerificationSignatureEchouee,
                    TypeClasse::Chiffrement);
}

NTSTATUS BCryptCreateHash(BCRYPT_ALG_HANDLE hAlgorithm, BCRYPT_HASH_HANDLE* phHash,
                          PUCHAR pbHashObject, ULONG cbHashObject, PUCHAR pbSecret, ULONG cbSecret,
                          ULONG dwFlags) {
    return Verifier(plateforme::BCryptCreateHash(hAlgorithm, phHash, pbHashObject, cbHashObject,
                                                 pbSecret, cbSecret, dwFlags),
                    u"BCryptCreateHash", RS_EchecOperationHachage);
}

NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hHash, PUCHAR pbInput, ULONG cbInput, ULONG dwFlags) {
    return Verifier(plateforme::BCryptHashData(hHash, pbInput, cbInput, dwFlags), u"BCryptHashData",
                    RS_EchecOperationHachage);
}

NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hHash, PUCHAR pbOutput, ULONG cbOutput,
                          ULONG dwFlags) {
    return Verifier(plateforme::BCryptFinishHash(hHash, pbOutput, cbOutput, dwFlags),
                    u"BCryptFinishHash", RS_EchecOperationHachage);
}

NTSTATUS BCryptHash(BCRYPT_ALG_HANDLE hAlgorithm, PUCHAR pbSecret, ULONG cbSecret, PUCHAR pbInput,
                    ULONG cbInput, PUCHAR pbOutput, ULONG cbOutput) {
    return Verifier(plateforme::BCryptHash(hAlgorithm, pbSecret, cbSecret, pbInput, cbInput,
                                           pbOutput, cbOutput),
                    u"BCryptHash", RS_EchecOperationHachage);
}

NTSTATUS BCryptGenRandom(BCRYPT_ALG_HANDLE hAlgorithm, PUCHAR pbBuffer, ULONG cbBuffer,
                         ULONG dwFlags) {
    return Verifier(plateforme::BCryptGenRandom(hAlgorithm, pbBuffer, cbBuffer, dwFlags),
                    u"BCryptGenRandom");
}

} // namespace KtBCryptExcept
