/*
 * Checks that column groups are keyed by ID and row together, gather their columns one declaration
 * at a time, and are edited by writing a looked-up record back at its index.
 */
#include "lists/grid/GroupesColonnes.h"

#include <gtest/gtest.h>

namespace {

TEST(TGroupesColonnes, DeclarerEtChercher) {
    TGroupesColonnes groupes;
    bool change = false;
    EXPECT_EQ(0, groupes.Declarer(u"A", 7, 0, u"Haut", change));
    EXPECT_TRUE(change);
    // Group 7 of row 0 exists already, so B joins it at index 0; the first title, Haut, stays.
    EXPECT_EQ(0, groupes.Declarer(u"B", 7, 0, u"ignoré", change));
    EXPECT_TRUE(change);
    EXPECT_EQ(0, groupes.Declarer(u"B", 7, 0, u"", change));
    EXPECT_FALSE(change); // already spanned: nothing to lay out
    EXPECT_EQ(1, groupes.Declarer(u"A", 7, 1, u"Bas", change)); // same ID, other row

    TGroupeColonne g;
    ASSERT_TRUE(groupes.Chercher(7, 0, g));
    EXPECT_EQ(String(u"Haut"), g.Titre);
    EXPECT_EQ(2, g.NomsColonnes.Nombre());
    ASSERT_TRUE(groupes.GroupeDeColonne(u"A", g, 1));
    EXPECT_EQ(1, g.Index);
    EXPECT_FALSE(groupes.GroupeDeColonne(u"B", g, 1));
    EXPECT_FALSE(groupes.Chercher(8, 0, g));
}

TEST(TGroupesColonnes, TitreEtRemplacement) {
    TGroupesColonnes groupes;
    groupes.DefinirTitre(3, u"Seul", 0);
    TGroupeColonne g;
    ASSERT_TRUE(groupes.Chercher(3, 0, g));
    // A title alone creates the group, with no column in it yet.
    EXPECT_EQ(0, g.NomsColonnes.Nombre());
    g.Tag = 42;
    EXPECT_TRUE(groupes.Remplacer(g));
    EXPECT_EQ(42, groupes[0].Tag);
    // With one group held, index 1 is just past the end: refused, not appended.
    g.Index = 1;
    EXPECT_FALSE(groupes.Remplacer(g));
    g.Index = -1;
    EXPECT_FALSE(groupes.Remplacer(g));
    groupes.Vider();
    EXPECT_TRUE(groupes.Vide());
}

} // namespace
