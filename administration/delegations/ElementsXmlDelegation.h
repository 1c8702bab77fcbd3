#pragma once
// The child elements the delegation settings read and write in their XML forms: found by
// name among the direct children (never by XPath, so a name is never a query).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <string_view>

class IElementXml;

namespace ElementsXmlDelegation {

// The first child element of that name, null when none.
Ref<IElementXml> ElementFils(IElementXml* AElement, std::u16string_view ANom);
// Its text, empty when there is no such child.
String TexteFils(IElementXml* AElement, std::u16string_view ANom);
// A new last child holding the text; AAjoute receives it when given.
void AjouterElementTexte(IElementXml* AElement, const String& ANom, const String& ATexte,
                         Ref<IElementXml>* AAjoute = nullptr);
String TexteBooleen(bool AValeur);
// "true" or "1" exactly; anything else, or no element, is false.
bool LireBooleen(const String& ATexte);

} // namespace ElementsXmlDelegation
