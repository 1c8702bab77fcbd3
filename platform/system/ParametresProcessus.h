#pragma once
// The process's command line as the run time gives it: parameter 0 is the executable's full
// path, the others come from /proc/self/cmdline (read once, decoded from UTF-8).

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

namespace plateforme {

// The number of parameters after the program's own path.
int32_t ParamCount();
// Parameter AIndex (0: the executable's full path); "" out of range.
String ParamStr(int32_t AIndex);

// Stands another command line (the program's path first, then the parameters) in place of
// the process's own, for code that must see a given one (tests); RetablirParametres gives
// the real one back.
void RemplacerParametres(std::vector<String> AParametres);
void RetablirParametres();

} // namespace plateforme
