#pragma once
// The sorted association map from unsigned 32-bit keys to texts.

#include "foundation/text/TemplateMapping.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/TypesBase.h"

namespace MappingCardinalString {

// Keys as unsigned integers, values by UTF-16 code units (ordinal, case-sensitive).
struct TOrdre {
    static int ComparerCles(Cardinal A, Cardinal B) { return (A > B) - (A < B); }
    static int ComparerValeurs(const String& A, const String& B) {
        const int c = A.compare(B);
        return (c > 0) - (c < 0);
    }
};

using _TEMPLATE_MAPPING = TTemplateMapping<Cardinal, String, TOrdre>;
using TIterateurMapping = TIterateurMappingBase<Cardinal, String, TOrdre>;
using TIterateurMappingClef = _TEMPLATE_MAPPING::TIterateurClef;
using TITerateurMappingValeur = _TEMPLATE_MAPPING::TIterateurValeur;

} // namespace MappingCardinalString

extern template class TTemplateMapping<Cardinal, String, MappingCardinalString::TOrdre>;
extern template class TIterateurMappingClefT<Cardinal, String, MappingCardinalString::TOrdre>;
extern template class TIterateurMappingValeurT<Cardinal, String, MappingCardinalString::TOrdre>;
