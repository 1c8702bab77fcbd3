#pragma once
// Integer types of the platform that the system's code names.

#include <cstdint>

using NativeInt = intptr_t;
using NativeUInt = uintptr_t;
// Window-message parameters.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
