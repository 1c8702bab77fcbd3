#pragma once
// Guarded NCrypt calls: the platform function's arguments and status, raising
// EExceptionChiffrement ("Signature impossible ...") on a status with bit 31 set.

#include "platform/crypto/NCrypt.h"

namespace KtNCryptExcept {

using namespace plateforme;

// A size query (null output) that reports more data (234) is not a failure.
SECURITY_STATUS NCryptSignHash(NCRYPT_KEY_HANDLE hKey, void* pPaddingInfo, BYTE* pbHashValue,
                               DWORD cbHashValue, BYTE* pbSignature, DWORD cbSignature,
                               DWORD* pcbResult, DWORD dwFlags);

// The platform function the guarded call uses, replaceable so that statuses the platform does
// not give here (a size query reporting more data) can be exercised; null restores it. Gives
// the previous one.
using TypeNCryptSignHash = SECURITY_STATUS (*)(NCRYPT_KEY_HANDLE, void*, BYTE*, DWORD, BYTE*, DWORD,
                                               DWORD*, DWORD);
TypeNCryptSignHash RemplacerNCryptSignHash(TypeNCryptSignHash AFonction);

} // namespace KtNCryptExcept
