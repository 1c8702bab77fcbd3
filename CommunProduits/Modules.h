#pragma once
// The units of the toolkit, in initialisation order.

#include "platform/rtl/Modules.h"

#include <span>

std::span<const plateforme::TModule> ModulesCommunProduits();
