#include "windows/KtCryptXmlExcept.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/crypto/Cng.h"
#include "platform/rtl/Format.h"

namespace KtCryptXmlExcept {

HRESULT_XML CryptXmlSign(HCRYPTXML hSignature, uintptr_t hKey, DWORD dwKeySpec, DWORD dwFlags,
                         DWORD dwKeyInfoSpec, const void* pvKeyInfoSpec,
                         const CRYPT_XML_ALGORITHM* pSignatureMethod,
                         const CRYPT_XML_ALGORITHM* pDigestMethod) {
    const HRESULT_XML resultat =
        plateforme::CryptXmlSign(hSignature, hKey, dwKeySpec, dwFlags, dwKeyInfoSpec, pvKeyInfoSpec,
                                 pSignatureMethod, pDigestMethod);
    if (resultat >= 0) return resultat;
    const auto code = static_cast<uint32_t>(resultat);
    throw Exception(Format(RS_ErreurInterne_DSS,
                           {code, plateforme::TexteStatut(code), String(u"CryptXmlSign")}));
}

} // namespace KtCryptXmlExcept
