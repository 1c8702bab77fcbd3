#pragma once
// The process-wide services of the application layer, as the application object
// registers them in the extension dictionary.

#include "platform/rtl/Interfaces.h"

class IDossierSpecial;

namespace Registre {

// The special-folder service. A missing service raises the dictionary's error
// ("Extension non recensée ..."), or gives null with AAutoriserNil.
Ref<IDossierSpecial> GetDossierSpecial(bool AAutoriserNil = false);

} // namespace Registre
