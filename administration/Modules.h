#pragma once
// The units of the console's administration of servers, in initialisation order.

#include "platform/rtl/Modules.h"

#include <span>

std::span<const plateforme::TModule> ModulesAdministration();
