#pragma once
// The platform's CNG calls (algorithm providers, hashes, symmetric keys, random bytes) over
// OpenSSL 3. Algorithms keep the CNG identities the system's code names: the pseudo-handle
// numbers and the algorithm names. Every call returns a status; failures have bit 31 set.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <cstdint>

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

// The hash object lives in the caller's buffer of ObjectLength bytes (or in memory of its
// own when pbHashObject is null); it must be destroyed with BCryptDestroyHash.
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
// object is held by the platform (pbKeyObject must be null).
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

// The platform's French text for a status (a Win32 code gives the system's text for it).
String TexteStatut(uint32_t ACode);

// Diagnostics: real providers currently open in the process.
size_t NombreFournisseursOuverts();

} // namespace plateforme
