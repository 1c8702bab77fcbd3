#include "platform/rtl/Chaines.h"
#include "platform/rtl/Hexadecimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using plateforme::DeUtf8;
using plateforme::EnUtf8;

namespace {

std::string Octets(std::initializer_list<int> AOctets) {
    std::string r;
    for (int o : AOctets)
        r.push_back(static_cast<char>(o));
    return r;
}

String Unites(std::initializer_list<int> AUnites) {
    String r;
    for (int u : AUnites)
        r.push_back(static_cast<Char>(u));
    return r;
}

std::string Hex(std::string_view AOctets) {
    return plateforme::OctetsEnHexaAscii(AOctets.data(), AOctets.size(), true);
}

// The units in groups of four digits.
std::string Hex(std::u16string_view AUnites) {
    String r;
    for (Char u : AUnites)
        r += (r.empty() ? u"" : u" ") + plateforme::EntierEnHexa(u, 4, true);
    return EnUtf8(r);
}

} // namespace

// Each invalid sequence gives one U+FFFD; the bytes after it are read again from the first
// one that does not continue it.
TEST(Chaines, Utf8VersUtf16) {
    struct Cas {
        std::string Octets;
        String Unites;
    };
    const int R = 0xFFFD;
    const Cas cas[] = {
        {"", u""},
        {"abc", u"abc"},
        {Octets({0x00, 0x7F}), Unites({0x00, 0x7F})},
        {Octets({0xC3, 0xA9}), u"é"},
        {Octets({0xC2, 0x80}), Unites({0x80})},
        {Octets({0xDF, 0xBF}), Unites({0x7FF})},
        {Octets({0xE0, 0xA0, 0x80}), Unites({0x800})},
        {Octets({0xE2, 0x82, 0xAC}), u"€"},
        {Octets({0xEF, 0xBF, 0xBF}), Unites({0xFFFF})},
        {Octets({0xF0, 0x90, 0x80, 0x80}), Unites({0xD800, 0xDC00})},
        {Octets({0xF0, 0x9F, 0x98, 0x80}), Unites({0xD83D, 0xDE00})},
        {Octets({0xF4, 0x8F, 0xBF, 0xBF}), Unites({0xDBFF, 0xDFFF})},
        // Overlong forms, surrogates and values beyond U+10FFFF: one U+FFFD each.
        {Octets({0xC0, 0x80}), Unites({R})},
        {Octets({0xC1, 0xBF}), Unites({R})},
        {Octets({0xE0, 0x80, 0x80}), Unites({R})},
        {Octets({0xF0, 0x80, 0x80, 0x80}), Unites({R})},
        {Octets({0xED, 0xA0, 0x80}), Unites({R})},
        {Octets({0xED, 0xBF, 0xBF}), Unites({R})},
        {Octets({0xF4, 0x90, 0x80, 0x80}), Unites({R})},
        {Octets({0xF7, 0xBF, 0xBF, 0xBF}), Unites({R})},
        // Bytes that start nothing.
        {Octets({0x80}), Unites({R})},
        {Octets({0x80, 0xBF}), Unites({R, R})},
        {Octets({0xF8, 0x88, 0x80, 0x80, 0x80}), Unites({R, R, R, R, R})},
        {Octets({0xFE, 0xFF}), Unites({R, R})},
        // Cut sequences: what was read of them is one U+FFFD.
        {Octets({0xC3}), Unites({R})},
        {Octets({0xE2, 0x82}), Unites({R})},
        {Octets({0xF0, 0x9F, 0x98}), Unites({R})},
        {Octets({0xE2, 0x82, 0x41}), Unites({R, 'A'})},
        {Octets({0xC3, 0xC3, 0xA9}), Unites({R, 0xE9})},
        {Octets({0xE2, 0x41}), Unites({R, 'A'})},
        {Octets({0xF0, 0x9F, 0x41, 0x42}), Unites({R, 'A', 'B'})},
        // Long ASCII runs with other bytes at every place of an eight-byte word.
        {"abcdefgh" + Octets({0xC3, 0xA9}) + "ijklmnop", u"abcdefghéijklmnop"},
        {"abcdefg" + Octets({0xC3, 0xA9}) + "hijklmnopq", u"abcdefgéhijklmnopq"},
        {"a" + Octets({0xE2, 0x82, 0xAC}) + "bcdefghijkl", u"a€bcdefghijkl"},
        {"abcdefghijklmno" + Octets({0xC3}), u"abcdefghijklmno\uFFFD"},
        {"abcdefg" + Octets({0xF0, 0x9F, 0x98, 0x80}) + "hijklmn", u"abcdefg\U0001F600hijklmn"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(Hex(c.Octets));
        EXPECT_EQ(Hex(c.Unites), Hex(DeUtf8(c.Octets)));
    }
}

// A lone surrogate is written as U+FFFD; a pair as its four-byte character.
TEST(Chaines, Utf16VersUtf8) {
    struct Cas {
        String Unites;
        std::string Octets;
    };
    const std::string R = Octets({0xEF, 0xBF, 0xBD});
    const Cas cas[] = {
        {u"", ""},
        {u"abc", "abc"},
        {Unites({0x00}), std::string(1, '\0')},
        {Unites({0x7F}), Octets({0x7F})},
        {Unites({0x80}), Octets({0xC2, 0x80})},
        {u"é", Octets({0xC3, 0xA9})},
        {Unites({0x7FF}), Octets({0xDF, 0xBF})},
        {Unites({0x800}), Octets({0xE0, 0xA0, 0x80})},
        {u"€", Octets({0xE2, 0x82, 0xAC})},
        {Unites({0xFFFF}), Octets({0xEF, 0xBF, 0xBF})},
        {Unites({0xFFFD}), R},
        {Unites({0xD800, 0xDC00}), Octets({0xF0, 0x90, 0x80, 0x80})},
        {Unites({0xD83D, 0xDE00}), Octets({0xF0, 0x9F, 0x98, 0x80})},
        {Unites({0xDBFF, 0xDFFF}), Octets({0xF4, 0x8F, 0xBF, 0xBF})},
        {Unites({0xD83D}), R},
        {Unites({0xDE00}), R},
        {Unites({0xD800, 0xD800}), R + R},
        {Unites({0xDC00, 0xD800}), R + R},
        {Unites({0xD800, 'a'}), R + "a"},
        {Unites({'a', 0xDBFF}), "a" + R},
        {Unites({0xD800, 0xD800, 0xDC00}), R + Octets({0xF0, 0x90, 0x80, 0x80})},
        // Runs of four ASCII units around the others, at every offset.
        {u"abcdé", "abcd" + Octets({0xC3, 0xA9})},
        {u"abcé" + String(u"defgh"), "abc" + Octets({0xC3, 0xA9}) + "defgh"},
        {u"aébcdefgh", "a" + Octets({0xC3, 0xA9}) + "bcdefgh"},
        {u"abcdefg" + Unites({0xD83D}) + u"hijk", "abcdefg" + R + "hijk"},
        {u"abc" + Unites({0xD83D, 0xDE00}) + u"defg",
         "abc" + Octets({0xF0, 0x9F, 0x98, 0x80}) + "defg"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(Hex(c.Unites));
        EXPECT_EQ(Hex(c.Octets), Hex(EnUtf8(c.Unites)));
    }
}

// Every character, alone and among others, comes back from its UTF-8 form.
TEST(Chaines, Utf8AllerRetour) {
    String tous;
    for (uint32_t c = 0; c <= 0x10FFFF; c += (c < 0x10000 ? 1 : 0x3F)) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (c < 0x10000) {
            tous.push_back(static_cast<Char>(c));
        } else {
            tous.push_back(static_cast<Char>(0xD800 + ((c - 0x10000) >> 10)));
            tous.push_back(static_cast<Char>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    EXPECT_EQ(tous, DeUtf8(EnUtf8(tous)));
}

TEST(Chaines, EntiersEnHexadecimal) {
    struct Cas {
        uint64_t Valeur;
        int Chiffres;
        const char16_t* Texte;
    };
    const Cas cas[] = {
        {0, 0, u"0"},
        {0, 1, u"0"},
        {0, 4, u"0000"},
        {0xABC, 1, u"ABC"},
        {0xABC, 3, u"ABC"},
        {0xABC, 5, u"00ABC"},
        {0x1F, -3, u"1F"},
        {1, 20, u"00000000000000000001"},
        {UINT64_MAX, 1, u"FFFFFFFFFFFFFFFF"},
        {0x8000000000000000, 16, u"8000000000000000"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Texte, IntToHex(c.Valeur, c.Chiffres)) << c.Valeur << " " << c.Chiffres;
}

// A cut never leaves half of a surrogate pair; lone halves are cut like any unit.
TEST(Chaines, DebutSansScinderUnePaire) {
    const String paire = u"\U0001F600";
    struct Cas {
        String Texte;
        size_t Longueur;
        String Attendu;
    };
    const Cas cas[] = {
        {u"abc", 5, u"abc"},
        {u"abc", 2, u"ab"},
        {u"abc", 0, u""},
        {u"a" + paire + u"b", 2, u"a"},
        {u"a" + paire + u"b", 3, u"a" + paire},
        {paire, 1, u""},
        {u"a\xD800"
         u"b",
         2, u"a\xD800"},
        {u"a\xDC00"
         u"b",
         2, u"a\xDC00"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, plateforme::DebutSansScinder(c.Texte, c.Longueur))
            << EnUtf8(c.Texte) << " " << c.Longueur;
}

// The one routine behind the memo, the rich edit, the options files and the run time's
// line-break styles: each break, of whatever kind, becomes exactly one of the given break.
TEST(Chaines, UnifierSautsDeLigne) {
    struct Cas {
        String Texte;
        String Saut;
        String Attendu;
    };
    const Cas cas[] = {
        {u"", u"\r\n", u""},
        {u"a\rb\nc\r\nd", u"\r\n", u"a\r\nb\r\nc\r\nd"},
        {u"a\rb\nc\r\nd", u"\n", u"a\nb\nc\nd"},
        {u"\n\r", u"\r\n", u"\r\n\r\n"},
        {u"\r\r\n\n", u"\n", u"\n\n\n"},
        {u"fin\r", u"\n", u"fin\n"},
        {u"sans saut", u"\n", u"sans saut"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(plateforme::UnifierSautsDeLigne(c.Texte, c.Saut), c.Attendu) << EnUtf8(c.Texte);
}
