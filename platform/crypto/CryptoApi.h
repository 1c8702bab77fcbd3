#pragma once
// The platform's legacy CryptoAPI calls over OpenSSL 3: verify-only provider contexts,
// symmetric keys imported as plain-text blobs (AES, triple DES, CBC with PKCS #5 padding),
// hashes (SHA-1, SHA-256), RSA public keys imported from a certificate and RSA signatures in
// the platform's little-endian byte order. Calls return a Boolean; on failure the thread's
// last error holds the code.

#include "platform/crypto/Certificats.h"

#include <cstddef>
#include <cstdint>

namespace plateforme {

using HCRYPTPROV = uintptr_t;
using HCRYPTKEY = uintptr_t;
using HCRYPTHASH = uintptr_t;
using ALG_ID = uint32_t;

constexpr DWORD PROV_RSA_AES = 24;
inline constexpr const Char* MS_ENH_RSA_AES_PROV_W =
    u"Microsoft Enhanced RSA and AES Cryptographic Provider";
constexpr DWORD CRYPT_VERIFYCONTEXT = 0xF0000000;
constexpr DWORD CRYPT_EXPORTABLE = 0x1;

constexpr ALG_ID CALG_SHA1 = 0x8004;
constexpr ALG_ID CALG_SHA_256 = 0x800C;
constexpr ALG_ID CALG_3DES = 0x6603;
constexpr ALG_ID CALG_AES_128 = 0x660E;
constexpr ALG_ID CALG_AES_192 = 0x660F;
constexpr ALG_ID CALG_AES_256 = 0x6610;
constexpr ALG_ID CALG_RSA_KEYX = 0xA400;
constexpr ALG_ID CALG_RSA_SIGN = 0x2400;

constexpr BYTE PLAINTEXTKEYBLOB = 0x8;
constexpr BYTE CUR_BLOB_VERSION = 2;
// The blob header; a plain-text key blob is the header, the key length (32-bit) and the key.
struct BLOBHEADER {
    BYTE bType;
    BYTE bVersion;
    uint16_t reserved;
    ALG_ID aiKeyAlg;
};

constexpr DWORD KP_IV = 1;
constexpr DWORD KP_MODE = 4;
constexpr DWORD CRYPT_MODE_CBC = 1;
constexpr DWORD HP_ALGID = 1;
constexpr DWORD HP_HASHVAL = 2;
constexpr DWORD HP_HASHSIZE = 4;
constexpr DWORD AT_KEYEXCHANGE = 1;
constexpr DWORD AT_SIGNATURE = 2;
constexpr DWORD PP_KEYSET_SEC_DESCR = 8;

constexpr DWORD NTE_BAD_DATA = 0x80090005;
constexpr DWORD NTE_BAD_KEY = 0x80090003;
constexpr DWORD NTE_BAD_LEN = 0x80090004;
constexpr DWORD NTE_BAD_ALGID = 0x80090008;
constexpr DWORD NTE_BAD_FLAGS = 0x80090009;
constexpr DWORD NTE_BAD_TYPE = 0x8009000A;
constexpr DWORD NTE_BAD_SIGNATURE = 0x80090006;
constexpr DWORD NTE_BAD_UID = 0x80090001;
constexpr DWORD NTE_NO_KEY = 0x8009000D;
constexpr DWORD NTE_BAD_PROV_TYPE = 0x80090014;
constexpr DWORD NTE_BAD_VER = 0x80090007;
constexpr DWORD NTE_BAD_HASH_STATE = 0x8009000C;
constexpr DWORD NTE_NO_MEMORY = 0x8009000E;

BOOL CryptAcquireContextW(HCRYPTPROV* phProv, const Char* szContainer, const Char* szProvider,
                          DWORD dwProvType, DWORD dwFlags);
BOOL CryptReleaseContext(HCRYPTPROV hProv, DWORD dwFlags);
// PP_KEYSET_SEC_DESCR with a security descriptor (self-relative, or absolute) and the parts
// of it to set (DACL_SECURITY_INFORMATION, ...); a malformed one gives
// ERROR_INVALID_SECURITY_DESCR.
BOOL CryptSetProvParam(HCRYPTPROV hProv, DWORD dwParam, const BYTE* pbData, DWORD dwFlags);

BOOL CryptImportKey(HCRYPTPROV hProv, const BYTE* pbData, DWORD dwDataLen, HCRYPTKEY hPubKey,
                    DWORD dwFlags, HCRYPTKEY* phKey);
// The RSA public key of a certificate.
BOOL CryptImportPublicKeyInfo(HCRYPTPROV hCryptProv, DWORD dwCertEncodingType,
                              CERT_PUBLIC_KEY_INFO* pInfo, HCRYPTKEY* phKey);
// The key pair of a private-key context (AT_KEYEXCHANGE or AT_SIGNATURE).
BOOL CryptGetUserKey(HCRYPTPROV hProv, DWORD dwKeySpec, HCRYPTKEY* phUserKey);
BOOL CryptSetKeyParam(HCRYPTKEY hKey, DWORD dwParam, const BYTE* pbData, DWORD dwFlags);
BOOL CryptDestroyKey(HCRYPTKEY hKey);
// Symmetric keys: CBC, PKCS #5 padding on the final block. RSA public keys: PKCS #1 v1.5,
// output in little-endian byte order. A null buffer gives the needed size in *pdwDataLen.
BOOL CryptEncrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData,
                  DWORD* pdwDataLen, DWORD dwBufLen);
BOOL CryptDecrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData,
                  DWORD* pdwDataLen);

BOOL CryptCreateHash(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTKEY hKey, DWORD dwFlags,
                     HCRYPTHASH* phHash);
BOOL CryptHashData(HCRYPTHASH hHash, const BYTE* pbData, DWORD dwDataLen, DWORD dwFlags);
BOOL CryptGetHashParam(HCRYPTHASH hHash, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen,
                       DWORD dwFlags);
BOOL CryptDestroyHash(HCRYPTHASH hHash);
// PKCS #1 v1.5 signature of the hash with the context's key of that kind, in
// little-endian byte order; a null output gives the size.
BOOL CryptSignHashW(HCRYPTHASH hHash, DWORD dwKeySpec, const Char* szDescription, DWORD dwFlags,
                    BYTE* pbSignature, DWORD* pdwSigLen);
BOOL CryptVerifySignatureW(HCRYPTHASH hHash, const BYTE* pbSignature, DWORD dwSigLen,
                           HCRYPTKEY hPubKey, const Char* szDescription, DWORD dwFlags);

// Platform-layer access (no Windows counterpart). The provider contexts of this platform hold
// no key pair of their own: this gives one (an RSA key, one more reference taken) to a context
// for AT_KEYEXCHANGE or AT_SIGNATURE, replacing the previous one; false with the last error set
// on a wrong context, key or key kind.
bool AssocierPaireCles(HCRYPTPROV hProv, evp_pkey_st* ACle, DWORD AKeySpec);
// The parts of the security descriptor last given by PP_KEYSET_SEC_DESCR, as SDDL (empty when
// none).
bool DescripteurSecuriteDuContexte(HCRYPTPROV hProv, String& ADescripteur);
// Provider contexts acquired and not yet released, in the whole process.
size_t NombreContextesCryptoOuverts();

} // namespace plateforme
