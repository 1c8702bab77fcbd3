/*
 * Checks the duration formatters in both directions, text from duration and duration from text,
 * along with the errors they report. A duration is a double counted in days, so 1.5 is a day and a
 * half and 7.5 / 24 is seven and a half hours. The tests build a formatter with its units and
 * separator, then hand tables of cases to three helpers that run them through SousChaqueLocale,
 * with the same expected text whatever the locale. Reading returns a null reference on success and
 * an IErreur on refusal, and the helpers check the duration left behind in both cases. The
 * sequences and places formatters keep a length as state, so there the order of setter calls and
 * checks matters. The last test sends an error through the binary formatter and back.
 */
#include "serialization/values/FormateurDuree.h"

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Format.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/serialization/formats/EssaisFormateurs.h"
#include "tests/support/DureesEssai.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using essais::Minutes;
using essais::Secondes;
using essais::SousChaqueLocale;

namespace {

constexpr double kInfini = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Turns the UTF-16 text into a std::string so that it can be streamed into the messages of failed
// assertions.
std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// The sentence shared by the refusals. It quotes the text exactly as it was given, spaces
// included, so " ( " comes back between the quotes with its spaces.
String MessageSimple(const String& AChaine) {
    return u"Impossible de convertir en durée la chaîne \"" + AChaine + u"\".";
}

// Some refusals explain themselves: the detail follows the common sentence after one space. Cases
// built with MessageSimple therefore also check that no detail was added.
String MessageAvecDetail(const String& AChaine, const String& ADetail) {
    return MessageSimple(AChaine) + u" " + ADetail;
}

// A duration in days and the text it must be written as. An empty text is a real expectation, used
// for durations that a formatter does not write.
struct CasEcriture {
    TypeDuree D;
    const char16_t* Attendu;
};

struct CasLecture {
    const char16_t* Texte;
    TypeDuree Attendu;
};

// Message is an owned String because it is assembled by the two functions above, while Texte is a
// bare pointer: the text it points to must live until the helper returns.
struct CasErreur {
    const char16_t* Texte;
    String Message;
};

void VerifierEcritures(TCustomFormateurDuree& AFormateur, std::initializer_list<CasEcriture> ACas) {
    SousChaqueLocale([&] {
        for (const CasEcriture& c : ACas)
            EXPECT_EQ(c.Attendu, AFormateur.DureeEnChaine(c.D)) << c.D;
    });
}

// Exact durations: the formatters compute them from whole counts.
void VerifierLectures(TCustomFormateurDuree& AFormateur, std::initializer_list<CasLecture> ACas) {
    SousChaqueLocale([&] {
        for (const CasLecture& c : ACas) {
            // No table expects -99, so a reader that reports success without storing a duration
            // fails the comparison below.
            TypeDuree d = -99;
            // A null reference is the sign of success; the message is fetched for the failure
            // output when there is an error.
            const Ref<IErreur> erreur = AFormateur.TryChaineEnDuree(c.Texte, d);
            EXPECT_FALSE(erreur) << U8(c.Texte) << " : " << U8(erreur ? erreur->GetMessage() : u"");
            EXPECT_EQ(c.Attendu, d) << U8(c.Texte);
        }
    });
}

// Checks the whole contract of a refusal: an error object is returned, its message and class are
// the expected ones, and the duration is set to NaN.
void VerifierErreurs(TCustomFormateurDuree& AFormateur, std::initializer_list<CasErreur> ACas) {
    SousChaqueLocale([&] {
        for (const CasErreur& c : ACas) {
            // Starts from an ordinary number so that the NaN found at the end must have been
            // written by the refused reading.
            TypeDuree d = 0;
            const Ref<IErreur> erreur = AFormateur.TryChaineEnDuree(c.Texte, d);
            // Has to stop here when there is no error, since the next lines dereference it. The
            // assertion returns from the lambda, so the cases after this one are not tried in that
            // run.
            ASSERT_TRUE(erreur) << U8(c.Texte);
            EXPECT_EQ(c.Message, erreur->GetMessage()) << U8(c.Texte);
            EXPECT_TRUE(erreur->EstErreur());
            // The error is held by its interface; the cast crosses over to the TObject side of the
            // same object, which knows the name of its class.
            EXPECT_EQ(u"TErreurChaineEnDuree", dynamic_cast<TObject*>(erreur.Get())->ClassName());
            EXPECT_TRUE(std::isnan(d)) << U8(c.Texte);
        }
    });
}

// Forwards the arguments to Creer and puts the object it returns in a PObjet, so a test needs no
// Free for its formatters.
template <class T, class... A>
essais::PObjet<T> Nouveau(A&&... AArguments) {
    return essais::PObjet<T>(Creer<T>(std::forward<A>(AArguments)...));
}

// The duration service's settings: units "h" and "", the locale's thousands separator.
essais::PObjet<TFormateurDureeEnHeuresEtMinutes> HeuresMinutesDuService() {
    // The arguments are the hours unit, the minutes unit and the thousands separator. With an
    // empty minutes unit, 425 minutes are written 7h05 and not 7h05min.
    return Nouveau<TFormateurDureeEnHeuresEtMinutes>(u"h", u"", u" ");
}

} // namespace

TEST(FormateurDuree, GrouperMilliers) {
    struct Cas {
        const char16_t* Texte;
        const char16_t* Separateur;
        const char16_t* Attendu;
    };
    // Groups are counted from the right of the whole part: the sign is not a digit, so -123 stays
    // in one piece, and the decimals are left alone, as in 1 234,5678. The separator may be empty,
    // which changes nothing, or longer than one character.
    const Cas cas[] = {
        {u"1234567", u" ", u"1 234 567"},
        {u"-1234567", u" ", u"-1 234 567"},
        {u"123", u" ", u"123"},
        {u"-123", u" ", u"-123"},
        {u"1234", u" ", u"1 234"},
        {u"1234,5678", u" ", u"1 234,5678"},
        {u"123456,5", u".", u"123.456,5"},
        {u"1234", u"", u"1234"},
        {u"1234567", u"ab", u"1ab234ab567"},
        {u"", u" ", u""},
    };
    SousChaqueLocale([&] {
        for (const Cas& c : cas) {
            EXPECT_EQ(c.Attendu, FormateurDuree::GrouperMilliers(c.Texte, c.Separateur))
                << U8(c.Texte);
            // What the grouping writes, the reverse takes back.
            String chiffres = u"?";
            // chiffres starts as "?" for the sake of the empty text: had the call left its output
            // untouched, the comparison with "" would fail.
            EXPECT_TRUE(FormateurDuree::DegrouperMilliers(c.Attendu, c.Separateur, chiffres))
                << U8(c.Attendu);
            EXPECT_EQ(c.Texte, chiffres) << U8(c.Attendu);
        }
    });
    // A separator anywhere else is refused.
    for (const char16_t* texte : {u"30 2", u"1 2345", u"1234 567", u"1  234", u" 123", u"123 ",
                                  u"1 234,567 8", u"-1 23", u"1 234 56"}) {
        // The texts break the grouping in different ways: a last group of one, two or four digits,
        // a first group of four, two separators in a row, one at either end, or one among the
        // decimals.
        String chiffres;
        EXPECT_FALSE(FormateurDuree::DegrouperMilliers(texte, u" ", chiffres)) << U8(texte);
    }
}

// The duration is rounded to the nearest minute before it is split: 59.5 s is 0.99 minute and
// gives 0h01, 29.9 s gives 0h00. The sign comes from the duration and not from the rounded count,
// so -20 s is written "- 0h00". A duration of exactly minus the tolerance still counts as zero and
// gets no sign. NaN and the infinities give an empty text.
TEST(FormateurDuree, HeuresEtMinutesEcriture) {
    auto f = HeuresMinutesDuService();
    VerifierEcritures(*f, {
                              {Minutes(425), u"7h05"},
                              {Minutes(1234 * 60), u"1 234h00"},
                              {Minutes(1234567 * 60.0 + 59), u"1 234 567h59"},
                              {Minutes(-30), u"- 0h30"},
                              {Minutes(-90), u"- 1h30"},
                              {0, u"0h00"},
                              {Secondes(59.5), u"0h01"},
                              {Secondes(29.9), u"0h00"},
                              {Secondes(-20), u"- 0h00"},
                              {Secondes(-30), u"- 0h00"}, // halves upward: -0.5 min is 0
                              {-Duree::ToleranceNegative, u"0h00"},
                              {kNaN, u""},
                              {kInfini, u""},
                              {-kInfini, u""},
                          });
    // The same formatter with a minutes unit and no thousands separator: the unit is appended to
    // the minutes and 1234 hours stay ungrouped.
    auto avecUnite = Nouveau<TFormateurDureeEnHeuresEtMinutes>(u"h", u"min", u"");
    VerifierEcritures(*avecUnite,
                      {{Minutes(425), u"7h05min"}, {Minutes(1234 * 60), u"1234h00min"}});
}

// A number without a unit is minutes, so "45" is 45 minutes, and after "7h" the minutes may be
// left out. Case and the spaces around the unit do not matter. Parentheses do not change the sign:
// "(7h30)" is positive, and "- (7h30)" is negative because of its minus.
TEST(FormateurDuree, HeuresEtMinutesLecture) {
    auto f = HeuresMinutesDuService();
    VerifierLectures(*f, {
                             {u"7h30", Minutes(450)},
                             {u"7 h 30", Minutes(450)},
                             {u"7H30", Minutes(450)},
                             {u"45", Minutes(45)},
                             {u"7h", Minutes(420)},
                             {u"- 1h", Minutes(-60)},
                             {u"-7h30", Minutes(-450)},
                             {u"+7h30", Minutes(450)},
                             {u"(7h30)", Minutes(450)},
                             {u"- (7h30)", Minutes(-450)},
                             {u"7h30)", Minutes(450)}, // the ')' ends the text
                             {u"7h05", Minutes(425)},
                             {u"1 234h00", Minutes(1234 * 60)},
                             {u"0h00", 0},
                         });
    // Minutes have to stay below 60 even when they stand alone: "90" is refused rather than read
    // as 1h30. Letters that touch are taken as one unit, hence "hh" in the message for "7hh". Once
    // the minutes are read, a further number is refused.
    VerifierErreurs(
        *f,
        {
            {u"90", MessageAvecDetail(u"90", u"Nombre de minutes incorrect \"90\".")},
            {u"7h60", MessageAvecDetail(u"7h60", u"Nombre de minutes incorrect \"60\".")},
            {u"7h) 30", MessageAvecDetail(u"7h) 30", u"Caractère inattendu \")\" après \"7h\".")},
            // A space that does not stand between groups of three digits is no thousands
            // separator: the number ends there and what follows is a second number.
            {u"7 30", MessageSimple(u"7 30")},
            {u"7h1 5", MessageSimple(u"7h1 5")},
            {u"30 2h", MessageSimple(u"30 2h")},
            {u"7hh",
             MessageAvecDetail(u"7hh", u"Séparateur horaire inconnu \"hh\" au lieu de \"h\".")},
            {u"", MessageSimple(u"")},
            {u" ( ", MessageSimple(u" ( ")},
            {u"7h8h", MessageSimple(u"7h8h")},
            {u"7x", MessageSimple(u"7x")},
            {u"abc", MessageSimple(u"abc")},
            {u"7h30 15", MessageSimple(u"7h30 15")},
        });
}

TEST(FormateurDuree, HeuresEtMinutesSansEspaceCommeSeparateurDeMilliers) {
    // With a non-breaking space for the thousands, a space separates the groups.
    auto f = Nouveau<TFormateurDureeEnHeuresEtMinutes>(u"h", u"", u"\u00A0");
    // The 1234 hours are grouped with the non-breaking space itself, and the next check reads that
    // very text back.
    VerifierEcritures(*f, {{Minutes(1234 * 60 + 5), u"1\u00A0234h05"}});
    VerifierLectures(*f, {{u"1\u00A0234h05", Minutes(1234 * 60 + 5)},
                          {u"7 h 30", Minutes(450)},
                          {u"7h 30", Minutes(450)}});
    // An ordinary space is no thousands separator here, yet the result is the same: 30 and 2 are
    // two numbers and not 302.
    VerifierErreurs(*f, {{u"30 2h", MessageSimple(u"30 2h")}});
}

// A thousands separator inside a number is read only where the writing puts one, with the
// service's space and with a non-breaking space alike; '_' stands for the separator.
TEST(FormateurDuree, SeparateurDeMilliersEntreGroupesSeulement) {
    struct Cas {
        const char16_t* Texte;
        TypeDuree Attendu; // NaN: refused with Message
        // Goes through the same replacement of '_' as the text, since some messages quote the
        // separator. Null means the plain message without detail.
        const char16_t* Detail = nullptr;
    };
    // The two kinds of refusal follow from where the number ends. In "30_2h" it ends at 30, valid
    // as minutes, and the second number is what is refused, with the plain message. In "1234_567h"
    // it ends at 1234, because a first group has at most three digits, and 1234 is too many
    // minutes, which gives the detailed message.
    const Cas cas[] = {
        {u"1_234h00", Minutes(1234 * 60)},
        {u"1_234_567h59", Minutes(1234567 * 60.0 + 59)},
        {u"12_345h", Minutes(12345 * 60)},
        {u"123_456h05", Minutes(123456 * 60 + 5)},
        {u"- 1_000h", Minutes(-1000 * 60)},
        {u"30_2h", kNaN},
        {u"30 2h", kNaN},
        {u"30_2", kNaN},
        {u"1_23h", kNaN},
        {u"1_2345h", kNaN},
        {u"1__234h", kNaN},
        {u"1234_567h", kNaN, u"Nombre de minutes incorrect \"1234\"."},
        // Between groups but in the minutes: the separator is the error.
        {u"1_234", kNaN, u"Caractère inattendu \"_\" après \"1\"."},
        {u"7h1_234", kNaN, u"Caractère inattendu \"_\" après \"7h1\"."},
    };
    for (const String separateur : {u" ", u"\u00A0"}) {
        // The table runs once per separator, so a failure has to say which one was in use.
        SCOPED_TRACE(U8(separateur));
        auto f = Nouveau<TFormateurDureeEnHeuresEtMinutes>(u"h", u"", separateur);
        auto hms =
            Nouveau<TFormateurDureeEnHeuresEtMinutesEtSecondes>(u"h", u"mn", u"s", separateur);
        // Returns a copy of the text with '_' replaced by the first character of the separator,
        // which is enough because both separators tried are one character long.
        const auto avec = [&](const char16_t* ATexte) {
            String texte = ATexte;
            for (Char& c : texte)
                if (c == u'_') c = separateur[0];
            return texte;
        };
        for (const Cas& c : cas) {
            const String texte = avec(c.Texte);
            // NaN marks the refused cases and is not equal to itself, so it has to be recognised
            // with isnan rather than with a comparison.
            if (std::isnan(c.Attendu)) {
                const String message =
                    c.Detail ? MessageAvecDetail(texte, avec(c.Detail)) : MessageSimple(texte);
                VerifierErreurs(*f, {{texte.c_str(), message}});
            } else {
                VerifierLectures(*f, {{texte.c_str(), c.Attendu}});
            }
        }
        // c_str() points into temporary strings that last until the end of this statement. The
        // calls must stay inside the argument list: a table built beforehand would keep dangling
        // pointers. The expected duration is 4442400 + 300 + 9 = 4442709 seconds.
        VerifierLectures(
            *hms, {{avec(u"1_234h 05mn 09s").c_str(), Secondes(1234 * 3600.0 + 5 * 60 + 9)}});
        VerifierErreurs(*hms, {{avec(u"30_2h").c_str(), MessageSimple(avec(u"30_2h"))}});
    }
}

TEST(FormateurDuree, HeuresEtMinutesAvecUniteDeMinutes) {
    auto f = Nouveau<TFormateurDureeEnHeuresEtMinutes>(u"h", u"min", u"");
    // The minutes unit is optional after hours, and with it a text may consist of minutes alone.
    VerifierLectures(*f, {{u"7h30min", Minutes(450)},
                          {u"7h30", Minutes(450)},
                          {u"30min", Minutes(30)},
                          // Case is ignored without the Turkish dotted and dotless i.
                          {u"7H30MIN", Minutes(450)}});
    // With no digits between them, "h" and "min" run together into one word, which is reported as
    // the unknown unit "hmin".
    VerifierErreurs(*f, {{u"7hmin", MessageAvecDetail(u"7hmin", u"Unité inconnue \"hmin\", les "
                                                                u"unités connues sont \"h\" et "
                                                                u"\"min\".")},
                         {u"30min 15", MessageSimple(u"30min 15")}});
}

// Here rounding is to the nearest second: 0.4 s gives 00s and 0.5 s gives 01s. Hours are written
// even when they are zero, and the parts are separated by spaces.
TEST(FormateurDuree, HeuresMinutesEtSecondes) {
    auto f = Nouveau<TFormateurDureeEnHeuresEtMinutesEtSecondes>(u"h", u"mn", u"s", u" ");
    VerifierEcritures(*f, {
                              {Secondes(7 * 3600 + 5 * 60 + 9), u"7h 05mn 09s"},
                              {Secondes(-3600), u"- 1h 00mn 00s"},
                              {Secondes(1234 * 3600.0), u"1 234h 00mn 00s"},
                              {Secondes(0.4), u"0h 00mn 00s"},
                              {Secondes(0.5), u"0h 00mn 01s"},
                              {kNaN, u""},
                          });
    // Parts may be left out, but a number without a unit is seconds in this format: "1h 30" is
    // 3600 + 30 = 3630 seconds, where the hours and minutes formatter would read 30 minutes.
    VerifierLectures(*f, {
                             {u"7h 05mn 09s", Secondes(7 * 3600 + 5 * 60 + 9)},
                             {u"45", Secondes(45)},
                             {u"5mn", Secondes(300)},
                             {u"5MN 3S", Secondes(303)},
                             {u"1h 30", Secondes(3630)}, // no unit: seconds
                             {u"- 2h", Secondes(-7200)},
                         });
    // Minutes and seconds stay below 60 even without a larger unit before them. Units must come
    // from the largest to the smallest, without repeats, so "5s 5mn", "1mn 2h" and "5s 5s" are
    // refused.
    VerifierErreurs(
        *f, {
                {u"75", MessageAvecDetail(u"75", u"Nombre de secondes incorrect \"75\".")},
                {u"75mn", MessageAvecDetail(u"75mn", u"Nombre de minutes incorrect \"75\".")},
                {u"7hs", MessageAvecDetail(u"7hs", u"Unité inconnue \"hs\", les unités connues "
                                                   u"sont \"h\", \"mn\" et \"s\".")},
                {u"5s 5mn", MessageSimple(u"5s 5mn")},
                {u"5s 5s", MessageSimple(u"5s 5s")},
                {u"1mn 2h", MessageSimple(u"1mn 2h")},
            });
}

// Writes the hours with two decimals and a comma: 20 minutes are 0.333 hour, so "0,33". The minus
// sign touches the number, unlike "- 0h30" in the hours and minutes format.
TEST(FormateurDuree, NombreDecimalDHeures) {
    auto f = Nouveau<TFormateurDureeEnNombreDecimalDHeures>(u" ");
    VerifierEcritures(*f, {
                              {Minutes(450), u"7,50"},
                              {Minutes(20), u"0,33"},
                              {1234.5 / 24, u"1 234,50"},
                              {-0.5 / 24, u"-0,50"},
                              {0, u"0,00"},
                              {kNaN, u""},
                              {-kInfini, u""},
                          });
    // The number read is hours, so it is divided by 24 to give days: "12" is 0.5. Spaces around
    // the number are accepted.
    VerifierLectures(*f, {
                             {u"7,50", 7.5 / 24},
                             {u"1 234,50", 1234.5 / 24},
                             {u" 7,50 ", 7.5 / 24},
                             {u"-0,5", -0.5 / 24},
                             {u"12", 0.5},
                         });
    // The decimal mark is the comma in any locale, so a point is refused. Spaces inside the number
    // must fit groups of three digits.
    VerifierErreurs(*f, {{u"7.50", MessageSimple(u"7.50")},
                         {u"30 2", MessageSimple(u"30 2")},
                         {u"1234 567,00", MessageSimple(u"1234 567,00")},
                         {u"abc", MessageSimple(u"abc")},
                         {u"INF", MessageSimple(u"INF")},
                         {u"", MessageSimple(u"")}});
}

// Hundredths of an hour are coarser than a minute is exact: 1 minute is 0.0167 hour and is written
// "0,02", which is 1.2 minutes. Reading rounds to whole minutes and so gets 1 back; likewise
// "7,08" is 424.8 minutes and reads as 425.
TEST(FormateurDuree, HeuresEtCentiemes) {
    auto f = Nouveau<TFormateurDureeEnHeuresEtCentiemes>(u"");
    VerifierEcritures(*f, {
                              {Minutes(1), u"0,02"},
                              {Minutes(2), u"0,03"},
                              {Minutes(3), u"0,05"},
                              {Minutes(450), u"7,50"},
                              {Minutes(425), u"7,08"},
                              {Minutes(-1), u"-0,02"},
                              {Minutes(1234 * 60), u"1234,00"},
                              {kInfini, u""},
                          });
    VerifierLectures(*f, {
                             {u"0,02", Minutes(1)},
                             {u"0,03", Minutes(2)},
                             {u"0,05", Minutes(3)},
                             {u"7,50", Minutes(450)},
                             {u"7,08", Minutes(425)},
                             {u"-0,02", Minutes(-1)},
                         });
    // This formatter was built with an empty separator, so even a correctly grouped number is
    // refused.
    VerifierErreurs(*f, {{u"1 234,00", MessageSimple(u"1 234,00")}});
}

// Same hundredths with the useless end removed: 426 minutes are 7.10 hours and give "7,1", and 420
// minutes give "7" without a comma. Zeros that carry value stay, as in "0,02".
TEST(FormateurDuree, CentiemesMinimises) {
    auto f = Nouveau<TFormateurDureeEnHeuresEtCentiemesMinimise>(u"");
    VerifierEcritures(*f, {
                              {Minutes(420), u"7"},
                              {Minutes(426), u"7,1"},
                              {Minutes(450), u"7,5"},
                              {Minutes(1), u"0,02"},
                              {Minutes(-450), u"-7,5"},
                              {Minutes(1234 * 60), u"1234"},
                              {0, u"0"},
                              {kNaN, u""},
                          });
    // Reading is the hundredths'.
    VerifierLectures(*f, {{u"7,5", Minutes(450)}, {u"0,02", Minutes(1)}});
}

// A duration is written as a number of sequences, that is its minutes divided by the length of one
// sequence. The same formatter goes through three lengths here, 0, 60 and 1, and the checks after
// a setter depend on that setter.
TEST(FormateurDuree, Sequences) {
    auto f = Nouveau<TFormateurDureeEnSequences>();
    // The length starts at 0, which stands for undefined: nothing can be divided by it, so writing
    // gives an empty text and reading an error with its own detail.
    EXPECT_EQ(0u, f->GetDureeSequence());
    // No length yet: nothing to write, nothing read.
    VerifierEcritures(*f, {{Minutes(90), u""}});
    VerifierErreurs(
        *f, {{u"1,5", MessageAvecDetail(u"1,5", u"La durée d'une séquence n'est pas définie.")}});

    f->SetDureeSequence(60);
    // With sequences of 60 minutes, 90 minutes are 1.5 sequences. NaN and infinity are written as
    // words here, where the hours formatters give an empty text.
    VerifierEcritures(*f, {
                              {Minutes(90), u"1,50"},
                              {Minutes(60000), u"1 000,00"},
                              {Minutes(-30), u"-0,50"},
                              {Minutes(20), u"0,33"},
                              {kNaN, u"NAN"},
                              {kInfini, u"INF"},
                          });
    VerifierLectures(*f, {
                             {u"1,5", Minutes(90)},
                             {u"1,51", Minutes(91)}, // 90.6 minutes
                             {u"-0,5", Minutes(-30)},
                             {u"2", Minutes(120)},
                             {u"1 000,00", Minutes(60000)},
                         });
    // The words written for NaN and infinity are not accepted back.
    VerifierErreurs(*f, {{u"1.5", MessageSimple(u"1.5")},
                         {u"NAN", MessageSimple(u"NAN")},
                         {u"INF", MessageSimple(u"INF")},
                         {u"1 00,00", MessageSimple(u"1 00,00")},
                         {u"30 2", MessageSimple(u"30 2")}});

    // Whole minutes, halves to even.
    f->SetDureeSequence(1);
    // With a length of one minute the number read is the count of minutes itself, which puts it
    // exactly on the halves: 0.5 goes to 0, while 1.5 and 2.5 both go to 2.
    VerifierLectures(*f, {{u"0,5", 0}, {u"1,5", Minutes(2)}, {u"2,5", Minutes(2)}});
}

TEST(FormateurDuree, Places) {
    auto f = Nouveau<TFormateurDureeEnPlaces>();
    EXPECT_EQ(0, f->GetDureePlace());
    EXPECT_EQ(0, f->GetNombrePlace());
    // The length is the duration of a place times the number of places. The number is still 0, so
    // the product is 0 and the length remains undefined.
    f->SetDureePlace(30);
    VerifierEcritures(*f, {{Minutes(90), u""}});
    VerifierErreurs(*f, {{u"2", MessageAvecDetail(u"2", u"La durée d'une place n'est pas "
                                                        u"définie.")}});
    // 30 minutes times 2 places make a length of 60 minutes: 90 minutes are then "1,50" and "0,25"
    // is 15 minutes.
    f->SetNombrePlace(2);
    VerifierEcritures(*f, {{Minutes(90), u"1,50"}, {Minutes(15), u"0,25"}});
    VerifierLectures(*f, {{u"2", Minutes(120)}, {u"0,25", Minutes(15)}});
}

// What the sequences and places formatters write reads back. A text of whole minutes reads
// back to a duration that writes the same text, and to the very duration while the length is
// at most 100 minutes and the number fits the 15 digits written (two decimals then carry less
// than half a minute). Reading keeps whole minutes, so a fraction of a minute round-trips only
// with lengths of 100 minutes or more.
TEST(FormateurDuree, SequencesEtPlacesRelisentCeQuIlsEcrivent) {
    auto sequences = Nouveau<TFormateurDureeEnSequences>();
    auto places = Nouveau<TFormateurDureeEnPlaces>();
    // A formatter already set to a length, with that length in minutes. The pointer does not own
    // the formatter and the pair holds good until the next setter call on it.
    struct Longueur {
        TCustomFormateurDuree* Formateur;
        int64_t Minutes;
    };
    const auto enSequences = [&](uint32_t AMinutes) {
        sequences->SetDureeSequence(AMinutes);
        return Longueur{sequences.get(), AMinutes};
    };
    const auto enPlaces = [&](int32_t ADuree, int32_t ANombre) {
        places->SetDureePlace(ADuree);
        places->SetNombrePlace(ANombre);
        // Widened before the multiplication: 2147483647 squared is about 4.6e18, which overflows
        // 32 bits but fits in 64.
        return Longueur{places.get(), int64_t{ADuree} * ANombre};
    };
    // Mixes both zeros, whole minutes of either sign, fractions of a minute, and durations so
    // large that the text can no longer carry all their digits.
    const TypeDuree durees[] = {0,
                                -0.0,
                                Minutes(1),
                                Minutes(-1),
                                Minutes(59),
                                Minutes(90),
                                Minutes(999),
                                Minutes(60000),
                                Minutes(-1234567),
                                Minutes(2147483647),
                                Secondes(30),
                                Secondes(-89),
                                Duree::DureeUneMilliseconde,
                                1e6,
                                1e12,
                                -1e300};
    // Functions and not ready-made values, because the lengths share two formatters: setting them
    // all in advance would leave each formatter with its last setting.
    const std::function<Longueur()> longueurs[] = {
        [&] { return enSequences(1); },
        [&] { return enSequences(7); },
        [&] { return enSequences(60); },
        [&] { return enSequences(100); },
        [&] { return enSequences(1440); },
        [&] { return enSequences(4294967295u); },
        [&] { return enPlaces(30, 2); },
        [&] { return enPlaces(-15, 4); },
        [&] { return enPlaces(2147483647, 2147483647); },
    };
    SousChaqueLocale([&] {
        for (const auto& choisir : longueurs) {
            const Longueur l = choisir();
            for (const TypeDuree d : durees) {
                const bool minutesEntieres = std::nearbyint(d * 1440) == d * 1440;
                // With a length of 1, for example, 30 seconds are written "0,50", read back as 0
                // minutes and written again as "0,00".
                if (!minutesEntieres && std::abs(l.Minutes) < 100) continue;
                const String texte = l.Formateur->DureeEnChaine(d);
                SCOPED_TRACE(U8(texte) + " / " + std::to_string(l.Minutes));
                // Starts as NaN so that a reading that stored nothing cannot pass: NaN is written
                // "NAN" and equals no duration.
                TypeDuree relue = kNaN;
                const Ref<IErreur> erreur = l.Formateur->TryChaineEnDuree(texte, relue);
                // The streamed message is evaluated when the assertion fails, which is when there
                // is an error to dereference.
                ASSERT_FALSE(erreur) << U8(erreur->GetMessage());
                EXPECT_EQ(texte, l.Formateur->DureeEnChaine(relue));
                // The bound 1e13 leaves 13 digits before the comma, which with the two decimals
                // makes the 15 written. As an example, 90 minutes in sequences of 7 are "12,86",
                // or 90.02 minutes, which rounds back to 90.
                const bool exacte = minutesEntieres && std::abs(l.Minutes) <= 100 &&
                                    std::abs(d * 1440 / static_cast<double>(l.Minutes)) < 1e13;
                if (exacte) {
                    // Exact equality is meant. It treats -0.0 and 0 as equal, so the sign of zero
                    // is not checked here.
                    EXPECT_EQ(d, relue);
                }
            }
        }
    });
    // An undefined duration comes back undefined; the infinities are refused, as any text
    // that is no number.
    sequences->SetDureeSequence(60);
    VerifierEcritures(*sequences, {{kNaN, u"NAN"}, {kInfini, u"INF"}, {-kInfini, u"-INF"}});
    // "NAN" does return an error: the duration comes back as NaN because a refusal sets it so,
    // which VerifierErreurs checks.
    VerifierErreurs(*sequences, {{u"NAN", MessageSimple(u"NAN")},
                                 {u"INF", MessageSimple(u"INF")},
                                 {u"-INF", MessageSimple(u"-INF")}});
}

// The debugging text is the number of days, with a point and up to 15 significant digits, followed
// by its parts. Parts equal to zero are left out, except that a zero duration is written as 0
// millisecond, and the names take a plural from two on.
TEST(FormateurDuree, Debogage) {
    auto f = Nouveau<TFormateurDureePourDebogage>();
    // One day, hour, minute, second and millisecond added up in milliseconds, 90061001, then
    // turned into days: 1.04237269675926. Doubling it exercises the plural of the five names.
    const double unDeChaque = (86400000.0 + 3600000 + 60000 + 1000 + 1) / 86400000;
    const double deuxDeChaque = 2 * unDeChaque;
    VerifierEcritures(
        *f,
        {
            {1.5, u"1.5 soit 1 jour 12 heures"},
            {0, u"0 soit 0 milliseconde"},
            {unDeChaque, u"1.04237269675926 soit 1 jour 1 heure 1 minute 1 seconde 1 milliseconde"},
            {deuxDeChaque, u"2.08474539351852 soit 2 jours 2 heures 2 minutes 2 secondes 2 "
                           u"millisecondes"},
            {Duree::DureeUneMilliseconde, u"1.15740740740741E-008 soit 1 milliseconde"},
            {Minutes(90), u"0.0625 soit 1 heure 30 minutes"},
            // The sign goes right after "soit", before the parts.
            {-1.5, u"-1.5 soit-  1 jour 12 heures"},
            {2e8, u"200000000 jours"},
            {kNaN, u"NAN"},
            {kInfini, u"+ infini"},
            {-kInfini, u"- infini"},
        });
    // The number alone is enough to read a duration, as "-0.25" shows; the parts after it may be
    // present or not. The infinities have their own texts and are read back.
    VerifierLectures(*f, {
                             {u"1.5 soit 1 jour 12 heures", 1.5},
                             {u"-0.25", -0.25},
                             {u"+ infini", kInfini},
                             {u"- infini", -kInfini},
                             {u"200000000 jours", 2e8},
                         });
    TypeDuree d = 0;
    // Unlike the other formatters, this one accepts "NAN" without an error. It is checked apart
    // from the table because NaN fails an equality comparison; d starts at 0 to show that it was
    // written.
    EXPECT_FALSE(f->TryChaineEnDuree(u"NAN", d));
    EXPECT_TRUE(std::isnan(d));
    // The match is strict: case counts for the words, and a leading space or a comma is refused.
    VerifierErreurs(*f, {{u"nan", MessageSimple(u"nan")},
                         {u"1,5", MessageSimple(u"1,5")},
                         {u" 1.5", MessageSimple(u" 1.5")},
                         {u"+ INFINI", MessageSimple(u"+ INFINI")},
                         {u"", MessageSimple(u"")}});
}

// An error must survive a trip through the binary formatter with its message and its own class,
// not merely as some IErreur.
TEST(FormateurDuree, ErreurRelueCommeSaPropreClasse) {
    TypeDuree d = 0;
    auto f = HeuresMinutesDuService();
    const Ref<IErreur> erreur = f->TryChaineEnDuree(u"90", d);
    ASSERT_TRUE(erreur);

    TBytesStream* flux = Creer<TBytesStream>(TBytes{});
    TBinaryFormatter* ecriture = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    ecriture->EcrireObjet(erreur.Get(), TFSTout::Classe());
    // A copy of the bytes, taken before the formatter is freed; the second stream is built from
    // this copy and shares nothing with the first.
    const TBytes octets = flux->Bytes();
    ecriture->Free();

    TBytesStream* fluxLu = Creer<TBytesStream>(octets);
    TBinaryFormatter* lecture = Creer<TBinaryFormatter>(TEncoding::UTF8(), fluxLu, true);
    // relu holds a reference to the object read, so it outlives the formatter freed on the next
    // line.
    const Ref<IInterface> relu = lecture->LireObjet(TFSTout::Classe());
    lecture->Free();
    Ref<IErreur> reluErreur;
    // The formatter gives back a plain IInterface, so the error interface has to be asked for
    // before its message can be compared.
    ASSERT_TRUE(Supports<IErreur>(relu.Get(), reluErreur));
    EXPECT_EQ(u"TErreurChaineEnDuree", dynamic_cast<TObject*>(reluErreur.Get())->ClassName());
    EXPECT_EQ(MessageAvecDetail(u"90", u"Nombre de minutes incorrect \"90\"."),
              reluErreur->GetMessage());
}
