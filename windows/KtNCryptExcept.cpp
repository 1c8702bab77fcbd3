#include "windows/KtNCryptExcept.h"

#include "foundation/system/ExceptionChiffrement.h"
#include "platform/rtl/ErreursSysteme.h"

#include <atomic>
#include <memory>

namespace KtNCryptExcept {

namespace {

std::atomic<TypeNCryptSignHash> gSignHash{plateforme::NCryptSignHash};

} // namespace

TypeNCryptSignHash RemplacerNCryptSignHash(TypeNCryptSignHash AFonction) {
    return gSignHash.exchange(AFonction != nullptr ? AFonction : plateforme::NCryptSignHash);
}

SECURITY_STATUS NCryptSignHash(NCRYPT_KEY_HANDLE hKey, void* pPaddingInfo, BYTE* pbHashValue,
                               DWORD cbHashValue, BYTE* pbSignature, DWORD cbSignature,
                               DWORD* pcbResult, DWORD dwFlags) {
    const SECURITY_STATUS statut = gSignHash.load()(hKey, pPaddingInfo, pbHashValue, cbHashValue,
                                                    pbSignature, cbSignature, pcbResult, dwFlags);
    if (statut >= 0) return statut;
    if (pbSignature == nullptr && static_cast<uint32_t>(statut) == plateforme::ERROR_MORE_DATA)
        return statut;
    std::unique_ptr<EExceptionChiffrement> e(ExceptionChiffrement::CreerErreurApi(
        RS_SignatureImpossible, static_cast<uint32_t>(statut), u"NCryptSignHash"));
    e->Lever();
    __builtin_unreachable();
}

} // namespace KtNCryptExcept
