#include "foundation/values/Times.h"

#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using essais::SousChaqueLocale;
using plateforme::EnUtf8;

namespace {

TDateTime Heure(int h, int m, int s = 0, int ms = 0) {
    return plateforme::DateTimeDepuisElements(2024, 3, 12, h, m, s, ms);
}

} // namespace

TEST(Times, VariablesDeLUnite) {
    EXPECT_EQ(Times::SeparateurHeures, u'h');
    EXPECT_EQ(Times::SeparateurDecimal, u',');
    EXPECT_EQ(Times::UniteMinutes, u"mn");
    EXPECT_EQ(Times::UniteSecondes, u's');
}

TEST(Times, CentiemesDHeureEnTexte) {
    struct Cas {
        Integer Centiemes;
        bool EnCentiemes, Format;
        String CarSepar, Attendu;
    };
    const Cas cas[] = {
        {750, true, true, u"", u"7,50"},
        {750, false, true, u"", u"7h30"},
        {-125, false, true, u"", u"-1h15"},
        {5, true, false, u"", u"005"},
        {99, false, true, u"", u"0h59"}, // 59.4 min
        {50, false, true, u"", u"0h30"},
        {1, false, true, u"", u"0h01"}, // 0.6 min, half up
        {0, false, true, u"", u"0h00"},
        {750, false, true, u":", u"7:30"},
        {750, true, true, u":", u"7,50"}, // hundredths keep the decimal separator
        {750, false, false, u"x", u"730"},
        {2500, true, true, u"", u"25,00"},
        {INT_MIN, true, true, u"", u"-21474836,48"},
    };
    SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas)
            EXPECT_EQ(EnUtf8(c.Attendu), EnUtf8(TCustomTime::HeureEnChaine(
                                             c.Centiemes, c.EnCentiemes, c.Format, c.CarSepar)))
                << locale << " " << c.Centiemes << " " << c.EnCentiemes << c.Format;
    });
}

TEST(Times, MinutesEnTexte) {
    struct Cas {
        Integer Minutes;
        bool Milliers;
        String Attendu;
    };
    const Cas cas[] = {
        {65, false, u"1h05"},       {-65, false, u"-1h05"},      {0, false, u"0h00"},
        {999, true, u"16h39"},      {125000, true, u"2 083h20"}, {125000, false, u"2083h20"},
        {60000, true, u"1 000h00"}, {59, true, u"0h59"},         {INT_MIN, true, u"-35 791 394h08"},
    };
    SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas)
            EXPECT_EQ(EnUtf8(c.Attendu), EnUtf8(TCustomTime::MinuteToString(c.Minutes, c.Milliers)))
                << locale << " " << c.Minutes;
    });

    const std::pair<Int64, String> groupes[] = {
        {0, u"0"},
        {999, u"999"},
        {1000, u"1 000"},
        {1005, u"1 005"},
        {1234567, u"1 234 567"},
        {1000000, u"1 000 000"},
        {100010, u"100 010"},
    };
    for (const auto& [n, attendu] : groupes)
        EXPECT_EQ(EnUtf8(attendu), EnUtf8(Times::EntierAvecSepMilliers(n))) << n;
}

TEST(Times, MinutesEnCentiemesDHeure) {
    const std::pair<Integer, Integer> cas[] = {
        {0, 0},
        {1, 2},
        {2, 3},
        {3, 5},
        {20, 33},
        {40, 67},
        {59, 98},
        {60, 100},
        {61, 102},
        {90, 150},
        {-1, -2},
        {-90, -150},
        {INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN}, // saturated rather than wrapped
    };
    for (const auto& [minutes, attendu] : cas)
        EXPECT_EQ(attendu, TCustomTime::MinuteToCentihour(minutes)) << minutes;
}

TEST(Times, CentiemesDHeureEnDecimal) {
    struct Cas {
        Integer Centiemes;
        bool Minimiser;
        String Attendu;
    };
    const Cas cas[] = {
        {700, true, u"7"},     {700, false, u"7,00"}, {705, false, u"7,05"},
        {750, false, u"7,50"}, {750, true, u"7,5"},   {705, true, u"7,05"},
        {725, true, u"7,25"},  {-5, true, u"-0,05"},  {0, true, u"0"},
        {0, false, u"0,00"},   {-750, true, u"-7,5"}, {123456, true, u"1234,56"},
    };
    SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas)
            EXPECT_EQ(EnUtf8(c.Attendu),
                      EnUtf8(TCustomTime::CentihourToString(c.Centiemes, c.Minimiser)))
                << locale << " " << c.Centiemes << " " << c.Minimiser;
    });
}

TEST(Times, HeureDuJourAvecH) {
    SousChaqueLocale([](const char* locale) {
        EXPECT_EQ("08h30", EnUtf8(TCustomTime::FormatHeure(Heure(8, 30)))) << locale;
        EXPECT_EQ("23h59", EnUtf8(TCustomTime::FormatHeure(Heure(23, 59, 59)))) << locale;
        EXPECT_EQ("00h00", EnUtf8(TCustomTime::FormatHeure(0.0))) << locale;
        // The time of day alone, whatever the date.
        EXPECT_EQ("06h00", EnUtf8(TCustomTime::FormatHeure(-1.25))) << locale;
    });
}
