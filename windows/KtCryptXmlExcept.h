#pragma once
// Guarded XML-signature call: raises the base exception class ("Erreur interne") with the
// result when it has bit 31 set.

#include "platform/crypto/CryptXml.h"

namespace KtCryptXmlExcept {

using namespace plateforme;

HRESULT_XML CryptXmlSign(HCRYPTXML hSignature, uintptr_t hKey, DWORD dwKeySpec, DWORD dwFlags,
                         DWORD dwKeyInfoSpec, const void* pvKeyInfoSpec,
                         const CRYPT_XML_ALGORITHM* pSignatureMethod,
                         const CRYPT_XML_ALGORITHM* pDigestMethod);

} // namespace KtCryptXmlExcept
