#pragma once
// GUIDs in their in-memory layout: D1 32-bit, D2 and D3 16-bit, then 8 bytes, so the
// binary form of a GUID is a copy of its 16 bytes (little-endian fields on this machine).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Hexadecimal.h"

#include <cstddef>
#include <cstdint>
#include <functional>

struct TGUID {
    uint32_t D1 = 0;
    uint16_t D2 = 0;
    uint16_t D3 = 0;
    uint8_t D4[8] = {};

    // Registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", read at compile time for the
    // GUIDs that interfaces declare. A malformed literal does not compile.
    static consteval TGUID Lire(const char* texte);

    static TGUID Vide() { return TGUID{}; }
    bool EstVide() const;

    friend constexpr bool operator==(const TGUID& a, const TGUID& b) {
        if (a.D1 != b.D1 || a.D2 != b.D2 || a.D3 != b.D3) return false;
        for (int i = 0; i < 8; ++i)
            if (a.D4[i] != b.D4[i]) return false;
        return true;
    }
};
static_assert(sizeof(TGUID) == 16);

// Byte-wise order of the 16 bytes, as the platform's memory comparison gives it.
int CompareGUID(const TGUID& a, const TGUID& b);
inline bool operator<(const TGUID& a, const TGUID& b) {
    return CompareGUID(a, b) < 0;
}

// Registry form with braces and upper-case digits.
String GUIDToString(const TGUID& guid);
// Reads the registry form; raises EConvertError on a malformed text.
TGUID StringToGUID(std::u16string_view texte);
bool EssayerStringToGUID(std::u16string_view texte, TGUID& guid);

template <>
struct std::hash<TGUID> {
    size_t operator()(const TGUID& g) const noexcept;
};

// --- compile-time parsing -------------------------------------------------------------

namespace plateforme::detail {
consteval int ChiffreHexa(char c) {
    const int valeur = ValeurChiffreHexa(c);
    if (valeur < 0) throw "GUID : chiffre hexadécimal attendu";
    return valeur;
}
consteval uint64_t LireHexa(const char* t, int debut, int nombre) {
    uint64_t v = 0;
    for (int i = 0; i < nombre; ++i)
        v = (v << 4) | static_cast<uint64_t>(ChiffreHexa(t[debut + i]));
    return v;
}
} // namespace plateforme::detail

consteval TGUID TGUID::Lire(const char* t) {
    using namespace plateforme::detail;
    int n = 0;
    while (t[n] != 0)
        ++n;
    if (n != 38 || t[0] != '{' || t[9] != '-' || t[14] != '-' || t[19] != '-' || t[24] != '-' ||
        t[37] != '}')
        throw "GUID : forme {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} attendue";
    TGUID g;
    g.D1 = static_cast<uint32_t>(LireHexa(t, 1, 8));
    g.D2 = static_cast<uint16_t>(LireHexa(t, 10, 4));
    g.D3 = static_cast<uint16_t>(LireHexa(t, 15, 4));
    g.D4[0] = static_cast<uint8_t>(LireHexa(t, 20, 2));
    g.D4[1] = static_cast<uint8_t>(LireHexa(t, 22, 2));
    for (int i = 0; i < 6; ++i)
        g.D4[2 + i] = static_cast<uint8_t>(LireHexa(t, 25 + 2 * i, 2));
    return g;
}
