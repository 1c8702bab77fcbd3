#pragma once
// The machine root: the one folder below which every piece of machine-wide state lives
// (common application data, registry stores, lock files, ...).

#include "platform/rtl/Chaines.h"

namespace plateforme {

// $KT_RACINE_MACHINE when set; else /var/lib/vellary when it is (or can be made) writable;
// else $XDG_STATE_HOME/vellary ($HOME/.local/state/vellary without XDG_STATE_HOME). No
// final delimiter. A missing root is made here, never open to other accounts: the first two
// are shared with the suite's group (02770, given to that group when the system lets us),
// the last is its user's (0700, as are the missing folders above it). The last error and
// errno are left as they were.
String RacineMachine();

} // namespace plateforme
