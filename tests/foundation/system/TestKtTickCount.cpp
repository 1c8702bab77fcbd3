#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <time.h>

using namespace KtTickCount;

namespace {

// Raises what the call raises and gives its message; fails when nothing is raised.
using essais::MessageDe;

class KtTickCountFuseau : public essais::EssaiAvecFuseau {};

} // namespace

TEST(KtTickCount, HorlogeMuraleEtConversionsDeTickCount) {
    // The wall clock is ms since 1601: 1970 and later is above 11644473600000.
    const int64_t heure = HeureSysteme();
    EXPECT_GT(heure, 11644473600000LL);
    const auto tick = static_cast<int64_t>(TickCount());
    // Both directions agree within the clock movement of the moment.
    const int64_t allerRetour = HeureSystemeEnTickCount(TickCountEnHeureSysteme(tick));
    EXPECT_LE(std::llabs(allerRetour - tick), 1000);
    EXPECT_LE(std::llabs(TickCountEnHeureSysteme(tick) - heure), 1000);
}

TEST(KtTickCount, Iso8601AllerRetour) {
    const String texte = u"2024-03-05T07:08:09.010Z";
    const int64_t heure = Iso8601EnHeureSysteme(texte);
    EXPECT_EQ(texte, HeureSystemeEnIso8601(heure));
    // 2024-03-05 is day 154,561 after 1601-01-01.
    EXPECT_EQ(154561LL * 86400000 + 7 * 3600000 + 8 * 60000 + 9 * 1000 + 10, heure);
    // Through the tick counter and back, within the clock adjustment of the moment.
    const int64_t tick = Iso8601EnTickCount(texte);
    EXPECT_LE(std::llabs(Iso8601EnHeureSysteme(TickCountEnIso8601(tick)) - heure), 1000);

    EXPECT_EQ(u"1601-01-01T00:00:00.000Z", HeureSystemeEnIso8601(0));
    EXPECT_EQ(u"2000-02-29T23:59:59.999Z",
              HeureSystemeEnIso8601(Iso8601EnHeureSysteme(u"2000-02-29T23:59:59.999Z")));
    EXPECT_EQ(24u, TickCountEnIso8601(static_cast<int64_t>(TickCount())).size());
}

TEST(KtTickCount, Iso8601FormesRefusees) {
    for (const char16_t* texte :
         {u"2024-03-05T07:08:09Z", u"2024-03-05 07:08:09.010Z", u"2024-03-05T07:08:09.010+01:00",
          u"2024-03-05t07:08:09.010z", u"2024-03-05T07:08:09.010", u""}) {
        EXPECT_EQ(u"'" + String(texte) + u"' ne correspond pas à une date et une heure correctes",
                  MessageDe<Exception>([&] { Iso8601EnHeureSysteme(texte); }))
            << plateforme::EnUtf8(texte);
    }
    // A field that is not a number: the run time's integer error.
    EXPECT_EQ(u"'0A' n'est pas une valeur entière correcte",
              MessageDe<EConvertError>([] { Iso8601EnHeureSysteme(u"2024-0A-05T07:08:09.010Z"); }));
    // Impossible fields: the platform conversion refuses them.
    const String attendu = u"Erreur interne (SystemTimeToFileTime, 0x00000057) : ";
    for (const char16_t* texte : {u"2024-13-05T07:08:09.010Z", u"2023-02-29T07:08:09.010Z",
                                  u"2024-03-05T24:00:00.000Z", u"1600-12-31T23:59:59.999Z"}) {
        EXPECT_EQ(0u, MessageDe<Exception>([&] { Iso8601EnHeureSysteme(texte); }).rfind(attendu, 0))
            << plateforme::EnUtf8(texte);
    }
}

TEST(KtTickCount, SystemTimeEtFileTime) {
    SYSTEMTIME s;
    const int64_t heure = Iso8601EnHeureSysteme(u"2024-03-05T07:08:09.010Z");
    EXPECT_EQ(&s, &HeureSystemeEnSystemTime(heure, s));
    EXPECT_EQ(2024, s.wYear);
    EXPECT_EQ(3, s.wMonth);
    EXPECT_EQ(5, s.wDay);
    EXPECT_EQ(2, s.wDayOfWeek); // a Tuesday
    EXPECT_EQ(7, s.wHour);
    EXPECT_EQ(8, s.wMinute);
    EXPECT_EQ(9, s.wSecond);
    EXPECT_EQ(10, s.wMilliseconds);
    EXPECT_EQ(heure, SystemTimeEnHeureSysteme(s));
    HeureSystemeEnSystemTime(0, s);
    EXPECT_EQ(1, s.wDayOfWeek); // 1601-01-01 was a Monday

    // File time: 100 ns units, truncated toward zero, read from any address.
    unsigned char memoire[9] = {};
    const int64_t fileTime = heure * 10000 + 9999;
    std::memcpy(memoire + 1, &fileTime, sizeof fileTime);
    EXPECT_EQ(heure, FileTimeEnHeureSysteme(memoire + 1));

    EXPECT_EQ(0u, MessageDe<Exception>([&] {
                      HeureSystemeEnSystemTime(-1, s);
                  }).rfind(u"Erreur interne (FileTimeToSystemTime, 0x00000057) : ", 0));
}

TEST(KtTickCount, DateTimeUtc) {
    EXPECT_EQ(-109205.0, HeureSystemeEnDateTime(0, true).Valeur);
    EXPECT_EQ(0, DateTimeEnHeureSysteme(-109205.0, true));
    const int64_t heure = Iso8601EnHeureSysteme(u"2024-03-05T07:08:09.010Z");
    const TDateTime date = HeureSystemeEnDateTime(heure, true);
    EXPECT_NEAR(plateforme::DateTimeDepuisElements(2024, 3, 5, 7, 8, 9, 10).Valeur, date.Valeur,
                1e-9);
    EXPECT_EQ(heure, DateTimeEnHeureSysteme(date, true));
    const auto tick = static_cast<int64_t>(TickCount());
    EXPECT_LE(std::llabs(DateTimeEnTickCount(TickCountEnDateTime(tick, true), true) - tick), 1000);
}

TEST_F(KtTickCountFuseau, DateTimeLocaleSelonLaRegleDeLaDate) {
    DefinirFuseau("CET-1CEST,M3.5.0,M10.5.0/3");
    // Winter: UTC+1; summer: UTC+2, whatever the offset of today.
    const int64_t hiver = Iso8601EnHeureSysteme(u"2024-01-15T12:00:00.000Z");
    const int64_t ete = Iso8601EnHeureSysteme(u"2024-07-15T12:00:00.000Z");
    EXPECT_NEAR(plateforme::DateTimeDepuisElements(2024, 1, 15, 13, 0, 0, 0).Valeur,
                HeureSystemeEnDateTime(hiver, false).Valeur, 1e-9);
    EXPECT_NEAR(plateforme::DateTimeDepuisElements(2024, 7, 15, 14, 0, 0, 0).Valeur,
                HeureSystemeEnDateTime(ete, false).Valeur, 1e-9);
    EXPECT_EQ(hiver, DateTimeEnHeureSysteme(HeureSystemeEnDateTime(hiver, false), false));
    EXPECT_EQ(ete, DateTimeEnHeureSysteme(HeureSystemeEnDateTime(ete, false), false));
    // Either side of the spring change (2024-03-31 01:00 UTC).
    EXPECT_EQ(Iso8601EnHeureSysteme(u"2024-03-31T00:30:00.000Z"),
              DateTimeEnHeureSysteme(plateforme::DateTimeDepuisElements(2024, 3, 31, 1, 30, 0, 0),
                                     false));
    EXPECT_EQ(Iso8601EnHeureSysteme(u"2024-03-31T01:30:00.000Z"),
              DateTimeEnHeureSysteme(plateforme::DateTimeDepuisElements(2024, 3, 31, 3, 30, 0, 0),
                                     false));
}
