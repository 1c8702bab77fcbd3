#include "foundation/system/ExceptionSysteme.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"

#include <memory>

KT_CHAINE_RESSOURCE(RS_ErreurInterne_DSS, u"Erreur interne (%2:s, 0x%0:.8x) : %1:s");

namespace ExceptionSysteme {

Exception* CreerException(const String& AFormat, uint32_t ACode, const String& AFonction) {
    return new Exception(Format(AFormat, {ACode, plateforme::SysErrorMessage(ACode), AFonction}));
}

Exception* CreerExceptionDerniereErreur(const String& AFormat, const String& AFonction) {
    return CreerException(AFormat, plateforme::GetLastError(), AFonction);
}

void LeverExceptionDerniereErreur(const String& AFormat, const String& AFonction) {
    std::unique_ptr<Exception> e(CreerExceptionDerniereErreur(AFormat, AFonction));
    e->Lever();
    __builtin_unreachable();
}

} // namespace ExceptionSysteme
