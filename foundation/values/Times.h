#pragma once
// Hours and minutes as the duration and time entries show them: "7h30", "7,50", "2 083h20".

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>

namespace Times {

// Set once at start-up (Initialiser).
extern Char SeparateurHeures;  // 'h'
extern Char SeparateurDecimal; // the user locale's decimal separator (',' in French)
extern String UniteMinutes;    // "mn"
extern Char UniteSecondes;     // 's'

// N >= 0 with its digits grouped by three, a space (U+0020) between groups: "1 005".
String EntierAvecSepMilliers(Int64 N);

void Initialiser();

} // namespace Times

class TCustomTime {
public:
    TCustomTime() = delete;

    enum TypeFormatHeure : uint8_t {
        FH_HeuresMinutesSecondes,
        FH_HeuresMinutes,
        FH_CentiemesHeures,
    };

    // Hundredths of an hour as "7,50" (EnCentiemes) or "7h30" (minutes, halves up); without
    // Format the separator is left out ("005"). CarSepar replaces 'h' when not empty.
    static String HeureEnChaine(Integer HeureCentieme, Boolean EnCentiemes, Boolean Format,
                                const String& CarSepar);
    // "1h05"; the hours grouped by three with AAvecSepMilliers ("2 083h20").
    static String MinuteToString(Integer AMinutes, Boolean AAvecSepMilliers);
    // Minutes to hundredths of an hour, halves up (1 min gives 2); saturated at the bounds
    // of Integer, which only counts of minutes beyond 1 288 490 188 reach.
    static Integer MinuteToCentihour(Integer AMinutes);
    // "7,00", or with Minimiser the shortest of "7", "7,5", "7,05".
    static String CentihourToString(Integer ACentihours, Boolean Minimiser);
    // The time of day as "08h30".
    static String FormatHeure(TDateTime AHeure);
};
