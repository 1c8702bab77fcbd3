#pragma once
// The automatic-login key: the 32-byte secret that a console and the servers it administers
// share, under which a server enciphers its answer to an automatic login. No key is built
// in: each installation is given its own in the machine setting
// <machine root>/parametres/CleLoginAutomatique, whose first line holds the key as 64
// hexadecimal digits, the file owned by the account that reads it and open to nobody else
// (0600). Provisioning: `openssl rand -hex 32` into that file, then `chmod 600`.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

using TBytes = std::vector<uint8_t>;

namespace CleLoginAutomatique {

// The name of the machine setting.
extern const Char* const KNomReglage;

// The key of this installation, obfuscated in memory (foundation/system/OffuscationMemoire.h),
// read from the setting at each call; ARaison is then empty. Without a usable key the answer
// is empty and ARaison says in French why: no setting, or a setting refused (not a regular
// file, another owner, rights beyond 0600, not 64 hexadecimal digits), which the event
// journal also notes, once per reason.
TBytes LireCleOffusquee(String& ARaison);

} // namespace CleLoginAutomatique
