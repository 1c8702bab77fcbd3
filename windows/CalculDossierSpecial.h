#pragma once
// The internal folder of an application: below the common application data, one folder
// per executable, named after the executable's full path.

#include "platform/rtl/Chaines.h"

namespace CalculDossierSpecial {

// The common application data (the machine root), "KorvaTessaline", "_Interne",
// "Applications", then the executable's full path without its extension, every "/"
// (or "\") replaced by "#" and every ":" removed; ends with "/". An empty AExe stands for the
// running executable.
String DossierInterneApplication(const String& AExe = String());

} // namespace CalculDossierSpecial
