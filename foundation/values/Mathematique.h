#pragma once
// Number routines shared by the whole program: a double to an integer in a chosen
// direction, CRCs, the members of a set in memory.

#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

namespace Mathematique {

// The integer in that direction, 1e-12 of tolerance so that 2.9999999999999 counts as 3
// downward; a double, since the result may not fit 32 bits. NaN gives 0.
double ArrondirSelonMode(double AValeur, TRoundingMode AMode);

} // namespace Mathematique

class TMethodesMathematique {
public:
    TMethodesMathematique() = delete;

    // Clamped to [-2147483647, 2147483647]; the infinities go to the bounds and NaN gives 0.
    static int32_t DoubleEnEntier(double AValeur, TRoundingMode AMode);

    // CRC-16/ARC: reflected polynomial 0xA001, initial 0, no final inversion.
    static uint16_t Crc16(const void* ABuffer, uint32_t ATaille);
    // zlib's crc32 continued from ACrcInitial (0 to start); a size of 0 or less leaves it.
    static uint32_t Crc32(const void* ABuffer, int32_t ATaille, uint32_t ACrcInitial);
    static uint32_t Crc32(const std::vector<uint8_t>& ADonnees, uint32_t ACrcInitial);
    // The CRC-32 register after the UTF-16LE bytes of the text when started from 0, without
    // the final inversion (the former checksum of texts); 0 for an empty text.
    static uint32_t Crc32_Old(const String& AChaine);

    // The number of bits set in the ATaille bytes of the set; 0 for a size of 0 or less.
    static int32_t CompterElements(const void* AEnsemble, int32_t ATaille);
};
