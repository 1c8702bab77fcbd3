/*
 * Checks the conversions between bytes or integers and hexadecimal digits, running the 8-bit and
 * 16-bit forms on the same cases so that they cannot drift apart.
 */
#include "platform/rtl/Hexadecimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace plateforme;

TEST(Hexadecimal, OctetsEnChiffres) {
    const uint8_t octets[] = {0x00, 0x09, 0x0A, 0x7F, 0x80, 0xAB, 0xF0, 0xFF};
    EXPECT_EQ(u"00090A7F80ABF0FF", OctetsEnHexa(octets, sizeof octets, true));
    EXPECT_EQ(u"00090a7f80abf0ff", OctetsEnHexa(octets, sizeof octets, false));
    EXPECT_EQ("00090A7F80ABF0FF", OctetsEnHexaAscii(octets, sizeof octets, true));
    EXPECT_EQ("00090a7f80abf0ff", OctetsEnHexaAscii(octets, sizeof octets, false));
    // A null pointer is accepted with a length of 0 and gives an empty text.
    EXPECT_EQ(u"", OctetsEnHexa(nullptr, 0, true));
}

TEST(Hexadecimal, EntiersEnChiffres) {
    struct Cas {
        uint64_t Valeur;
        int Chiffres;
        bool Majuscules;
        const char* Texte;
    };
    // The digit count is a minimum filled with zeros on the left: 255 with 4 gives 00ff, and 0
    // with a count of 0 still gives one digit.
    const Cas cas[] = {
        {0, 0, false, "0"},
        {255, 4, false, "00ff"},
        {255, 4, true, "00FF"},
        {0xE9, 4, false, "00e9"},     // a UTF-16 unit escaped as four digits
        {0x12345, 4, false, "12345"}, // more digits than asked: none cut
        {0xFEDCBA9876543210, 1, false, "fedcba9876543210"},
        {1, 20, true, "00000000000000000001"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Texte);
        EXPECT_EQ(c.Texte, EntierEnHexaAscii(c.Valeur, c.Chiffres, c.Majuscules));
        EXPECT_EQ(String(c.Texte, c.Texte + std::char_traits<char>::length(c.Texte)),
                  EntierEnHexa(c.Valeur, c.Chiffres, c.Majuscules));
    }
}

TEST(Hexadecimal, ChiffresEnOctets) {
    struct Cas {
        const char* Texte;
        size_t Nombre;
        bool Lu;
        std::string Octets; // what the buffer holds afterwards, from "\x11\x22"
    };
    // A wrong length is refused before anything is written, so "ABC" leaves 11 22. With the right
    // length, pairs are written as they are read: "ABxx" stores AB, then fails and leaves 22.
    const Cas cas[] = {
        {"aBcD", 2, true, "\xAB\xCD"},
        {"", 0, true, "\x11\x22"},
        {"ABC", 2, false, "\x11\x22"},
        {"AB", 2, false, "\x11\x22"}, // two digits per byte exactly
        {"ABCDEF", 2, false, "\x11\x22"},
        {"ABxx", 2, false, "\xAB\x22"}, // the bytes before a bad digit are written
        {"AB0G", 2, false, "\xAB\x22"},
        {"AB\xC3\xA9", 2, false, "\xAB\x22"},
        {" AB ", 2, false, "\x11\x22"},
        {"+1AB", 2, false, "\x11\x22"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Texte);
        uint8_t tampon8[2] = {0x11, 0x22}, tampon16[2] = {0x11, 0x22};
        EXPECT_EQ(c.Lu, HexaEnOctets(std::string_view(c.Texte), tampon8, c.Nombre));
        std::u16string texte16;
        // Going through unsigned char keeps the byte C3 as the unit 00C3 rather than a
        // sign-extended FFC3.
        for (const char* p = c.Texte; *p; ++p)
            texte16.push_back(static_cast<unsigned char>(*p));
        EXPECT_EQ(c.Lu, HexaEnOctets(texte16, tampon16, c.Nombre));
        EXPECT_EQ(c.Octets, std::string(reinterpret_cast<char*>(tampon8), 2));
        EXPECT_EQ(c.Octets, std::string(reinterpret_cast<char*>(tampon16), 2));
    }
    // A UTF-16 unit whose low byte is a digit is no digit.
    uint8_t octet = 0;
    // The low bytes are 0x41 and 0x31, so units cut down to 8 bits would be read as "A1".
    EXPECT_FALSE(HexaEnOctets(std::u16string_view(u"\u0141\u0131"), &octet, 1));
}
