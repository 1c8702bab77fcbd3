#pragma once
// Facts about the user's session.

#include <cstdint>

namespace InfoUtilisateurWindows {

// The session of the current process (its POSIX session id here); a failure raises the
// system-error exception naming ProcessIdToSessionId.
uint32_t IdentifiantSessionWindows();

} // namespace InfoUtilisateurWindows
