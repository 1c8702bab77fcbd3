/*
 * Gives a sorted text-to-list map its ordering of keys and lists, and appends to a list by reading
 * it, extending the copy and storing it back.
 */
#include "foundation/values/MappingStringListeCardinal.h"

template class TTemplateMapping<String, TypeListe<Cardinal>, MappingStringListeCardinal::TOrdre>;

namespace MappingStringListeCardinal {

int TOrdre::ComparerCles(const String& A, const String& B) {
    const int c = A.compare(B);
    return (c > 0) - (c < 0);
}

int TOrdre::ComparerValeurs(const TypeListeCardinal& A, const TypeListeCardinal& B) {
    if (A.Nombre() != B.Nombre()) return A.Nombre() < B.Nombre() ? -1 : 1;
    for (int32_t i = 0; i < A.Nombre(); ++i) {
        const Cardinal a = A[i], b = B[i];
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

void _TEMPLATE_MAPPING::AddTo(const String& ACle, Cardinal AValeur) {
    // A copy shares the stored list's array until the append gives it its own.
    TypeListeCardinal liste;
    // The result is ignored: for a new key the list stays empty and then receives the value alone.
    TryGetValue(ACle, liste);
    liste.Ajouter(AValeur);
    SetValue(ACle, liste);
}

} // namespace MappingStringListeCardinal
