#pragma once
// One clock for every delay, deadline and time-out: milliseconds since start-up, 64-bit,
// never wraps, never jumps with the wall clock. Instants are kept in it and converted only at
// the edges: to the system time (UTC milliseconds since 1601-01-01), to a date value or to
// an ISO 8601 UTC text when they are shown, stored or sent, and back when they are read.
// While a test drives the clock (platform/rtl/Horloge.h), the tick count is that clock, so
// that timers and deadlines move together.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/DateHeure.h"

#include <cstdint>

// The platform's broken-down UTC time.
struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

// "'%s' ne correspond pas à une date et une heure correctes"
extern const TChaineRessource RS_DateHeureIso8601Incorrecte;

namespace KtTickCount {

uint64_t TickCount() noexcept;
// The wall clock: the platform's file time divided by 10,000.
int64_t HeureSysteme() noexcept;

// Both clocks are read on every call (no cached offset): a wall-clock adjustment between two
// calls shows in their results.
int64_t TickCountEnHeureSysteme(int64_t ATickCount);
int64_t HeureSystemeEnTickCount(int64_t AHeureSysteme);

// Date values: UTC when the flag says so, else local by the system's time-zone rules for the
// date concerned.
TDateTime HeureSystemeEnDateTime(int64_t AHeureSysteme, bool AEnUtc);
int64_t DateTimeEnHeureSysteme(TDateTime AValeur, bool AValeurEnUtc);
TDateTime TickCountEnDateTime(int64_t ATickCount, bool AEnUtc);
int64_t DateTimeEnTickCount(TDateTime AValeur, bool AValeurEnUtc);

// A 64-bit file time (100 ns units since 1601) read from memory, unaligned allowed.
int64_t FileTimeEnHeureSysteme(const void* AFileTime);

// Raise the system error of "FileTimeToSystemTime" / "SystemTimeToFileTime" for a moment out
// of range or impossible fields.
SYSTEMTIME& HeureSystemeEnSystemTime(int64_t AHeureSysteme, SYSTEMTIME& ASystemTime);
int64_t SystemTimeEnHeureSysteme(const SYSTEMTIME& ASystemTime);

// "YYYY-MM-DDThh:mm:ss.mmmZ", always UTC. Reading accepts that exact shape only.
String HeureSystemeEnIso8601(int64_t AHeureSysteme);
int64_t Iso8601EnHeureSysteme(const String& ATexte);
String TickCountEnIso8601(int64_t ATickCount);
int64_t Iso8601EnTickCount(const String& ATexte);

constexpr uint32_t INFINITE = 0xFFFFFFFFu;

// The time-out to pass to a system wait: a positive delay as it is, clamped to the largest
// finite wait (a delay of 2^32 ms or more must not wrap to a short or zero wait); zero or a
// negative delay as no limit.
constexpr uint32_t DelaiVersTimeout(int64_t delai) noexcept {
    if (delai <= 0) return INFINITE;
    return delai >= static_cast<int64_t>(INFINITE) ? INFINITE - 1 : static_cast<uint32_t>(delai);
}

} // namespace KtTickCount
