#pragma once
// The units of the serialisation layer, in initialisation order.

#include "platform/rtl/Modules.h"

#include <span>

std::span<const plateforme::TModule> ModulesSerialization();
