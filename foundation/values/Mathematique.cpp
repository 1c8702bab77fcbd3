/*
 * Rounds doubles to whole numbers within a small tolerance, computes checksums of byte blocks and
 * counts the bits set in a block. The conversion to 32 bits clamps both before and after rounding.
 * No state is kept between calls; the shared CRC table is a compile-time constant.
 */
#include "foundation/values/Mathematique.h"

#include "platform/rtl/Condensats.h"

#include <array>
#include <bit>
#include <cmath>

namespace {
constexpr double kTolerance = 1e-12;
constexpr double kMax = 2147483647.0;

// Each entry is the result of eight shift steps, low bit first, so that Crc16 needs one lookup per
// byte.
constexpr std::array<uint16_t, 256> TableCrc16() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        table[i] = static_cast<uint16_t>(crc);
    }
    return table;
}
constexpr std::array<uint16_t, 256> kTableCrc16 = TableCrc16();
} // namespace

namespace Mathematique {

double ArrondirSelonMode(double AValeur, TRoundingMode AMode) {
    if (std::isnan(AValeur)) return 0;
    switch (AMode) {
    case rmNearest: // the value plus one half, taken downward
        // Halves go upward whatever the sign: 2.5 gives 3 and -2.5 gives -2.
        return std::floor(AValeur + 0.5 + kTolerance);
    case rmDown:
        // The tolerance absorbs binary residue: 0.29 * 100 is slightly below 29 and still gives
        // 29.
        return std::floor(AValeur + kTolerance);
    case rmUp:
        return std::ceil(AValeur - kTolerance);
    case rmTruncate:
        return std::trunc(AValeur + (AValeur < 0 ? -kTolerance : kTolerance));
    }
    return std::floor(AValeur + 0.5 + kTolerance);
}

} // namespace Mathematique

int32_t TMethodesMathematique::DoubleEnEntier(double AValeur, TRoundingMode AMode) {
    // NaN would make the conversion undefined; it has no direction to round in.
    if (std::isnan(AValeur)) return 0;
    // Clamping first also catches the infinities. The bounds are symmetric, so -2147483648 is
    // never returned.
    if (AValeur > kMax) return 2147483647;
    if (AValeur < -kMax) return -2147483647;
    const double arrondi = Mathematique::ArrondirSelonMode(AValeur, AMode);
    // Rounding up or nearest can pass the bound by one.
    if (arrondi > kMax) return 2147483647;
    if (arrondi < -kMax) return -2147483647;
    return static_cast<int32_t>(arrondi);
}

uint16_t TMethodesMathematique::Crc16(const void* ABuffer, uint32_t ATaille) {
    const auto* octets = static_cast<const uint8_t*>(ABuffer);
    uint16_t crc = 0;
    for (uint32_t i = 0; i < ATaille; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ kTableCrc16[(crc ^ octets[i]) & 0xFF]);
    return crc;
}

// Passing the previous result as ACrcInitial continues the checksum over consecutive blocks.
uint32_t TMethodesMathematique::Crc32(const void* ABuffer, int32_t ATaille, uint32_t ACrcInitial) {
    // zlib gives 0 for a null buffer: an empty block leaves the CRC as it was.
    if (ATaille <= 0 || ABuffer == nullptr) return ACrcInitial;
    return plateforme::Crc32(ACrcInitial, ABuffer, static_cast<size_t>(ATaille));
}

uint32_t TMethodesMathematique::Crc32(const std::vector<uint8_t>& ADonnees, uint32_t ACrcInitial) {
    if (ADonnees.empty()) return ACrcInitial;
    return plateforme::Crc32(ACrcInitial, ADonnees.data(), ADonnees.size());
}

uint32_t TMethodesMathematique::Crc32_Old(const String& AChaine) {
    std::vector<uint8_t> octets;
    octets.reserve(AChaine.size() * 2);
    for (Char c : AChaine) {
        // Low byte first, whatever the machine's byte order.
        octets.push_back(static_cast<uint8_t>(c & 0xFF));
        octets.push_back(static_cast<uint8_t>(c >> 8));
    }
    // zlib inverts the running value on entry and exit: all ones here start its register at 0, and
    // the final ~ cancels the exit inversion. An empty text gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    if (!octets.empty()) crc = plateforme::Crc32(crc, octets.data(), octets.size());
    return ~crc;
}

// Counts every set bit of the block, so unused bits must be zero: bytes 0x05 and 0x80 give 2 + 1 =
// 3.
int32_t TMethodesMathematique::CompterElements(const void* AEnsemble, int32_t ATaille) {
    if (ATaille <= 0 || AEnsemble == nullptr) return 0;
    const auto* octets = static_cast<const uint8_t*>(AEnsemble);
    int32_t nombre = 0;
    for (int32_t i = 0; i < ATaille; ++i)
        nombre += std::popcount(octets[i]);
    return nombre;
}
