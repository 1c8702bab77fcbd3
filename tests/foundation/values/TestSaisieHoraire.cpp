#include "foundation/values/SaisieHoraire.h"

#include "platform/rtl/Format.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <string>

using essais::SousChaqueLocale;

namespace {

using TStatut = TSaisieHoraire::TypeErreurSaisieHoraire;

TypeDuree HeuresMinutes(int AHeures, int AMinutes) {
    return (AHeures * 60.0 + AMinutes) / 1440;
}

struct Cas {
    const char16_t* Texte;
    TStatut Attendu;
    TypeDuree Duree; // what ADureeSaisie holds afterwards
};

template <size_t N>
void Verifier(const Cas (&ACas)[N], TypeOptionsSaisieDuree AOptions, TypeDuree AMin, TypeDuree AMax,
              TypeDuree ASequence = 0) {
    SousChaqueLocale([&] {
        for (const Cas& c : ACas) {
            TypeDuree lue = -99;
            EXPECT_EQ(c.Attendu,
                      TSaisieHoraire::ValiderSaisie(c.Texte, AOptions, AMin, AMax, ASequence, lue))
                << plateforme::EnUtf8(c.Texte);
            EXPECT_DOUBLE_EQ(c.Duree, lue) << plateforme::EnUtf8(c.Texte);
        }
    });
}

constexpr TStatut esAucune = TSaisieHoraire::esAucune;
constexpr TStatut esFormatInvalide = TSaisieHoraire::esFormatInvalide;
constexpr TStatut esDureeHorsLimite = TSaisieHoraire::esDureeHorsLimite;

} // namespace

TEST(SaisieHoraire, HeuresEtMinutesAvecUnMaximumDeVingtQuatreHeures) {
    const Cas cas[] = {
        {u"7", esAucune, HeuresMinutes(7, 0)},
        {u"23", esAucune, HeuresMinutes(23, 0)},
        {u"24", esDureeHorsLimite, HeuresMinutes(24, 0)},
        {u"99", esDureeHorsLimite, HeuresMinutes(99, 0)}, // below 100: hours
        {u"100", esAucune, HeuresMinutes(1, 0)},
        {u"730", esAucune, HeuresMinutes(7, 30)},
        {u"0730", esAucune, HeuresMinutes(7, 30)},
        {u"030", esAucune, HeuresMinutes(0, 30)},
        {u"0", esAucune, 0},
        {u"7h", esAucune, HeuresMinutes(7, 0)},
        {u"7h30", esAucune, HeuresMinutes(7, 30)},
        {u" 7 h 30 ", esAucune, HeuresMinutes(7, 30)},
        {u"7:30", esAucune, HeuresMinutes(7, 30)},
        {u"+7h30", esAucune, HeuresMinutes(7, 30)},
        {u"- 7h30", esAucune, -HeuresMinutes(7, 30)},
        {u"\t-\n7h30", esAucune, -HeuresMinutes(7, 30)},
        {u"0760", esFormatInvalide, 0},
        {u"7h75", esFormatInvalide, 0},
        {u"7h60", esFormatInvalide, 0},
        {u"1:2:3", esFormatInvalide, 0},
        {u"", esFormatInvalide, 0},
        {u" \t\r\n", esFormatInvalide, 0},
        {u"+", esFormatInvalide, 0},
        {u"- ", esFormatInvalide, 0},
        {u"h7", esFormatInvalide, 0},
        {u",5", esFormatInvalide, 0},
        // Past the limit of a run of digits: out of range at once, nothing read.
        {u"35204650", esDureeHorsLimite, 0},
        {u"7h35204650", esDureeHorsLimite, 0},
    };
    Verifier(cas, {}, -1, 1);
}

TEST(SaisieHoraire, LimitesMinimumIncluseMaximumExclu) {
    const Cas cas[] = {
        {u"- 7h30", esDureeHorsLimite, -HeuresMinutes(7, 30)},
        {u"0", esAucune, 0},
        {u"1h", esAucune, HeuresMinutes(1, 0)},
        {u"9h59", esAucune, HeuresMinutes(9, 59)},
        {u"10h", esDureeHorsLimite, HeuresMinutes(10, 0)},
    };
    Verifier(cas, {}, 0, HeuresMinutes(10, 0));
    // A number below the maximum in hours stays hours, even past 100.
    const Cas grands[] = {
        {u"2400", esAucune, HeuresMinutes(2400, 0)},
        {u"02400", esAucune, HeuresMinutes(24, 0)},
    };
    Verifier(grands, {}, 0, 200);
}

TEST(SaisieHoraire, CentiemesAvecPointOuVirgule) {
    const Cas cas[] = {
        {u"7.5", esAucune, HeuresMinutes(7, 30)},
        {u"7,5", esAucune, HeuresMinutes(7, 30)},
        {u"7", esAucune, HeuresMinutes(7, 0)},
        {u" 1,25 ", esAucune, HeuresMinutes(1, 15)},
        {u"-1,25", esAucune, -HeuresMinutes(1, 15)},
        {u"24", esDureeHorsLimite, 1},
        {u"7.5.3", esFormatInvalide, 0},
        {u"7;5", esFormatInvalide, 0},
        {u"7h30", esFormatInvalide, 0},
        {u"7,5h", esFormatInvalide, 0},
    };
    Verifier(cas, {SD_EnCentieme}, -1, 1);
    // The hundredths win over the sequences.
    Verifier(cas, {SD_EnCentieme, SD_EnSequence}, -1, 1, 0.5);
}

TEST(SaisieHoraire, SequencesDecimales) {
    const TypeDuree sequence = 55.0 / 1440;
    const Cas cas[] = {
        {u"2", esAucune, 2 * sequence},          {u"1,5", esAucune, 1.5 * sequence},
        {u"1.5", esAucune, 1.5 * sequence},      {u"30", esDureeHorsLimite, 30 * sequence},
        {u"1,5 séquences", esFormatInvalide, 0},
    };
    Verifier(cas, {SD_EnSequence}, 0, 1, sequence);
}

TEST(SaisieHoraire, SeparateurDecimalDeLaLocaleUtilisateur) {
    const Char avant = FormatSettings.DecimalSeparator;
    FormatSettings.DecimalSeparator = u'\'';
    const Cas cas[] = {
        {u"7'5", esAucune, HeuresMinutes(7, 30)},
        {u"7,5", esAucune, HeuresMinutes(7, 30)},
        {u"7.5", esAucune, HeuresMinutes(7, 30)},
    };
    Verifier(cas, {SD_EnCentieme}, -1, 1);
    FormatSettings.DecimalSeparator = avant;
}
