#pragma once
// The run time's date-time: days since 1899-12-30, the fraction being the time of day. A
// moment before that day is negative with the time of day still counted forward
// (-1.25 is 1899-12-29 06:00).

#include "platform/rtl/Chaines.h"

#include <cstdint>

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
// The parts of a date-time, the time of day rounded to the millisecond as the run time
// decodes it (so 23:59:59.9996 is the next day's 00:00:00.000).
struct TElementsDateHeure {
    int Annee = 0, Mois = 0, Jour = 0, Heure = 0, Minute = 0, Seconde = 0, Milliseconde = 0;
};
TElementsDateHeure DecoderDateTime(TDateTime AValeur);
// Whether the parts name a real moment (years 1 to 9999, the month's days, 0-23 h,
// 0-59 min and s, 0-999 ms).
bool ElementsDateHeureValides(const TElementsDateHeure& AElements);
// The days of month AMois (1 to 12) of year AAnnee.
int JoursDansLeMois(int AAnnee, int AMois);
// 1 for Sunday to 7 for Saturday, as the run time counts them.
int JourDeLaSemaine(TDateTime AValeur);

// The machine's (TZ's) offset from UTC, in minutes east of Greenwich, at a local moment or
// at a UTC moment.
int DecalageUtcLocal(TDateTime ALocal);
int DecalageUtcDeUtc(TDateTime AUtc);
TDateTime LocalVersUtc(TDateTime ALocal);
TDateTime UtcVersLocal(TDateTime AUtc);
// The seconds from ADebut to AFin, rounded to the millisecond: a date-time holds no finer
// time, and its days' fractions would otherwise leave 10 s as 9.99999 s.
double SecondesEntre(TDateTime ADebut, TDateTime AFin);
// Moves a date-time by a number of minutes (the time of day counted forward before the
// origin as well).
TDateTime AjouterMinutes(TDateTime AValeur, int64_t AMinutes);

// The local last-write time of a file; false with the last error set when it cannot be
// read.
bool DateDerniereEcriture(const String& chemin, TDateTime& date);
// Sets a file's last-write (and last-access) time to a local moment, to the second; false
// with the last error set when it cannot be set.
bool FixerDateDerniereEcriture(const String& chemin, TDateTime dateLocale);

} // namespace plateforme
