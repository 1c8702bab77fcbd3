#pragma once
// Integer types of the platform that the system's code names.

#include <cstdint>

using NativeInt = intptr_t;
using NativeUInt = uintptr_t;
// Window-message parameters.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;

// The language's named integer, character and float types.
using ShortInt = int8_t;
using SmallInt = int16_t;
using Integer = int32_t;
using LongInt = int32_t;
using Byte = uint8_t;
using Word = uint16_t;
using Cardinal = uint32_t;
using LongWord = uint32_t;
using Int64 = int64_t;
using UInt64 = uint64_t;
using Boolean = bool;
using AnsiChar = char;
using Single = float;
using Double = double;
