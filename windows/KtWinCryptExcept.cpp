#include "windows/KtWinCryptExcept.h"

#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/ExceptionSysteme.h"

namespace KtWinCryptExcept {

namespace {

// The legacy calls report through the thread's last error; the message names the call without
// its "W" suffix.
void Verifier(BOOL AResultat, const Char* AApi,
              const TChaineRessource& AFormat = RS_ErreurInterne_DSS) {
    if (AResultat == 0) ExceptionSysteme::LeverExceptionDerniereErreur(AFormat, AApi);
}

} // namespace

void CryptAcquireContextW(HCRYPTPROV* phProv, const Char* szContainer, const Char* szProvider,
                          DWORD dwProvType, DWORD dwFlags) {
    Verifier(plateforme::CryptAcquireContextW(phProv, szContainer, szProvider, dwProvType, dwFlags),
             u"CryptAcquireContext");
}

void CryptSetKeyParam(HCRYPTKEY hKey, DWORD dwParam, const BYTE* pbData, DWORD dwFlags) {
    Verifier(plateforme::CryptSetKeyParam(hKey, dwParam, pbData, dwFlags), u"CryptSetKeyParam");
}

void CryptImportKey(HCRYPTPROV hProv, const BYTE* pbData, DWORD dwDataLen, HCRYPTKEY hPubKey,
                    DWORD dwFlags, HCRYPTKEY* phKey) {
    Verifier(plateforme::CryptImportKey(hProv, pbData, dwDataLen, hPubKey, dwFlags, phKey),
             u"CryptImportKey");
}

void CryptEncrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData,
                  DWORD* pdwDataLen, DWORD dwBufLen) {
    Verifier(plateforme::CryptEncrypt(hKey, hHash, Final, dwFlags, pbData, pdwDataLen, dwBufLen),
             u"CryptEncrypt");
}

void CryptCreateHash(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTKEY hKey, DWORD dwFlags,
                     HCRYPTHASH* phHash) {
    Verifier(plateforme::CryptCreateHash(hProv, Algid, hKey, dwFlags, phHash), u"CryptCreateHash");
}

void CryptHashData(HCRYPTHASH hHash, const BYTE* pbData, DWORD dwDataLen, DWORD dwFlags) {
    Verifier(plateforme::CryptHashData(hHash, pbData, dwDataLen, dwFlags), u"CryptHashData");
}

void CryptSignHashW(HCRYPTHASH hHash, DWORD dwKeySpec, const Char* szDescription, DWORD dwFlags,
                    BYTE* pbSignature, DWORD* pdwSigLen) {
    Verifier(plateforme::CryptSignHashW(hHash, dwKeySpec, szDescription, dwFlags, pbSignature,
                                        pdwSigLen),
             u"CryptSignHash");
}

void CryptVerifySignatureW(HCRYPTHASH hHash, const BYTE* pbSignature, DWORD dwSigLen,
                           HCRYPTKEY hPubKey, const Char* szDescription, DWORD dwFlags) {
    Verifier(plateforme::CryptVerifySignatureW(hHash, pbSignature, dwSigLen, hPubKey, szDescription,
                                               dwFlags),
             u"CryptVerifySignature");
}

void CryptDecodeObjectEx(DWORD dwCertEncodingType, LPCSTR lpszStructType, const BYTE* pbEncoded,
                         DWORD cbEncoded, DWORD dwFlags, CRYPT_DECODE_PARA* pDecodePara,
                         void* pvStructInfo, DWORD* pcbStructInfo) {
    Verifier(plateforme::CryptDecodeObjectEx(dwCertEncodingType, lpszStructType, pbEncoded,
                                             cbEncoded, dwFlags, pDecodePara, pvStructInfo,
                                             pcbStructInfo),
             u"CryptDecodeObjectEx");
}

void CertStrToNameW(DWORD dwCertEncodingType, const Char* pszX500, DWORD dwStrType,
                    void* pvReserved, BYTE* pbEncoded, DWORD* pcbEncoded, const Char** ppszError) {
    Verifier(plateforme::CertStrToNameW(dwCertEncodingType, pszX500, dwStrType, pvReserved,
                                        pbEncoded, pcbEncoded, ppszError),
             u"CertStrToName", RS_NomCertificatImpossible);
}

} // namespace KtWinCryptExcept
