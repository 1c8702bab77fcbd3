#pragma once
// The units of the system-wrapper layer, in initialisation order.

#include "platform/rtl/Modules.h"

#include <span>

std::span<const plateforme::TModule> ModulesWindows();
