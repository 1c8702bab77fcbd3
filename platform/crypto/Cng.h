#pragma once
// The platform's CNG calls (algorithm providers, hashes, symmetric keys, random bytes) over
// OpenSSL 3. Algorithms keep the CNG identities the system's code names: the pseudo-handle
// numbers and the algorithm names. Every call returns a status; failures have bit 31 set.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct evp_pkey_st;
struct evp_md_st;

namespace plateforme {

using NTSTATUS = int32_t;
using ULONG = uint32_t;
using PUCHAR = uint8_t*;
using LPCWSTR = const Char*;
using BCRYPT_HANDLE = void*;
using BCRYPT_ALG_HANDLE = void*;
using BCRYPT_HASH_HANDLE = void*;
using BCRYPT_KEY_HANDLE = void*;

inline bool NT_SUCCESS(NTSTATUS AStatut) {
    return AStatut >= 0;
}

constexpr NTSTATUS kStatut(uint32_t AValeur) {
    return static_cast<NTSTATUS>(AValeur);
}
constexpr NTSTATUS STATUS_SUCCESS = 0;
constexpr NTSTATUS STATUS_UNSUCCESSFUL = kStatut(0xC0000001u);
constexpr NTSTATUS STATUS_INVALID_HANDLE = kStatut(0xC0000008u);
constexpr NTSTATUS STATUS_INVALID_PARAMETER = kStatut(0xC000000Du);
constexpr NTSTATUS STATUS_NO_MEMORY = kStatut(0xC0000017u);
constexpr NTSTATUS STATUS_BUFFER_TOO_SMALL = kStatut(0xC0000023u);
constexpr NTSTATUS STATUS_NOT_SUPPORTED = kStatut(0xC00000BBu);
constexpr NTSTATUS STATUS_INVALID_BUFFER_SIZE = kStatut(0xC0000206u);
constexpr NTSTATUS STATUS_NOT_FOUND = kStatut(0xC0000225u);
constexpr NTSTATUS STATUS_DATA_ERROR = kStatut(0xC000003Eu);

// Pseudo-handles: ready-made providers, 1 in the low 4 bits.
inline const BCRYPT_ALG_HANDLE BCRYPT_MD5_ALG_HANDLE = reinterpret_cast<BCRYPT_ALG_HANDLE>(0x21);
inline const BCRYPT_ALG_HANDLE BCRYPT_SHA1_ALG_HANDLE = reinterpret_cast<BCRYPT_ALG_HANDLE>(0x31);
inline const BCRYPT_ALG_HANDLE BCRYPT_SHA256_ALG_HANDLE = reinterpret_cast<BCRYPT_ALG_HANDLE>(0x41);
inline const BCRYPT_ALG_HANDLE BCRYPT_SHA384_ALG_HANDLE = reinterpret_cast<BCRYPT_ALG_HANDLE>(0x51);
inline const BCRYPT_ALG_HANDLE BCRYPT_3DES_CBC_ALG_HANDLE =
    reinterpret_cast<BCRYPT_ALG_HANDLE>(0x141);
inline const BCRYPT_ALG_HANDLE BCRYPT_AES_CBC_ALG_HANDLE =
    reinterpret_cast<BCRYPT_ALG_HANDLE>(0x1A1);
inline const BCRYPT_ALG_HANDLE BCRYPT_CHACHA20_POLY1305_ALG_HANDLE =
    reinterpret_cast<BCRYPT_ALG_HANDLE>(0x3A1);

// Algorithm names of BCryptOpenAlgorithmProvider.
inline constexpr const Char* BCRYPT_MD5_ALGORITHM = u"MD5";
inline constexpr const Char* BCRYPT_SHA1_ALGORITHM = u"SHA1";
inline constexpr const Char* BCRYPT_SHA256_ALGORITHM = u"SHA256";
inline constexpr const Char* BCRYPT_SHA384_ALGORITHM = u"SHA384";
inline constexpr const Char* BCRYPT_3DES_ALGORITHM = u"3DES";
inline constexpr const Char* BCRYPT_AES_ALGORITHM = u"AES";
inline constexpr const Char* BCRYPT_CHACHA20_POLY1305_ALGORITHM = u"CHACHA20_POLY1305";
inline constexpr const Char* BCRYPT_RNG_ALGORITHM = u"RNG";

// Property names and values.
inline constexpr const Char* BCRYPT_HASH_LENGTH = u"HashDigestLength";
inline constexpr const Char* BCRYPT_OBJECT_LENGTH = u"ObjectLength";
inline constexpr const Char* BCRYPT_BLOCK_LENGTH = u"BlockLength";
inline constexpr const Char* BCRYPT_CHAINING_MODE = u"ChainingMode";
inline constexpr const Char* BCRYPT_CHAIN_MODE_CBC = u"ChainingModeCBC";
inline constexpr const Char* BCRYPT_CHAIN_MODE_ECB = u"ChainingModeECB";

constexpr ULONG BCRYPT_USE_SYSTEM_PREFERRED_RNG = 0x2;
constexpr ULONG BCRYPT_BLOCK_PADDING = 0x1;

NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* phAlgorithm, LPCWSTR pszAlgId,
                                     LPCWSTR pszImplementation, ULONG dwFlags);
NTSTATUS BCryptCloseAlgorithmProvider(BCRYPT_ALG_HANDLE hAlgorithm, ULONG dwFlags);
// On algorithm handles (pseudo or real): HashDigestLength, ObjectLength, BlockLength,
// ChainingMode. A null output gives the size in *pcbResult.
NTSTATUS BCryptGetProperty(BCRYPT_HANDLE hObject, LPCWSTR pszProperty, PUCHAR pbOutput,
                           ULONG cbOutput, ULONG* pcbResult, ULONG dwFlags);
// ChainingMode on a real block-cipher provider, the value UTF-16 with or without its null.
NTSTATUS BCryptSetProperty(BCRYPT_HANDLE hObject, LPCWSTR pszProperty, PUCHAR pbInput,
                           ULONG cbInput, ULONG dwFlags);

// The caller's buffer of ObjectLength bytes (or none: pbHashObject null) is checked as the
// platform does, but the hash object is the platform's own, so that no call ever writes into a
// buffer given back; it must be destroyed with BCryptDestroyHash.
NTSTATUS BCryptCreateHash(BCRYPT_ALG_HANDLE hAlgorithm, BCRYPT_HASH_HANDLE* phHash,
                          PUCHAR pbHashObject, ULONG cbHashObject, PUCHAR pbSecret, ULONG cbSecret,
                          ULONG dwFlags);
NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hHash, PUCHAR pbInput, ULONG cbInput, ULONG dwFlags);
// The output must be exactly the digest length.
NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hHash, PUCHAR pbOutput, ULONG cbOutput, ULONG dwFlags);
NTSTATUS BCryptDestroyHash(BCRYPT_HASH_HANDLE hHash);
NTSTATUS BCryptHash(BCRYPT_ALG_HANDLE hAlgorithm, PUCHAR pbSecret, ULONG cbSecret, PUCHAR pbInput,
                    ULONG cbInput, PUCHAR pbOutput, ULONG cbOutput);

// AES (16, 24 or 32-byte secrets), triple DES (24 bytes) and ChaCha20-Poly1305 (32 bytes); the key
// object is held by the platform (pbKeyObject must be null), keyed once for all its messages, and
// may serve several threads at once.
NTSTATUS BCryptGenerateSymmetricKey(BCRYPT_ALG_HANDLE hAlgorithm, BCRYPT_KEY_HANDLE* phKey,
                                    PUCHAR pbKeyObject, ULONG cbKeyObject, PUCHAR pbSecret,
                                    ULONG cbSecret, ULONG dwFlags);
NTSTATUS BCryptDestroyKey(BCRYPT_KEY_HANDLE hKey);
// CBC encryption; the IV is updated with the last cipher block, as the platform does. A null
// output gives the needed size in *pcbResult.
NTSTATUS BCryptEncrypt(BCRYPT_KEY_HANDLE hKey, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                       PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                       ULONG dwFlags);

// The authenticated-mode block of BCryptEncrypt and BCryptDecrypt (88 bytes on 64 bits).
struct BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO {
    ULONG cbSize;
    ULONG dwInfoVersion;
    PUCHAR pbNonce;
    ULONG cbNonce;
    PUCHAR pbAuthData;
    ULONG cbAuthData;
    PUCHAR pbTag;
    ULONG cbTag;
    PUCHAR pbMacContext;
    ULONG cbMacContext;
    ULONG cbAAD;
    uint64_t cbData;
    ULONG dwFlags;
};
constexpr ULONG BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO_VERSION = 1;
constexpr NTSTATUS STATUS_AUTH_TAG_MISMATCH = kStatut(0xC000A002u);

// The reverse of BCryptEncrypt; a wrong padding or tag is a failure status.
NTSTATUS BCryptDecrypt(BCRYPT_KEY_HANDLE hKey, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                       PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                       ULONG dwFlags);

// Bytes from the system's secure source (the algorithm handle is null with
// BCRYPT_USE_SYSTEM_PREFERRED_RNG).
NTSTATUS BCryptGenRandom(BCRYPT_ALG_HANDLE hAlgorithm, PUCHAR pbBuffer, ULONG cbBuffer,
                         ULONG dwFlags);

// Platform layer: the object behind a symmetric key handle, for its holder's many messages:
// taken once, it spares each call the handle table's lookup (a lock and a reference). Once the
// handle is destroyed its calls are refused (STATUS_INVALID_HANDLE) as the handle's are; the
// secret is wiped when the last holder lets the object go. Null for any other handle.
struct TCleSymetrique;
std::shared_ptr<TCleSymetrique> CleSymetriqueDe(BCRYPT_KEY_HANDLE hKey);
// BCryptEncrypt and BCryptDecrypt of the key's handle, with the same statuses and bytes.
NTSTATUS ChiffrerAvecCle(TCleSymetrique& ACle, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                         PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput, ULONG* pcbResult,
                         ULONG dwFlags);
NTSTATUS DechiffrerAvecCle(TCleSymetrique& ACle, PUCHAR pbInput, ULONG cbInput, void* pPaddingInfo,
                           PUCHAR pbIV, ULONG cbIV, PUCHAR pbOutput, ULONG cbOutput,
                           ULONG* pcbResult, ULONG dwFlags);

// Asymmetric keys (RSA, EC): public keys imported from a blob or from a certificate. The
// ready-made RSA provider is the pseudo-handle 0xE1.
inline const BCRYPT_ALG_HANDLE BCRYPT_RSA_ALG_HANDLE = reinterpret_cast<BCRYPT_ALG_HANDLE>(0xE1);
inline constexpr const Char* BCRYPT_RSA_ALGORITHM = u"RSA";
// On algorithm and key handles: the algorithm's name, UTF-16 with its null.
inline constexpr const Char* BCRYPT_ALGORITHM_NAME = u"AlgorithmName";
// On asymmetric key handles: the key's size in bits (a ULONG).
inline constexpr const Char* BCRYPT_KEY_LENGTH = u"KeyLength";
inline constexpr const Char* BCRYPT_RSAPUBLIC_BLOB = u"RSAPUBLICBLOB";
// The header of an RSA public blob, followed by the exponent and the modulus (big-endian).
struct BCRYPT_RSAKEY_BLOB {
    ULONG Magic;
    ULONG BitLength;
    ULONG cbPublicExp;
    ULONG cbModulus;
    ULONG cbPrime1;
    ULONG cbPrime2;
};
constexpr ULONG BCRYPT_RSAPUBLIC_MAGIC = 0x31415352; // "RSA1"

constexpr ULONG BCRYPT_PAD_NONE = 0x1;
constexpr ULONG BCRYPT_PAD_PKCS1 = 0x2;
constexpr ULONG BCRYPT_PAD_OAEP = 0x4;
// The hash named by its CNG algorithm name ("SHA1", "SHA256", ...).
struct BCRYPT_PKCS1_PADDING_INFO {
    LPCWSTR pszAlgId;
};
struct BCRYPT_OAEP_PADDING_INFO {
    LPCWSTR pszAlgId;
    PUCHAR pbLabel;
    ULONG cbLabel;
};
constexpr NTSTATUS STATUS_INVALID_SIGNATURE = kStatut(0xC000A000u);

NTSTATUS BCryptImportKeyPair(BCRYPT_ALG_HANDLE hAlgorithm, BCRYPT_KEY_HANDLE hImportKey,
                             LPCWSTR pszBlobType, BCRYPT_KEY_HANDLE* phKey, PUCHAR pbInput,
                             ULONG cbInput, ULONG dwFlags);
// RSA: PKCS #1 v1.5 (BCRYPT_PAD_PKCS1 with the hash named in the padding information). EC:
// the signature is r | s, each on the curve's size, as the platform gives it.
NTSTATUS BCryptVerifySignature(BCRYPT_KEY_HANDLE hKey, void* pPaddingInfo, PUCHAR pbHash,
                               ULONG cbHash, PUCHAR pbSignature, ULONG cbSignature, ULONG dwFlags);
// BCryptEncrypt on an RSA public key: BCRYPT_PAD_PKCS1 (no padding information) or
// BCRYPT_PAD_OAEP (BCRYPT_OAEP_PADDING_INFO); the output has the modulus size.

// Platform layer: a key handle over an OpenSSL key (one more reference taken on it); the key
// behind a handle (borrowed, null when the handle is not an asymmetric key).
BCRYPT_KEY_HANDLE CleAsymetriqueDepuisEvp(evp_pkey_st* ACle);
evp_pkey_st* EvpDeCleAsymetrique(BCRYPT_KEY_HANDLE hKey);
// The digest of a CNG hash algorithm name, null when unknown.
const evp_md_st* CondensatParNom(LPCWSTR ANom);

// The platform's French text for a status (a Win32 code gives the system's text for it).
String TexteStatut(uint32_t ACode);

// Diagnostics: real providers currently open in the process.
size_t NombreFournisseursOuverts();

} // namespace plateforme
