#pragma once
// The application description an interlocutor carries in its identity object, so that the
// peer reading it at the connection checks what it talks to: the member "application" of the
// identity, an object of the product code text ("module"), the product and the kind (their
// ordinals), the version ("a.b.c.d"), the platform and the country (their ordinals).

#include "platform/rtl/Interfaces.h"

class IInformationApplication;
class IRefJsonObject;

namespace IdentiteInformationApplication {

// Writes (or replaces) the member in the identity object.
void Ecrire(IRefJsonObject* AIdentite, IInformationApplication* AInformation);
// The description the identity carries; null without the member or when one of its values is
// missing or out of its range.
Ref<IInformationApplication> Lire(IRefJsonObject* AIdentite);

} // namespace IdentiteInformationApplication
