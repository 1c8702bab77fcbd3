/*
 * Checks the reading, writing and appending of 16, 32 and 64-bit integers in little and big-endian
 * order. Fixed bytes are read to a known value, then written back and compared, and the appending
 * functions are checked on a string and on a byte vector.
 */
#include "platform/rtl/OrdreOctets.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace plateforme;

namespace {

// The bytes all differ, so a wrong order changes the value. 0x82, 0xF4 and 0xF8 have their high
// bit set and are the top bytes of the three little-endian values, where a sign extension would
// show.
constexpr uint8_t kOctets[] = {0x01, 0x82, 0x03, 0xF4, 0x05, 0x06, 0x07, 0xF8};

// The reading is usable in constant expressions.
static_assert(LireLE16(kOctets) == 0x8201);
static_assert(LireBE32(kOctets) == 0x018203F4);

} // namespace

TEST(OrdreOctets, LectureEtEcritureParTaille) {
    using TLire = uint64_t (*)(const uint8_t*);
    using TEcrire = void (*)(uint8_t*, uint64_t);
    struct Cas {
        const char* Nom;
        size_t Taille;
        TLire Lire;
        TEcrire Ecrire;
        uint64_t Valeur; // of kOctets' first bytes
    };
    // The lambdas bring every size to one signature through uint64_t. For LE32 the bytes 01 82 03
    // F4 give 0xF4038201, for BE32 0x018203F4.
    const Cas cas[] = {
        {"LE16", 2, [](const uint8_t* p) -> uint64_t { return LireLE16(p); },
         [](uint8_t* p, uint64_t v) { EcrireLE16(p, uint16_t(v)); }, 0x8201},
        {"BE16", 2, [](const uint8_t* p) -> uint64_t { return LireBE16(p); },
         [](uint8_t* p, uint64_t v) { EcrireBE16(p, uint16_t(v)); }, 0x0182},
        {"LE32", 4, [](const uint8_t* p) -> uint64_t { return LireLE32(p); },
         [](uint8_t* p, uint64_t v) { EcrireLE32(p, uint32_t(v)); }, 0xF4038201},
        {"BE32", 4, [](const uint8_t* p) -> uint64_t { return LireBE32(p); },
         [](uint8_t* p, uint64_t v) { EcrireBE32(p, uint32_t(v)); }, 0x018203F4},
        {"LE64", 8, [](const uint8_t* p) { return LireLE64(p); },
         [](uint8_t* p, uint64_t v) { EcrireLE64(p, v); }, 0xF8070605F4038201},
        {"BE64", 8, [](const uint8_t* p) { return LireBE64(p); },
         [](uint8_t* p, uint64_t v) { EcrireBE64(p, v); }, 0x018203F4050607F8},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(c.Valeur, c.Lire(kOctets));
        // Writing gives the same bytes back and touches none after them.
        uint8_t ecrits[9] = {};
        // The ninth byte leaves a zero to check even after an 8-byte write.
        c.Ecrire(ecrits, c.Valeur);
        EXPECT_EQ(std::vector<uint8_t>(kOctets, kOctets + c.Taille),
                  std::vector<uint8_t>(ecrits, ecrits + c.Taille));
        EXPECT_EQ(0, ecrits[c.Taille]);
    }
}

TEST(OrdreOctets, OctetsSignesEtConteneurs) {
    // Bytes of a char buffer above 0x7F are read as unsigned.
    const std::string texte = "\xFF\x80\x7F";
    // 0xFF is the low byte and 0x80 the high one; sign-extended, the 0xFF would turn the result
    // into 0xFFFF.
    EXPECT_EQ(0x80FFu, LireLE16(texte.data()));
    // Of this address and the one before, one is odd: reading must not need alignment.
    EXPECT_EQ(0x807Fu, LireBE16(texte.data() + 1));
    const std::byte octets[] = {std::byte{0xAB}, std::byte{0xCD}};
    EXPECT_EQ(0xABCDu, LireBE16(octets));

    std::string s = "x";
    // Appending keeps what is there: the x stays first, then come 11 22 33 44 and A1 B2.
    AjouterLE32(s, 0x44332211);
    AjouterBE16(s, 0xA1B2);
    EXPECT_EQ(std::string("x\x11\x22\x33\x44\xA1\xB2"), s);
    std::vector<uint8_t> v;
    AjouterBE64(v, 0x0102030405060708);
    // The low byte goes first, 09 then 0A, which continues the count to 10.
    AjouterLE16(v, 0x0A09);
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), v);
}
