#pragma once
// Where the HTTP clients take their proxy configuration from.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeGenreConfigProxyClientsHttp : uint8_t {
    gcpConfigSysteme,
    gcpConfigKorva,
    gcpUrlConfig,
    gcpWpad,
};
KT_INFOS_ENUMERATION(TypeGenreConfigProxyClientsHttp, gcpConfigSysteme, gcpConfigKorva,
                     gcpUrlConfig, gcpWpad)
