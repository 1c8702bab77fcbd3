#pragma once
// Secret settings of the machine: keys that the program would otherwise carry built in,
// each in a file of its own below the machine root, readable by its owner only.

#include "platform/rtl/Chaines.h"

#include <string>

namespace plateforme {

// The first line (without its line end) of <machine root>/parametres/<ANom>. False, and
// the value untouched, when the file is missing, empty, not a regular file, or readable or
// writable by anyone but its owner (a secret others can read or change is no setting).
bool LireSecretMachine(const String& ANom, std::string& AValeur);

} // namespace plateforme
