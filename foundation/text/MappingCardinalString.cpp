#include "foundation/text/MappingCardinalString.h"

// The one instance of the template for this pair of types.
template class TTemplateMapping<Cardinal, String, MappingCardinalString::TOrdre>;
template class TIterateurMappingClefT<Cardinal, String, MappingCardinalString::TOrdre>;
template class TIterateurMappingValeurT<Cardinal, String, MappingCardinalString::TOrdre>;
