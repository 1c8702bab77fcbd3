#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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

// Each part of the grammar is given by the caller; the table's texts are read under each
// syntax, on UTF-16 and on 8-bit text alike.
TEST(Conversions, SyntaxesDesEntiers) {
    using plateforme::TSyntaxeEntier;
    const TSyntaxeEntier decimal{};
    const TSyntaxeEntier signe{.Signe = true};
    const TSyntaxeEntier blancs{.BlancsEnTete = true};
    const TSyntaxeEntier dollar{.Dollar = true};
    const TSyntaxeEntier zeroX{.ZeroX = true};
    const TSyntaxeEntier hexa{.Hexadecimal = true};
    const TSyntaxeEntier max255{.Maximum = 255};
    const TSyntaxeEntier max0{.Maximum = 0};
    const TSyntaxeEntier quatre{.ChiffresMax = 4};
    const TSyntaxeEntier hexaQuatre{.Hexadecimal = true, .ChiffresMax = 4};
    struct Cas {
        const TSyntaxeEntier& Syntaxe;
        const char* Texte;
        bool Lu;
        uint64_t Magnitude;
        bool Negatif;
    };
    const Cas cas[] = {
        {decimal, "0", true, 0, false},
        {decimal, "18446744073709551615", true, UINT64_MAX, false},
        {decimal, "18446744073709551616", false, 0, false},
        {decimal, "-1", false, 0, false},
        {decimal, " 1", false, 0, false},
        {decimal, "$1", false, 0, false},
        {decimal, "0x1", false, 0, false},
        {decimal, "a", false, 0, false},
        {signe, "-1", true, 1, true},
        {signe, "+1", true, 1, false},
        {signe, "-", false, 0, false},
        {signe, " -1", false, 0, false},
        {signe, "-$1", false, 0, false},
        {blancs, "   7", true, 7, false},
        {blancs, "\t7", false, 0, false},
        {blancs, "7 ", false, 0, false},
        {blancs, "   ", false, 0, false},
        {dollar, "$fF", true, 255, false},
        {dollar, "xA", true, 10, false},
        {dollar, "XA", true, 10, false},
        {dollar, "0xA", false, 0, false},
        {dollar, "A", false, 0, false},
        {dollar, "12", true, 12, false},
        {zeroX, "0Xff", true, 255, false},
        {zeroX, "0x", false, 0, false},
        {zeroX, "$A", false, 0, false},
        {zeroX, "0", true, 0, false},
        {zeroX, "0xFFFFFFFFFFFFFFFF", true, UINT64_MAX, false},
        {zeroX, "0x10000000000000000", false, 0, false},
        {hexa, "fFfF", true, 0xFFFF, false},
        {hexa, "0x1", false, 0, false},
        {hexa, "", false, 0, false},
        {max255, "255", true, 255, false},
        {max255, "256", false, 0, false},
        {max255, "0000000255", true, 255, false},
        {max0, "0", true, 0, false},
        {max0, "1", false, 0, false},
        {quatre, "0001", true, 1, false},
        {quatre, "00001", false, 0, false},
        {hexaQuatre, "abcd", true, 0xABCD, false},
        {hexaQuatre, "0abcd", false, 0, false},
        {decimal, "1\xC3\xA9", false, 0, false},
        {hexa, "\xC1", false, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Texte);
        plateforme::TEntierLu lu8, lu16;
        const String texte16 = plateforme::DeUtf8(c.Texte);
        EXPECT_EQ(c.Lu, plateforme::LireEntier(std::string_view(c.Texte), c.Syntaxe, lu8));
        EXPECT_EQ(c.Lu, plateforme::LireEntier(texte16, c.Syntaxe, lu16));
        if (!c.Lu) continue;
        for (const auto& lu : {lu8, lu16}) {
            EXPECT_EQ(c.Magnitude, lu.Magnitude);
            EXPECT_EQ(c.Negatif, lu.Negatif);
        }
        uint64_t naturel = 99;
        EXPECT_EQ(!c.Negatif, plateforme::LireNaturel(texte16, c.Syntaxe, naturel));
        if (!c.Negatif) {
            EXPECT_EQ(c.Magnitude, naturel);
        }
    }
}

// An integer at a position: the digits, then whatever follows, left for the caller; a
// failure leaves the view and the position as they were.
TEST(Conversions, EntierEnTete) {
    using plateforme::TSyntaxeEntier;
    const TSyntaxeEntier decimal{};
    const TSyntaxeEntier signe{.Signe = true, .Maximum = 0x80000000};
    const TSyntaxeEntier zeroX{.ZeroX = true};
    const TSyntaxeEntier hexaQuatre{.Hexadecimal = true, .ChiffresMax = 4};
    const TSyntaxeEntier max255{.Maximum = 255};
    const TSyntaxeEntier sature{.Maximum = 0xFFFFFFFF, .Saturer = true};
    struct Cas {
        const TSyntaxeEntier& Syntaxe;
        const char* Texte;
        int Fin; // where the reading stops, -1 when it fails
        uint64_t Magnitude;
        bool Negatif;
    };
    const Cas cas[] = {
        {decimal, "42px", 2, 42, false},
        {decimal, "007", 3, 7, false},
        {decimal, "12.5", 2, 12, false},
        {decimal, "", -1, 0, false},
        {decimal, "px", -1, 0, false},
        {decimal, "-3", -1, 0, false},
        {decimal, "18446744073709551615;", 20, UINT64_MAX, false},
        {decimal, "18446744073709551616;", -1, 0, false},
        {signe, "-2147483648,", 11, 0x80000000, true},
        {signe, "+5 ", 2, 5, false},
        {signe, "-", -1, 0, false},
        {signe, "+x", -1, 0, false},
        {signe, "2147483649", -1, 0, false},
        {zeroX, "0x1Fg", 4, 0x1F, false},
        {zeroX, "0xg", -1, 0, false},
        {zeroX, "0;", 1, 0, false},
        {hexaQuatre, "00e9Z", 4, 0xE9, false},
        {hexaQuatre, "123456", 4, 0x1234, false},
        {max255, "255a", 3, 255, false},
        {max255, "256a", -1, 0, false},
        {sature, "4294967295.", 10, 0xFFFFFFFF, false},
        {sature, "99999999999999999999999.2", 23, 0xFFFFFFFF, false},
        {sature, "4294967294.", 10, 0xFFFFFFFE, false},
        {decimal, "9\xC3\xA9", 1, 9, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Texte);
        plateforme::TEntierLu lu8{.Magnitude = 99}, lu16{.Magnitude = 99};
        std::string_view vue8(c.Texte);
        const String texte16 = plateforme::DeUtf8(c.Texte);
        std::u16string_view vue16(texte16);
        const bool lu = c.Fin >= 0;
        EXPECT_EQ(lu, plateforme::ConsommerEntier(vue8, c.Syntaxe, lu8));
        EXPECT_EQ(lu, plateforme::ConsommerEntier(vue16, c.Syntaxe, lu16));
        const size_t fin = lu ? static_cast<size_t>(c.Fin) : 0;
        EXPECT_EQ(std::string_view(c.Texte).substr(fin), vue8);
        EXPECT_EQ(std::u16string_view(texte16).substr(fin), vue16);
        EXPECT_EQ(lu ? c.Magnitude : 99, lu8.Magnitude);
        EXPECT_EQ(lu ? c.Magnitude : 99, lu16.Magnitude);
        EXPECT_EQ(lu && c.Negatif, lu8.Negatif);

        // The position form, from one character in, and the form with no minus sign.
        const std::string decale = std::string("#") + c.Texte;
        size_t position = 1;
        uint64_t naturel = 99;
        const bool naturelLu = lu && !c.Negatif;
        EXPECT_EQ(naturelLu, plateforme::LireNaturelEn(decale, position, c.Syntaxe, naturel));
        EXPECT_EQ(naturelLu ? fin + 1 : 1, position);
        EXPECT_EQ(naturelLu ? c.Magnitude : 99, naturel);
    }
    size_t horsTexte = 3;
    uint64_t v = 0;
    EXPECT_FALSE(plateforme::LireNaturelEn(std::string_view("12"), horsTexte, decimal, v));
}

TEST(Conversions, SyntaxesDesReels) {
    using plateforme::LireReel;
    using plateforme::TBlancsReel;
    using plateforme::TSyntaxeReel;
    const double infini = std::numeric_limits<double>::infinity();
    struct Cas {
        const char16_t* Texte;
        TSyntaxeReel Syntaxe;
        bool Lu;
        double Valeur;
    };
    const TSyntaxeReel nue;
    const TSyntaxeReel espaces{.Blancs = TBlancsReel::Espaces};
    const TSyntaxeReel controles{.Blancs = TBlancsReel::Controles};
    const TSyntaxeReel virgule{.Separateur = u','};
    const TSyntaxeReel deux{.AutreSeparateur = u','};
    const TSyntaxeReel plusMoins{.PlusAvantMoins = true};
    const TSyntaxeReel mots{.InfiniEtNan = true};
    const Cas cas[] = {
        {u"-1.5e2", nue, true, -150},     {u"+.5", nue, true, 0.5},
        {u"5.E-1", nue, true, 0.5},       {u" 1", nue, false, 0},
        {u" 1 ", espaces, true, 1},       {u"\t1", espaces, false, 0},
        {u"\t1\r\n", controles, true, 1}, {u"1,5", nue, false, 0},
        {u"1,5", virgule, true, 1.5},     {u"1.5", virgule, false, 0},
        {u"1,5", deux, true, 1.5},        {u"1.5", deux, true, 1.5},
        {u"1.,5", deux, false, 0},        {u"+-2", nue, false, 0},
        {u"+-2", plusMoins, true, -2},    {u"-+2", plusMoins, false, 0},
        {u"inf", nue, false, 0},          {u"-Infinity", mots, true, -infini},
        {u"+-inf", mots, false, 0},       {u"infx", mots, false, 0},
        {u"in\u00E9", mots, false, 0},    {u"1e400", mots, false, 0},
        {u"1e-400", nue, false, 0},       {u"0x1p3", mots, false, 0},
        {u"", espaces, false, 0},         {u"1e", nue, false, 0},
    };
    for (const Cas& c : cas) {
        double v = -7;
        EXPECT_EQ(c.Lu, LireReel(c.Texte, c.Syntaxe, v)) << EnUtf8(c.Texte);
        EXPECT_EQ(c.Lu ? c.Valeur : -7, v) << EnUtf8(c.Texte);
    }
    double v = 0;
    ASSERT_TRUE(LireReel(u"nan(1)", mots, v));
    EXPECT_TRUE(std::isnan(v));
}
