#pragma once
// The running executable's own version and platform.

#include "foundation/values/Version.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypePlateforme : uint8_t { win32 = 0, win64 = 1, osx64 = 2 };
KT_INFOS_ENUMERATION(TypePlateforme, win32, win64, osx64)

namespace InfosVersionExecutable {

// The version of the program's own file, read on the first call of any of the three
// operations and kept.
const TypeVersion& VersionExecutable();
// The platform given to the application's description.
TypePlateforme PlateformeApplication();
// The platform that selects the name suffix of update packages.
TypePlateforme PlateformeMiseAJour();

} // namespace InfosVersionExecutable
