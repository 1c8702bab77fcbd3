/*
 * Checks how dates, times, periods and cumulated hours become text, and how a typed date is read
 * back into day, month and year. The order of the parts and the separator come from the
 * process-wide FormatSettings, which some tests replace for the length of a block through a guard
 * object. Most other tests run their tables under several locales, because the texts must stay the
 * same there. The reading tests fill their outputs with marker values first, which shows whether a
 * call wrote to them.
 */
#include "foundation/values/DateFormat.h"
#include "platform/rtl/Format.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using essais::SousChaqueLocale;
using plateforme::EnUtf8;

namespace {

TDateTime Moment(int a, int mo, int j, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return plateforme::DateTimeDepuisElements(a, mo, j, h, mi, s, ms);
}

// The process-wide settings with another short date, put back at the end.
class ReglagesDateCourte {
public:
    // The copy is taken in the initializer list, before the body changes the settings. The guard
    // needs a name and a block of its own: a temporary would put the old settings back at once,
    // and two guards in one block would overlap.
    ReglagesDateCourte(const String& AFormat, Char ASeparateur) : FAvant(FormatSettings) {
        FormatSettings.ShortDateFormat = AFormat;
        FormatSettings.DateSeparator = ASeparateur;
    }
    // Runs on every way out of the block, including the early return of a failed ASSERT, so later
    // tests do not inherit the changed format.
    ~ReglagesDateCourte() { FormatSettings = FAvant; }

private:
    TFormatSettings FAvant;
};

// Gathers the three outputs of a reading so that one comparison can cover them.
struct TDate {
    Word Annee, Mois, Jour;
};

// Day, month, year without padding, whatever the order of the locale: {2024, 3, 12} gives
// "12/3/2024" and the marker {7, 7, 7} gives "7/7/7".
std::string Texte(const TDate& d) {
    return std::to_string(d.Jour) + "/" + std::to_string(d.Mois) + "/" + std::to_string(d.Annee);
}

} // namespace

TEST(DateFormat, FormatsDeLaDateCourteSelonLOrdreDeLaLocale) {
    struct Cas {
        String Format;
        Char Separateur;
        String Affichage, Masque, Vide;
    };
    // Only the order of the parts is taken from the short date, not their widths: "M/d/yyyy" gives
    // "mm/dd/yyyy". The display format keeps "/" even for "yyyy-MM-dd", since "/" stands for the
    // settings' separator when a date is formatted, while the mask and the empty text hold the
    // real separator.
    const Cas cas[] = {
        {u"dd/MM/yyyy", u'/', u"dd/mm/yyyy", u"!90\\/90\\/0000;1;0", u"00/00/0000"},
        {u"yyyy-MM-dd", u'-', u"yyyy/mm/dd", u"!0000\\-90\\-90;1;0", u"0000-00-00"},
        {u"M/d/yyyy", u'/', u"mm/dd/yyyy", u"!90\\/90\\/0000;1;0", u"00/00/0000"},
        {u"d.M.yyyy", u'.', u"dd/mm/yyyy", u"!90\\.90\\.0000;1;0", u"00.00.0000"},
    };
    for (const Cas& c : cas) {
        // Made anew on each turn and destroyed at its end, so each case starts from the original
        // settings.
        const ReglagesDateCourte reglages(c.Format, c.Separateur);
        String affichage, masque, vide;
        DateFormat::FormatsDateCourte(affichage, masque, vide);
        EXPECT_EQ(EnUtf8(c.Affichage), EnUtf8(affichage)) << EnUtf8(c.Format);
        EXPECT_EQ(EnUtf8(c.Masque), EnUtf8(masque)) << EnUtf8(c.Format);
        EXPECT_EQ(EnUtf8(c.Vide), EnUtf8(vide)) << EnUtf8(c.Format);
    }
}

TEST(DateFormat, DatesEnFrancais) {
    struct Cas {
        TypeDateTimeFormat Options;
        String Attendu;
    };
    // When options compete, two year digits win over four and the short day name wins over the
    // long one. dfAvecSecondes alone is enough to show the time, and without a year option the
    // year is left out.
    const Cas cas[] = {
        {{}, u"12/03"},
        {{dfAnnee4Digits}, u"12/03/2024"},
        {{dfAnnee2Digits}, u"12/03/24"},
        {{dfAnnee2Digits, dfAnnee4Digits}, u"12/03/24"},
        {{dfPrefixeNomJour, dfAnnee4Digits}, u"mar. 12/03/2024"},
        {{dfPrefixeNomJourLong}, u"mardi 12/03"},
        {{dfPrefixeNomJour, dfPrefixeNomJourLong, dfAnnee4Digits}, u"mar. 12/03/2024"},
        {{dfAnnee4Digits, dfAvecHeures}, u"12/03/2024 à 08:30"},
        {{dfAnnee4Digits, dfAvecSecondes}, u"12/03/2024 à 08:30:15"},
        {{dfAvecHeures}, u"12/03 à 08:30"},
        {{dfPrefixeNomJourLong, dfAnnee2Digits, dfAvecHeures, dfAvecSecondes},
         u"mardi 12/03/24 à 08:30:15"},
    };
    const TDateTime date = Moment(2024, 3, 12, 8, 30, 15, 250);
    SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas)
            EXPECT_EQ(EnUtf8(c.Attendu), EnUtf8(DateFormat::DateEnChaine(date, c.Options)))
                << locale;
    });

    // Every day name, from a Sunday; then the days around the origin, before it included.
    const char* courts[] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
    const char* longs[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
    // 10 March 2024 is a Sunday, so i is also the index in both name tables: i = 2 gives "mar.
    // 12/03". The days 10 to 16 need no leading zero.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(std::string(courts[i]) + " " + std::to_string(10 + i) + "/03",
                  EnUtf8(DateFormat::DateEnChaine(Moment(2024, 3, 10 + i), {dfPrefixeNomJour})));
        EXPECT_EQ(
            std::string(longs[i]) + " " + std::to_string(10 + i) + "/03",
            EnUtf8(DateFormat::DateEnChaine(Moment(2024, 3, 10 + i), {dfPrefixeNomJourLong})));
    }
    const TypeDateTimeFormat nomEtAnnee{dfPrefixeNomJour, dfAnnee4Digits};
    // Day 0 of a TDateTime is 30 December 1899.
    EXPECT_EQ("sam. 30/12/1899", EnUtf8(DateFormat::DateEnChaine(0.0, nomEtAnnee)));
    // In a negative TDateTime the whole part counts the days and the fraction is still a time
    // going forward: -1.25 is 29 December at 06:00. Rounding down to -2 would give the 28th, a
    // Thursday.
    EXPECT_EQ("ven. 29/12/1899", EnUtf8(DateFormat::DateEnChaine(-1.25, nomEtAnnee)));
    EXPECT_EQ("jeu. 01/01/1970", EnUtf8(DateFormat::DateEnChaine(Moment(1970, 1, 1), nomEtAnnee)));
    // Date and time come from one decoding: the last half millisecond is the next day.
    EXPECT_EQ("13/03/2024 à 00:00",
              EnUtf8(DateFormat::DateEnChaine(Moment(2024, 3, 13) - 0.4 / 86400000.0,
                                              {dfAnnee4Digits, dfAvecHeures})));
    // An undefined date-time still gives a text.
    EXPECT_EQ("30/12/1899 à 00:00",
              EnUtf8(DateFormat::DateEnChaine(std::numeric_limits<double>::quiet_NaN(),
                                              {dfAnnee4Digits, dfAvecHeures})));
}

TEST(DateFormat, DatesDansLOrdreDesAutresLocales) {
    const TDateTime date = Moment(2024, 3, 12, 8, 30);
    {
        // The inner blocks end each guard before the next one is made, so the second format does
        // not build on the first.
        const ReglagesDateCourte reglages(u"yyyy-MM-dd", u'-');
        EXPECT_EQ("2024-03-12", EnUtf8(DateFormat::DateEnChaine(date, {dfAnnee4Digits})));
        EXPECT_EQ("24-03-12", EnUtf8(DateFormat::DateEnChaine(date, {dfAnnee2Digits})));
        // The year goes with the separator after it.
        EXPECT_EQ("03-12", EnUtf8(DateFormat::DateEnChaine(date, {})));
    }
    {
        const ReglagesDateCourte reglages(u"M/d/yyyy", u'/');
        EXPECT_EQ("03/12/2024", EnUtf8(DateFormat::DateEnChaine(date, {dfAnnee4Digits})));
        // The month comes first here, so 03/12 is still 12 March, a Tuesday, and the day name
        // stays French.
        EXPECT_EQ("mar. 03/12", EnUtf8(DateFormat::DateEnChaine(date, {dfPrefixeNomJour})));
    }
}

TEST(DateFormat, HeuresEtHeuresCumulees) {
    SousChaqueLocale([](const char* locale) {
        const TDateTime t = Moment(2024, 3, 12, 8, 30, 15);
        // The time is shown with or without dfAvecHeures; of the options tried here, only
        // dfAvecSecondes changes the text.
        EXPECT_EQ("08:30", EnUtf8(DateFormat::HeureEnChaine(t, {}))) << locale;
        EXPECT_EQ("08:30", EnUtf8(DateFormat::HeureEnChaine(t, {dfAvecHeures}))) << locale;
        EXPECT_EQ("08:30:15", EnUtf8(DateFormat::HeureEnChaine(t, {dfAvecSecondes}))) << locale;
        EXPECT_EQ("00:00", EnUtf8(DateFormat::HeureEnChaine(0.0, {}))) << locale;

        struct Cas {
            double Valeur;
            const char *SansSecondes, *AvecSecondes;
        };
        // One hour, minute and second as fractions of a day, the unit of the values below.
        const double h = 1.0 / 24, mn = h / 60, s = mn / 60;
        // Whole days are turned into hours instead of being dropped: 1.5 days and 3 minutes give
        // 36h03, and 100 days give 2400h00. The last value is 0.4 ms short of two days: it must be
        // rounded before it is split, otherwise it would show 47h59.
        const Cas cas[] = {
            {1.5 + 3 * mn + 7 * s, "36h03", "36h03mn07s"},
            {0, "00h00", "00h00mn00s"},
            {0.25, "06h00", "06h00mn00s"},
            {9 * h + 5 * mn, "09h05", "09h05mn00s"},
            {100, "2400h00", "2400h00mn00s"},
            {2 - 0.4 / 86400000.0, "48h00", "48h00mn00s"}, // rounded to the millisecond
        };
        for (const Cas& c : cas) {
            EXPECT_EQ(c.SansSecondes, EnUtf8(DateFormat::HeuresCumuleesEnChaine(c.Valeur, {})))
                << locale << " " << c.Valeur;
            EXPECT_EQ(c.AvecSecondes,
                      EnUtf8(DateFormat::HeuresCumuleesEnChaine(c.Valeur, {dfAvecSecondes})))
                << locale << " " << c.Valeur;
        }
    });
}

TEST(DateFormat, Periodes) {
    struct Cas {
        TDateTime Debut, Fin;
        TypeDateTimeFormat Options;
        String Attendu;
    };
    const TypeDateTimeFormat annee{dfAnnee4Digits};
    const TypeDateTimeFormat heures{dfAnnee4Digits, dfAvecHeures};
    const TypeDateTimeFormat secondes{dfAnnee4Digits, dfAvecHeures, dfAvecSecondes};
    // Two moments on the same day share one date, followed by "de ... à ..." if hours are asked
    // for, or by a single "à" if both are equal. On different days each end gets its own date and
    // time, even when they are two hours apart, as from 23:00 to 01:00. In the last case the end
    // is left out and the text is that of the start alone.
    const Cas cas[] = {
        {Moment(2024, 3, 12, 8, 30), Moment(2024, 3, 12, 10), annee, u"12/03/2024"},
        {Moment(2024, 3, 12, 8, 30), Moment(2024, 3, 12, 10), heures,
         u"12/03/2024 de 08:30 à 10:00"},
        {Moment(2024, 3, 12, 8, 30, 15), Moment(2024, 3, 12, 10), secondes,
         u"12/03/2024 de 08:30:15 à 10:00:00"},
        {Moment(2024, 3, 12, 8, 30), Moment(2024, 3, 12, 8, 30), heures, u"12/03/2024 à 08:30"},
        {Moment(2024, 3, 12, 8, 30), Moment(2024, 3, 14), annee, u"du 12/03/2024 au 14/03/2024"},
        {Moment(2024, 3, 12, 23), Moment(2024, 3, 13, 1), heures,
         u"du 12/03/2024 à 23:00 au 13/03/2024 à 01:00"},
        {Moment(2024, 3, 12),
         Moment(2024, 3, 14),
         {dfPrefixeNomJourLong},
         u"du mardi 12/03 au jeudi 14/03"},
        // Seconds alone do not ask for the time range.
        {Moment(2024, 3, 12, 8, 30),
         Moment(2024, 3, 12, 10),
         {dfAnnee4Digits, dfAvecSecondes},
         u"12/03/2024 à 08:30:00"},
    };
    SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas)
            EXPECT_EQ(EnUtf8(c.Attendu),
                      EnUtf8(DateFormat::PeriodeEnChaine(c.Debut, c.Fin, c.Options)))
                << locale << " " << EnUtf8(c.Attendu);
    });
}

TEST(DateFormat, MotifsDeDateHeure) {
    struct Cas {
        const char16_t* Motif;
        String Attendu;
    };
    // Letters count in either case, and "mm" means minutes after an hour but the month elsewhere.
    // Text in single or double quotes is copied as it is. Unlike "/", the "-" of the last pattern
    // is not replaced by the separator.
    const Cas cas[] = {
        {u"d/m/yy", u"5.2.24"}, // "/" is the settings' separator
        {u"dd/mm/yyyy", u"05.02.2024"},
        {u"dddd d mmmm yyyy", u"lundi 5 février 2024"},
        {u"ddd d mmm", u"lun. 5 févr."},
        {u"hh:mm", u"07:04"}, // minutes after an hour
        {u"h:n:s.zzz", u"7:4:9.031"},
        {u"HH:NN:SS", u"07:04:09"},
        {u"'le' dd \"à\" hh", u"le 05 à 07"},
        {u"yyyy-mm-dd", u"2024-02-05"},
    };
    // A local copy passed as an argument: setting its separator to "." leaves the process-wide
    // settings alone.
    TFormatSettings reglages = TFormatSettings::FrancaisFrance();
    reglages.DateSeparator = u'.';
    // Day, month, hour, minute and second all have one digit, so that "d" (5) and "dd" (05) give
    // different texts; 31 ms shows the padding of "zzz" to 031.
    const TDateTime t = Moment(2024, 2, 5, 7, 4, 9, 31);
    SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas)
            EXPECT_EQ(EnUtf8(c.Attendu),
                      EnUtf8(DateFormat::FormaterDateHeure(c.Motif, t, reglages)))
                << locale << " " << EnUtf8(c.Motif);
    });
}

TEST(DateFormat, DateSaisieDecomposee) {
    struct Cas {
        String Saisie;
        TDate Attendu;
    };
    // Parts not typed come back as 0, and so do a month or year typed as zeros. A short year is
    // kept as typed: 24 stays 24, with no century added. Limits apply to the value and not to the
    // number of characters, so a long run of leading zeros is accepted, and 65535 is the largest
    // year a Word can hold.
    const Cas cas[] = {
        {u"12", {0, 0, 12}},
        {u"12/03", {0, 3, 12}},
        {u"12/03/2024", {2024, 3, 12}},
        {u"1/3/24", {24, 3, 1}},
        {u"29/02/2024", {2024, 2, 29}},
        {u"29/02/2000", {2000, 2, 29}},
        {u"29/02", {0, 2, 29}}, // the year is not known yet
        {u"31/12/2024", {2024, 12, 31}},
        {u"30/04/2024", {2024, 4, 30}},
        {u" 12 / 03 / 2024 ", {2024, 3, 12}},
        {u"12/00/0000", {0, 0, 12}}, // the masked edit's empty places
        {u"12/03/", {0, 3, 12}},
        {u"0012/03/2024", {2024, 3, 12}},
        {u"31", {0, 0, 31}},
        {u"12/03/65535", {65535, 3, 12}},
        {u"\t12\t/03/\t2024 ", {2024, 3, 12}},
        {u"00000000000000000012/03", {0, 3, 12}},
    };
    SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas) {
            // The marker 7 and the initial message show that a success overwrites all the outputs:
            // "12" must give month 0 and year 0, not 7, and the message must be emptied.
            TDate d{7, 7, 7};
            String message = u"(inchangé)";
            EXPECT_TRUE(
                DateFormat::DecomposerDateSaisie(c.Saisie, d.Annee, d.Mois, d.Jour, message))
                << locale << " " << EnUtf8(c.Saisie);
            EXPECT_EQ(Texte(c.Attendu), Texte(d)) << locale << " " << EnUtf8(c.Saisie);
            EXPECT_EQ("", EnUtf8(message)) << EnUtf8(c.Saisie);
            // The form without a message must give the same result as the one with it.
            TDate sansMessage{7, 7, 7};
            EXPECT_TRUE(DateFormat::DecomposerDateSaisie(c.Saisie, sansMessage.Annee,
                                                         sansMessage.Mois, sansMessage.Jour));
            EXPECT_EQ(Texte(c.Attendu), Texte(sansMessage));
        }
    });
}

// A date that does not exist is refused, never moved to another one.
TEST(DateFormat, DateSaisieRefusee) {
    struct Cas {
        String Saisie, Message;
    };
    // There are three kinds of message: nothing typed, text that is not a date, and a month or day
    // out of range, with the allowed bounds. A day of 0 gets the plain message. Numbers must be
    // checked before they are narrowed to 16 bits: 65548 - 65536 = 12 would pass as a valid day,
    // and a year of 65536 would become 0, which means not typed. With no year, February goes up to
    // 29; 1900 is not a leap year, so its bound is 28.
    const Cas cas[] = {
        {u"", u"Aucune date n'a été saisie"},
        {u"   ", u"Aucune date n'a été saisie"},
        {u"0/5/2024", u"'0/5/2024' n'est pas une date correcte"},
        {u"00/00/0000", u"'00/00/0000' n'est pas une date correcte"},
        {u"/03/2024", u"'/03/2024' n'est pas une date correcte"},
        {u"abc", u"'abc' n'est pas une date correcte"},
        {u"12/ab/2024", u"'12/ab/2024' n'est pas une date correcte"},
        {u"12/03/2024/5", u"'12/03/2024/5' n'est pas une date correcte"},
        {u"12/-3/2024", u"'12/-3/2024' n'est pas une date correcte"},
        {u"$0C/03/2024", u"'$0C/03/2024' n'est pas une date correcte"},
        {u"12/03/70000", u"'12/03/70000' n'est pas une date correcte"},
        {u"65548/03/2024", u"'65548/03/2024' n'est pas une date correcte"}, // 12 on 16 bits
        {u"12/03/65536", u"'12/03/65536' n'est pas une date correcte"},
        {u"+12/03/2024", u"'+12/03/2024' n'est pas une date correcte"},
        {u"12/0x3/2024", u"'12/0x3/2024' n'est pas une date correcte"},
        {u"12/3 4/2024", u"'12/3 4/2024' n'est pas une date correcte"},
        {u"12/\uFF13/2024", u"'12/\uFF13/2024' n'est pas une date correcte"},
        {u"31/13/2024",
         u"'31/13/2024' n'est pas une date correcte : le mois doit être compris entre 1 et 12"},
        {u"1/99", u"'1/99' n'est pas une date correcte : le mois doit être compris entre 1 et 12"},
        {u"45", u"'45' n'est pas une date correcte : le jour doit être compris entre 1 et 31"},
        {u"32/01",
         u"'32/01' n'est pas une date correcte : le jour doit être compris entre 1 et 31"},
        {u"31/02/2024",
         u"'31/02/2024' n'est pas une date correcte : le jour doit être compris entre 1 et 29"},
        {u"29/02/2023",
         u"'29/02/2023' n'est pas une date correcte : le jour doit être compris entre 1 et 28"},
        {u"29/02/1900",
         u"'29/02/1900' n'est pas une date correcte : le jour doit être compris entre 1 et 28"},
        {u"30/02",
         u"'30/02' n'est pas une date correcte : le jour doit être compris entre 1 et 29"},
        {u"31/04/2024",
         u"'31/04/2024' n'est pas une date correcte : le jour doit être compris entre 1 et 30"},
    };
    SousChaqueLocale([&](const char* locale) {
        for (const Cas& c : cas) {
            TDate d{7, 7, 7};
            String message;
            EXPECT_FALSE(
                DateFormat::DecomposerDateSaisie(c.Saisie, d.Annee, d.Mois, d.Jour, message))
                << locale << " " << EnUtf8(c.Saisie);
            EXPECT_EQ(EnUtf8(c.Message), EnUtf8(message)) << locale;
            // A refusal must leave day, month and year untouched, so a caller keeps its earlier
            // values.
            EXPECT_EQ("7/7/7", Texte(d)) << EnUtf8(c.Saisie);
            EXPECT_FALSE(DateFormat::DecomposerDateSaisie(c.Saisie, d.Annee, d.Mois, d.Jour));
            EXPECT_EQ("7/7/7", Texte(d)) << EnUtf8(c.Saisie);
        }
    });
}

TEST(DateFormat, DateSaisieDansLOrdreDesAutresLocales) {
    {
        const ReglagesDateCourte reglages(u"yyyy-MM-dd", u'-');
        TDate d{};
        // ASSERT stops the test here, since after a refusal the next comparison would only look at
        // old values.
        ASSERT_TRUE(DateFormat::DecomposerDateSaisie(u"2024-03-12", d.Annee, d.Mois, d.Jour));
        EXPECT_EQ("12/3/2024", Texte(d));
        // A missing day becomes the first.
        ASSERT_TRUE(DateFormat::DecomposerDateSaisie(u"2024-03", d.Annee, d.Mois, d.Jour));
        // d still held day 12 from the reading above, so a 1 proves that the day was set and not
        // just left alone.
        EXPECT_EQ("1/3/2024", Texte(d));
        ASSERT_TRUE(DateFormat::DecomposerDateSaisie(u"2024-03-00", d.Annee, d.Mois, d.Jour));
        EXPECT_EQ("1/3/2024", Texte(d));
        // The other separator is not one here.
        EXPECT_FALSE(DateFormat::DecomposerDateSaisie(u"2024/03/12", d.Annee, d.Mois, d.Jour));
        String message;
        EXPECT_FALSE(
            DateFormat::DecomposerDateSaisie(u"2023-02-29", d.Annee, d.Mois, d.Jour, message));
        EXPECT_EQ("'2023-02-29' n'est pas une date correcte : le jour doit être compris entre 1 et "
                  "28",
                  EnUtf8(message));
    }
    {
        const ReglagesDateCourte reglages(u"M/d/yyyy", u'/');
        TDate d{};
        ASSERT_TRUE(DateFormat::DecomposerDateSaisie(u"3/12/2024", d.Annee, d.Mois, d.Jour));
        EXPECT_EQ("12/3/2024", Texte(d));
        ASSERT_TRUE(DateFormat::DecomposerDateSaisie(u"12", d.Annee, d.Mois, d.Jour));
        // With the month first, a lone number is the month: 12 gives December, the missing day
        // becomes 1 and the unknown year stays 0.
        EXPECT_EQ("1/12/0", Texte(d));
        String message;
        // The same text is a valid 13 December where the day comes first; here 13 is read as the
        // month.
        EXPECT_FALSE(
            DateFormat::DecomposerDateSaisie(u"13/12/2024", d.Annee, d.Mois, d.Jour, message));
        EXPECT_EQ("'13/12/2024' n'est pas une date correcte : le mois doit être compris entre 1 et "
                  "12",
                  EnUtf8(message));
    }
}

TEST(DateFormat, DecoderDatePartielleCompleteCeQuiEstTape) {
    struct TCas {
        const char16_t* Saisie;
        bool Lu;
        Word Annee, Mois, Jour;
    };
    // This reading corrects where DecomposerDateSaisie refuses: in "45/13" the day is brought to
    // 31 and the month to 12, and a day of 0 becomes 1. A month of 0 stays 0, as for a month not
    // typed. Only an unreadable first piece makes the call fail.
    const TCas cas[] = {
        {u"12", true, 0, 0, 12},     {u"3/4", true, 0, 4, 3}, {u"3/4/2024", true, 2024, 4, 3},
        {u"45/13", true, 0, 12, 31},                          // brought into range
        {u"0/0", true, 0, 0, 1},     {u"3/x", true, 0, 0, 3}, // a later piece that is not a number
                                                              // is not typed
        {u"x/4", false, 0, 0, 0},    {u"", false, 0, 0, 0},
    };
    for (const TCas& c : cas) {
        // 99 is none of the expected results, so it shows whether the call wrote to its outputs.
        Word a = 99, m = 99, j = 99;
        EXPECT_EQ(c.Lu, DateFormat::DecoderDatePartielle(c.Saisie, a, m, j))
            << plateforme::EnUtf8(c.Saisie);
        // After a success all three outputs are set, with 0 for the month or year that was not
        // typed.
        if (c.Lu) {
            EXPECT_EQ(c.Annee, a);
            EXPECT_EQ(c.Mois, m);
            EXPECT_EQ(c.Jour, j);
        } else {
            EXPECT_EQ(99, a);
        }
    }
}
