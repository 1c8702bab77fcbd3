#pragma once
// Who a customer of the maker is.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeGenreClientKorva : uint8_t {
    GCI_EmployeKorva,
    GCI_ClientKorva,
    GCI_TestKorva,
};
KT_INFOS_ENUMERATION(TypeGenreClientKorva, GCI_EmployeKorva, GCI_ClientKorva, GCI_TestKorva)
