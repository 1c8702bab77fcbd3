#pragma once
// The platform's NCrypt key calls over OpenSSL 3. On this platform every certificate private
// key is an NCrypt key: a handle over the OpenSSL key, with the file that holds it when the
// key lives in a certificate store.

#include "platform/crypto/Cng.h"
#include "platform/rtl/Chaines.h"
#include "platform/system/Sddl.h" // DACL_SECURITY_INFORMATION

#include <cstdint>

struct evp_pkey_st;

namespace plateforme {

using DWORD = uint32_t;
using BYTE = uint8_t;
using NCRYPT_HANDLE = uintptr_t;
using NCRYPT_KEY_HANDLE = uintptr_t;
using SECURITY_STATUS = int32_t;

constexpr uint32_t NCRYPT_PAD_PKCS1_FLAG = 0x2;
constexpr uint32_t NCRYPT_PAD_OAEP_FLAG = 0x4;
constexpr uint32_t NCRYPT_SILENT_FLAG = 0x40;

constexpr SECURITY_STATUS NTE_INVALID_HANDLE = kStatut(0x80090026u);
constexpr SECURITY_STATUS NTE_INVALID_PARAMETER = kStatut(0x80090027u);
constexpr SECURITY_STATUS NTE_BUFFER_TOO_SMALL = kStatut(0x80090028u);
constexpr SECURITY_STATUS NTE_NOT_SUPPORTED = kStatut(0x80090029u);
constexpr SECURITY_STATUS NTE_FAIL = kStatut(0x80090020u);

// The key's security descriptor: self-relative, or the absolute form of a null DACL.
inline constexpr const Char* NCRYPT_SECURITY_DESCR_PROPERTY = u"Security Descr";

// RSA: PKCS #1 v1.5 with the hash named in a BCRYPT_PKCS1_PADDING_INFO (NCRYPT_PAD_PKCS1_FLAG).
// EC: ECDSA, the signature r | s. A null output gives the size in *pcbResult.
SECURITY_STATUS NCryptSignHash(NCRYPT_KEY_HANDLE hKey, void* pPaddingInfo, BYTE* pbHashValue,
                               DWORD cbHashValue, BYTE* pbSignature, DWORD cbSignature,
                               DWORD* pcbResult, DWORD dwFlags);
// RSA: NCRYPT_PAD_PKCS1_FLAG, or NCRYPT_PAD_OAEP_FLAG with a BCRYPT_OAEP_PADDING_INFO.
SECURITY_STATUS NCryptDecrypt(NCRYPT_KEY_HANDLE hKey, BYTE* pbInput, DWORD cbInput,
                              void* pPaddingInfo, BYTE* pbOutput, DWORD cbOutput, DWORD* pcbResult,
                              DWORD dwFlags);
// "Security Descr" with DACL_SECURITY_INFORMATION: when the key lives in a store, its file
// gets the mode ModeDepuisDescripteur gives for the descriptor (access for everyone: the
// suite's group; anything else: what the DACL grants to the owner and the group); a key held
// in memory only accepts and keeps nothing. A malformed descriptor: NTE_INVALID_PARAMETER.
SECURITY_STATUS NCryptSetProperty(NCRYPT_HANDLE hObject, const Char* pszProperty, BYTE* pbInput,
                                  DWORD cbInput, DWORD dwFlags);
SECURITY_STATUS NCryptFreeObject(NCRYPT_HANDLE hObject);

// Platform layer: a new handle over the key (one more reference taken), with the file that
// holds it ("" for none); the key behind a handle, borrowed (null for an unknown handle).
NCRYPT_KEY_HANDLE CleNCryptDepuisEvp(evp_pkey_st* ACle, const String& AFichier);
evp_pkey_st* EvpDeCleNCrypt(NCRYPT_KEY_HANDLE hKey);

} // namespace plateforme
