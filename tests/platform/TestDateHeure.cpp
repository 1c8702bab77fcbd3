/*
 * Checks date-times held as a count of days from 30 December 1899, with the time of day as the
 * fraction. Values built from calendar elements serve as the reference for those taken from system
 * clocks and file times, in UTC and in local time. Tests that depend on local time set their zone
 * through a fixture that restores it.
 */
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/ErreursSysteme.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

using namespace plateforme;

namespace {

constexpr double kUneMs = 1.0 / 86400000.0;

// Puts the process in a time zone for the test, and back.
class DateHeureLocale : public essais::EssaiAvecFuseau {};

} // namespace

TEST(DateHeure, ElementsVersJoursDepuisOrigine) {
    // For example 1 March 1900: 1 January is day 2, and 31 + 28 days more give 61. On the day
    // before the origin, 6:00 is -1 with a quarter added to its size, hence -1.25.
    const struct {
        int A, M, J, H, Mi, S, Ms;
        double Attendu;
    } cas[] = {
        {1899, 12, 30, 0, 0, 0, 0, 0.0},
        {1900, 3, 1, 0, 0, 0, 0, 61.0},
        {2000, 1, 1, 0, 0, 0, 0, 36526.0},
        {2024, 2, 29, 12, 0, 0, 0, 45351.5},
        {2024, 2, 29, 18, 0, 0, 0, 45351.75},
        {1899, 12, 29, 6, 0, 0, 0, -1.25}, // before the origin, the time still counts forward
        {2000, 1, 1, 0, 0, 0, 1, 36526.0 + kUneMs},
    };
    for (const auto& c : cas)
        EXPECT_NEAR(c.Attendu, DateTimeDepuisElements(c.A, c.M, c.J, c.H, c.Mi, c.S, c.Ms), 1e-9)
            << c.A << "-" << c.M << "-" << c.J;
}

TEST_F(DateHeureLocale, MomentEnHeureLocaleAlaMilliseconde) {
    DefinirFuseau("CET-1CEST,M3.5.0,M10.5.0/3");
    // 2000-01-01 00:00:00.123456789 UTC: winter, one hour ahead; the nanoseconds are cut.
    const timespec hiver{946684800, 123456789};
    EXPECT_NEAR(36526.0 + (3600000.0 + 123.0) / 86400000.0, DateTimeDepuisTimespecLocal(hiver),
                1e-9);
    EXPECT_NEAR(36526.0 + 123.0 / 86400000.0, DateTimeDepuisTimespecUtc(hiver), 1e-9);
    // 2021-07-01 00:00 UTC: summer time, two hours ahead.
    const timespec ete{1625097600, 0};
    EXPECT_NEAR(DateTimeDepuisElements(2021, 7, 1, 2, 0, 0, 0), DateTimeDepuisTimespecLocal(ete),
                1e-9);

    DefinirFuseau("<+05>-5");
    // The two clocks are read one after the other, so the gap is allowed to be two seconds off
    // five hours.
    const double ecart = MaintenantLocal() - MaintenantUtc();
    EXPECT_NEAR(5.0 / 24.0, ecart, 2.0 / 86400.0);
}

TEST_F(DateHeureLocale, DateDerniereEcritureDuFichier) {
    DefinirFuseau("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::string chemin = essais::DossierEssai() + "/date-ecriture.txt";
    std::ofstream(chemin) << "x";
    // The first entry is the access time, the second the modification time. Only the second has
    // 250 ms, so the check below tells which one was read.
    const timespec temps[2] = {{946684800, 0}, {946684800, 250000000}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, chemin.c_str(), temps, 0));

    TDateTime date;
    ASSERT_TRUE(DateDerniereEcriture(DeUtf8(chemin), date));
    EXPECT_NEAR(DateTimeDepuisElements(2000, 1, 1, 1, 0, 0, 250), date, 1e-9);

    SetLastError(ERROR_SUCCESS);
    // An arbitrary value, to show that a failed call leaves the output alone.
    TDateTime inchangee = 12.5;
    EXPECT_FALSE(DateDerniereEcriture(DeUtf8(essais::DossierEssai() + "/absent.txt"), inchangee));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
    EXPECT_EQ(12.5, inchangee);
}

// Whole seconds stay whole once measured between two date-times far from the origin.
TEST(DateHeure, SecondesEntreAuMillieme) {
    const TDateTime debut = 46000.25;
    for (double secondes : {10.0, 0.0, -3.5, 0.001, 86400 * 3 + 0.25}) {
        // Compared exactly. Near 46000 a double moves in steps of about 0.6 microseconds, so the
        // difference must be rounded to the millisecond to match.
        EXPECT_EQ(secondes, SecondesEntre(debut, debut + secondes / 86400)) << secondes;
    }
    EXPECT_EQ(10.0, std::trunc(SecondesEntre(debut, debut + 10.0 / 86400)));
}
