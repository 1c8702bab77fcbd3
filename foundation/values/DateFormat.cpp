/*
 * Turns dates, times and periods into text, and typed dates back into numbers. Both decoders split
 * the input at the separator of the global FormatSettings, read the pieces with LireMorceau and
 * put them in order with RangerNombresDate; DecomposerDateSaisie refuses wrong input with a
 * message, while DecoderDatePartielle brings numbers into range. For output, PeriodeEnChaine
 * combines DateEnChaine and HeureEnChaine, which choose a pattern for FormaterDateHeure.
 * FormatSettings is read at each call and without a lock, so a change to it shows in the next
 * result.
 */
#include "foundation/values/DateFormat.h"

#include "foundation/values/Times.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

KT_CHAINE_RESSOURCE(RS_ALHeure, u"à");
KT_CHAINE_RESSOURCE(RS_DuAu, u"du %s au %s");
KT_CHAINE_RESSOURCE(RS_EntreLesHeures, u"%s de %s à %s");
KT_CHAINE_RESSOURCE(RS_DateSaisieAbsente, u"Aucune date n'a été saisie");
KT_CHAINE_RESSOURCE(RS_DateSaisieIncorrecte_S, u"'%s' n'est pas une date correcte");
KT_CHAINE_RESSOURCE(RS_DateSaisieMoisIncorrect_S,
                    u"'%s' n'est pas une date correcte : le mois doit être compris entre 1 et 12");
KT_CHAINE_RESSOURCE(RS_DateSaisieJourIncorrect_SD,
                    u"'%s' n'est pas une date correcte : le jour doit être compris entre 1 et %d");

namespace {

enum class TOrdreDate { AnneeMoisJour, JourMoisAnnee, MoisJourAnnee };

// The order of the locale's short date, from where its letters first appear.
TOrdreDate OrdreDateCourte() {
    const String format = plateforme::MajusculesAscii(FormatSettings.ShortDateFormat);
    const auto position = [&](Char ALettre) -> size_t {
        const size_t p = format.find(ALettre);
        // Positions count from 1, and 0 means that the letter is missing. "dd/mm/yyyy" gives 1 for
        // D, 4 for M and 7 for Y, hence day, month, year.
        return p == String::npos ? 0 : p + 1;
    };
    const size_t j = position(u'D'), m = position(u'M'), a = position(u'Y');
    if (a < m && m < j) return TOrdreDate::AnneeMoisJour;
    if (j < m && m < a) return TOrdreDate::JourMoisAnnee;
    // Any order not recognised above ends here too, year-day-month for instance.
    return TOrdreDate::MoisJourAnnee;
}

// The three numbers of a date typed, as year, month and day in the short date's order.
void RangerNombresDate(const Word (&ANombres)[3], Word& AAnnee, Word& AMois, Word& AJour) {
    // Typed as 3, 4 and 2026, the date is 3 April when the day comes first and 4 March when the
    // month does.
    switch (OrdreDateCourte()) {
    case TOrdreDate::AnneeMoisJour:
        AAnnee = ANombres[0], AMois = ANombres[1], AJour = ANombres[2];
        break;
    case TOrdreDate::JourMoisAnnee:
        AJour = ANombres[0], AMois = ANombres[1], AAnnee = ANombres[2];
        break;
    default:
        AMois = ANombres[0], AJour = ANombres[1], AAnnee = ANombres[2];
        break;
    }
}

Char MinusculeAscii(Char c) {
    return c >= u'A' && c <= u'Z' ? static_cast<Char>(c - u'A' + u'a') : c;
}

void AjouterNombre(String& ATexte, int64_t AValeur, int AChiffres) {
    // The sign goes before the padding and is not counted in the width: -5 on 4 digits gives
    // "-0005".
    if (AValeur < 0) {
        ATexte.push_back(u'-');
        AValeur = -AValeur;
    }
    const String chiffres = IntToStr(AValeur);
    // The difference is signed because the number may be longer than the width: 12 on 1 digit
    // gives -1, so no zero is added, where an unsigned value would wrap round.
    for (auto n = static_cast<ptrdiff_t>(AChiffres) - static_cast<ptrdiff_t>(chiffres.size());
         n > 0; --n)
        ATexte.push_back(u'0');
    ATexte += chiffres;
}

// 0 for Sunday, as the settings' day names are kept.
int JourSemaine(const plateforme::TElementsDateHeure& AElements) {
    // JourDeLaSemaine counts from 1 for Sunday; the day-name arrays are indexed from 0.
    return plateforme::JourDeLaSemaine(plateforme::DateTimeDepuisElements(
               AElements.Annee, AElements.Mois, AElements.Jour, 0, 0, 0, 0)) -
           1;
}

const TFormatSettings& ReglagesInvariants() {
    static const TFormatSettings reglages = TFormatSettings::Invariant();
    return reglages;
}

bool Blanc(Char c) {
    return c == u' ' || c == u'\t';
}

// One piece of a typed date: absent (blank), a number of 16 bits, or not a number.
enum class TLecture { Absent, Nombre, Incorrect };

// Blanks around the number are ignored: " 07 " gives 7. AValeur is 0 for an absent or incorrect
// piece as well as for a typed 0, so only the result tells them apart.
TLecture LireMorceau(std::u16string_view AMorceau, Word& AValeur) {
    size_t debut = 0, fin = AMorceau.size();
    while (debut < fin && Blanc(AMorceau[debut]))
        ++debut;
    while (fin > debut && Blanc(AMorceau[fin - 1]))
        --fin;
    AValeur = 0;
    if (debut == fin) return TLecture::Absent;
    uint64_t valeur;
    // Beyond 16 bits the number would be cut into another date.
    if (!plateforme::LireNaturel(AMorceau.substr(debut, fin - debut), {.Maximum = 0xFFFF}, valeur))
        return TLecture::Incorrect;
    AValeur = static_cast<Word>(valeur);
    return TLecture::Nombre;
}

int JoursDuMois(Word AMois, Word AAnnee) {
    // February has 29 days here because the table serves it only when the year is not known; 29
    // February is then accepted.
    static constexpr int kJours[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An unknown month allows the longest length. Other values index the table, so the caller must
    // have refused months above 12.
    if (AMois == 0) return 31;
    if (AMois != 2 || AAnnee == 0) return kJours[AMois - 1];
    return plateforme::JoursDansLeMois(AAnnee, AMois);
}

} // namespace

namespace DateFormat {

String FormaterDateHeure(std::u16string_view AFormat, TDateTime AValeur,
                         const TFormatSettings& AReglages) {
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(AValeur);
    String texte;
    // "m" right after an hour stands for the minutes.
    bool apresHeure = false;
    size_t i = 0;
    while (i < AFormat.size()) {
        const Char c = AFormat[i];
        if (c == u'\'' || c == u'"') {
            // Quoted text is copied without its quotes. When the closing quote is missing, the
            // rest of the format is taken and the loop ends.
            size_t fin = AFormat.find(c, i + 1);
            if (fin == std::u16string_view::npos) fin = AFormat.size();
            texte.append(AFormat.substr(i + 1, fin - i - 1));
            i = fin + 1;
            continue;
        }
        // These two are placeholders, not literals: with "-" as date separator, "dd/mm" gives
        // "03-04". A real slash has to be quoted.
        if (c == u'/' || c == u':') {
            texte.push_back(c == u'/' ? AReglages.DateSeparator : AReglages.TimeSeparator);
            ++i;
            continue;
        }
        const Char lettre = MinusculeAscii(c);
        // The length of the run selects the form, whatever the case of its letters: "dD" counts as
        // 2.
        size_t n = 1;
        while (i + n < AFormat.size() && MinusculeAscii(AFormat[i + n]) == lettre)
            ++n;
        bool heure = false;
        switch (lettre) {
        case u'd':
            // For day 5, "d" gives "5" and "dd" gives "05"; three letters give the short name,
            // four or more the long one.
            if (n <= 2)
                AjouterNombre(texte, e.Jour, static_cast<int>(n));
            else
                texte += n == 3 ? AReglages.ShortDayNames[JourSemaine(e)]
                                : AReglages.LongDayNames[JourSemaine(e)];
            break;
        case u'm':
            if (apresHeure && n <= 2)
                AjouterNombre(texte, e.Minute, static_cast<int>(n));
            else if (n <= 2)
                AjouterNombre(texte, e.Mois, static_cast<int>(n));
            else
                texte += n == 3 ? AReglages.ShortMonthNames[e.Mois - 1]
                                : AReglages.LongMonthNames[e.Mois - 1];
            break;
        case u'y':
            // One or two letters give two digits, so 2005 becomes "05"; three or more give at
            // least four. The absolute value keeps a minus sign out of the short form.
            if (n <= 2)
                AjouterNombre(texte, std::abs(e.Annee) % 100, 2);
            else
                AjouterNombre(texte, e.Annee, 4);
            break;
        case u'h':
            AjouterNombre(texte, e.Heure, n == 1 ? 1 : 2);
            heure = true;
            break;
        case u'n':
            AjouterNombre(texte, e.Minute, n == 1 ? 1 : 2);
            break;
        case u's':
            AjouterNombre(texte, e.Seconde, n == 1 ? 1 : 2);
            break;
        case u'z':
            // For 7 milliseconds, "z" and "zz" give "7" and "zzz" gives "007".
            AjouterNombre(texte, e.Milliseconde, n < 3 ? 1 : 3);
            break;
        default:
            // Any other character is copied with its own case, one at a time.
            texte.push_back(c);
            ++i;
            continue;
        }
        // Quotes, separators and plain characters skip this line, so the flag survives them: in
        // "hh:mm" the "mm" is still the minutes. In "hh:nn mm" the "nn" clears it and "mm" is the
        // month.
        apresHeure = heure;
        i += n;
    }
    return texte;
}

Boolean DecomposerDateSaisie(const String& ASaisie, Word& AAnnee, Word& AMois, Word& AJour) {
    String message;
    return DecomposerDateSaisie(ASaisie, AAnnee, AMois, AJour, message);
}

Boolean DecomposerDateSaisie(const String& ASaisie, Word& AAnnee, Word& AMois, Word& AJour,
                             String& AMessageErreur) {
    AMessageErreur.clear();
    const std::u16string_view saisie(ASaisie);
    // The first piece, the second and the rest.
    std::u16string_view morceaux[3];
    int nombreMorceaux = 0;
    size_t debut = 0;
    // At most two cuts are made, so a further separator stays in the third piece: "1/2/3/4" leaves
    // "3/4", which is refused as not a number.
    while (nombreMorceaux < 2) {
        const size_t p = saisie.find(FormatSettings.DateSeparator, debut);
        if (p == std::u16string_view::npos) break;
        morceaux[nombreMorceaux++] = saisie.substr(debut, p - debut);
        debut = p + 1;
    }
    morceaux[nombreMorceaux++] = saisie.substr(debut);

    Word nombres[3] = {0, 0, 0};
    TLecture lectures[3] = {TLecture::Absent, TLecture::Absent, TLecture::Absent};
    for (int i = 0; i < nombreMorceaux; ++i)
        lectures[i] = LireMorceau(morceaux[i], nombres[i]);
    // Only an input that is blank throughout counts as nothing typed; a lone separator makes two
    // pieces and gets the incorrect-date message below.
    if (nombreMorceaux == 1 && lectures[0] == TLecture::Absent) {
        AMessageErreur = RS_DateSaisieAbsente;
        return false;
    }
    const String incorrecte = Format(RS_DateSaisieIncorrecte_S, {ASaisie});
    // The first number is required, whatever it stands for in the current order. An incorrect
    // first piece also left 0 here, and an untouched mask such as "00/00/0000" is refused in the
    // same way.
    if (nombres[0] == 0) {
        AMessageErreur = incorrecte;
        return false;
    }
    for (const TLecture lecture : lectures)
        if (lecture == TLecture::Incorrect) {
            AMessageErreur = incorrecte;
            return false;
        }

    Word annee, mois, jour;
    RangerNombresDate(nombres, annee, mois, jour);
    // 0 stands for a number not typed (the masked edits show empty places as "0").
    if (mois > 12) {
        AMessageErreur = Format(RS_DateSaisieMoisIncorrect_S, {ASaisie});
        return false;
    }
    // A missing day becomes 1, but a missing month or year is returned as 0 for the caller to
    // complete. With the year first, "2026/3" gives 2026, 3 and 1; with the day first, "15/3"
    // gives year 0.
    if (jour == 0) jour = 1;
    // The month is at most 12 by now, as JoursDuMois needs. For February 2026 it returns 28, so
    // day 30 is refused and the message quotes 28.
    const int joursMax = JoursDuMois(mois, annee);
    if (jour > joursMax) {
        AMessageErreur = Format(RS_DateSaisieJourIncorrect_SD, {ASaisie, joursMax});
        return false;
    }
    // The results are written only here, so after a refusal the caller's variables keep their
    // values.
    AAnnee = annee;
    AMois = mois;
    AJour = jour;
    return true;
}

Boolean DecoderDatePartielle(const String& ASaisie, Word& AAnnee, Word& AMois, Word& AJour) {
    const std::u16string_view saisie(ASaisie);
    Word nombres[3] = {0, 0, 0};
    size_t debut = 0;
    for (int i = 0; i < 3; ++i) {
        // The third piece takes all the rest without looking for another separator.
        const size_t p =
            i < 2 ? saisie.find(FormatSettings.DateSeparator, debut) : std::u16string_view::npos;
        const std::u16string_view morceau =
            saisie.substr(debut, p == std::u16string_view::npos ? p : p - debut);
        // A later piece that is not a number counts as not typed.
        if (LireMorceau(morceau, nombres[i]) != TLecture::Nombre && i == 0) return false;
        if (p == std::u16string_view::npos) break;
        debut = p + 1;
    }
    Word annee, mois, jour;
    RangerNombresDate(nombres, annee, mois, jour);
    AAnnee = annee;
    // 0 is kept so that the caller can see that no month was typed; 14 becomes 12.
    AMois = mois == 0 ? 0 : std::clamp<Word>(mois, 1, 12);
    // 0 becomes 1 and 45 becomes 31. The length of the month is not taken into account.
    AJour = std::clamp<Word>(jour, 1, 31);
    return true;
}

void FormatsDateCourte(String& AFormatAffichage, String& AMasqueSaisie, String& ATexteVide) {
    const String s(1, FormatSettings.DateSeparator);
    const TOrdreDate ordre = OrdreDateCourte();
    if (ordre == TOrdreDate::AnneeMoisJour) {
        // The slashes stay in the display format because FormaterDateHeure replaces them with the
        // separator; the mask and the empty text hold the real separator.
        AFormatAffichage = u"yyyy/mm/dd";
        // The backslash makes the separator a literal of the mask: with "/" the text is
        // "!0000\/90\/90;1;0".
        AMasqueSaisie = u"!0000\\" + s + u"90\\" + s + u"90;1;0";
        ATexteVide = u"0000" + s + u"00" + s + u"00";
        return;
    }
    // Day-first and month-first dates have the same shape, so they share the mask and the empty
    // text; only the display format differs.
    AMasqueSaisie = u"!90\\" + s + u"90\\" + s + u"0000;1;0";
    ATexteVide = u"00" + s + u"00" + s + u"0000";
    AFormatAffichage = ordre == TOrdreDate::JourMoisAnnee ? u"dd/mm/yyyy" : u"mm/dd/yyyy";
}

String HeuresCumuleesEnChaine(TDateTime AValeur, TypeDateTimeFormat AOptions) {
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(AValeur);
    // Whole days of the decoded value, so that the hours carry as the decoding does.
    const auto jours = static_cast<int64_t>(
        plateforme::DateTimeDepuisElements(e.Annee, e.Mois, e.Jour, 0, 0, 0, 0).Valeur);
    // A value of 1.5 has 1 whole day and 12 hours, which makes 36. If decoding rounds a value just
    // under 2 up to midnight, the result is 48 hours, where truncating the value itself would give
    // 24.
    const int64_t heures = jours * 24 + e.Heure;
    // Two digits are a minimum: 120 hours are written in full.
    if (AOptions.Contient(dfAvecSecondes))
        return Format(u"%.2d%s%.2d%s%.2d%s",
                      {heures, Times::SeparateurHeures, e.Minute, Times::UniteMinutes, e.Seconde,
                       Times::UniteSecondes});
    return Format(u"%.2d%s%.2d", {heures, Times::SeparateurHeures, e.Minute});
}

String HeureEnChaine(TDateTime AValeur, TypeDateTimeFormat AOptions) {
    // The invariant settings keep the time separator independent of FormatSettings, unlike the
    // date in DateEnChaine.
    return FormaterDateHeure(AOptions.Contient(dfAvecSecondes) ? u"hh:nn:ss" : u"hh:nn", AValeur,
                             ReglagesInvariants());
}

String DateEnChaine(TDateTime AValeur, TypeDateTimeFormat AOptions) {
    String format, masque, vide;
    FormatsDateCourte(format, masque, vide);
    // The short day name wins when both prefixes are requested.
    if (AOptions.Contient(dfPrefixeNomJour))
        format.insert(0, u"ddd ");
    else if (AOptions.Contient(dfPrefixeNomJourLong))
        format.insert(0, u"dddd ");
    // Two digits win over four when both are requested, and with neither option the year is left
    // out.
    if (AOptions.Contient(dfAnnee2Digits)) {
        const size_t p = format.find(u"yyyy");
        if (p != String::npos) format.replace(p, 4, u"yy");
    } else if (!AOptions.Contient(dfAnnee4Digits)) {
        // The year goes together with its separator, five characters in either position:
        // "dd/mm/yyyy" becomes "dd/mm" and "yyyy/mm/dd" becomes "mm/dd".
        size_t p = format.find(u"/yyyy");
        if (p == String::npos) p = format.find(u"yyyy/");
        if (p != String::npos) format.erase(p, 5);
    }
    String date = FormaterDateHeure(format, AValeur, FormatSettings);
    // Asking for seconds is enough to add the time, even without dfAvecHeures.
    if (AOptions.Contient(dfAvecHeures) || AOptions.Contient(dfAvecSecondes))
        return Format(u"%s %s %s", {date, RS_ALHeure, HeureEnChaine(AValeur, AOptions)});
    return date;
}

String PeriodeEnChaine(TDateTime ADebut, TDateTime AFin, TypeDateTimeFormat AOptions) {
    // The whole part is the day and the remainder the time of day, so two moments of one day
    // compare equal here.
    const double jourDebut = std::trunc(ADebut.Valeur), jourFin = std::trunc(AFin.Valeur);
    if (jourDebut != jourFin)
        return Format(RS_DuAu, {DateEnChaine(ADebut, AOptions), DateEnChaine(AFin, AOptions)});
    // A NaN time of day counts as different.
    if (AOptions.Contient(dfAvecHeures) && ADebut.Valeur - jourDebut != AFin.Valeur - jourFin) {
        TypeDateTimeFormat sansHeures = AOptions;
        // Both options have to go, since either one would make DateEnChaine add a time. The hours
        // are formatted with the full options and so keep their seconds: "03/04/2026 de 08:00:00 à
        // 12:30:00".
        sansHeures.Exclure(dfAvecHeures).Exclure(dfAvecSecondes);
        return Format(RS_EntreLesHeures,
                      {DateEnChaine(ADebut, sansHeures), HeureEnChaine(ADebut, AOptions),
                       HeureEnChaine(AFin, AOptions)});
    }
    // One day with no hours requested, or with equal times, is written as a single date, followed
    // by its time if the options ask for it.
    return DateEnChaine(ADebut, AOptions);
}

} // namespace DateFormat
