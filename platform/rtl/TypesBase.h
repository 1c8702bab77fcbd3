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

// The language's currency: a 64-bit integer counting ten-thousandths.
struct Currency {
    int64_t Valeur = 0; // the amount times 10 000
    constexpr Currency() = default;
    // The amount rounded to four decimals, halves away from zero.
    static constexpr Currency DepuisDouble(double AMontant) {
        Currency c;
        const double v = AMontant * 10000.0;
        c.Valeur = static_cast<int64_t>(v < 0 ? v - 0.5 : v + 0.5);
        return c;
    }
    constexpr double EnDouble() const { return static_cast<double>(Valeur) / 10000.0; }
    friend constexpr bool operator==(Currency, Currency) = default;
};
