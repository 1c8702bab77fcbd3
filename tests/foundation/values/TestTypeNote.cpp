#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "foundation/rtti/BaseComparer.h"
#include "foundation/values/OrdreDouble.h"
#include "foundation/values/Type_Note.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace Type_Note;
using U = TUtilitaireNoteString;
using essais::SousChaqueLocale;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

uint64_t Bits(TypeNote ANote) {
    return OrdreDouble::DoubleEnBits(ANote);
}

// NoteToStr with two decimals, general scale 20, congratulations shown.
String Texte(TypeNote ANote, bool AIDNB = false, bool ASIDI = false) {
    return U::NoteToStr(ANote, false, 2, 20, true, AIDNB, true, ASIDI);
}

} // namespace

TEST(TypeNote, ValeursSpeciales) {
    EXPECT_EQ(0xFFF8000000000011ull, Bits(NoteAbsent));
    EXPECT_EQ(0x7FF8000000000012ull, Bits(NoteFelicitations));
    EXPECT_EQ(0xFFF8000000000001ull, Bits(NoteMasquee));
    EXPECT_TRUE(MemesBits(NoteAbsent, NoteAbsent));
    EXPECT_FALSE(MemesBits(NoteAbsent, NoteDispense));
    EXPECT_FALSE(MemesBits(0.0, -0.0));
    EXPECT_TRUE(EstNumerique(12.5));
    EXPECT_TRUE(EstNumerique(-0.0));
    EXPECT_FALSE(EstNumerique(kInf));
    EXPECT_FALSE(EstNumerique(NoteZeroAbsent));
    // A grade survives copies and lists bit for bit.
    TypeListe<TypeNote> liste;
    liste.Ajouter(NoteZeroNonRendu);
    const TypeNote copie = liste[0];
    EXPECT_TRUE(MemesBits(copie, NoteZeroNonRendu));
}

TEST(TypeNote, TextesDesValeursSpeciales) {
    struct Cas {
        TypeNote Note;
        const char16_t *Normal, *SIDI, *IDNB;
    };
    const Cas cas[] = {
        {NoteAbsent, u"Abs", u"Abs", u"AB"},
        {NoteDispense, u"Disp", u"Disp", u"DI"},
        {NoteNonNote, u"N.Not", u"NC", u"NN"},
        {NoteInapte, u"Inap", u"Inap", u"DI"},
        {NoteNonRendu, u"N.Rdu", u"N.Rdu", u"NN"},
        {NoteZeroAbsent, u"Abs*", u"Abs*", u"AB"},
        {NoteZeroNonRendu, u"N.Rdu*", u"N.Rdu*", u"NN"},
        {NoteFelicitations, u"20,00+", u"20,00+", u"20,00+"},
        {NoteMasquee, u"xx,xx", u"xx,xx", u"xx,xx"},
        // Any other NaN, and the infinities, have no text.
        {NoteDePattern(0x7FF8000000000099ull), u"", u"", u""},
        {std::numeric_limits<double>::quiet_NaN(), u"", u"", u""},
        {kInf, u"", u"", u""},
        {-kInf, u"", u"", u""},
    };
    SousChaqueLocale([&] {
        for (const Cas& c : cas) {
            SCOPED_TRACE(testing::Message() << std::hex << Bits(c.Note));
            EXPECT_EQ(c.Normal, Texte(c.Note));
            EXPECT_EQ(c.SIDI, Texte(c.Note, false, true));
            EXPECT_EQ(c.IDNB, Texte(c.Note, true, false));
            EXPECT_EQ(c.IDNB, Texte(c.Note, true, true)); // IDNB wins over SIDI
        }
        EXPECT_EQ(u"20,00",
                  U::NoteToStr(NoteFelicitations, false, 2, 20, false, false, true, false));
        EXPECT_EQ(u"17,5+",
                  U::NoteToStr(NoteFelicitations, true, 1, 17.5, true, false, false, false));
    });
}

TEST(TypeNote, TextesDesNombres) {
    struct Cas {
        double Note;
        int32_t Decimales;
        bool AvecZero, AfficherDecimale;
        const char16_t* Texte;
    };
    const Cas cas[] = {
        {12.5, 2, false, false, u"12,5"},
        {12, 2, false, false, u"12"},
        {12.5, 2, false, true, u"12,50"},
        {5.5, 2, true, false, u"05,5"},
        {7, 2, true, false, u"07"},
        {7, 2, true, true, u"07,00"},
        {12, 2, true, false, u"12"},
        {123.456, 2, true, false, u"123,46"},
        {0, 2, false, false, u"0"},
        {0, 2, true, true, u"00,00"},
        {-0.0, 2, false, true, u"0,00"},
        {0.004, 2, false, false, u"0"},
        {-0.004, 2, false, true, u"0,00"}, // no sign on a zero
        {-3.25, 1, false, true, u"-3,3"},
        {-5.5, 2, true, false, u"-05,5"},
        {9.999, 2, false, false, u"10"},
        {12.125, 2, false, true, u"12,13"}, // halves away from zero
        {0.105, 2, false, false, u"0,11"},
        {14.75, 0, false, true, u"15"},
        {14.25, 0, false, false, u"14"},
        {1234567.5, 1, false, true, u"1234567,5"}, // no thousands separator
    };
    SousChaqueLocale([&] {
        for (const Cas& c : cas) {
            SCOPED_TRACE(testing::Message()
                         << c.Note << " " << c.Decimales << c.AvecZero << c.AfficherDecimale);
            EXPECT_EQ(c.Texte, FormaterNote(c.Note, c.Decimales, c.AvecZero, c.AfficherDecimale));
            EXPECT_EQ(c.Texte, U::NoteToStr(c.Note, c.AvecZero, c.Decimales, 20, true, false,
                                            c.AfficherDecimale, false));
            // The IDNB and SIDI forms only change special values.
            EXPECT_EQ(c.Texte, U::NoteToStr(c.Note, c.AvecZero, c.Decimales, 20, false, true,
                                            c.AfficherDecimale, true));
        }
    });
    EXPECT_EQ(u"0.##", FormatNote(false, false, 2));
    EXPECT_EQ(u"0.00", FormatNote(true, false, 2));
    EXPECT_EQ(u"00.##", FormatNote(false, true, 2));
    EXPECT_EQ(u"0.", FormatNote(true, false, 0));
    EXPECT_EQ(u"", FormaterNote(NoteAbsent, 2, false, true));
}

TEST(TypeNote, BaremesCoefficientsEtBonus) {
    SousChaqueLocale([] {
        // A grade above its scale shows as the scale with a plus.
        EXPECT_EQ(u"20,00+", U::NoteToStrBareme(22, 20, 2, 20, true));
        EXPECT_EQ(u"22,00", U::NoteToStrBareme(22, 20, 2, 20, false));
        EXPECT_EQ(u"20,00", U::NoteToStrBareme(20, 20, 2, 20, true));
        EXPECT_EQ(u"10,0+", U::NoteToStrBareme(NoteFelicitations, 10, 1, 20, true));
        EXPECT_EQ(u"20,0", U::NoteToStrBareme(NoteFelicitations, 10, 1, 20, false));
        EXPECT_EQ(u"Abs", U::NoteToStrBareme(NoteAbsent, 20, 2, 20, true));
        EXPECT_EQ(u"8,50", U::NoteToStrBareme(8.5, NoteAbsent, 2, 20, true));

        EXPECT_EQ(u"2,50", U::CoefficientToStr(2.5, false, 2));
        EXPECT_EQ(u"02,500", U::CoefficientToStr(2.5, true, 3));
        EXPECT_EQ(u"3", U::CoefficientToStr(3, false, 0));
        EXPECT_EQ(u"xx,xx", U::CoefficientToStr(NoteMasquee, false, 2));
        EXPECT_EQ(u"", U::CoefficientToStr(NoteAbsent, false, 2));
        EXPECT_EQ(u"", U::CoefficientToStr(kInf, false, 2));

        EXPECT_EQ(u"20,00", U::BaremeToStr(20, true, 2));
        EXPECT_EQ(u"20", U::BaremeToStr(20, false, 2));
        EXPECT_EQ(u"7,5", U::BaremeToStr(7.5, false, 2));
        EXPECT_EQ(u"xx,xx", U::BaremeToStr(NoteMasquee, false, 2));
        EXPECT_EQ(u"", U::BaremeToStr(NoteFelicitations, true, 2));

        EXPECT_EQ(u"+1,50", U::BonusToStr(1.5, 2, 20, true));
        EXPECT_EQ(u"-2,00", U::BonusToStr(-2, 2, 20, true));
        EXPECT_EQ(u"-0,50", U::BonusToStr(-0.5, 2, 20, true));
        EXPECT_EQ(u"", U::BonusToStr(0, 2, 20, true));
        EXPECT_EQ(u"", U::BonusToStr(-0.0, 2, 20, true));
        EXPECT_EQ(u"", U::BonusToStr(NoteAbsent, 2, 20, true));
        EXPECT_EQ(u"", U::BonusToStr(NoteFelicitations, 2, 20, true));
    });
}

TEST(TypeNote, OutilsNumeriques) {
    EXPECT_EQ(6.0, MultiplierNote(3, 2).Valeur);
    EXPECT_TRUE(MemesBits(NoteAbsent, MultiplierNote(NoteAbsent, 2)));
    EXPECT_TRUE(EstSuperieure(12, 10, false));
    EXPECT_FALSE(EstSuperieure(10, 12, true));
    EXPECT_TRUE(EstSuperieure(NoteFelicitations, 12, true));
    EXPECT_FALSE(EstSuperieure(12, NoteAbsent, false));

    EXPECT_TRUE(MemesBits(-0.0, CleDeTri(NoteZeroAbsent)));
    EXPECT_TRUE(MemesBits(-0.0, CleDeTri(NoteZeroNonRendu)));
    EXPECT_EQ(kInf, CleDeTri(NoteFelicitations).Valeur);
    EXPECT_TRUE(MemesBits(NoteAbsent, CleDeTri(NoteAbsent)));
    EXPECT_EQ(12.0, CleDeTri(12).Valeur);
}

TEST(TypeNote, OrdreDesNotes) {
    // Ascending, each pair in order; the zero variants equal 0.
    const TypeNote ordre[] = {
        NoteNonNote, NoteDispense, NoteInapte, NoteAbsent, NoteNonRendu,     NoteMasquee, -kInf, -3,
        0,           12,           20,         1e308,      NoteFelicitations};
    for (size_t i = 0; i < std::size(ordre); ++i)
        for (size_t j = 0; j < std::size(ordre); ++j)
            EXPECT_EQ((i > j) - (i < j), TCompareTypeNote::Compare(ordre[i], ordre[j]))
                << i << " " << j;
    EXPECT_EQ(0, TCompareTypeNote::Compare(NoteZeroAbsent, 0));
    EXPECT_EQ(0, TCompareTypeNote::Compare(NoteZeroNonRendu, NoteZeroAbsent));
    EXPECT_EQ(-1, TCompareTypeNote::Compare(NoteZeroAbsent, 0.5));
    // Congratulations and plus infinity share their key.
    EXPECT_EQ(0, TCompareTypeNote::Compare(NoteFelicitations, kInf));
}

TEST(TypeNote, TriDesConteneursDeNotes) {
    // Registered at start for lists and sets of grades, and for look-ups by type.
    TypeListe<TypeNote> liste;
    for (TypeNote n : {TypeNote(12), NoteAbsent, NoteZeroAbsent, NoteFelicitations, NoteNonNote})
        liste.Ajouter(n);
    liste.Trier();
    const TypeNote attendu[] = {NoteNonNote, NoteAbsent, NoteZeroAbsent, 12, NoteFelicitations};
    ASSERT_EQ(5, liste.Nombre());
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(MemesBits(attendu[i], liste[i])) << i;

    TypeEnsemble<TypeNote> ensemble;
    for (TypeNote n : {NoteFelicitations, TypeNote(3), NoteDispense, TypeNote(3), NoteAbsent})
        ensemble.Ajouter(n);
    std::vector<uint64_t> vus;
    for (TypeNote n : ensemble)
        vus.push_back(Bits(n));
    EXPECT_EQ((std::vector<uint64_t>{Bits(NoteDispense), Bits(NoteAbsent), Bits(3),
                                     Bits(NoteFelicitations)}),
              vus);

    // A second registration is refused.
    EXPECT_THROW(TypeListe<TypeNote>::DefinirComparateur(&TCompareTypeNote::Compare),
                 ENotSupportedException);

    const Ref<IComparateurNonType> parType =
        BaseComparer::ComparateurDuType(TypeInfo<TypeNote>(), sizeof(TypeNote));
    ASSERT_TRUE(parType);
    const TypeNote a = NoteZeroAbsent, b = 0.0, c = NoteAbsent;
    EXPECT_EQ(0, parType->Comparer(&a, &b));
    EXPECT_EQ(1, parType->Comparer(&a, &c));
    // Plain doubles keep their own order.
    EXPECT_EQ(TComparerObjetsParRefs<double>::Default, TypeListe<double>::Comparateur());
}
