#include "platform/rtl/Persistant.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

const Char* const RS_AssignError = u"Impossible d'assigner %s à %s";

KT_DEFINIR_CLASSE(TPersistent, TObject)

void TPersistent::Assign(TPersistent* ASource) {
    if (ASource == nullptr) AssignError(nullptr);
    ASource->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* ADest) {
    ADest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* ASource) const {
    const String source = ASource ? ASource->ClassName() : String(u"nil");
    throw EConvertError(Format(RS_AssignError, {source, ClassName()}));
}
