// The column description base: its constructors, width rules and neutral answers.

#include "lists/data/TypeInfoColonne.h"

#include <gtest/gtest.h>

namespace {

// A column whose default width is ten pixels a character.
class TColonneEssai : public TAbstractInfoColonneBase {
public:
    // Overridden so that a width given in characters has a predictable result in pixels: 12
    // characters make 120.
    int32_t GetLargeurDefaultAuDPI() override { return FNombreDefaultChar * 10; }
};

TEST(TAbstractInfoColonneBase, ConstructeursEtTitres) {
    TAbstractInfoColonneBase c;
    // The short title is empty and takes the long one; further down, an empty long title takes the
    // short one. The column's name, "Nom", replaces neither.
    c.CreateTitre(u"Nom", u"", u"Nom de l'élève", 120, u"aide", true, nullptr);
    EXPECT_EQ(u"Nom de l'élève", c.TitreCourt);
    EXPECT_EQ(u"Nom de l'élève", c.TitreLong);
    EXPECT_EQ(120, c.Largeur);
    EXPECT_EQ(u"aide", c.HintCelluleTitre());
    EXPECT_TRUE(c.ToujoursVisible);
    EXPECT_TRUE(c.Autorisee);
    EXPECT_TRUE(c.Editable());
    EXPECT_EQ(3, c.NombreMinChar);
    EXPECT_EQ(100, c.NombreMaxChar);
    EXPECT_TRUE(c.DrawTitleLine);
    EXPECT_EQ(ptpRightPicCenterTxt, c.TitrePicTxtPosition());
    // The two colours do not start alike: clNone for the font, 0 for the background.
    EXPECT_EQ(clNone, c.ParametresCouleursTitre.FFontColor);
    EXPECT_EQ(0, c.ParametresCouleursTitre.FBackgroundColor);

    TAbstractInfoColonneBase court;
    court.CreateTitre(u"Cl", u"Classe", u"", 50, {}, false, nullptr);
    EXPECT_EQ(u"Classe", court.TitreLong);

    TAbstractInfoColonneBase nb;
    nb.CreateNbChr(u"N", u"a", u"b", {}, 12, false, nullptr);
    EXPECT_EQ(12, nb.NombreDefaultChar());
    // Built from a number of characters, the column records that number and leaves its width in
    // pixels at 0. The constructor taking a model string does the same.
    EXPECT_EQ(0, nb.Largeur);

    TAbstractInfoColonneBase chaine;
    chaine.CreateChaineLargeur(u"C", u"a", u"b", u"00/00/0000", {}, false, nullptr);
    EXPECT_EQ(u"00/00/0000", chaine.ChaineLargeurInitialeUC);
    EXPECT_EQ(0, chaine.Largeur);

    TAbstractInfoColonneBase nom;
    nom.CreateNom(u"X", 33, {});
    // CreateNom does not copy the name into the titles, unlike an empty title filled from the
    // other one.
    EXPECT_TRUE(nom.TitreCourt.empty() && nom.TitreLong.empty());
    EXPECT_EQ(33, nom.Largeur);
}

TEST(TAbstractInfoColonneBase, LargeurEnCaracteres) {
    TColonneEssai c;
    c.CreateChaineLargeur(u"C", u"a", u"b", u"modèle", {}, false, nullptr);
    c.Largeur = 77;
    // 0 characters is no width: the model string and the 77 pixels both stay.
    c.SetNombreDefaultChar(0);
    EXPECT_EQ(u"modèle", c.ChaineLargeurInitialeUC);
    EXPECT_EQ(77, c.Largeur);
    // A real number of characters replaces the model string, which is emptied, and sets the width:
    // 12 times 10 is 120.
    c.SetNombreDefaultChar(12);
    EXPECT_TRUE(c.ChaineLargeurInitialeUC.empty());
    EXPECT_EQ(120, c.Largeur);
    // From here on the width counts as the user's. Four characters would give 40 pixels, but 55
    // stays and the number alone changes.
    c.SetLargeurLuePersistance();
    c.Largeur = 55;
    c.SetNombreDefaultChar(4);
    EXPECT_EQ(55, c.Largeur); // read from the settings: kept
    EXPECT_EQ(4, c.NombreDefaultChar());
}

TEST(TAbstractInfoColonneBase, ReponsesNeutresEtDrapeaux) {
    TAbstractInfoColonneBase c;
    c.CreateNom(u"X", 10, {});
    c.ToujoursVisible = true;
    c.SetFixed(true);
    // Fixing the column clears the flag set just before, so the order of these two calls matters
    // to a caller.
    EXPECT_FALSE(c.ToujoursVisible);
    c.SetIsListBreaker(true);
    // The title line is drawn by default, as the first test shows; a list breaker turns it off.
    EXPECT_FALSE(c.DrawTitleLine);

    TListOrmelDrawState etat;
    TypeInfosCell cellule;
    TypeInfoCumul cumul;
    EXPECT_FALSE(c.GetInfosCell(1, etat, cellule));
    EXPECT_FALSE(c.GetFixedInfosCell(1, fckFooter, 0, etat, cellule));
    EXPECT_FALSE(c.GetTitleInfosCellAtypique(0, etat, cellule));
    // Unlike the three cell queries above, which answer false in the base class, completing a
    // grouping answers true.
    EXPECT_TRUE(c.CompleterInfosCumul(1, cumul, cellule));
    EXPECT_EQ(aeDblClick, c.GetActionEdition(1, 0));
    EXPECT_TRUE(c.EditableAvecProcedureEdition());
    c.SetEditable(false);
    EXPECT_FALSE(c.EditableAvecProcedureEdition());
    // Starts at true so that the false read afterwards proves that the base method writes its
    // output.
    bool rafraichir = true;
    c.DessinerCelluleOverlay(0, 0, {}, nullptr, false, rafraichir);
    EXPECT_FALSE(rafraichir);
    EXPECT_EQ(nullptr, c.GetCanvas());
}

TEST(TAbstractInfoColonneBase, NiveauxMinMaxDesCellulesStockees) {
    TAbstractInfoColonneBase c;
    int32_t mini = 0, maxi = 0;
    // Both outputs are set to -1 when there is nothing to read, not left at the caller's 0.
    EXPECT_FALSE(c.GetNiveauxMinMax(0, mini, maxi));
    EXPECT_EQ(-1, mini);
    EXPECT_EQ(-1, maxi);
    // The levels are out of order, so neither the first cell nor the last gives the extremes.
    for (const int32_t niveau : {2, 0, 3, 1}) {
        TypeInfosCell cellule;
        cellule.Level = niveau;
        c.FStatInfosCell.push_back(cellule);
    }
    EXPECT_TRUE(c.GetNiveauxMinMax(0, mini, maxi));
    EXPECT_EQ(0, mini);
    EXPECT_EQ(3, maxi);
    // The first argument is the index of the cell to start from: from index 2 the levels 3 and 1
    // remain, so the minimum is 1 and no longer 0.
    EXPECT_TRUE(c.GetNiveauxMinMax(2, mini, maxi));
    EXPECT_EQ(1, mini);
    EXPECT_EQ(3, maxi);
    // 4 is one past the last of the four cells, so no level is left to compare.
    EXPECT_FALSE(c.GetNiveauxMinMax(4, mini, maxi));
}

} // namespace
