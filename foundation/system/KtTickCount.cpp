#include "foundation/system/KtTickCount.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Horloge.h"

#include <cmath>
#include <cstring>

KT_CHAINE_RESSOURCE(RS_DateHeureIso8601Incorrecte,
                    u"'%s' ne correspond pas à une date et une heure correctes");

namespace {

constexpr double kDateValeur1601 = -109205.0;
constexpr double kMsParJour = 86400000.0;
constexpr int64_t kMsParJourEntier = 86400000;
constexpr int64_t kUnitesParMs = 10000; // file-time units (100 ns) per millisecond
constexpr int64_t kFileTimeMax = INT64_MAX;

// Days from 1601-01-01 to the given civil date (proleptic Gregorian).
int64_t JoursDepuis1601(int64_t AAnnee, int64_t AMois, int64_t AJour) {
    const int64_t a = AAnnee - (AMois <= 2 ? 1 : 0);
    const int64_t ere = (a >= 0 ? a : a - 399) / 400;
    const int64_t anneeEre = a - ere * 400;
    const int64_t jourAnnee = (153 * (AMois + (AMois > 2 ? -3 : 9)) + 2) / 5 + AJour - 1;
    const int64_t jourEre = anneeEre * 365 + anneeEre / 4 - anneeEre / 100 + jourAnnee;
    // 1970-01-01 is day 719468 of the era count; 1601-01-01 is 134774 days before it.
    return ere * 146097 + jourEre - 719468 + 134774;
}

void DateDepuisJours1601(int64_t AJours, int64_t& AAnnee, int64_t& AMois, int64_t& AJour) {
    const int64_t z = AJours - 134774 + 719468;
    const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t jourEre = z - ere * 146097;
    const int64_t anneeEre = (jourEre - jourEre / 1460 + jourEre / 36524 - jourEre / 146096) / 365;
    const int64_t jourAnnee = jourEre - (365 * anneeEre + anneeEre / 4 - anneeEre / 100);
    const int64_t mp = (5 * jourAnnee + 2) / 153;
    AJour = jourAnnee - (153 * mp + 2) / 5 + 1;
    AMois = mp < 10 ? mp + 3 : mp - 9;
    AAnnee = anneeEre + ere * 400 + (AMois <= 2 ? 1 : 0);
}

bool Bissextile(int AAnnee) {
    return (AAnnee % 4 == 0 && AAnnee % 100 != 0) || AAnnee % 400 == 0;
}

int JoursDuMois(int AAnnee, int AMois) {
    static constexpr int kJours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return AMois == 2 && Bissextile(AAnnee) ? 29 : kJours[AMois - 1];
}

[[noreturn]] void LeverErreurConversion(const Char* AFonction) {
    plateforme::SetLastError(plateforme::ERROR_INVALID_PARAMETER);
    ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, AFonction);
}

// The platform's conversions, with its limits: file times are non-negative 63-bit counts,
// years 1601 to 30827.
bool FileTimeToSystemTime(int64_t AFileTime, SYSTEMTIME& ASystemTime) {
    if (AFileTime < 0) return false;
    const int64_t ms = AFileTime / kUnitesParMs;
    const int64_t jours = ms / kMsParJourEntier;
    int64_t reste = ms % kMsParJourEntier;
    int64_t annee = 0, mois = 0, jour = 0;
    DateDepuisJours1601(jours, annee, mois, jour);
    if (annee > 30827) return false;
    ASystemTime.wYear = static_cast<uint16_t>(annee);
    ASystemTime.wMonth = static_cast<uint16_t>(mois);
    ASystemTime.wDay = static_cast<uint16_t>(jour);
    // 1601-01-01 was a Monday.
    ASystemTime.wDayOfWeek = static_cast<uint16_t>((jours + 1) % 7);
    ASystemTime.wHour = static_cast<uint16_t>(reste / 3600000);
    reste %= 3600000;
    ASystemTime.wMinute = static_cast<uint16_t>(reste / 60000);
    reste %= 60000;
    ASystemTime.wSecond = static_cast<uint16_t>(reste / 1000);
    ASystemTime.wMilliseconds = static_cast<uint16_t>(reste % 1000);
    return true;
}

bool SystemTimeToFileTime(const SYSTEMTIME& ASystemTime, int64_t& AFileTime) {
    const SYSTEMTIME& s = ASystemTime;
    if (s.wYear < 1601 || s.wYear > 30827 || s.wMonth < 1 || s.wMonth > 12 || s.wDay < 1 ||
        s.wDay > JoursDuMois(s.wYear, s.wMonth) || s.wHour > 23 || s.wMinute > 59 ||
        s.wSecond > 59 || s.wMilliseconds > 999)
        return false;
    const int64_t jours = JoursDepuis1601(s.wYear, s.wMonth, s.wDay);
    const int64_t ms = jours * kMsParJourEntier + s.wHour * int64_t{3600000} +
                       s.wMinute * int64_t{60000} + s.wSecond * int64_t{1000} + s.wMilliseconds;
    AFileTime = ms * kUnitesParMs;
    return true;
}

void EcrireChiffres(String& ATexte, int AValeur, int ANombre) {
    Char chiffres[8];
    for (int i = ANombre - 1; i >= 0; --i) {
        chiffres[i] = static_cast<Char>(u'0' + AValeur % 10);
        AValeur /= 10;
    }
    ATexte.append(chiffres, static_cast<size_t>(ANombre));
}

} // namespace

namespace KtTickCount {

uint64_t TickCount() noexcept {
    // The monotonic clock, or the one a test drives.
    return plateforme::HorlogeMs();
}

int64_t HeureSysteme() noexcept {
    return plateforme::HeureSystemeMs();
}

int64_t TickCountEnHeureSysteme(int64_t ATickCount) {
    const int64_t heure = HeureSysteme(); // the wall clock first
    return ATickCount + heure - static_cast<int64_t>(TickCount());
}

int64_t HeureSystemeEnTickCount(int64_t AHeureSysteme) {
    const auto tick = static_cast<int64_t>(TickCount()); // the tick counter first
    return AHeureSysteme + tick - HeureSysteme();
}

TDateTime HeureSystemeEnDateTime(int64_t AHeureSysteme, bool AEnUtc) {
    const TDateTime utc = static_cast<double>(AHeureSysteme) / kMsParJour + kDateValeur1601;
    return AEnUtc ? utc : plateforme::UtcVersLocal(utc);
}

int64_t DateTimeEnHeureSysteme(TDateTime AValeur, bool AValeurEnUtc) {
    const TDateTime utc = AValeurEnUtc ? AValeur : plateforme::LocalVersUtc(AValeur);
    return static_cast<int64_t>(std::llround((utc.Valeur - kDateValeur1601) * kMsParJour));
}

TDateTime TickCountEnDateTime(int64_t ATickCount, bool AEnUtc) {
    return HeureSystemeEnDateTime(TickCountEnHeureSysteme(ATickCount), AEnUtc);
}

int64_t DateTimeEnTickCount(TDateTime AValeur, bool AValeurEnUtc) {
    return HeureSystemeEnTickCount(DateTimeEnHeureSysteme(AValeur, AValeurEnUtc));
}

int64_t FileTimeEnHeureSysteme(const void* AFileTime) {
    int64_t valeur = 0;
    std::memcpy(&valeur, AFileTime, sizeof valeur);
    return valeur / kUnitesParMs;
}

SYSTEMTIME& HeureSystemeEnSystemTime(int64_t AHeureSysteme, SYSTEMTIME& ASystemTime) {
    if (AHeureSysteme < 0 || AHeureSysteme > kFileTimeMax / kUnitesParMs ||
        !FileTimeToSystemTime(AHeureSysteme * kUnitesParMs, ASystemTime))
        LeverErreurConversion(u"FileTimeToSystemTime");
    return ASystemTime;
}

int64_t SystemTimeEnHeureSysteme(const SYSTEMTIME& ASystemTime) {
    int64_t fileTime = 0;
    if (!SystemTimeToFileTime(ASystemTime, fileTime))
        LeverErreurConversion(u"SystemTimeToFileTime");
    return fileTime / kUnitesParMs;
}

String HeureSystemeEnIso8601(int64_t AHeureSysteme) {
    SYSTEMTIME s;
    HeureSystemeEnSystemTime(AHeureSysteme, s);
    String texte;
    texte.reserve(24);
    // Years past 9999 keep their five digits, as a "%.4d" field would.
    EcrireChiffres(texte, s.wYear, s.wYear > 9999 ? 5 : 4);
    texte += u'-';
    EcrireChiffres(texte, s.wMonth, 2);
    texte += u'-';
    EcrireChiffres(texte, s.wDay, 2);
    texte += u'T';
    EcrireChiffres(texte, s.wHour, 2);
    texte += u':';
    EcrireChiffres(texte, s.wMinute, 2);
    texte += u':';
    EcrireChiffres(texte, s.wSecond, 2);
    texte += u'.';
    EcrireChiffres(texte, s.wMilliseconds, 3);
    texte += u'Z';
    return texte;
}

int64_t Iso8601EnHeureSysteme(const String& ATexte) {
    const String& t = ATexte;
    if (t.size() != 24 || t[4] != u'-' || t[7] != u'-' || t[10] != u'T' || t[13] != u':' ||
        t[16] != u':' || t[19] != u'.' || t[23] != u'Z')
        throw Exception(Format(RS_DateHeureIso8601Incorrecte, {ATexte}));
    const std::u16string_view v(t);
    // Each field goes through the run time's integer reading, which raises its own error.
    const auto champ = [&v](size_t ADebut, size_t ALongueur) {
        return static_cast<uint16_t>(StrToInt(v.substr(ADebut, ALongueur)));
    };
    SYSTEMTIME s;
    s.wYear = champ(0, 4);
    s.wMonth = champ(5, 2);
    s.wDay = champ(8, 2);
    s.wHour = champ(11, 2);
    s.wMinute = champ(14, 2);
    s.wSecond = champ(17, 2);
    s.wMilliseconds = champ(20, 3);
    s.wDayOfWeek = 0;
    return SystemTimeEnHeureSysteme(s);
}

String TickCountEnIso8601(int64_t ATickCount) {
    return HeureSystemeEnIso8601(TickCountEnHeureSysteme(ATickCount));
}

int64_t Iso8601EnTickCount(const String& ATexte) {
    return HeureSystemeEnTickCount(Iso8601EnHeureSysteme(ATexte));
}

} // namespace KtTickCount
