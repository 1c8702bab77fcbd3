#pragma once
// The units of the communication framework, in initialisation order.

#include "platform/rtl/Modules.h"

#include <span>

std::span<const plateforme::TModule> ModulesCommunication();
