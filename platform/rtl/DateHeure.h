#pragma once
// The run time's date-time: days since 1899-12-30, the fraction being the time of day. A
// moment before that day is negative with the time of day still counted forward
// (-1.25 is 1899-12-29 06:00).

#include "platform/rtl/Chaines.h"

struct timespec;

struct TDateTime {
    double Valeur = 0;
    constexpr TDateTime() = default;
    constexpr TDateTime(double v) : Valeur(v) {}
    constexpr operator double() const { return Valeur; }
};

namespace plateforme {

TDateTime MaintenantLocal();
TDateTime MaintenantUtc();
// A moment of the system clock as the machine's local time (its TZ), to the millisecond.
TDateTime DateTimeDepuisTimespecLocal(const timespec& AMoment);
TDateTime DateTimeDepuisTimespecUtc(const timespec& AMoment);
// A date-time from its parts, without checking them.
TDateTime DateTimeDepuisElements(int AAnnee, int AMois, int AJour, int AHeure, int AMinute,
                                 int ASeconde, int AMilliseconde);
// The local last-write time of a file; false with the last error set when it cannot be
// read.
bool DateDerniereEcriture(const String& chemin, TDateTime& date);

} // namespace plateforme
