/*
 * Checks calculations on durations held as a double that counts days, so that one hour is 1/24.
 * They cover rounding to whole units, the conversion between minutes and hundredths of an hour,
 * comparisons with a tolerance, and the reading of a decimal number. The conversion to hundredths
 * gets the closest look: it must be exact both ways for whole minutes, and keep its order and
 * continuity between them. NaN, infinities and values too large for the result have defined
 * outcomes, which the tables pin down.
 */
#include "foundation/values/Duree.h"

#include "tests/support/DureesEssai.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using essais::Minutes;
using essais::SousChaqueLocale;

namespace {

constexpr double kInfini = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(Duree, DureeEnUnitesArrondiAuPlusProcheDemiVersLeHaut) {
    struct Cas {
        TypeDuree D;
        int64_t Facteur;
        int64_t Attendu;
    };
    // Facteur is the number of units in a day: 1/3 of a day in hours gives 8. Halves go up,
    // towards plus infinity, so -0.5 gives 0 and -1.5 gives -1. Results that do not fit stop at
    // plus or minus the largest int64_t, so the lower bound is one above the smallest int64_t.
    const Cas cas[] = {
        {Minutes(0.5), Duree::FacteurMinutes, 1},
        {Minutes(-0.5), Duree::FacteurMinutes, 0},
        {Minutes(-1.5), Duree::FacteurMinutes, -1},
        {Minutes(1.5), Duree::FacteurMinutes, 2},
        {Minutes(-0.6), Duree::FacteurMinutes, -1},
        {59.5 * Duree::DureeUneSeconde, Duree::FacteurMinutes, 1},
        {1.0 / 3, Duree::FacteurHeures, 8},
        {Minutes(425), Duree::FacteurMinutes, 425},
        {Duree::DureeUneMilliseconde, Duree::FacteurMillisecondes, 1},
        {Minutes(1), Duree::FacteurCentiemes, 2}, // 1.666... hundredths
        // Defined results where no integer fits.
        {kNaN, Duree::FacteurMinutes, 0},
        {kInfini, Duree::FacteurMinutes, std::numeric_limits<int64_t>::max()},
        {-kInfini, Duree::FacteurMinutes, -std::numeric_limits<int64_t>::max()},
        {1e300, Duree::FacteurMinutes, std::numeric_limits<int64_t>::max()},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, Duree::DureeEnUnites(c.D, c.Facteur)) << c.D << " x " << c.Facteur;
    EXPECT_EQ(Minutes(90), Duree::UnitesEnDuree(90, Duree::FacteurMinutes));
    EXPECT_EQ(3.0, Duree::Multiplier(1.5, 2));
}

TEST(Duree, MinutesEntieresEnCentiemesEntiers) {
    // Each block of three minutes: 0, 1, 2, 3 minutes give 0, 2, 3, 5 hundredths.
    const int64_t centiemes[] = {0, 2, 3, 5, 7, 8, 10, 12, 13, 15};
    for (int m = 0; m < 10; ++m) {
        EXPECT_EQ(centiemes[m], Duree::EnCentiemesDHeure(Minutes(m))) << m;
        // Negative durations mirror the positive ones.
        EXPECT_EQ(-centiemes[m], Duree::EnCentiemesDHeure(Minutes(-m))) << -m;
    }
    EXPECT_EQ(100, Duree::EnCentiemesDHeure(Minutes(60)));
    // VersDureeCentiemes still returns days; multiplying by 24 gives hours, so one minute becomes
    // 0.02 h.
    EXPECT_NEAR(0.02, Duree::VersDureeCentiemes(Minutes(1)) * 24, 1e-15);
    EXPECT_NEAR(0.03, Duree::VersDureeCentiemes(Minutes(2)) * 24, 1e-15);
    EXPECT_NEAR(0.05, Duree::VersDureeCentiemes(Minutes(3)) * 24, 1e-15);
    EXPECT_EQ(1.0 / 24, Duree::VersDureeCentiemes(Minutes(60)));
    // The hundredths typed back give exactly the minutes they show.
    EXPECT_EQ(Minutes(1), Duree::DepuisDureeCentiemes(0.02 / 24));
    EXPECT_EQ(Minutes(2), Duree::DepuisDureeCentiemes(0.03 / 24));
    EXPECT_EQ(Minutes(3), Duree::DepuisDureeCentiemes(0.05 / 24));
    EXPECT_EQ(Minutes(450), Duree::DepuisDureeCentiemes(7.5 / 24));
}

TEST(Duree, AllerRetourExactDesMinutesEntieres) {
    // ASSERT stops at the first wrong minute instead of reporting up to 200001 failures.
    for (int m = -100000; m <= 100000; ++m) {
        const TypeDuree d = Minutes(m);
        const TypeDuree centiemes = Duree::VersDureeCentiemes(d);
        ASSERT_EQ(d, Duree::DepuisDureeCentiemes(centiemes)) << m;
        // As the hundredths formatter writes and reads them: two decimals, then / 24.
        const double texte = static_cast<double>(Duree::EnCentiemesDHeure(d)) / 100;
        ASSERT_EQ(d, Duree::DepuisDureeCentiemes(texte / 24)) << m;
    }
    // Up to the limits of the maps.
    for (int64_t m = -322000000; m <= 322000000; m += 999983) {
        const TypeDuree d = static_cast<double>(m) / 1440;
        ASSERT_EQ(d, Duree::DepuisDureeCentiemes(Duree::VersDureeCentiemes(d))) << m;
    }
}

TEST(Duree, CorrespondanceCentiemesContinueEtCroissante) {
    // Fine steps across the block boundaries, negative durations included: no step back,
    // no jump (each step moves by at most three times the step, the steepest slope).
    const double pas = Minutes(0.01);
    double precedent = Duree::VersDureeCentiemes(Minutes(-7));
    for (double m = -7 + 0.01; m < 7; m += 0.01) {
        const double v = Duree::VersDureeCentiemes(Minutes(m));
        ASSERT_GE(v, precedent) << m;
        ASSERT_LE(v - precedent, pas * 3 * (1 + 1e-9)) << m;
        // Between whole minutes the way back is close but not exact, hence a tolerance of 1e-13
        // day.
        ASSERT_NEAR(Minutes(m), Duree::DepuisDureeCentiemes(v), 1e-13) << m;
        precedent = v;
    }
}

TEST(Duree, CentiemesHorsLimitesInchanges) {
    // Beyond the limits both conversions return their argument as it is, infinities included.
    for (double d : {400000.0, -400000.0, kInfini, -kInfini}) {
        EXPECT_EQ(d, Duree::VersDureeCentiemes(d));
        EXPECT_EQ(d, Duree::DepuisDureeCentiemes(d));
    }
    EXPECT_EQ(300000.0, Duree::DepuisDureeCentiemes(300000.0));
    // NaN is not equal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(Duree::VersDureeCentiemes(kNaN)));
    EXPECT_TRUE(std::isnan(Duree::DepuisDureeCentiemes(kNaN)));
}

TEST(Duree, NegativeAvecTolerance) {
    EXPECT_FALSE(Duree::EstNegative(0));
    // The limit itself does not count as negative: a duration must lie strictly below it.
    EXPECT_FALSE(Duree::EstNegative(-Duree::ToleranceNegative));
    EXPECT_FALSE(Duree::EstNegative(-1e-13));
    EXPECT_TRUE(Duree::EstNegative(-2 * Duree::ToleranceNegative));
    EXPECT_TRUE(Duree::EstNegative(-Duree::DureeUneSeconde));
    EXPECT_FALSE(Duree::EstNegative(kNaN));
}

TEST(Duree, NombreDeFois) {
    EXPECT_EQ(3, Duree::NombreDeFois(1, 1.0 / 3));
    EXPECT_EQ(3, Duree::NombreDeFois(0.3, 0.1)); // 2.9999999999999996 counts as 3
    // The tolerance covers rounding errors only: 179 / 60 is about 2.98 and still counts as 2.
    EXPECT_EQ(2, Duree::NombreDeFois(Minutes(179), Minutes(60)));
    // The quotient is rounded down, not towards zero: -1 / 0.3 is about -3.33 and gives -4.
    EXPECT_EQ(-4, Duree::NombreDeFois(-1, 0.3));
    // A zero divisor, or a quotient too large for an int such as 1e15 on the next line, gives the
    // largest int.
    EXPECT_EQ(2147483647, Duree::NombreDeFois(0.5, 0));
    EXPECT_EQ(2147483647, Duree::NombreDeFois(1e12, 1e-3));
    EXPECT_EQ(0, Duree::NombreDeFois(kNaN, 1));
}

TEST(Duree, ValeursParticulieres) {
    EXPECT_TRUE(Duree::EstIndefinie(Duree::DureeIndefinie));
    EXPECT_FALSE(Duree::EstIndefinie(Duree::DureeNulle));
    EXPECT_FALSE(Duree::EstInfinie(kNaN));
    EXPECT_TRUE(Duree::EstInfinie(kInfini));
    EXPECT_TRUE(Duree::EstInfinie(-kInfini));
    EXPECT_TRUE(Duree::EstPlusInfini(kInfini));
    EXPECT_FALSE(Duree::EstPlusInfini(-kInfini));
    EXPECT_TRUE(Duree::EstMoinsInfini(-kInfini));
    EXPECT_FALSE(Duree::EstMoinsInfini(-1e308));
    EXPECT_EQ(1.0, Duree::DureeUneSeconde * 86400);
    EXPECT_EQ(1.0, Duree::DureeUneMilliseconde * 86400000);
}

TEST(Duree, EgalesAvecTolerance) {
    EXPECT_TRUE(Duree::EgalesAvecTolerance(0, 1e-12));
    EXPECT_FALSE(Duree::EgalesAvecTolerance(0, 2e-12));
    // The tolerance grows with the values: a gap of 1e-7 is accepted near 1e6 but would be far too
    // large near 0.
    EXPECT_TRUE(Duree::EgalesAvecTolerance(1e6, 1e6 + 1e-7));
    EXPECT_FALSE(Duree::EgalesAvecTolerance(1e6, 1e6 + 1e-5));
    EXPECT_FALSE(Duree::EgalesAvecTolerance(kNaN, kNaN));
}

// Every form the reading takes or refuses, so that a change of its reader shows.
TEST(Duree, TableDesNombresDecimauxLusEtRefuses) {
    // Blanks around the number, a sign, an exponent and a missing part on one side of the
    // separator are accepted. The last entry is the smallest positive double.
    const std::pair<const char16_t*, double> lus[] = {
        {u"12", 12},     {u" 12", 12},           {u"12 ", 12},
        {u"\t12", 12},   {u"12\n", 12},          {u"+12", 12},
        {u"-12", -12},   {u"1,5", 1.5},          {u",5", 0.5},
        {u"5,", 5},      {u"1e3", 1000},         {u"1E3", 1000},
        {u"1e+3", 1000}, {u"1e-3", 0.001},       {u" -1,5e2 ", -150},
        {u"007", 7},     {u"4,9e-324", 4.9e-324}};
    for (const auto& [texte, attendu] : lus) {
        double v = -1;
        ASSERT_TRUE(Duree::LireNombreDecimal(texte, u',', v)) << plateforme::EnUtf8(texte);
        EXPECT_EQ(attendu, v) << plateforme::EnUtf8(texte);
    }
    // -0 compares equal to 0, so only signbit shows that the sign was kept.
    double zero = 1;
    ASSERT_TRUE(Duree::LireNombreDecimal(u"-0", u',', zero));
    EXPECT_TRUE(zero == 0 && std::signbit(zero));
    // Numbers too large or too small for a double are refused, not turned into infinity or 0. A
    // no-break space is not trimmed as the other blanks are, and digits from other scripts are not
    // read.
    for (const char16_t* texte :
         {u"",       u" ",    u"+-12", u"-+12",  u"1.5",          u",",        u"1e",    u"1e+",
          u"e3",     u"0x10", u"inf",  u"INF",   u"nan",          u"NAN",      u"1e400", u"-1e400",
          u"1e-400", u"1 2",  u"1,,5", u"1,5,3", u"\u0661\u0662", u"12\u00A0", u"- 1"}) {
        double v = -1;
        EXPECT_FALSE(Duree::LireNombreDecimal(texte, u',', v)) << plateforme::EnUtf8(texte);
        EXPECT_EQ(-1, v) << plateforme::EnUtf8(texte);
    }
}

TEST(Duree, LectureDUnNombreDecimal) {
    // The separator comes from the argument and not from the locale, so "7.5" is read with "." and
    // refused with "," under each of them.
    SousChaqueLocale([] {
        struct Cas {
            const char16_t* Texte;
            Char Separateur;
            double Attendu;
        };
        const Cas lus[] = {
            {u"7,5", u',', 7.5},     {u" -7,5 ", u',', -7.5}, {u"+3", u',', 3},
            {u",5", u',', 0.5},      {u"5,", u',', 5},        {u"1e3", u',', 1000},
            {u"1,5E-1", u',', 0.15}, {u"7.5", u'.', 7.5},     {u"\t12\r\n", u'.', 12},
        };
        for (const Cas& c : lus) {
            // No accepted text is worth -1, so this start value shows whether v was written.
            double v = -1;
            EXPECT_TRUE(Duree::LireNombreDecimal(c.Texte, c.Separateur, v))
                << plateforme::EnUtf8(c.Texte);
            EXPECT_EQ(c.Attendu, v) << plateforme::EnUtf8(c.Texte);
        }
        for (const char16_t* texte :
             {u"", u" ", u"7.5", u"1 234", u"INF", u"NAN", u"1e400", u"-1e400", u"1e", u"-", u",",
              u"7,5,", u"7,5h", u"+-1", u"0x10", u"1,,5"}) {
            double v = -1;
            EXPECT_FALSE(Duree::LireNombreDecimal(texte, u',', v)) << plateforme::EnUtf8(texte);
            EXPECT_EQ(-1, v); // left as it was
        }
    });
}
