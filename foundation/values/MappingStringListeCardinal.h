#pragma once
// The sorted association map from texts to lists of unsigned 32-bit integers, with AddTo,
// which appends a value to a key's list.

#include "foundation/containers/GenericsListe.h"
#include "foundation/text/TemplateMapping.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/TypesBase.h"

namespace MappingStringListeCardinal {

using TypeListeCardinal = TypeListe<Cardinal>;

// Keys by UTF-16 code units (ordinal, case-sensitive); lists by their count first (the
// shorter is smaller), then element by element as unsigned integers.
struct TOrdre {
    static int ComparerCles(const String& A, const String& B);
    static int ComparerValeurs(const TypeListeCardinal& A, const TypeListeCardinal& B);
};

class _TEMPLATE_MAPPING : public TTemplateMapping<String, TypeListeCardinal, TOrdre> {
public:
    using TTemplateMapping::TTemplateMapping;
    _TEMPLATE_MAPPING() = default;
    _TEMPLATE_MAPPING(const TTemplateMapping& AAutre) : TTemplateMapping(AAutre) {}

    static _TEMPLATE_MAPPING Create(bool AAvecLookupInverse) {
        return TTemplateMapping::Create(AAvecLookupInverse);
    }
    static _TEMPLATE_MAPPING Create(const _TEMPLATE_MAPPING& AAutre) { return AAutre; }

    // Appends the value to the key's list (a copy of it replaces the list, so the inverse
    // index is sorted again); a new list holding the value alone for a new key.
    void AddTo(const String& ACle, Cardinal AValeur);
};

using TIterateurMapping = TIterateurMappingBase<String, TypeListeCardinal, TOrdre>;
using TIterateurMappingClef = _TEMPLATE_MAPPING::TIterateurClef;
using TITerateurMappingValeur = _TEMPLATE_MAPPING::TIterateurValeur;

} // namespace MappingStringListeCardinal

extern template class TTemplateMapping<String, TypeListe<Cardinal>,
                                       MappingStringListeCardinal::TOrdre>;
