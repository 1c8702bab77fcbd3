/*
 * Checks a GUID's layout in memory, its conversion from and to text, and its ordering, each
 * against the 16 raw bytes or the exact text expected.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Guid, DisposeEnMemoireCommeLaFormeBinaire) {
    constexpr TGUID g = TGUID::Lire("{9F05F894-1D75-4419-9290-49726A62FAA8}");
    // The first three groups are stored low byte first, so 9F05F894 becomes 94 F8 05 9F; the last
    // eight bytes keep the order of the text.
    const unsigned char attendu[16] = {0x94, 0xF8, 0x05, 0x9F, 0x75, 0x1D, 0x19, 0x44,
                                       0x92, 0x90, 0x49, 0x72, 0x6A, 0x62, 0xFA, 0xA8};
    EXPECT_EQ(0, std::memcmp(&g, attendu, 16));
    EXPECT_EQ(u"{9F05F894-1D75-4419-9290-49726A62FAA8}", GUIDToString(g));
    EXPECT_EQ(g, StringToGUID(u"{9f05f894-1d75-4419-9290-49726a62faa8}"));
    EXPECT_EQ(g, StringToGUID(u"{9f05F894-1d75-4419-9290-49726a62fAa8}"));
}

TEST(Guid, TexteMalFormeRefuse) {
    for (const char16_t* texte :
         {u"", u"9F05F894-1D75-4419-9290-49726A62FAA8", u"{9F05F894-1D75-4419-9290-49726A62FAAG}",
          u"{9F05F894+1D75-4419-9290-49726A62FAA8}", u"{ F05F894-1D75-4419-9290-49726A62FAA8}",
          u"{+F05F894-1D75-4419-9290-49726A62FAA8}", u"{9F05F894-1D7G-4419-9290-49726A62FAA8}",
          u"{9F05F894-1D75-441x-9290-49726A62FAA8}", u"{9F05F894-1D75-4419-929 -49726A62FAA8}",
          u"{9F05F894-1D75-4419-9290-\uFF1149726A62FAA}",
          u"{9F05F894-1D75-4419-9290-49726A62FAA8 }", u"{9F05F894-1D75-4419-9290-49726A62FAA}"}) {
        // Both entry points must agree on each text: one returns false, the other throws.
        TGUID g;
        EXPECT_FALSE(EssayerStringToGUID(texte, g));
        EXPECT_THROW(StringToGUID(texte), EConvertError);
    }
}

// The order is memcmp's over the 16 bytes, whichever byte differs first (the first
// half read as one word must not change it).
TEST(Guid, OrdreOctetParOctet) {
    uint8_t base[16];
    for (int i = 0; i < 16; ++i)
        base[i] = static_cast<uint8_t>(0x40 + i);
    for (int rang = 0; rang < 16; ++rang) {
        // The base bytes run from 0x40 to 0x4F, so 0x00 and 0x3F are below all of them and 0x80
        // and 0xFF above; the last two also have the top bit set, which a signed comparison would
        // get wrong.
        for (uint8_t valeur : {uint8_t{0x00}, uint8_t{0x3F}, uint8_t{0x80}, uint8_t{0xFF}}) {
            uint8_t autre[16];
            std::memcpy(autre, base, 16);
            autre[rang] = valeur;
            // A later byte pulled the other way, which a word order would weigh first.
            if (rang < 15) autre[15] = static_cast<uint8_t>(valeur < 0x40 ? 0xFF : 0x00);
            TGUID a, b;
            std::memcpy(&a, base, 16);
            std::memcpy(&b, autre, 16);
            // Only the sign of memcmp's result is defined, so it is reduced to -1, 0 or 1 before
            // the comparison.
            const int attendu = std::memcmp(base, autre, 16);
            EXPECT_EQ(CompareGUID(a, b), (attendu > 0) - (attendu < 0)) << rang;
            EXPECT_EQ(CompareGUID(b, a), (attendu < 0) - (attendu > 0)) << rang;
            EXPECT_EQ(a < b, attendu < 0) << rang;
        }
        TGUID a;
        std::memcpy(&a, base, 16);
        EXPECT_EQ(CompareGUID(a, a), 0);
    }
}
