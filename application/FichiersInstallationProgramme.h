#pragma once
// The files a program of the suite is installed with beside its executable, which its start
// checks require: the ".lng" list naming its language module, the French module itself and
// the ".distrib" file of the distribution country. The build writes them, so that a program
// built here starts as an installed one does.

#include "platform/rtl/Chaines.h"

namespace FichiersInstallationProgramme {

// For the executable AExecutable (full path, no extension on this platform) of version
// AVersion ("1.0.0.0"): "<name>.lng", "<name>.fr-FR" and "<name>.distrib" in its folder, each
// written atomically. The module's "CHAINES" holds no entry: French is the development
// language, whose texts the dictionary reads from the program's own string table. Raises
// when a file cannot be written.
void Ecrire(const String& AExecutable, const String& AVersion);

} // namespace FichiersInstallationProgramme
