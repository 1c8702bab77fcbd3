#include "platform/rtl/DateHeure.h"

#include "platform/system/ErreursSysteme.h"

#include <cstdint>
#include <string>

#include <sys/stat.h>
#include <time.h>

namespace plateforme {

namespace {

constexpr double kMsParJour = 86400000.0;

// Days from 1970-01-01 of a civil date (proleptic Gregorian calendar).
int64_t JoursDepuisEpoque(int64_t annee, int64_t mois, int64_t jour) {
    annee -= mois <= 2;
    const int64_t ere = (annee >= 0 ? annee : annee - 399) / 400;
    const int64_t anneeEre = annee - ere * 400;
    const int64_t jourAnnee = (153 * (mois + (mois > 2 ? -3 : 9)) + 2) / 5 + jour - 1;
    const int64_t jourEre = anneeEre * 365 + anneeEre / 4 - anneeEre / 100 + jourAnnee;
    return ere * 146097 + jourEre - 719468;
}

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr int64_t kJoursOrigine = 25569;

TDateTime DepuisTm(const tm& t, long nanosecondes) {
    return DateTimeDepuisElements(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                                  t.tm_sec, static_cast<int>(nanosecondes / 1000000));
}

} // namespace

TDateTime DateTimeDepuisElements(int AAnnee, int AMois, int AJour, int AHeure, int AMinute,
                                 int ASeconde, int AMilliseconde) {
    const double jours =
        static_cast<double>(JoursDepuisEpoque(AAnnee, AMois, AJour) + kJoursOrigine);
    const double heure =
        (AHeure * 3600000.0 + AMinute * 60000.0 + ASeconde * 1000.0 + AMilliseconde) / kMsParJour;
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

TDateTime MaintenantUtc() {
    timespec maintenant{};
    clock_gettime(CLOCK_REALTIME, &maintenant);
    return DateTimeDepuisTimespecUtc(maintenant);
}

bool DateDerniereEcriture(const String& chemin, TDateTime& date) {
    struct stat etat {};
    if (stat(EnUtf8(chemin).c_str(), &etat) != 0) {
        MemoriserErrno();
        return false;
    }
    date = DateTimeDepuisTimespecLocal(etat.st_mtim);
    return true;
}

} // namespace plateforme
