#pragma once
// The machine root: the one folder below which every piece of machine-wide state lives
// (common application data, registry stores, lock files, ...).

#include "platform/rtl/Chaines.h"

namespace plateforme {

// $KT_RACINE_MACHINE when set; else /var/lib/vellary when it is (or can be made) writable;
// else $XDG_STATE_HOME/vellary ($HOME/.local/state/vellary without XDG_STATE_HOME). No
// final delimiter. Nothing is created but /var/lib/vellary when it is chosen.
String RacineMachine();

} // namespace plateforme
