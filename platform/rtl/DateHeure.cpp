/*
 * Converts date-times between their day-count form, calendar fields, local time and UTC, and reads
 * or sets a file's modification time. A TDateTime counts days from 1899-12-30 with the time of day
 * as its fraction, and before that origin the fraction is subtracted from the day, so values there
 * do not run in a straight line. Decoding and adding minutes therefore go through MsLineaires, and
 * DepuisMsLineaires leads back. Offsets come from the C library's time zone rules, looked up for
 * the moment being converted.
 */
#include "platform/rtl/DateHeure.h"

#include "platform/rtl/ErreursSysteme.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace plateforme {

namespace {

constexpr double kMsParJour = 86400000.0;

// Days from 1970-01-01 of a civil date (proleptic Gregorian calendar).
int64_t JoursDepuisEpoque(int64_t annee, int64_t mois, int64_t jour) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    annee -= mois <= 2;
    // Subtracting 399 makes the division round down for negative years.
    const int64_t ere = (annee >= 0 ? annee : annee - 399) / 400;
    const int64_t anneeEre = annee - ere * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61 and so
    // on.
    const int64_t jourAnnee = (153 * (mois + (mois > 2 ? -3 : 9)) + 2) / 5 + jour - 1;
    const int64_t jourEre = anneeEre * 365 + anneeEre / 4 - anneeEre / 100 + jourAnnee;
    // 400 years hold 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01.
    return ere * 146097 + jourEre - 719468;
}

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr int64_t kJoursOrigine = 25569;

TDateTime DepuisTm(const tm& t, long nanosecondes) {
    // tm counts years from 1900 and months from 0; the nanoseconds are cut, not rounded, to
    // milliseconds.
    return DateTimeDepuisElements(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                                  t.tm_sec, static_cast<int>(nanosecondes / 1000000));
}

// The date-time as a count of milliseconds from the origin on a straight line, as the
// run time's time stamp gives it: the total rounded to the millisecond, the day by
// truncation and the time of day counted forward.
int64_t MsLineaires(TDateTime AValeur) {
    // Far beyond the years 1 to 9999, so that any double converts without overflow.
    constexpr double kLimite = 1e8 * kMsParJour;
    const double brut = AValeur.Valeur * kMsParJour;
    // NaN is replaced by 0, the origin, since clamp would let it through and its conversion to an
    // integer is undefined.
    const double borne = std::isnan(brut) ? 0.0 : std::clamp(brut, -kLimite, kLimite);
    const int64_t total = static_cast<int64_t>(std::nearbyint(borne));
    const int64_t parJour = static_cast<int64_t>(kMsParJour);
    // For -1.25, which is 1899-12-29 06:00, total is -108000000: the day is -1, the time 21600000,
    // and the result -64800000.
    const int64_t jour = total / parJour;
    const int64_t heure = (total < 0 ? -total : total) % parJour;
    return jour * parJour + heure;
}

TDateTime DepuisMsLineaires(int64_t AMs) {
    const int64_t parJour = static_cast<int64_t>(kMsParJour);
    int64_t jour = AMs / parJour;
    int64_t heure = AMs % parJour;
    // The remainder takes the sign of AMs. For -64800000 the day 0 and time -64800000 become -1
    // and 21600000, which gives back -1.25.
    if (heure < 0) {
        heure += parJour;
        --jour;
    }
    const double fraction = static_cast<double>(heure) / kMsParJour;
    return jour < 0 ? static_cast<double>(jour) - fraction : static_cast<double>(jour) + fraction;
}

// Civil date of a count of days from 1970-01-01.
void DateDepuisJours(int64_t jours, int& annee, int& mois, int& jour) {
    // The inverse of JoursDepuisEpoque, moving first to days from 0000-03-01.
    jours += 719468;
    const int64_t ere = (jours >= 0 ? jours : jours - 146096) / 146097;
    const int64_t jourEre = jours - ere * 146097;
    // The leap days passed so far in the era are taken out first, so that dividing by 365 gives
    // the year.
    const int64_t anneeEre = (jourEre - jourEre / 1460 + jourEre / 36524 - jourEre / 146096) / 365;
    const int64_t jourAnnee = jourEre - (365 * anneeEre + anneeEre / 4 - anneeEre / 100);
    const int64_t mp = (5 * jourAnnee + 2) / 153;
    jour = static_cast<int>(jourAnnee - (153 * mp + 2) / 5 + 1);
    // mp is 0 for March and 11 for February; the last two values go back to January and February,
    // and the line below then adds their year.
    mois = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    annee = static_cast<int>(anneeEre + ere * 400 + (mois <= 2));
}

constexpr int kJoursMois[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool Bissextile(int annee) {
    return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
}

// Seconds from 1970 of the date-time read as UTC (rounded down).
int64_t SecondesUnix(TDateTime AValeur) {
    const int64_t ms = MsLineaires(AValeur) - kJoursOrigine * 86400000;
    // Rounds down before 1970 too: -1 ms gives -1 second, where plain division would give 0.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

} // namespace

TElementsDateHeure DecoderDateTime(TDateTime AValeur) {
    const int64_t parJour = static_cast<int64_t>(kMsParJour);
    const int64_t ms = MsLineaires(AValeur);
    int64_t jours = ms / parJour;
    int64_t heure = ms % parJour;
    if (heure < 0) {
        heure += parJour;
        --jours;
    }
    TElementsDateHeure e;
    // Moves the count from the 1899 origin to the 1970 one that DateDepuisJours expects.
    DateDepuisJours(jours - kJoursOrigine, e.Annee, e.Mois, e.Jour);
    e.Heure = static_cast<int>(heure / 3600000);
    e.Minute = static_cast<int>(heure / 60000 % 60);
    e.Seconde = static_cast<int>(heure / 1000 % 60);
    e.Milliseconde = static_cast<int>(heure % 1000);
    return e;
}

bool ElementsDateHeureValides(const TElementsDateHeure& e) {
    if (e.Annee < 1 || e.Annee > 9999 || e.Mois < 1 || e.Mois > 12 || e.Jour < 1) return false;
    // Must follow the month check, because JoursDansLeMois uses the month as an index.
    const int jours = JoursDansLeMois(e.Annee, e.Mois);
    return e.Jour <= jours && e.Heure >= 0 && e.Heure < 24 && e.Minute >= 0 && e.Minute < 60 &&
           e.Seconde >= 0 && e.Seconde < 60 && e.Milliseconde >= 0 && e.Milliseconde < 1000;
}

int JoursDansLeMois(int AAnnee, int AMois) {
    // AMois must lie between 1 and 12, as nothing here checks it.
    return kJoursMois[AMois - 1] + (AMois == 2 && Bissextile(AAnnee));
}

int JourDeLaSemaine(TDateTime AValeur) {
    // Day 0, 1899-12-30, was a Saturday.
    const auto jours = static_cast<int64_t>(std::floor(AValeur.Valeur));
    // Sunday is 1, so day 0 gives 6 + 1 = 7. Adding 7 brings the negative remainder of earlier
    // days back into range.
    return static_cast<int>(((jours + 6) % 7 + 7) % 7) + 1;
}

int DecalageUtcLocal(TDateTime ALocal) {
    const TElementsDateHeure e = DecoderDateTime(ALocal);
    tm t{};
    t.tm_year = e.Annee - 1900;
    t.tm_mon = e.Mois - 1;
    t.tm_mday = e.Jour;
    t.tm_hour = e.Heure;
    t.tm_min = e.Minute;
    t.tm_sec = e.Seconde;
    // Lets mktime find out whether summer time applied at that local time.
    t.tm_isdst = -1;
    // mktime also returns -1 for the valid second before 1970, so errno, cleared here, tells it
    // from a failure.
    errno = 0;
    if (mktime(&t) == static_cast<time_t>(-1) && errno != 0) return 0;
    // mktime fills tm_gmtoff with seconds east of UTC: two hours ahead gives 120 minutes.
    return static_cast<int>(t.tm_gmtoff / 60);
}

int DecalageUtcDeUtc(TDateTime AUtc) {
    const time_t secondes = static_cast<time_t>(SecondesUnix(AUtc));
    tm t{};
    // A moment that can't be converted counts as offset 0, leaving the time unchanged in
    // UtcVersLocal.
    if (localtime_r(&secondes, &t) == nullptr) return 0;
    return static_cast<int>(t.tm_gmtoff / 60);
}

TDateTime LocalVersUtc(TDateTime ALocal) {
    // The offset is local time minus UTC, hence the minus: 14:00 at 120 minutes becomes 12:00.
    return AjouterMinutes(ALocal, -DecalageUtcLocal(ALocal));
}

TDateTime UtcVersLocal(TDateTime AUtc) {
    return AjouterMinutes(AUtc, DecalageUtcDeUtc(AUtc));
}

TDateTime AjouterMinutes(TDateTime AValeur, int64_t AMinutes) {
    // Added on the straight line, so a sum that crosses 1899-12-30 still comes out right.
    return DepuisMsLineaires(MsLineaires(AValeur) + AMinutes * 60000);
}

TDateTime DateTimeDepuisElements(int AAnnee, int AMois, int AJour, int AHeure, int AMinute,
                                 int ASeconde, int AMilliseconde) {
    const double jours =
        static_cast<double>(JoursDepuisEpoque(AAnnee, AMois, AJour) + kJoursOrigine);
    const double heure =
        (AHeure * 3600000.0 + AMinute * 60000.0 + ASeconde * 1000.0 + AMilliseconde) / kMsParJour;
    // Before the origin the time is subtracted, the form MsLineaires reads.
    return jours < 0 ? jours - heure : jours + heure;
}

TDateTime DateTimeDepuisTimespecLocal(const timespec& AMoment) {
    tm t{};
    localtime_r(&AMoment.tv_sec, &t);
    return DepuisTm(t, AMoment.tv_nsec);
}

TDateTime DateTimeDepuisTimespecUtc(const timespec& AMoment) {
    tm t{};
    gmtime_r(&AMoment.tv_sec, &t);
    return DepuisTm(t, AMoment.tv_nsec);
}

TDateTime MaintenantLocal() {
    timespec maintenant{};
    clock_gettime(CLOCK_REALTIME, &maintenant);
    return DateTimeDepuisTimespecLocal(maintenant);
}

double SecondesEntre(TDateTime ADebut, TDateTime AFin) {
    // Rounding to whole milliseconds removes the binary noise of subtracting two fractions of a
    // day.
    return std::round((double(AFin) - double(ADebut)) * 86400000.0) / 1000.0;
}

TDateTime MaintenantUtc() {
    timespec maintenant{};
    clock_gettime(CLOCK_REALTIME, &maintenant);
    return DateTimeDepuisTimespecUtc(maintenant);
}

bool DateDerniereEcriture(const String& chemin, TDateTime& date) {
    struct stat etat {};
    if (stat(EnUtf8(chemin).c_str(), &etat) != 0) {
        // Called straight after the failure, before another call can change errno.
        MemoriserErrno();
        return false;
    }
    date = DateTimeDepuisTimespecLocal(etat.st_mtim);
    return true;
}

bool FixerDateDerniereEcriture(const String& chemin, TDateTime dateLocale) {
    // 25569 leads from the 1899 origin to 1970. The moment is rounded to a whole second, so
    // milliseconds given here are not kept in the file's date.
    const double secondes = std::round((LocalVersUtc(dateLocale) - 25569.0) * 86400.0);
    timespec temps[2];
    // Entry 0 is the access time and entry 1 the modification time; both receive the same moment.
    temps[0].tv_sec = temps[1].tv_sec = static_cast<time_t>(secondes);
    temps[0].tv_nsec = temps[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, EnUtf8(chemin).c_str(), temps, 0) != 0) {
        MemoriserErrno();
        return false;
    }
    return true;
}

} // namespace plateforme
