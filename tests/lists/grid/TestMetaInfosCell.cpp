// The cache of painted cells: an entry's invalidation and the reuse of rows and entries from
// one paint to the next.

#include "lists/grid/MetaInfosCell.h"

#include "lists/grid/InfoColonneGrille.h"

#include <gtest/gtest.h>

namespace {

// An entry filled as a paint pass leaves it.
void Remplir(TMetaInfosCell& AEntree, TAbstractInfoColonne* AColonne) {
    AEntree.FInitialized = true;
    AEntree.FCadran = cBottom;
    AEntree.AssignPosCellRect(3, 7, TRect{10, 20, 60, 42});
    AEntree.FNumeroArticle = 12;
    AEntree.FResultatGetInfosCell = true;
    AEntree.FInfoCol = AColonne;
    AEntree.FInfosCumul = TypeInfoCumul::CreateLevel(true, 2, 3, dcCellule);
    AEntree.FInfosCumul.Texte = u"Groupe";
    AEntree.FInfosCell.CreateStd(u"Texte", taRightJustify, u"aide");
    AEntree.FInfosCell.Borders = TypeCellBorders{cbLeft};
    AEntree.FInfosCell.ToString(iceDefault);
}

TEST(TMetaInfosCell, Invalider) {
    TInfoColonne colonne(u"C", 40, {});
    TMetaInfosCell e;
    EXPECT_FALSE(e.FInitialized);
    EXPECT_EQ(TListCoord::Create(-1, -1), e.FPositionCell);

    Remplir(e, &colonne);
    EXPECT_EQ(TListCoord::Create(3, 7), e.FPositionCell);
    EXPECT_EQ(TRect(10, 20, 60, 42), e.FCellRect);

    e.Invalider();
    EXPECT_FALSE(e.FInitialized);
    EXPECT_EQ(cCentral, e.FCadran);
    EXPECT_EQ(TListCoord::Create(-1, -1), e.FPositionCell);
    EXPECT_EQ(0u, e.FNumeroArticle);
    EXPECT_FALSE(e.FResultatGetInfosCell);
    EXPECT_EQ(nullptr, e.FInfoCol);
    EXPECT_TRUE(e.FCellRect.IsEmpty());
    EXPECT_EQ(TRect(), e.FCellRect);
    // The grouping record zeroed; the cell record in its initial state, caches included.
    EXPECT_FALSE(e.FInfosCumul.Initialized);
    EXPECT_EQ(0, e.FInfosCumul.FLevel);
    EXPECT_TRUE(e.FInfosCumul.Texte.empty());
    EXPECT_EQ(0, e.FInfosCumul.CustomColIndex);
    EXPECT_FALSE(e.FInfosCell.Initialized());
    EXPECT_TRUE(e.FInfosCell.FTexte.empty());
    EXPECT_TRUE(e.FInfosCell.FToString.empty());
    EXPECT_EQ(kQuatreBords, e.FInfosCell.Borders);
    EXPECT_EQ(-1, e.FInfosCell.CustomIdEditionSplitted);
}

TEST(TLigneMetaInfosCells, EntreesReutilisees) {
    TInfoColonne colonne(u"C", 40, {});
    TMatriceMetaInfosCells matrice;
    matrice.Preparer(2, 3);
    ASSERT_EQ(2, matrice.Count());
    ASSERT_EQ(3, matrice[1].Count());
    TMetaInfosCell* premiere = &matrice[0][0];
    TLigneMetaInfosCells* ligne = &matrice[1];
    Remplir(matrice[0][0], &colonne);
    Remplir(matrice[1][2], &colonne);

    // A larger build keeps the rows and entries it had and invalidates them all.
    matrice.Preparer(3, 4);
    EXPECT_EQ(3, matrice.Count());
    EXPECT_EQ(premiere, &matrice[0][0]);
    EXPECT_EQ(ligne, &matrice[1]);
    for (int32_t y = 0; y < matrice.Count(); ++y) {
        ASSERT_EQ(4, matrice[y].Count());
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_FALSE(matrice[y][x].FInitialized);
            EXPECT_EQ(nullptr, matrice[y][x].FInfoCol);
        }
    }

    // A smaller one frees what it no longer needs.
    matrice.Preparer(1, 2);
    EXPECT_EQ(1, matrice.Count());
    EXPECT_EQ(2, matrice[0].Count());
    EXPECT_EQ(premiere, &matrice[0][0]);
    EXPECT_THROW(matrice[1], std::out_of_range);
    matrice.Preparer(-1, 0);
    EXPECT_EQ(0, matrice.Count());
}

} // namespace
