// The selection-list types: grouping-line options and cell coordinates.

#include "lists/data/Type_ListeSelec.h"

#include <gtest/gtest.h>

namespace {

TEST(TypeOptionsAffichageCumul, LigneDeCumulDeploye) {
    TypeOptionsAffichageCumul o;
    // Both fields start at the opposite of what is expected, so the checks show that
    // InitCumulLigne clears them.
    o.FEstSelectionnable = true;
    o.FBoutonsCumul = {bcPlus};
    // In order: expanded, not custom, level 2 of 3.
    o.InitCumulLigne(true, false, 2, 3);
    EXPECT_TRUE(o.FEstUnCumul);
    EXPECT_TRUE(o.FEstDeploye);
    EXPECT_FALSE(o.FEstSelectionnable);
    EXPECT_EQ(dcLigne, o.FGenreCumul);
    EXPECT_EQ(2, o.FNiveau);
    EXPECT_EQ(3, o.FNiveauMax);
    EXPECT_TRUE(o.FAvecCouleurs);
    EXPECT_TRUE(o.FEstCheckCumul);
    EXPECT_TRUE(o.FPropagerCoche);
    EXPECT_EQ(-1, o.FCustomColIndex);
    EXPECT_TRUE(o.FBoutonsCumul.empty());
    // The second flag alone turns the kind into dcLigneCustom. The same record is initialised
    // again without harm.
    o.InitCumulLigne(false, true, 1, 2);
    EXPECT_EQ(dcLigneCustom, o.FGenreCumul);
}

TEST(TypeCoordListeSelec, EgaliteEtOrdreDesOctets) {
    const auto a = TypeCoordListeSelec::Create(1, 5);
    EXPECT_EQ(a, TypeCoordListeSelec::Create(1, 5));
    EXPECT_NE(a, TypeCoordListeSelec::Create(5, 1));
    EXPECT_EQ(0, TypeCoordListeSelec::Comparer(a, TypeCoordListeSelec::Create(1, 5)));
    // The sign of the comparison is not fixed here, just that different coordinates do not compare
    // as equal.
    EXPECT_NE(0, TypeCoordListeSelec::Comparer(a, TypeCoordListeSelec::Create(5, 1)));
}

} // namespace
