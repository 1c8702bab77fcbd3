#pragma once
// Guarded CryptoAPI and certificate-name calls: each takes the platform function's arguments
// and raises the base exception class ("Erreur interne", or the certificate-name message for
// CertStrToName) with the thread's last error when the function returns false.

#include "platform/crypto/CryptoApi.h"

namespace KtWinCryptExcept {

using namespace plateforme;

void CryptAcquireContextW(HCRYPTPROV* phProv, const Char* szContainer, const Char* szProvider,
                          DWORD dwProvType, DWORD dwFlags);
void CryptSetKeyParam(HCRYPTKEY hKey, DWORD dwParam, const BYTE* pbData, DWORD dwFlags);
void CryptImportKey(HCRYPTPROV hProv, const BYTE* pbData, DWORD dwDataLen, HCRYPTKEY hPubKey,
                    DWORD dwFlags, HCRYPTKEY* phKey);
void CryptEncrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData,
                  DWORD* pdwDataLen, DWORD dwBufLen);
void CryptCreateHash(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTKEY hKey, DWORD dwFlags,
                     HCRYPTHASH* phHash);
void CryptHashData(HCRYPTHASH hHash, const BYTE* pbData, DWORD dwDataLen, DWORD dwFlags);
void CryptSignHashW(HCRYPTHASH hHash, DWORD dwKeySpec, const Char* szDescription, DWORD dwFlags,
                    BYTE* pbSignature, DWORD* pdwSigLen);
void CryptVerifySignatureW(HCRYPTHASH hHash, const BYTE* pbSignature, DWORD dwSigLen,
                           HCRYPTKEY hPubKey, const Char* szDescription, DWORD dwFlags);
void CryptDecodeObjectEx(DWORD dwCertEncodingType, LPCSTR lpszStructType, const BYTE* pbEncoded,
                         DWORD cbEncoded, DWORD dwFlags, CRYPT_DECODE_PARA* pDecodePara,
                         void* pvStructInfo, DWORD* pcbStructInfo);
void CertStrToNameW(DWORD dwCertEncodingType, const Char* pszX500, DWORD dwStrType,
                    void* pvReserved, BYTE* pbEncoded, DWORD* pcbEncoded, const Char** ppszError);

} // namespace KtWinCryptExcept
