#pragma once
// Links to the product documentation, as the support and assistance services build them.
// Only the product link of a page exists yet: the assistance windows come later.

#include "platform/rtl/Chaines.h"

class IInformationApplication;

extern const Char* const kAdresseDocumentationProduit;

namespace LienDocumentation {

// The documentation address with the page in its parameter "LienDocProduit", then the
// product's code text, the kind's identifier and the year of the application described
// (each parameter percent-encoded; those a null description lacks are left out).
String LienDocumentationProduit(IInformationApplication* AInformation, const String& APage);
// The documentation address of a page in a language, for a kind of client: the keys
// "produit" (the module), "page", "version" (four numbers), "distrib" (the country's code),
// "lg" and "flag", then "type=LienDocProduit" (each value percent-encoded; those a null
// description lacks are left out).
String LienDocumentationPage(IInformationApplication* AInformation, const String& APage,
                             const String& ALangue, const String& AFlag);

} // namespace LienDocumentation
