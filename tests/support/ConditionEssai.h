#pragma once
// The end condition of a blocking wait made of a function, for the tests of those waits.

#include "foundation/services/AttenteBloquante.h"

#include <functional>

namespace essais {

// Holds when the function says so; it is told whether the application stops and whether the
// wait is idle.
Ref<IConditionFinDAttente> Condition(std::function<bool(bool AArret, bool AInactif)> AFonction);
// The same for a function that looks at neither.
Ref<IConditionFinDAttente> Condition(std::function<bool()> AFonction);

} // namespace essais
