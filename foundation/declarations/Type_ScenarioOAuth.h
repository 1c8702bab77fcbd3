#pragma once
// The OAuth grants through which mail sending obtains its tokens.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeScenarioOAuth : uint8_t {
    soaCodeGrant,
    soaDeviceGrant,
};
KT_INFOS_ENUMERATION(TypeScenarioOAuth, soaCodeGrant, soaDeviceGrant)
