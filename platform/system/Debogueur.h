#pragma once
// The process's identity and the debugger services: whether a debugger is attached to the process,
// its output (standard error here, where an attached debugger or the terminal shows it) and
// the breakpoint.

#include "platform/rtl/Chaines.h"

#include <cstdint>

namespace plateforme {

// The identifier of the running process.
uint32_t GetCurrentProcessId();
// A tracer is attached (TracerPid of /proc/self/status).
bool DebogueurPresent();
// One line of debugger output.
void SortieDebogueur(const String& ALigne);
// Stops in the attached debugger (a breakpoint trap); without one, SIGTRAP ends the process.
void DebugBreak();

} // namespace plateforme
