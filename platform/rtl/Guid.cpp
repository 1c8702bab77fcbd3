/*
 * Converts GUIDs to and from the 38-character registry form, and orders and hashes them by their
 * 16 raw bytes. Parsing goes through EssayerStringToGUID, which returns false on malformed text;
 * StringToGUID turns that false into EConvertError. GUIDToString writes each field at the position
 * the parser reads it from.
 */
#include "platform/rtl/Guid.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"

#include <bit>
#include <cstring>

bool TGUID::EstVide() const {
    return *this == TGUID{};
}

static_assert(std::endian::native == std::endian::little);

int CompareGUID(const TGUID& a, const TGUID& b) {
    // The byte-wise order of memcmp, eight bytes at a time: routing and interface tables
    // compare GUIDs on every message.
    uint64_t ha, hb;
    std::memcpy(&ha, &a, 8);
    std::memcpy(&hb, &b, 8);
    if (ha == hb) {
        std::memcpy(&ha, reinterpret_cast<const char*>(&a) + 8, 8);
        std::memcpy(&hb, reinterpret_cast<const char*>(&b) + 8, 8);
        if (ha == hb) return 0;
    }
    // A little-endian load leaves the first byte in memory least significant; the swap makes it
    // weigh most, as memcmp needs. So D1 = 0x100 (bytes 00 01 00 00) sorts before D1 = 1 (01 00 00
    // 00).
    ha = __builtin_bswap64(ha);
    hb = __builtin_bswap64(hb);
    return ha < hb ? -1 : 1;
}

String GUIDToString(const TGUID& g) {
    String s;
    s.reserve(38);
    s += u'{';
    s += IntToHex(g.D1, 8);
    s += u'-';
    s += IntToHex(g.D2, 4);
    s += u'-';
    s += IntToHex(g.D3, 4);
    s += u'-';
    s += IntToHex(g.D4[0], 2);
    s += IntToHex(g.D4[1], 2);
    s += u'-';
    for (int i = 2; i < 8; ++i)
        s += IntToHex(g.D4[i], 2);
    s += u'}';
    return s;
}

namespace {
bool LireChamp(std::u16string_view t, size_t debut, size_t nombre, uint64_t& v) {
    return plateforme::LireNaturel(t.substr(debut, nombre), {.Hexadecimal = true}, v);
}
} // namespace

bool EssayerStringToGUID(std::u16string_view t, TGUID& g) {
    // The length is tested first, so the fixed indices below stay in range.
    if (t.size() != 38 || t[0] != u'{' || t[9] != u'-' || t[14] != u'-' || t[19] != u'-' ||
        t[24] != u'-' || t[37] != u'}')
        return false;
    uint64_t v;
    // Filled apart from g, which keeps its value when a later field fails.
    TGUID r;
    if (!LireChamp(t, 1, 8, v)) return false;
    r.D1 = static_cast<uint32_t>(v);
    if (!LireChamp(t, 10, 4, v)) return false;
    r.D2 = static_cast<uint16_t>(v);
    if (!LireChamp(t, 15, 4, v)) return false;
    r.D3 = static_cast<uint16_t>(v);
    for (int i = 0; i < 2; ++i) {
        if (!LireChamp(t, 20 + 2 * i, 2, v)) return false;
        r.D4[i] = static_cast<uint8_t>(v);
    }
    // Starts past the dash at 24; the last pair is 35 and 36, just before the brace.
    for (int i = 0; i < 6; ++i) {
        if (!LireChamp(t, 25 + 2 * i, 2, v)) return false;
        r.D4[2 + i] = static_cast<uint8_t>(v);
    }
    g = r;
    return true;
}

TGUID StringToGUID(std::u16string_view texte) {
    TGUID g;
    if (!EssayerStringToGUID(texte, g))
        throw EConvertError(u"'" + String(texte) + u"' n'est pas un GUID valide");
    return g;
}

size_t std::hash<TGUID>::operator()(const TGUID& g) const noexcept {
    uint64_t a, b;
    std::memcpy(&a, &g, 8);
    std::memcpy(&b, reinterpret_cast<const char*>(&g) + 8, 8);
    // GUIDs are random already; a mix of both halves is enough.
    return static_cast<size_t>(a ^ (b * 0x9E3779B97F4A7C15ULL));
}
