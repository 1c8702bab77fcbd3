#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using plateforme::EnUtf8;

namespace {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

} // namespace

// The run time's integer texts at their edges: blanks, signs, prefixes, range by one.
TEST(Conversions, EntiersDe32Bits) {
    struct Cas {
        const char16_t* Texte;
        bool Lu;
        int32_t Valeur;
    };
    const Cas cas[] = {
        {u"0", true, 0},
        {u"", false, 0},
        {u" ", false, 0},
        {u"  12", true, 12},
        {u"12 ", false, 0},
        {u"\t12", false, 0},
        {u"+12", true, 12},
        {u"-12", true, -12},
        {u" -12", true, -12},
        {u"- 12", false, 0},
        {u"+-1", false, 0},
        {u"--1", false, 0},
        {u"-", false, 0},
        {u"+", false, 0},
        {u"2147483647", true, 2147483647},
        {u"2147483648", false, 0},
        {u"-2147483648", true, kMin32},
        {u"-2147483649", false, 0},
        {u"00000000000000000000000000000012", true, 12},
        {u"99999999999999999999999", false, 0},
        {u"$7FFFFFFF", true, 0x7FFFFFFF},
        {u"$80000000", true, kMin32}, // hexadecimal digits give the bits
        {u"$FFFFFFFF", true, -1},
        {u"$100000000", false, 0},
        {u"-$1", true, -1},
        {u"-$FFFFFFFF", true, 1},
        {u"$FFFFFFFFFFFFFFFFF", false, 0},
        {u"x1f", true, 31},
        {u"X1F", true, 31},
        {u"0x1f", true, 31},
        {u"0X1F", true, 31},
        {u"$aBc", true, 0xABC},
        {u"0x", false, 0},
        {u"$", false, 0},
        {u"x", false, 0},
        {u"0x-1", false, 0},
        {u"$ 1", false, 0},
        {u"00x1", false, 0},
        {u"0$1", false, 0},
        {u"$$1", false, 0},
        {u"0xx1", false, 0},
        {u"1a", false, 0},
        {u"a", false, 0},
        {u"$1g", false, 0},
        {u"0b1", false, 0},
        {u"\u0661", false, 0}, // a digit of another script
        {u"\uFF11", false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Texte));
        int32_t valeur = 77;
        EXPECT_EQ(c.Lu, TryStrToInt(c.Texte, valeur));
        if (c.Lu) {
            EXPECT_EQ(c.Valeur, valeur);
            EXPECT_EQ(c.Valeur, StrToInt(c.Texte));
        } else {
            EXPECT_EQ(u"'" + String(c.Texte) + u"' n'est pas une valeur entière correcte",
                      essais::MessageDe<EConvertError>([&] { StrToInt(c.Texte); }));
        }
    }
    // A NUL inside the text is not its end.
    int32_t valeur = 0;
    EXPECT_FALSE(TryStrToInt(std::u16string_view(u"12\0", 3), valeur));
}

TEST(Conversions, EntiersDe64Bits) {
    struct Cas {
        const char16_t* Texte;
        bool Lu;
        int64_t Valeur;
    };
    const Cas cas[] = {
        {u"9223372036854775807", true, 9223372036854775807},
        {u"9223372036854775808", false, 0},
        {u"-9223372036854775808", true, kMin64},
        {u"-9223372036854775809", false, 0},
        {u"18446744073709551615", false, 0},
        {u"18446744073709551616", false, 0},
        {u"$FFFFFFFFFFFFFFFF", true, -1},
        {u"$8000000000000000", true, kMin64},
        {u"-$8000000000000000", true, kMin64},
        {u"-$1", true, -1},
        {u"$10000000000000000", false, 0},
        {u"0x00000000000000000000000001", true, 1},
        {u" +4294967296", true, 4294967296},
        {u"", false, 0},
        {u"1 ", false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Texte));
        int64_t valeur = 77;
        EXPECT_EQ(c.Lu, TryStrToInt64(c.Texte, valeur));
        if (c.Lu) {
            EXPECT_EQ(c.Valeur, valeur);
            EXPECT_EQ(c.Valeur, StrToInt64(c.Texte));
        } else {
            EXPECT_THROW(StrToInt64(c.Texte), EConvertError);
        }
    }
}
