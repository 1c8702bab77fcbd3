#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "foundation/values/Type_IntervalDateTime.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using plateforme::EnUtf8;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMs = 1.0 / 86400000.0;

TypeIntervalDateTime I(double ADebut, double AFin) {
    return TypeIntervalDateTime::Create(ADebut, AFin);
}

std::string Texte(const TIntervalDatetimeDynArray& t) {
    std::string r = "[";
    for (const TypeIntervalDateTime& i : t)
        r += (r.size() > 1 ? " " : "") + std::to_string(i.DateDebut.Valeur) + "-" +
             std::to_string(i.DateFin.Valeur);
    return r + "]";
}

int Comparer(const TIntervalDatetimeDynArray& G, const TIntervalDatetimeDynArray& D,
             bool ADecroissant) {
    Ref<TCompareIntervalDateTimeDynArray> comparateur(
        Creer<TCompareIntervalDateTimeDynArray>(ADecroissant));
    const int r = comparateur->Compare(G, D);
    // The untyped interface answers the same.
    EXPECT_EQ(r, comparateur->Comparer(&G, &D));
    return r;
}

} // namespace

TEST(IntervalDateTime, ContientSesDeuxBornes) {
    const TypeIntervalDateTime i = I(10.25, 12.5);
    EXPECT_EQ(10.25, i.DateDebut.Valeur);
    EXPECT_EQ(12.5, i.DateFin.Valeur);
    for (double dedans : {10.25, 11.0, 12.5})
        EXPECT_TRUE(i.Contient(dedans)) << dedans;
    for (double dehors : {10.25 - kMs, 12.5 + kMs, kNaN})
        EXPECT_FALSE(i.Contient(dehors)) << dehors;
    // The ends are kept as given: reversed, the interval holds nothing.
    EXPECT_FALSE(I(12.5, 10.25).Contient(11.0));
    EXPECT_EQ(12.5, I(12.5, 10.25).DateDebut.Valeur);
}

TEST(IntervalDateTime, InclutAuMillisecondePres) {
    const TypeIntervalDateTime journee = I(100 + 8.0 / 24, 100 + 18.0 / 24);
    struct Cas {
        TypeIntervalDateTime Autre;
        bool Attendu;
    };
    const Cas cas[] = {
        {journee, true},
        {I(100 + 9.0 / 24, 100 + 10.0 / 24), true},
        {I(100 + 8.0 / 24 - kMs, 100 + 10.0 / 24), false},
        {I(100 + 9.0 / 24, 100 + 18.0 / 24 + kMs), false},
        // Within the same millisecond as the ends.
        {I(100 + 8.0 / 24 - 0.4 * kMs, 100 + 18.0 / 24 + 0.4 * kMs), true},
        {I(99, 101), false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, journee.Inclut(c.Autre))
            << c.Autre.DateDebut.Valeur << " " << c.Autre.DateFin.Valeur;
}

TEST(IntervalDateTime, OrdreDesIntervalles) {
    struct Cas {
        TypeIntervalDateTime X, Y;
        int Attendu;
    };
    const Cas cas[] = {
        {I(1, 2), I(1, 2), 0},
        {I(1, 2), I(2, 3), -1},
        {I(2, 3), I(1, 2), 1},
        {I(1, 2), I(1, 3), -1},
        {I(1, 3), I(1, 2), 1},
        {I(1, 9), I(2, 3), -1},
        {I(-0.0, 1), I(0, 1), 0},
        // A NaN compares greater, whichever side it is on.
        {I(kNaN, 1), I(1, 1), 1},
        {I(1, 1), I(kNaN, 1), 1},
        {I(kNaN, 1), I(kNaN, 1), 1},
        {I(1, kNaN), I(1, 2), 1},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.Attendu, TypeIntervalDateTime::Comparer(c.X, c.Y))
            << c.X.DateDebut.Valeur << "-" << c.X.DateFin.Valeur << " " << c.Y.DateDebut.Valeur
            << "-" << c.Y.DateFin.Valeur;
        EXPECT_EQ(c.Attendu < 0, c.X < c.Y);
        EXPECT_EQ(c.Attendu == 0, c.X == c.Y);
    }
}

// Arrays compare as the sets of intervals they hold: the order of the elements does not
// count, their number and every one of them do.
TEST(IntervalDateTime, ComparaisonDesTableaux) {
    const TypeIntervalDateTime a = I(1, 2), b = I(1, 3), c = I(4, 5);
    struct Cas {
        TIntervalDatetimeDynArray Gauche, Droite;
        int Croissant, Decroissant;
    };
    const Cas cas[] = {
        {{}, {}, 0, 0},
        {{}, {a}, 1, 1}, // an empty array comes last in both directions
        {{a}, {}, -1, -1},
        {{a}, {a}, 0, 0},
        {{a, b}, {b, a}, 0, 0},
        {{b, c, a}, {a, b, c}, 0, 0},
        {{c, a, b}, {b, c, a}, 0, 0},
        {{a}, {a, b}, -1, 1}, // the same start, but not the same array
        {{a, b}, {a}, 1, -1},
        {{a, a}, {a}, 1, -1},
        {{a, b}, {a, c}, -1, 1},
        {{c}, {a, b}, 1, -1},
        {{b, a}, {a, c}, -1, 1},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(Texte(k.Gauche) + " " + Texte(k.Droite));
        EXPECT_EQ(k.Croissant, Comparer(k.Gauche, k.Droite, false));
        EXPECT_EQ(k.Decroissant, Comparer(k.Gauche, k.Droite, true));
        if (!k.Gauche.empty() && !k.Droite.empty()) {
            EXPECT_EQ(-k.Croissant, Comparer(k.Droite, k.Gauche, false));
            EXPECT_EQ(-k.Decroissant, Comparer(k.Droite, k.Gauche, true));
        }
    }
    // The arrays themselves are left in their order.
    const TIntervalDatetimeDynArray t{c, a, b};
    Comparer(t, {a, b, c}, false);
    EXPECT_EQ(Texte({c, a, b}), Texte(t));
    // An interval with a NaN sorts after the others wherever it stands, then compares
    // greater.
    const TypeIntervalDateTime n = I(kNaN, 1);
    EXPECT_EQ(1, Comparer({n, a}, {a, c}, false));
    EXPECT_EQ(1, Comparer({a, n}, {c, a}, false));
}

TEST(IntervalDateTime, ComparateurDesListesEtDesEnsembles) {
    using Tableau = TIntervalDatetimeDynArray;
    EXPECT_NE(TypeListe<Tableau>::Comparateur(), TComparerObjetsParRefs<Tableau>::Default);
    EXPECT_EQ(ENotSupportedException::ClassInfo(), [] {
        try {
            TypeListe<Tableau>::DefinirComparateur(TComparerObjetsParRefs<Tableau>::Default);
        } catch (const Exception& e) {
            EXPECT_EQ("Réaffectation double non autorisée", EnUtf8(e.Message));
            return e.ClassType();
        }
        return TClass(nullptr);
    }());
    EXPECT_THROW(
        TypeEnsemble<Tableau>::DefinirComparateur(TComparerObjetsParRefs<Tableau>::Default),
        ENotSupportedException);

    const TypeIntervalDateTime a = I(1, 2), b = I(1, 3);
    TypeListe<Tableau> liste = TypeListe<Tableau>::Create({{a, b}, {}, {b}, {a}});
    liste.Trier();
    ASSERT_EQ(4, liste.Nombre());
    EXPECT_EQ(Texte({a}), Texte(liste.GetElement(0)));
    EXPECT_EQ(Texte({a, b}), Texte(liste.GetElement(1)));
    EXPECT_EQ(Texte({b}), Texte(liste.GetElement(2)));
    EXPECT_EQ(Texte({}), Texte(liste.GetElement(3)));

    TypeEnsemble<Tableau> ensemble;
    EXPECT_TRUE(ensemble.Ajouter({a, b}));
    EXPECT_FALSE(ensemble.Ajouter({b, a}));
    EXPECT_TRUE(ensemble.Ajouter({a}));
    EXPECT_TRUE(ensemble.Ajouter({}));
    EXPECT_TRUE(ensemble.Contient({a}));
    EXPECT_FALSE(ensemble.Contient({b}));
}
