#pragma once
// The accounts that SIDs name, as the system's account look-up gives them: the well-known
// SIDs under their French names (domain "AUTORITE NT", "BUILTIN", or none), a Unix user
// (S-1-22-1-uid) or group (S-1-22-2-gid) under its name with the host's name as domain.

#include "platform/rtl/Chaines.h"

namespace plateforme {

struct TSidSddl;

// False, ADomaine and ANom left as they were, when the SID names no account known here.
bool NommerCompteSid(const TSidSddl& ASid, String& ADomaine, String& ANom);
// "S-1-..." always, never an alias.
String TexteDuSid(const TSidSddl& ASid);

} // namespace plateforme
