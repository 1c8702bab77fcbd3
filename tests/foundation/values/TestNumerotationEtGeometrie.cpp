#include "foundation/values/Geometrie2D.h"
#include "foundation/values/Numerotation.h"
#include "tests/support/ObjetsEssai.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Numerotation, TextesDesNumeros) {
    struct Cas {
        int32_t Valeur;
        const char16_t* Decimal;
        const char16_t* Lettres;
        const char16_t* Romain;
    };
    const Cas cas[] = {
        {0, u"0", u"", u""},
        {1, u"1", u"A", u"I"},
        {3, u"3", u"C", u"III"},
        {4, u"4", u"D", u"IV"},
        {9, u"9", u"I", u"IX"},
        {14, u"14", u"N", u"XIV"},
        {25, u"25", u"Y", u"XXV"},
        {26, u"26", u"Z", u"XXVI"},
        {27, u"27", u"AA", u"XXVII"},
        {28, u"28", u"AB", u"XXVIII"},
        {40, u"40", u"AN", u"XL"},
        {52, u"52", u"AZ", u"LII"},
        {90, u"90", u"CL", u"XC"},
        {400, u"400", u"OJ", u"CD"},
        {702, u"702", u"ZZ", u"DCCII"},
        {703, u"703", u"AAA", u"DCCIII"},
        {900, u"900", u"AHP", u"CM"},
        {999, u"999", u"ALK", u"CMXCIX"},
        // No thousands in Roman numerals; letters on 16 bits.
        {1234, u"1234", u"AUL", u"XXXIV"},
        {65535, u"65535", u"CRXO", u"XXXV"},
        {65536, u"65536", u"", u"XXXVI"},
        {65537, u"65537", u"A", u"XXXVII"},
        {-1, u"-1", u"CRXO", u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Valeur);
        EXPECT_EQ(c.Decimal, TNumerotation::IntToTypeNumerotation(c.Valeur, n123));
        EXPECT_EQ(c.Lettres, TNumerotation::IntToTypeNumerotation(c.Valeur, nABC));
        EXPECT_EQ(c.Romain, TNumerotation::IntToTypeNumerotation(c.Valeur, NRoman));
    }
}

template <class T>
using P = essais::PObjet<T>;

TEST(Geometrie2D, PointsEtVecteurs) {
    P<TPoint2D> a(Creer<TPoint2D>(3.0, 5.0));
    P<TPoint2D> b(Creer<TPoint2D>(a.get()));
    EXPECT_EQ(3.0, b->X());
    EXPECT_EQ(5.0, b->Y());
    P<TPoint2D> d(Creer<TPoint2D>(1.0, 7.0));
    P<TPoint2D> difference(a->Moins(*d));
    EXPECT_EQ(2.0, difference->X());
    EXPECT_EQ(-2.0, difference->Y());
    EXPECT_FALSE(difference->EstVecteurNul());
    difference->Assign(nullptr); // ignored
    EXPECT_EQ(2.0, difference->X());
    difference->SetNull();
    EXPECT_TRUE(difference->EstVecteurNul());
    difference->SetY(-0.0);
    EXPECT_TRUE(difference->EstVecteurNul());
    P<TPoint2D> origine(Creer<TPoint2D>());
    EXPECT_TRUE(origine->EstVecteurNul());
}

TEST(Geometrie2D, EquationEtAbscisse) {
    P<TDroite2D> droite(Creer<TDroite2D>());
    double a = 1, b = 1, c = 1, x = 42;
    // Both points at (0, 0): no line.
    EXPECT_FALSE(droite->GetEquationForme(a, b, c));
    EXPECT_EQ(0.0, a);
    EXPECT_EQ(0.0, b);
    EXPECT_EQ(0.0, c);
    EXPECT_FALSE(droite->CalcXFromY(1, x));

    droite->ConstructFrom2Point(TPoint2D(0, 0), TPoint2D(2, 2));
    EXPECT_TRUE(droite->CalcXFromY(1, x));
    EXPECT_EQ(1.0, x);

    droite->ConstructFrom2Point(TPoint2D(1, 2), TPoint2D(4, 8));
    EXPECT_TRUE(droite->GetEquationForme(a, b, c));
    EXPECT_EQ(6.0, a);  // vy
    EXPECT_EQ(-3.0, b); // -vx
    EXPECT_EQ(0.0, c);  // vx py - px vy = 3*2 - 1*6
    EXPECT_TRUE(droite->CalcXFromY(5, x));
    EXPECT_DOUBLE_EQ(2.5, x);

    x = 42;
    droite->ConstructFrom2Point(TPoint2D(0, 1), TPoint2D(5, 1)); // horizontal
    EXPECT_TRUE(droite->GetEquationForme(a, b, c));
    EXPECT_FALSE(droite->CalcXFromY(1, x));
    EXPECT_EQ(42.0, x);

    // Setting copies into the owned points; a null point is ignored.
    const TPoint2D vecteur(0, 3), point(7, 0);
    droite->SetVecteur(&vecteur);
    droite->SetPoint(&point);
    droite->SetPoint(nullptr);
    EXPECT_NE(&point, droite->Point());
    EXPECT_EQ(7.0, droite->Point()->X());
    EXPECT_TRUE(droite->CalcXFromY(-10, x));
    EXPECT_EQ(7.0, x); // vertical line x = 7
}
