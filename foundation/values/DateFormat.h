#pragma once
// Dates, times and periods in the user's language ("mar. 12/03/2024 à 08:30",
// "du 12/03/2024 au 14/03/2024"), the short date's display format and edit mask in the
// locale's order, and the reading of a typed short date.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <string_view>

struct TFormatSettings;

enum TypeOptionDateTimeFormat : uint8_t {
    dfPrefixeNomJour,     // "mar. 12/03/2024"
    dfPrefixeNomJourLong, // "mardi 12/03/2024" (ignored with dfPrefixeNomJour)
    dfAnnee2Digits,       // "12/03/24"
    dfAnnee4Digits,       // "12/03/2024"; without either year option, "12/03"
    dfAvecHeures,         // "12/03/2024 à 08:30"
    dfAvecSecondes,       // "12/03/2024 à 08:30:15"
};
KT_INFOS_ENUMERATION(TypeOptionDateTimeFormat, dfPrefixeNomJour, dfPrefixeNomJourLong,
                     dfAnnee2Digits, dfAnnee4Digits, dfAvecHeures, dfAvecSecondes)

struct TypeDateTimeFormat : Ensemble<TypeOptionDateTimeFormat> {
    using Ensemble::Ensemble;
};
KT_INFOS_ENSEMBLE(TypeDateTimeFormat, TypeOptionDateTimeFormat)

extern const TChaineRessource RS_ALHeure;        // "à"
extern const TChaineRessource RS_DuAu;           // "du %s au %s"
extern const TChaineRessource RS_EntreLesHeures; // "%s de %s à %s"
// Why a typed date was refused: "Aucune date n'a été saisie", "'%s' n'est pas une date
// correcte", the same followed by " : le mois doit être compris entre 1 et 12" or by
// " : le jour doit être compris entre 1 et %d" (the days of that month).
extern const TChaineRessource RS_DateSaisieAbsente;
extern const TChaineRessource RS_DateSaisieIncorrecte_S;
extern const TChaineRessource RS_DateSaisieMoisIncorrect_S;
extern const TChaineRessource RS_DateSaisieJourIncorrect_SD;

namespace DateFormat {

// The text of a date-time under a pattern of the run time's letters, case ignored:
// d dd (day), ddd dddd (day names), m mm (month; minutes right after an hour), mmm mmmm
// (month names), yy yyyy, h hh, n nn, s ss, z zzz (milliseconds), "/" and ":" (the
// settings' separators), text between quotes as it is; any other character as it is.
String FormaterDateHeure(std::u16string_view AFormat, TDateTime AValeur,
                         const TFormatSettings& AReglages);

// Splits a typed short date into its numbers in the locale's order. A day alone ("12")
// or a day and month leave the missing numbers at 0; a missing day becomes 1. False,
// outputs untouched, for a text without a first number and for a date that does not exist
// (a month outside 1 to 12, a day beyond its month, a piece that is not a number):
// such a date is never turned into another one.
Boolean DecomposerDateSaisie(const String& ASaisie, Word& AAnnee, Word& AMois, Word& AJour);
// The same, with the French message that says why the date was refused (empty on success).
Boolean DecomposerDateSaisie(const String& ASaisie, Word& AAnnee, Word& AMois, Word& AJour,
                             String& AMessageErreur);

// The parts of a typed date as far as they are typed, for a search: one to three integers
// between the locale's date separators, in the short date's order; the parts not typed (or
// not numbers) are 0, the day is brought into 1..31 and a month other than 0 into 1..12.
// False (outputs untouched) when the first piece is not a number.
Boolean DecoderDatePartielle(const String& ASaisie, Word& AAnnee, Word& AMois, Word& AJour);

// The display format ("dd/mm/yyyy", "/" standing for the locale's separator), the edit
// mask of the masked date edits ("!90\/90\/0000;1;0") and their blank text ("00/00/0000"),
// in the locale's order of day, month and year.
void FormatsDateCourte(String& AFormatAffichage, String& AMasqueSaisie, String& ATexteVide);

// Whole days counted as 24 hours: "36h03", with dfAvecSecondes "36h03mn07s".
String HeuresCumuleesEnChaine(TDateTime AValeur, TypeDateTimeFormat AOptions);
// "08:30", with dfAvecSecondes "08:30:15".
String HeureEnChaine(TDateTime AValeur, TypeDateTimeFormat AOptions);
// "12/03/2024", "mar. 12/03/2024", "mardi 12/03", "12/03/24", "12/03/2024 à 08:30".
String DateEnChaine(TDateTime AValeur, TypeDateTimeFormat AOptions);
// "du 12/03/2024 au 14/03/2024", "12/03/2024 de 08:30 à 10:00", or the start's date.
String PeriodeEnChaine(TDateTime ADebut, TDateTime AFin, TypeDateTimeFormat AOptions);

} // namespace DateFormat
