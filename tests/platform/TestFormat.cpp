/*
 * Pins down how values are turned into text and read back, through Format, FloatToStrF and
 * TryStrToFloat. Format's results are mostly gathered in tables of expected and obtained strings,
 * which one helper compares as UTF-8. The error cases are kept as callables instead, because each
 * has to throw inside its own try block. Two constant settings, invariant and French, are shared
 * by the tests; a test that needs other values changes a copy.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

struct TCas {
    const char* Attendu; // UTF-8, so that a failure reads plainly
    String Obtenu;
};

// The caller computes the obtained strings while building the vector, so a Format that throws ends
// the test before a single case is compared. A mismatch does not stop the loop; the index printed
// counts from 0 in table order.
void Verifier(const std::vector<TCas>& cas) {
    for (size_t i = 0; i < cas.size(); ++i)
        EXPECT_EQ(cas[i].Attendu, plateforme::EnUtf8(cas[i].Obtenu)) << "cas " << i;
}

const TFormatSettings kInv = TFormatSettings::Invariant();
const TFormatSettings kFr = TFormatSettings::FrancaisFrance();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Stands for a class type that is a number only through its implicit conversion: passed to %f with
// 2.5 it must give "2.50", like a plain double.
struct TDate {
    double Valeur;
    operator double() const { return Valeur; }
};

} // namespace

// The argument's type decides the width of hexadecimal and unsigned output: -1 as an int gives 8
// F's, as an int64_t 16, and an int16_t is widened to 32 bits first. Precision is a minimum number
// of digits that leaves out the sign, so %.5d of -12 gives "-00012".
TEST(Format, EntiersSelonLeurTaille) {
    Verifier({
        {"42 -42", Format(u"%d %D", {42, -42})},
        {"-00012|0042", Format(u"%.5d|%.4d", {-12, 42})},
        {"-9223372036854775808", Format(u"%d", {std::numeric_limits<int64_t>::min()})},
        {"18446744073709551615", Format(u"%d", {std::numeric_limits<uint64_t>::max()})},
        {"2147500034", Format(u"%d", {uint32_t(0x80004002)})},
        {"4294967295 18446744073709551615", Format(u"%u %u", {-1, int64_t(-1)})},
        {"FFFFFFFF FFFFFFFF FFFFFFFFFFFFFFFF", Format(u"%x %X %x", {-1, int16_t(-1), int64_t(-1)})},
        {"00AB", Format(u"%.4x", {0xab})},
        {"Erreur interne (CoCreateInstance, 0x80004002) : Interface non prise en charge",
         Format(u"Erreur interne (%2:s, 0x%0:.8x) : %1:s",
                {uint32_t(0x80004002), u"Interface non prise en charge", u"CoCreateInstance"})},
        {"Erreur interne (F, 0x00000005) : M",
         Format(u"Erreur interne (%2:s, 0x%0:.8x) : %1:s", {uint32_t(5), u"M", u"F"})},
        {"0000000000001234 0000000000000000",
         Format(u"%p %P", {reinterpret_cast<const void*>(uintptr_t(0x1234)), nullptr})},
    });
}

// An explicit index also moves the cursor: in "%1:s %0:s %s" the last %s follows argument 0 and so
// takes argument 1, "b". A star consumes an argument of its own, as width, precision or index, and
// a negative width aligns left. Precision cuts a string, whereas width never does.
TEST(Format, ChainesIndicesLargeursEtEtoiles) {
    const String chaine = u"abc";
    Verifier({
        {"abc|ab|  abc|abc  |abcdef",
         Format(u"%s|%.2s|%5s|%-5S|%2s",
                {chaine, chaine, std::u16string_view(chaine), u"abc", u"abcdef"})},
        {"x|  é|", Format(u"%s|%3s|%.0s", {u'x', u'é', u'z'})},
        {"b a b", Format(u"%1:s %0:s %s", {u"a", u"b"})},
        {"   42|7   |7   |2.3", Format(u"%*d|%-*d|%*d|%.*f", {5, 42, 4, 7, -4, 7, 1, 2.25}, kInv)},
        {"y x", Format(u"%*:s %1:s", {2, u"x", u"y"})},
        {"  -7|-7  |00042", Format(u"%4d|%-4d|%3.5d", {-7, -7, 42})},
        {"100% sûr, %", Format(u"%d%% sûr, %%", {100})},
        {"sans argument", Format(u"sans argument", {})},
    });
}

// Values are first reduced to 15 significant digits, then rounded half away from zero. The double
// nearest 1.005 lies just below it, yet reads 1.00500000000000 after the first step and so gives
// "1.01". A result that rounds to zero loses its minus sign. For %e and %g the precision counts
// significant digits, not decimals: %.3e of 1234.5 is "1.23E+003".
TEST(Format, FlottantsArrondisSurQuinzeChiffres) {
    Verifier({
        {"3.14|3|-3|1.01|0.3|10.00",
         Format(u"%f|%.0f|%.0f|%.2f|%.1f|%.2f", {3.14159, 2.5, -2.5, 1.005, 0.25, 9.995}, kInv)},
        {"0.00|0.00|0.00|0|1|0.001",
         Format(u"%.2f|%f|%f|%.0f|%.0f|%.3f", {-0.001, -0.0, 0.0, 0.4, 0.5, 0.0005}, kInv)},
        {"100000000000000000000.00", Format(u"%f", {1e20}, kInv)},
        {"123456789012346000.000", Format(u"%.3f", {123456789012345678.0}, kInv)},
        {"   3.142|3.1  |", Format(u"%8.3f|%-5.1f|", {3.14159, 3.14159}, kInv)},
        {"1.23450000000000E+003|1.23E+003|1E+100",
         Format(u"%e|%.3e|%.1E", {1234.5, 1234.5, 1e100}, kInv)},
        {"0.00000000000000E+000|-1.00E+001|1.0E-300|0.0E+000",
         Format(u"%e|%.3e|%.2e|%.2e", {0.0, -9.999, 1e-300, -0.0}, kInv)},
        {"1E+020|0.5|100|1.5E-007|0.00001|1E+015",
         Format(u"%g|%g|%g|%g|%g|%G", {1e20, 0.5, 100.0, 1.5e-7, 1e-5, 1e15}, kInv)},
        {"123456789012345|1.23E+003|0.000123|0|0|0.3|-2.5",
         Format(u"%g|%.3g|%.3g|%g|%g|%g|%g",
                {123456789012345.0, 1234.5, 0.0001234, 0.0, -0.0, 0.1 + 0.2, -2.5}, kInv)},
        {"1,234,567.00|1,000|-1,234.50|123.5|999.00",
         Format(u"%n|%.0n|%n|%.1n|%n", {1234567.0, 999.5, -1234.5, 123.45, 999.0}, kInv)},
        {"¤1,234.50|(¤1,234.50)|¤0.00", Format(u"%m|%m|%m", {1234.5, -1234.5, -0.001}, kInv)},
        {"NAN|INF|-INF|NAN|-INF|   INF|",
         Format(u"%f|%e|%g|%n|%m|%6f|", {kNan, kInf, -kInf, kNan, -kInf, kInf}, kInv)},
        {"2.50", Format(u"%f", {TDate{2.5}}, kInv)},
    });
}

// The decimal comma applies to %e and %g too, but only %n and %m group thousands. The last case
// depends on the process-wide settings, so a test that changed them without restoring them would
// break it.
TEST(Format, ReglagesFrancais) {
    Verifier({
        {"3,14|1 234 567,00|1,23450000000000E+003|0,5",
         Format(u"%f|%n|%e|%g", {3.14159, 1234567.0, 1234.5, 0.5}, kFr)},
        {"1 234,50 €|-1 234,50 €", Format(u"%m|%m", {1234.5, -1234.5}, kFr)},
        // Without settings: the process-wide ones, fr-FR.
        {"2,5|1 000,00", Format(u"%.1f|%n", {2.5, 1000.0})},
    });
}

TEST(Format, FormesMonetaires) {
    // The position in each table is the format code itself, so the order of the strings must not
    // change: NegCurrFormat 8, for instance, is "-1 €".
    const char* positives[] = {"€1", "1€", "€ 1", "1 €"};
    const char* negatives[] = {"(€1)", "-€1",  "€-1",  "€1-",  "(1€)", "-1€",  "1-€",   "1€-",
                               "-1 €", "-€ 1", "1 €-", "€ 1-", "€ -1", "1- €", "(€ 1)", "(1 €)"};
    // A copy, since the loops below overwrite its currency fields.
    TFormatSettings r = kInv;
    r.CurrencyString = u"€";
    // The index is printed through int because a uint8_t would be streamed as a character.
    for (uint8_t i = 0; i < 4; ++i) {
        r.CurrencyFormat = i;
        EXPECT_EQ(positives[i], plateforme::EnUtf8(Format(u"%.0m", {1.0}, r))) << int(i);
    }
    for (uint8_t i = 0; i < 16; ++i) {
        r.NegCurrFormat = i;
        EXPECT_EQ(negatives[i], plateforme::EnUtf8(Format(u"%.0m", {-1.0}, r))) << int(i);
    }
}

TEST(Format, IndependantDeLaLocaleDeLaMachine) {
    const int essayees = essais::SousChaqueLocale(
        [&](const char* locale) {
            EXPECT_EQ(u"1.5|FF|I", Format(u"%.1f|%X|%S", {1.5, 255, u"I"}, kInv)) << locale;
        },
        {"tr_TR.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"});
    // With no locale tried the lambda never ran, so the test is reported as skipped rather than
    // passed.
    if (essayees == 0) GTEST_SKIP() << "aucune de ces locales n'est installée";
}

TEST(Format, ErreursEnEConvertError) {
    // Begins with the quote that closes the format text in the message.
    const String incorrect = u"' incorrect ou incompatible avec l'argument";
    struct TErreur {
        std::u16string_view Format;
        std::function<String()> Appel;
        bool Manquant; // "Aucun argument" rather than "incorrect"
    };
    // No conversion is made between kinds: an int is refused by %f, a double by %d, a bool by both
    // %d and %s. In "%*d" with only {5}, the star takes the 5 as width, which leaves the value
    // missing.
    const TErreur erreurs[] = {
        {u"%d", [] { return Format(u"%d", {1.5}); }, false},
        {u"%x", [] { return Format(u"%x", {u"a"}); }, false},
        {u"%u", [] { return Format(u"%u", {u'a'}); }, false},
        {u"%f", [] { return Format(u"%f", {1}); }, false},
        {u"%m", [] { return Format(u"%m", {int64_t(1)}); }, false},
        {u"%e", [] { return Format(u"%e", {u"1"}); }, false},
        {u"%s", [] { return Format(u"%s", {1}); }, false},
        {u"%p", [] { return Format(u"%p", {1}); }, false},
        {u"%d", [] { return Format(u"%d", {true}); }, false},
        {u"%s", [] { return Format(u"%s", {false}); }, false},
        {u"a %z", [] { return Format(u"a %z", {1}); }, false},
        {u"fin %", [] { return Format(u"fin %", {1}); }, false},
        {u"%5.2", [] { return Format(u"%5.2", {1.0}); }, false},
        {u"%*d",
         [] {
             return Format(u"%*d", {1.5, 2});
         },
         false},
        {u"%99999999999d", [] { return Format(u"%99999999999d", {1}); }, false},
        {u"%d %d", [] { return Format(u"%d %d", {1}); }, true},
        {u"%s", [] { return Format(u"%s", {}); }, true},
        {u"%2:s",
         [] {
             return Format(u"%2:s", {u"a", u"b"});
         },
         true},
        {u"%*d", [] { return Format(u"%*d", {5}); }, true},
    };
    for (const TErreur& e : erreurs) {
        // The message quotes the whole format string, not just the faulty specifier: 'a %z', not
        // '%z'.
        const String attendu = e.Manquant
                                   ? u"Aucun argument pour le format '" + String(e.Format) + u"'"
                                   : u"Format '" + String(e.Format) + incorrect;
        try {
            e.Appel();
            // Reached only if the call returned; an exception of another type escapes the catch
            // and fails the test too.
            ADD_FAILURE() << "aucune exception pour " << plateforme::EnUtf8(e.Format);
        } catch (const EConvertError& x) {
            EXPECT_EQ(plateforme::EnUtf8(attendu), plateforme::EnUtf8(x.Message));
        }
    }
}

TEST(FloatToStrF, FormesFixesPrecisionEtExposant) {
    const TFormatSettings fr = TFormatSettings::FrancaisFrance();
    struct TCas {
        double Valeur;
        TFloatFormat Forme;
        int Precision, Decimales;
        const char16_t* Attendu;
    };
    // Precision limits the significant digits. 12345678901 has 11 integer digits for a precision
    // of 10, so it falls back to exponent form, with the trailing zero dropped. Decimals beyond
    // the precision are filled with zeros, as in 1,234567890000.
    const TCas cas[] = {
        {1234567.891, ffNumber, 10, 2, u"1 234 567,89"},
        {1234567.891, ffFixed, 10, 2, u"1234567,89"},
        {-1234.5, ffNumber, 10, 0, u"-1 235"},
        {2.675, ffFixed, 10, 2, u"2,68"}, // half away from zero on the decimal digits
        {0.004, ffFixed, 10, 2, u"0,00"},
        {-0.004, ffFixed, 10, 2, u"0,00"}, // no "-0,00"
        {1.23456789012, ffFixed, 10, 12, u"1,234567890000"},
        {12345678901.0, ffNumber, 10, 2, u"1,23456789E+10"},
        {0, ffNumber, 10, 3, u"0,000"},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(String(c.Attendu), FloatToStrF(c.Valeur, c.Forme, c.Precision, c.Decimales, fr))
            << c.Valeur;
}

TEST(TryStrToFloat, SeparateurDesReglagesSigneExposantEtRefus) {
    const TFormatSettings fr = TFormatSettings::FrancaisFrance();
    double v = -1;
    const std::pair<const char16_t*, double> lus[] = {
        {u"12", 12}, {u" -3,25 ", -3.25}, {u"+0,5", 0.5},   {u",5", 0.5},
        {u"5,", 5},  {u"1e3", 1000},      {u"2,5E-1", 0.25}};
    for (const auto& [texte, attendu] : lus) {
        ASSERT_TRUE(TryStrToFloat(texte, v, fr)) << plateforme::EnUtf8(texte);
        EXPECT_DOUBLE_EQ(attendu, v);
    }
    // A refused text must leave the variable alone; the 7 is checked once, after the whole list.
    v = 7;
    for (const char16_t* texte :
         {u"", u"-", u",", u"1.5", u"1 234", u"12a", u"1e", u"e3", u"1,2,3", u"1e999"})
        EXPECT_FALSE(TryStrToFloat(texte, v, fr)) << plateforme::EnUtf8(texte);
    EXPECT_EQ(7, v);
    // The same text was refused above under French settings: only the settings' own decimal
    // separator is accepted.
    EXPECT_TRUE(TryStrToFloat(u"1.5", v, TFormatSettings::Invariant()));
    EXPECT_EQ(1.5, v);
}

// Every form the reading takes or refuses, so that a change of its reader shows.
TEST(TryStrToFloat, TableDesFormesLuesEtRefusees) {
    const TFormatSettings fr = TFormatSettings::FrancaisFrance();
    // Plain spaces around the number are accepted, and so is 4,9e-324, the smallest positive
    // double.
    const std::pair<const char16_t*, double> lus[] = {
        {u"12", 12},           {u" 12", 12},   {u"12 ", 12},           {u"+12", 12},
        {u"-12", -12},         {u"1,5", 1.5},  {u",5", 0.5},           {u"5,", 5},
        {u"1e3", 1000},        {u"1E3", 1000}, {u"1e+3", 1000},        {u"1e-3", 0.001},
        {u"  -1,5e2  ", -150}, {u"007", 7},    {u"4,9e-324", 4.9e-324}};
    for (const auto& [texte, attendu] : lus) {
        // Reset for each text, so a stale value from the previous one cannot pass.
        double v = -1;
        ASSERT_TRUE(TryStrToFloat(texte, v, fr)) << plateforme::EnUtf8(texte);
        EXPECT_EQ(attendu, v) << plateforme::EnUtf8(texte);
    }
    double zero = 1;
    ASSERT_TRUE(TryStrToFloat(u"-0", zero, fr));
    // -0 equals 0 in a comparison, so only signbit shows that the sign was kept.
    EXPECT_TRUE(zero == 0 && std::signbit(zero));
    // Tabs, line ends and no-break spaces are not skipped as plain spaces are. Out-of-range
    // exponents are refused both ways: 1e400 does not become infinity, nor 1e-400 zero.
    for (const char16_t* texte :
         {u"",      u" ",      u"\t12",   u"12\n", u"+-12", u"-+12",  u"1.5",          u",",
          u"1e",    u"1e+",    u"e3",     u"0x10", u"inf",  u"INF",   u"nan",          u"NAN",
          u"1e400", u"-1e400", u"1e-400", u"1 2",  u"1,,5", u"1,5,3", u"\u0661\u0662", u"12\u00A0",
          u"- 1"}) {
        double v = -1;
        EXPECT_FALSE(TryStrToFloat(texte, v, fr)) << plateforme::EnUtf8(texte);
        EXPECT_EQ(-1, v) << plateforme::EnUtf8(texte);
    }
}
