/*
 * Checks numbering, moves in the display order and the list of visible columns, using four columns
 * A to D. The tables of a Fixture share the same column objects, so a flag set through one is seen
 * through the others. Results are compared as whole name lists, which catches a misplaced column
 * as well as a missing one.
 */
#include "lists/grid/TablesColonnes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<String> Noms(const TTableInfoColonne& ATable) {
    std::vector<String> noms;
    for (int32_t i = 0; i < ATable.Count(); ++i)
        noms.push_back(ATable[i]->Nom);
    return noms;
}

struct Fixture {
    TTableInfoColonneOrdreCreation creation;
    TTableInfoColonneOrdonnee ordonnees;
    Fixture() {
        for (const char16_t* nom : {u"A", u"B", u"C", u"D"}) {
            auto* c = new TInfoColonne(nom, 10, {});
            // Numbered before joining ordonnees: A to D carry 1 to 4 in both tables.
            creation.AjouterNumerotee(c);
            ordonnees.Ajouter(c);
        }
    }
};

TEST(TTableInfoColonneOrdreCreation, NumerotePositionPlusUn) {
    Fixture f;
    for (int32_t i = 0; i < f.creation.Count(); ++i)
        EXPECT_EQ(i + 1, f.creation[i]->Numero);
    f.creation.Liberer();
    EXPECT_EQ(0, f.creation.Count());
}

TEST(TTableInfoColonneOrdonnee, Deplacer) {
    struct Cas {
        int32_t numero, position;
        bool bouge;
        std::vector<String> attendu;
    };
    // Places count from 1: {2, 4} takes B out of second place, C and D close up, and B lands
    // fourth. Position 0 is refused, whereas 99 is brought back to the last place.
    const Cas cas[] = {
        {2, 4, true, {u"A", u"C", u"D", u"B"}},
        {4, 1, true, {u"D", u"A", u"B", u"C"}},
        {1, 99, true, {u"B", u"C", u"D", u"A"}}, // beyond the end: last
        {3, 3, false, {u"A", u"B", u"C", u"D"}}, // its own place
        {2, 0, false, {u"A", u"B", u"C", u"D"}},
        {9, 1, false, {u"A", u"B", u"C", u"D"}}, // unknown number
    };
    for (const Cas& k : cas) {
        Fixture f;
        EXPECT_EQ(k.bouge, f.ordonnees.Deplacer(k.numero, k.position)) << k.numero;
        EXPECT_EQ(k.attendu, Noms(f.ordonnees)) << k.numero;
    }
}

TEST(ReconstruireColonnesVisibles, OrdreDesOrdonneesEtAutorisees) {
    Fixture f;
    TTableInfoColonneOrdonnee visibles;
    visibles.Ajouter(f.creation[3]); // D
    visibles.Ajouter(f.creation[0]); // A
    visibles.Ajouter(f.creation[2]); // C
    // The rebuild starts from D A C, drops C for this flag and puts A before D. B, absent from
    // visibles beforehand, is not added.
    f.creation[2]->Autorisee = false;
    ReconstruireColonnesVisibles(f.ordonnees, visibles);
    EXPECT_EQ((std::vector<String>{u"A", u"D"}), Noms(visibles));
}

TEST(ChangerVisibiliteColonne, RespecteAutoriseeEtToujoursVisible) {
    Fixture f;
    TTableInfoColonneOrdonnee visibles;
    visibles.Ajouter(f.creation[2]); // C
    TAbstractInfoColonne* a = f.creation[0];
    TAbstractInfoColonne* b = f.creation[1];
    TAbstractInfoColonne* c = f.creation[2];
    b->Autorisee = false;
    EXPECT_FALSE(ChangerVisibiliteColonne(f.ordonnees, visibles, b, true));
    EXPECT_TRUE(ChangerVisibiliteColonne(f.ordonnees, visibles, a, true));
    EXPECT_EQ((std::vector<String>{u"A", u"C"}), Noms(visibles));           // display order
    EXPECT_FALSE(ChangerVisibiliteColonne(f.ordonnees, visibles, a, true)); // unchanged
    // This flag blocks hiding only C; A can still be hidden below.
    c->ToujoursVisible = true;
    EXPECT_FALSE(ChangerVisibiliteColonne(f.ordonnees, visibles, c, false));
    EXPECT_TRUE(ChangerVisibiliteColonne(f.ordonnees, visibles, a, false));
    EXPECT_EQ((std::vector<String>{u"C"}), Noms(visibles));
    EXPECT_FALSE(ChangerVisibiliteColonne(f.ordonnees, visibles, nullptr, true));
}

} // namespace
