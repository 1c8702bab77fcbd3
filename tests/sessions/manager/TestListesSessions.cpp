// The monitoring counts by product and space.

#include "sessions/manager/ListesSessions.h"

#include "platform/rtl/Chaines.h"

#include <gtest/gtest.h>

TEST(DecompteSurveillanceSessions, UneEntreeParCoupleProduitEspaceDansLOrdreDArrivee) {
    std::vector<TypeDecompteSurveillanceSessions> d;
    ListesSessions::Compter(d, u"AB", u"C", true);
    ListesSessions::Compter(d, u"A", u"BC", true); // same concatenation, another pair
    ListesSessions::Compter(d, u"AB", u"C", true);
    // A web client of the same pair joins the entry and keeps its flag.
    ListesSessions::Compter(d, u"AB", u"C", false);
    ListesSessions::Compter(d, u"AB", u"", false);

    struct Attendu {
        const char16_t* Produit;
        const char16_t* Espace;
        bool ClientLourd;
        int Nombre;
    };
    const Attendu attendus[] = {
        {u"AB", u"C", true, 3}, {u"A", u"BC", true, 1}, {u"AB", u"", false, 1}};
    ASSERT_EQ(std::size(attendus), d.size());
    for (size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(String(attendus[i].Produit), d[i].Produit) << i;
        EXPECT_EQ(String(attendus[i].Espace), d[i].Espace) << i;
        EXPECT_EQ(attendus[i].ClientLourd, d[i].ClientLourd) << i;
        EXPECT_EQ(attendus[i].Nombre, d[i].Nombre) << i;
    }
}

TEST(DecompteSurveillanceSessions, TexteDesModesDeLogin) {
    const std::pair<uint8_t, const char16_t*> cas[] = {{0, u"Administratif"},
                                                       {1, u"Enseignant"},
                                                       {2, u"Vie Scolaire"},
                                                       {3, u"???"},
                                                       {255, u"???"}};
    for (const auto& [mode, texte] : cas)
        EXPECT_EQ(String(texte), ListesSessions::TexteModeDeLogin(mode)) << int(mode);
}
