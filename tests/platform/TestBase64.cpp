/*
 * Checks Base64 encoding, line breaking and strict decoding against fixed texts, then by round
 * trips. The helpers turn text into bytes and produce patterned data, so that the expected results
 * do not depend on any outside file.
 */
#include "platform/rtl/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using plateforme::DecoderBase64;
using plateforme::EncoderBase64;
using plateforme::EnUtf8;

namespace {

// Converting each char to uint8_t keeps values above 127 whether char is signed or not: "\xFB"
// becomes 251.
std::vector<uint8_t> Octets(std::string_view ATexte) {
    return std::vector<uint8_t>(ATexte.begin(), ATexte.end());
}

String Encoder(std::string_view ATexte, bool ASautsDeLigne = false) {
    const auto octets = Octets(ATexte);
    return EncoderBase64(octets.data(), octets.size(), ASautsDeLigne);
}

// Bytes 0, 1, 2, ... as many as asked.
std::vector<uint8_t> Suite(size_t ATaille) {
    std::vector<uint8_t> r(ATaille);
    // The bytes run 3, 10, 17 and so on, modulo 256: index 36 gives 255 and index 37 gives 6. As 7
    // is odd, 256 bytes in a row are all different, so a lost or swapped byte shows.
    for (size_t i = 0; i < ATaille; ++i)
        r[i] = static_cast<uint8_t>(i * 7 + 3);
    return r;
}

} // namespace

// Lengths 1 to 6 go twice through the three possible remainders, hence two, one or no padding
// signs. The bytes FB FF split into 62, 63 and 60, which reaches both "+" and "/". The zero bytes
// need a std::string with a length, as a literal would end at the first one.
TEST(Base64, Encodage) {
    EXPECT_EQ(u"", Encoder(""));
    EXPECT_EQ(u"Zg==", Encoder("f"));
    EXPECT_EQ(u"Zm8=", Encoder("fo"));
    EXPECT_EQ(u"Zm9v", Encoder("foo"));
    EXPECT_EQ(u"Zm9vYg==", Encoder("foob"));
    EXPECT_EQ(u"Zm9vYmE=", Encoder("fooba"));
    EXPECT_EQ(u"Zm9vYmFy", Encoder("foobar"));
    EXPECT_EQ(u"+/8=", Encoder("\xFB\xFF"));
    EXPECT_EQ(u"AAAA", Encoder(std::string(3, '\0')));
    EXPECT_EQ(u"", EncoderBase64(nullptr, 0, true));
}

// Lines of 76 characters separated by CR LF; none after the last line.
TEST(Base64, SautsDeLigne) {
    struct Cas {
        size_t Octets;
        std::vector<size_t> Lignes;
    };
    // A line of 76 characters holds 57 bytes (19 groups of 3), so 57 and 58 lie on either side of
    // the first break. 1000 bytes make 334 groups, or 1336 characters: 17 times 76, plus 44. Empty
    // input still counts as one line of length 0.
    const Cas cas[] = {
        {0, {0}},
        {1, {4}},
        {56, {76}},
        {57, {76}},
        {58, {76, 4}},
        {114, {76, 76}},
        {115, {76, 76, 4}},
        {171, {76, 76, 76}},
        {1000, std::vector<size_t>(17, 76)}, // 1000 bytes: 17 lines and 44 characters
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Octets);
        const auto octets = Suite(c.Octets);
        const String avec = EncoderBase64(octets.data(), octets.size(), true);
        const String sans = EncoderBase64(octets.data(), octets.size(), false);
        EXPECT_EQ(String::npos, sans.find_first_of(u"\r\n"));
        std::vector<size_t> lignes;
        String joint;
        // Cuts the text at each CR LF. A break after the last line would add a line of length 0
        // and fail the comparison of lengths.
        for (size_t debut = 0;;) {
            const size_t fin = avec.find(u"\r\n", debut);
            lignes.push_back((fin == String::npos ? avec.size() : fin) - debut);
            joint += avec.substr(debut, fin == String::npos ? String::npos : fin - debut);
            if (fin == String::npos) break;
            debut = fin + 2;
        }
        std::vector<size_t> attendues = c.Lignes;
        if (c.Octets == 1000) attendues.push_back(44);
        EXPECT_EQ(attendues, lignes);
        // Once the breaks are removed, the text has to equal the unbroken encoding: breaking lines
        // may only insert characters.
        EXPECT_EQ(sans, joint);
    }
}

// Only what an encoder writes, with CR, LF, spaces and tabs anywhere; anything else is
// refused and leaves nothing decoded.
TEST(Base64, Decodage) {
    struct Cas {
        const char16_t* Texte;
        bool Lu;
        std::string Octets;
    };
    // Padding has to complete the last group exactly and end the text. In "Zh==" the "h" is 33,
    // binary 100001: two bits finish the byte and the remaining 0001 is not zero, so it is
    // refused, whereas "Zg==" leaves 0000.
    const Cas cas[] = {
        {u"", true, ""},
        {u" \r\n\t", true, ""},
        {u"Zm9vYmFy", true, "foobar"},
        {u"Zm9vYg==", true, "foob"},
        {u"Zm9vYmE=", true, "fooba"},
        {u"Zm9v\r\nYmFy", true, "foobar"},
        {u"Zm 9v\tYm\nFy\r", true, "foobar"},
        {u" Zg = = ", true, "f"},
        {u"+/8=", true, "\xFB\xFF"},
        {u"Zg=", false, ""},
        {u"Zg", false, ""},
        {u"Zm9vY", false, ""},
        {u"Zg===", false, ""},
        {u"Z===", false, ""},
        {u"====", false, ""},
        {u"=", false, ""},
        {u"Zg==Zg==", false, ""},
        {u"Zg=a", false, ""},
        {u"Zm9v=", false, ""},
        {u"=Zm9v", false, ""},
        {u"Zh==", false, ""}, // bits left over in the last character
        {u"Zm9=", false, ""},
        {u"Zm-v", false, ""},
        {u"Zm_v", false, ""},
        {u"Zm9v\u00E9", false, ""},
        {u"Zm9v\u0100", false, ""},
        {u"Zm9v\v", false, ""},
        {u"Zm9v\f", false, ""},
        {u"Zm9v.", false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Texte));
        // Starts with content, so that a refusal has to empty the vector and a success has to
        // replace it, not append to it.
        std::vector<uint8_t> octets = {1, 2, 3};
        EXPECT_EQ(c.Lu, DecoderBase64(c.Texte, octets));
        EXPECT_EQ(Octets(c.Octets), octets);
    }
    std::vector<uint8_t> octets = {1};
    // The explicit length of 5 keeps the final NUL in the view; built from the pointer alone, it
    // would stop before it and be valid.
    EXPECT_FALSE(DecoderBase64(std::u16string_view(u"Zm9v\0", 5), octets));
    EXPECT_TRUE(octets.empty());
}

TEST(Base64, AllerRetourDeToutesLesTailles) {
    // Sizes up to 199 cover every remainder modulo 3 and pass the line limits at 57, 114 and 171
    // bytes. relus is reused for the second pass, so leftovers of the first would show.
    // ASSERT_TRUE stops at a refused text, as comparing its bytes would tell nothing more.
    for (size_t n = 0; n < 200; ++n) {
        const auto octets = Suite(n);
        std::vector<uint8_t> relus;
        for (bool sauts : {false, true}) {
            ASSERT_TRUE(DecoderBase64(EncoderBase64(octets.data(), n, sauts), relus)) << n;
            EXPECT_EQ(octets, relus) << n;
        }
    }
}
