#pragma once
// The units of the application framework, in initialisation order.

#include "platform/rtl/Modules.h"

#include <span>

std::span<const plateforme::TModule> ModulesApplication();
