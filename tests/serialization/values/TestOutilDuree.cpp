/*
 * Checks the duration service, which puts the formatters behind one interface and adds
 * conversions, rounding, sums and sorting. Each fixture test works on a new service whose state is
 * a current format, the length of a sequence and the length and number of places. Calls without a
 * named format follow the current one, so tests set the format and lengths before they read or
 * write. The last two tests cover registration: the service is filed in a dictionary under its
 * interface identifier, found there, and removed.
 */
#include "serialization/values/UtilitaireVar_Duree.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/DureesEssai.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

using essais::Minutes;
using essais::SousChaqueLocale;

namespace {

// The service as its users reach it: through the interface, counted.
class OutilDuree : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so a format or length set in one test does
    // not reach the next.
    Ref<IOutilDuree> outil{Creer<TOutilDuree>()};

    // Sequences of 55 minutes, places of 45 minutes one at a time.
    void Longueurs() {
        // Chosen so that 90 minutes give a different text in each format: 90 / 55 is written
        // "1,64" and 90 / 45 is "2,00", against "1h30" and "1,50".
        outil->SetDureeSequence(55);
        outil->SetDureePlace(45);
        outil->SetNombrePlace(1);
    }
};

// A value that is none of the four formats used here. The service accepts it as the current
// format, then writes empty texts and reads nothing.
constexpr auto kHorsFormats = static_cast<TypeFormatDureeEnChaine>(4);

} // namespace

TEST_F(OutilDuree, TexteSelonLeFormatCourant) {
    Longueurs();
    // Hours and minutes are the format of a new service, before any call to SetFormat.
    EXPECT_EQ(fdcHeuresMinutes, outil->GetFormat());
    struct Cas {
        TypeFormatDureeEnChaine Format;
        const char16_t* Texte;
    };
    // 90 minutes in each format.
    const Cas cas[] = {
        {fdcHeuresMinutes, u"1h30"}, {fdcHeuresCentiemes, u"1,50"}, {fdcSequences, u"1,64"},
        {fdcPersonnalise, u"2,00"},  {kHorsFormats, u""},
    };
    SousChaqueLocale([&] {
        for (const Cas& c : cas) {
            outil->SetFormat(c.Format);
            EXPECT_EQ(c.Format, outil->GetFormat());
            EXPECT_EQ(c.Texte, outil->DureeEnChaine(Minutes(90))) << c.Format;
            // Puts another format in place, so that the next call must follow its argument and not
            // the current format.
            outil->SetFormat(fdcHeuresMinutes);
            EXPECT_EQ(c.Texte, outil->DureeEnChaineAuFormat(Minutes(90), c.Format)) << c.Format;
        }
    });
}

TEST_F(OutilDuree, LectureSelonLeFormatCourant) {
    Longueurs();
    struct Cas {
        TypeFormatDureeEnChaine Format;
        const char16_t* Texte;
        TypeDuree Attendu;
    };
    // The lengths turn the number into minutes: 2 sequences of 55 make 110, and 2 places of 45
    // make 90.
    const Cas cas[] = {
        {fdcHeuresMinutes, u"1h30", Minutes(90)},
        {fdcHeuresCentiemes, u"1,50", Minutes(90)},
        {fdcSequences, u"2", Minutes(110)},
        {fdcPersonnalise, u"2", Minutes(90)},
    };
    for (const Cas& c : cas) {
        outil->SetFormat(c.Format);
        TypeDuree d = -1;
        EXPECT_FALSE(outil->TryChaineEnDuree(c.Texte, d)) << c.Format;
        EXPECT_EQ(c.Attendu, d) << c.Format;
        Ref<IErreur> erreur = outil->TryChaineEnDuree(u"x", d);
        ASSERT_TRUE(erreur) << c.Format;
        EXPECT_EQ(u"Impossible de convertir en durée la chaîne \"x\".", erreur->GetMessage());
    }
    // Outside the four formats: no error and the duration left alone.
    outil->SetFormat(kHorsFormats);
    // Any recognisable value would do. Since there is no error either, a null result in this case
    // does not mean that a duration was read.
    TypeDuree d = 123;
    EXPECT_FALSE(outil->TryChaineEnDuree(u"x", d));
    EXPECT_EQ(123, d);
}

TEST_F(OutilDuree, LongueursDesSequencesEtDesPlaces) {
    // Without a length the sequences have no text; the empty string is the answer, not an error.
    EXPECT_EQ(0u, outil->GetDureeSequence());
    EXPECT_EQ(u"", outil->DureeEnSequences(Minutes(90)));
    outil->SetDureeSequence(60);
    EXPECT_EQ(60u, outil->GetDureeSequence());
    EXPECT_EQ(u"1,50", outil->DureeEnSequences(Minutes(90)));
    TypeDuree d = 0;
    EXPECT_FALSE(outil->TrySequencesEnDuree(u"0,25", d));
    EXPECT_EQ(Minutes(15), d);

    // A number of places below 1 counts as 1.
    outil->SetDureePlace(60);
    // The service differs here from the places formatter used alone, where a number of 0 leaves
    // the length undefined. The length stays 60 minutes for these three values, hence the same
    // "1,50".
    for (int32_t nombre : {0, -5, 1}) {
        outil->SetNombrePlace(nombre);
        EXPECT_EQ(u"1,50", outil->DureeEnPlaces(Minutes(90))) << nombre;
    }
    // Three places of 60 minutes make a length of 180: 90 minutes are half of it, and "1" reads
    // back as 180 minutes.
    outil->SetNombrePlace(3);
    EXPECT_EQ(u"0,50", outil->DureeEnPlaces(Minutes(90)));
    EXPECT_FALSE(outil->TryPlacesEnDuree(u"1", d));
    EXPECT_EQ(Minutes(180), d);
}

// These methods name their format and do not need SetFormat. They also show the service's own
// settings: thousands are grouped in the formats with an h, but not in hundredths, where 1234
// hours give "1234,00".
TEST_F(OutilDuree, FormateursParticuliers) {
    SousChaqueLocale([&] {
        EXPECT_EQ(u"1 234h05", outil->DureeEnHeuresMinutes(Minutes(1234 * 60 + 5)));
        EXPECT_EQ(u"7h 05mn 09s", outil->DureeEnHeuresMinutesSecondes((7 * 3600 + 309) / 86400.0));
        EXPECT_EQ(u"1 234h 00mn 00s", outil->DureeEnHeuresMinutesSecondes(Minutes(1234 * 60)));
        EXPECT_EQ(u"1234,00", outil->DureeEnHeuresCentiemes(Minutes(1234 * 60)));
        EXPECT_EQ(u"0,02", outil->DureeEnHeuresCentiemes(Minutes(1)));
        EXPECT_EQ(u"7,1", outil->DureeEnHeuresCentiemesMinimise(Minutes(426)));
        EXPECT_EQ(u"1.5 soit 1 jour 12 heures", outil->DureeEnChaineDebogage(1.5));
        TypeDuree d = 0;
        EXPECT_FALSE(outil->TryHeuresMinutesEnDuree(u"- 0h30", d));
        EXPECT_EQ(Minutes(-30), d);
        EXPECT_FALSE(outil->TryHeuresCentiemesEnDuree(u"0,02", d));
        EXPECT_EQ(Minutes(1), d);
        // Refused because minutes that stand alone must stay below 60, and the detail of the
        // formatter reaches the caller through the service.
        Ref<IErreur> erreur = outil->TryHeuresMinutesEnDuree(u"90", d);
        ASSERT_TRUE(erreur);
        EXPECT_EQ(u"Impossible de convertir en durée la chaîne \"90\". Nombre de minutes "
                  u"incorrect \"90\".",
                  erreur->GetMessage());
    });
}

TEST_F(OutilDuree, TextesDeProduitsUnitesEtMinutes) {
    // The product is formed before it is written: 3 times 10 minutes is 30 minutes.
    EXPECT_EQ(u"0h30", outil->ProduitEnChaine(3, Minutes(10)));
    EXPECT_EQ(u"1h30", outil->UnitesEnChaine(90, 60)); // 90 units of a minute
    EXPECT_EQ(u"0h45", outil->UnitesEnChaine(3, 4));   // three quarters of an hour
    // The second argument is the number of units in an hour. Zero gives no duration at all, and so
    // an empty text.
    EXPECT_EQ(u"", outil->UnitesEnChaine(3, 0));
    EXPECT_EQ(u"2h05", outil->MinutesEnChaine(125));
    outil->SetFormat(fdcHeuresCentiemes);
    // MinutesEnChaine follows the current format: 125 minutes are 2.083 hours, written "2,08".
    EXPECT_EQ(u"2,08", outil->MinutesEnChaine(125));
    // Always hours and minutes.
    EXPECT_EQ(u"2h05", outil->MinutesEnHeuresMinutes(125));
    EXPECT_EQ(u"- 2h05", outil->MinutesEnHeuresMinutes(-125));
}

TEST_F(OutilDuree, ChaineEnMinutes) {
    EXPECT_EQ(90, outil->ChaineEnMinutes(u"1h30"));
    EXPECT_EQ(-90, outil->ChaineEnMinutes(u"-1h30"));
    // An unreadable text gives 0, the same result as "0h00"; the variant with a flag below tells
    // the two apart.
    EXPECT_EQ(0, outil->ChaineEnMinutes(u"zz"));
    bool erreur = false;
    EXPECT_EQ(0, outil->TryChaineEnMinutes(u"zz", erreur));
    EXPECT_TRUE(erreur);
    // The flag is still true from the call before, so this also shows that a success resets it.
    EXPECT_EQ(45, outil->TryChaineEnMinutes(u"45", erreur));
    EXPECT_FALSE(erreur);
    EXPECT_EQ(0, outil->TryChaineEnMinutes(u"0h00", erreur));
    EXPECT_FALSE(erreur);
    outil->SetFormat(fdcHeuresCentiemes);
    EXPECT_EQ(90, outil->ChaineEnMinutes(u"1,50"));
    // 0.02 hour is 1.2 minutes, rounded to 1.
    EXPECT_EQ(1, outil->ChaineEnMinutes(u"0,02"));
    // Past 32 bits: the nearest bound.
    EXPECT_EQ(2147483647, outil->ChaineEnMinutes(u"99999999999"));
}

TEST_F(OutilDuree, TextesHoraires) {
    struct Cas {
        TypeFormatDureeEnChaine Format;
        const char16_t* Texte;
    };
    // With sequences as the current format, these methods fall back to hours and minutes, so no
    // length has to be set. The personalised format and the value outside the formats have no such
    // text.
    const Cas cas[] = {
        {fdcHeuresMinutes, u"1h30"}, {fdcSequences, u"1h30"}, {fdcHeuresCentiemes, u"1,50"},
        {fdcPersonnalise, u""},      {kHorsFormats, u""},
    };
    for (const Cas& c : cas) {
        outil->SetFormat(c.Format);
        EXPECT_EQ(c.Texte, outil->DureeEnChaineHoraire(Minutes(90))) << c.Format;
        TypeDuree d = 123;
        // The empty texts go through here too: they return no error and leave d at 123.
        EXPECT_FALSE(outil->TryChaineHoraireEnDuree(c.Texte, d)) << c.Format;
        // Read back where a text was written; left alone otherwise.
        EXPECT_EQ(*c.Texte ? Minutes(90) : 123, d) << c.Format;
    }
    outil->SetFormat(fdcSequences);
    TypeDuree d = 0;
    EXPECT_TRUE(outil->TryChaineHoraireEnDuree(u"1,50", d)); // hours and minutes, not sequences
}

TEST_F(OutilDuree, NombreEntier) {
    struct Cas {
        double A, B;
        uint8_t Options;
        int32_t Attendu;
    };
    // The options can be read from the cases. With 2, halves go upward: 1.5 gives 2, 2.5 gives 3
    // and -1.5 gives -1. With 1 the result goes down, -1.5 giving -2, and 3 behaves like 1 on 1.5.
    // Adding 8 lifts 30 / 60 from 0 to 1, while a true 0 stays 0. A zero divisor or too large a
    // quotient gives the largest 32-bit integer.
    const Cas cas[] = {
        {90, 60, 2, 2},
        {90, 60, 1, 1},
        {90, 60, 3, 1},
        {90, 60, 0, 1},
        {30, 60, 9, 1},
        {30, 60, 1, 0},
        {30, 60, 10, 1},
        {30, 60, 8, 1},
        {120, 60, 0, 2},
        {120, 60, 2, 2},
        {120, 60, 9, 2},
        {150, 60, 0, 2},
        {150, 60, 2, 3},
        {-90, 60, 2, -1},
        {-90, 60, 1, -2},
        {-30, 60, 8, -1},
        {0, 60, 8, 0},
        {1, 0, 0, 2147483647},
        {1e12, 1, 2, 2147483647},
        // 0.1 x 3 is not exactly 0.3: not a multiple, the tolerance rounds it.
        {0.3, 0.1, 0, 3},
        {0.3, 0.1, 2, 3},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, outil->NombreEntier(c.A, c.B, c.Options))
            << c.A << " / " << c.B << " options " << int(c.Options);
    // The whole number found above times the divisor: 90 / 60 becomes 2 or 1 depending on the
    // option, hence 120 or 60.
    EXPECT_EQ(120, outil->MultipleEntier(90, 60, 2));
    EXPECT_EQ(60, outil->MultipleEntier(90, 60, 1));
    // The first two arguments are multiplied first, so 3 times 30 over 60 is again 1.5.
    EXPECT_EQ(2, outil->NombreEntierDuProduit(3, 30, 60, 2));
    EXPECT_EQ(1, outil->NombreEntierDuProduit(3, 30, 60, 1));
}

TEST_F(OutilDuree, Arithmetique) {
    EXPECT_EQ(1.5, outil->Produit(3, 0.5));
    EXPECT_EQ(3, outil->NombreDeFois(1, 1.0 / 3));
    EXPECT_EQ(2147483647, outil->NombreDeFois(1, 0));
    EXPECT_EQ(Minutes(90), outil->UnitesEnDuree(90, 60));
    // The second argument is units per hour: one day has 24 x 60 = 1440 minutes or 24 x 4 = 96
    // quarters.
    EXPECT_EQ(1440, outil->DureeEnNombreUnites(1, 60));
    EXPECT_EQ(96, outil->DureeEnNombreUnites(1, 4));
    EXPECT_EQ(2, outil->DureeEnNombreUnites(Minutes(1), 100)); // hundredths, not remapped
    EXPECT_EQ(2147483647, outil->DureeEnNombreUnites(1e9, 60));
    // The lower bound is the opposite of the upper one, one above the smallest 32-bit integer.
    EXPECT_EQ(-2147483647, outil->DureeEnNombreUnites(-1e9, 60));

    const TypeDuree heure = 1.0 / 24;
    EXPECT_EQ(2, outil->DoubleNombreEntier(1.5, heure)); // one whole hour
    EXPECT_EQ(2, outil->DoubleNombreEntier(0.5, heure)); // at least one
    // The result is twice a whole number: 1.5 counts as 1 and gives 2, and 3 gives 6.
    EXPECT_EQ(6, outil->DoubleNombreEntier(3, heure));
    EXPECT_EQ(0, outil->DoubleNombreEntier(0, heure));
    // The bound applies to the doubled result, which is why an odd number can come out.
    EXPECT_EQ(2147483647, outil->DoubleNombreEntier(1e12, heure));

    EXPECT_EQ(Duree::DureeNulle, outil->SommeDurees({}));
    // Compared with a tolerance of a few units in the last place, since minutes are fractions of a
    // day and adding them rounds.
    EXPECT_DOUBLE_EQ(Minutes(75), outil->SommeDurees({Minutes(60), Minutes(30), Minutes(-15)}));
    // One undefined term is enough to make the whole sum undefined.
    EXPECT_TRUE(std::isnan(outil->SommeDurees({Minutes(60), Duree::DureeIndefinie})));
}

TEST_F(OutilDuree, TrierDurees) {
    // The bare numbers are days, so 1.0 and 2.0 come after the 30 minutes.
    const TypeTableauDurees valeurs = {Minutes(30), Minutes(-10), 2.0, Minutes(30), 0, 1.0};
    EXPECT_EQ((TypeTableauDurees{Minutes(-10), 0, Minutes(30), Minutes(30), 1.0, 2.0}),
              outil->TrierDurees(valeurs, false));
    EXPECT_EQ((TypeTableauDurees{2.0, 1.0, Minutes(30), Minutes(30), 0, Minutes(-10)}),
              outil->TrierDurees(valeurs, true));
    EXPECT_EQ(Minutes(30), valeurs[0]); // the array given is left as it was
    EXPECT_TRUE(outil->TrierDurees({}, false).empty());

    // Many values with duplicates, in both orders, against the standard sort.
    std::mt19937 alea(42);
    // 2000 draws among 1001 possible minutes cannot all differ, so duplicates are certain.
    std::uniform_int_distribution<int> minutes(-500, 500);
    TypeTableauDurees beaucoup;
    for (int i = 0; i < 2000; ++i)
        beaucoup.push_back(Minutes(minutes(alea)));
    TypeTableauDurees attendu = beaucoup;
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(attendu, outil->TrierDurees(beaucoup, false));
    std::reverse(attendu.begin(), attendu.end());
    EXPECT_EQ(attendu, outil->TrierDurees(beaucoup, true));

    // Within the tolerance, values are equal: either order is right.
    const TypeTableauDurees proches = {1.0 + 1e-13, 1.0, 0.5};
    const TypeTableauDurees triees = outil->TrierDurees(proches, false);
    EXPECT_EQ(0.5, triees[0]);
    EXPECT_TRUE(std::is_permutation(triees.begin(), triees.end(), proches.begin()));
}

TEST(OutilDureeRecensement, SousLeGuidDeIOutilDuree) {
    // A local dictionary keeps this test apart from the registry shared by the process.
    TDictionnaireExtensions dictionnaire;
    const Ref<IOutilDuree> outil = UtilitaireVar_Duree::RecenserOutilDuree(dictionnaire);
    ASSERT_TRUE(outil);
    EXPECT_TRUE(dictionnaire.Connait(IOutilDuree::IID));
    // Compares the pointers: the dictionary must hold the very object returned, not a second
    // service.
    EXPECT_EQ(outil.Get(), dictionnaire.Get<IOutilDuree>().Get());
    // The reduced interface is one query away.
    const Ref<IOutilDureeCP> cp = Interroger<IOutilDureeCP>(outil);
    ASSERT_TRUE(cp);
    EXPECT_EQ(u"7h05", cp->DureeEnChaine(Minutes(425)));
    try {
        // The first registration is still in place, so this one must throw; the line after it is
        // reached, and fails the test, if nothing was thrown.
        UtilitaireVar_Duree::RecenserOutilDuree(dictionnaire);
        ADD_FAILURE() << "doublon accepté";
    } catch (const EListError& e) {
        EXPECT_EQ(u"Doublons non autorisés", e.Message);
    }
    UtilitaireVar_Duree::RetirerOutilDuree(dictionnaire);
    EXPECT_FALSE(dictionnaire.Connait(IOutilDuree::IID));
    UtilitaireVar_Duree::RetirerOutilDuree(dictionnaire);  // nothing left to remove
    EXPECT_EQ(u"1h30", outil->DureeEnChaine(Minutes(90))); // still held here
}

TEST(OutilDureeRecensement, DansLeRegistreDuProcessus) {
    TDictionnaireExtensions& registre =
        *TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    // The returned reference is dropped, so the call below relies on the registry to keep the
    // service alive.
    UtilitaireVar_Duree::RecenserOutilDuree(registre);
    EXPECT_EQ(u"1h30",
              TSingletonDictionnaireExtensions::Get<IOutilDuree>()->DureeEnChaine(Minutes(90)));
    // The registry outlives this test: a service left in it would make a later registration in the
    // same process fail as a duplicate.
    UtilitaireVar_Duree::RetirerOutilDuree(registre);
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IOutilDuree::IID));
}
