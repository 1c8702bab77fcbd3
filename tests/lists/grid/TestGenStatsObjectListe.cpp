// The statistics source over a grid: the level names from the list's level buttons, the
// displayed columns and the sort keys' columns, a cell's spreadsheet name, the gathering of a
// column's cells once, and what it shows on the grid (a selected and a highlighted column,
// framed cells on the grid's bitmap).

#include "lists/data/XiTableAffListe.h"
#include "lists/grid/GenStatsObjectListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Images.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/grid/TableCodeNomEssai.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using TypeLigneStats = TypeLigneCodeNom;
using TTableStats = essais::TTableCodeNom;

// The code as a number, or the name.
struct TColonneStats : essais::TColonneCodeNom {
    TColonneStats(const String& ANom, TTableStats* ATable, bool ACode)
        : TColonneCodeNom(ANom, ATable, ACode, 60) {}
};

class GenStatsObjectListe : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        table_ = Creer<TTableStats>();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (int32_t i = 1; i <= 40; ++i)
            table_->AjouterLigne(TypeLigneStats{i, u"n" + IntToStr(i), i, 0});
        Grille().SetFixedCols(0);
        for (const char16_t* nom : {u"Code", u"Nom", u"Autre"})
            liste_->AjouterColonne(new TColonneStats(nom, table_, String(nom) != u"Nom"));
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreLignes(40, 0);
        source_ = Creer<TGenStatsObjectListe>(&Grille());
    }
    void TearDown() override {
        source_ = nullptr;
        liste_->SetInterfaceur(nullptr);
        LibererFiche();
        table_->Free();
        TSkinListeEssai::TearDown();
    }
    TAbstractInfoColonne* Colonne(int32_t AIndex) { return Grille().ColonneVisibleA(AIndex); }

    TTableStats* table_ = nullptr;
    Ref<TGenStatsObjectListe> source_;
};

// Without levels the nine names are "Niveau 1" to "Niveau 9"; with levels each level's
// button names entry level - 1, the deeper entries keep their default.
TEST_F(GenStatsObjectListe, LesNomsDesNiveaux) {
    const auto defauts = [] {
        std::array<String, 9> n;
        for (int32_t k = 0; k < 9; ++k)
            n[size_t(k)] = Format(u"Niveau %d", {k + 1});
        return n;
    };
    EXPECT_EQ(defauts(), source_->GetNomsNiveaux());
    const struct {
        int32_t Niveaux;
        bool SansCumul;
    } cas[] = {{1, false}, {3, true}, {9, true}};
    for (const auto& c : cas) {
        liste_->SetNombreNiveaux(c.Niveaux);
        liste_->SetAvecBoutonSansCumul(c.SansCumul);
        TKtAscenseurVListe* barre = liste_->AscenseurV();
        for (int32_t slot = 0; slot < c.Niveaux; ++slot)
            barre->BoutonNiveau(slot)->SetHint(u"L" + IntToStr(c.Niveaux - slot));
        if (c.SansCumul) barre->BoutonNiveau(TKtAscenseurVListe::kSlotSansCumul)->SetHint(u"X");
        std::array<String, 9> attendus = defauts();
        for (int32_t niveau = 1; niveau <= c.Niveaux; ++niveau)
            attendus[size_t(niveau - 1)] = u"L" + IntToStr(niveau);
        EXPECT_EQ(attendus, source_->GetNomsNiveaux()) << c.Niveaux << " levels";
    }
    liste_->SetNombreNiveaux(0);
    EXPECT_EQ(defauts(), source_->GetNomsNiveaux()) << "the buttons went";
}

// The displayed columns in display order (a hidden one left out, a moved one at its place),
// the columns of the two sort keys or empty names, a column by position, a cell's name.
TEST_F(GenStatsObjectListe, ColonnesTrisEtNoms) {
    std::vector<TAbstractInfoColonne*> colonnes;
    String tri1 = u"?", tri2 = u"?";
    source_->GetColonnes(colonnes, tri1, tri2);
    EXPECT_EQ((std::vector<TAbstractInfoColonne*>{Colonne(0), Colonne(1), Colonne(2)}), colonnes);
    EXPECT_EQ(u"", tri1);
    EXPECT_EQ(u"", tri2);

    TAbstractInfoColonne* autre = liste_->GetColonneParNom(u"Autre");
    liste_->SetRangColonne(u"Autre", 1);
    liste_->SetColonneVisible(u"Code", false);
    liste_->SetNombreTris(2);
    liste_->SetNomColonneTri(1, u"Nom");
    liste_->SetNomColonneTri(2, u"Autre");
    source_->GetColonnes(colonnes, tri1, tri2);
    EXPECT_EQ((std::vector<TAbstractInfoColonne*>{autre, liste_->GetColonneParNom(u"Nom")}),
              colonnes);
    EXPECT_EQ(u"Nom", tri1);
    EXPECT_EQ(u"Autre", tri2);
    EXPECT_EQ(autre, source_->GetColonne(0));
    EXPECT_EQ(nullptr, source_->GetColonne(2));
    EXPECT_EQ(nullptr, source_->GetColonne(-1));

    String nom;
    source_->GetNomCellule(nom, TListCoord{1, 3});
    EXPECT_EQ(u"B3", nom);
    source_->GetNomCellule(nom, TListCoord{27, Grille().FixedRows()});
    EXPECT_EQ(u"AB1", nom);
}

// A column's cells are gathered once, by grid row, with their most frequent kind; a column
// not displayed gathers nothing.
TEST_F(GenStatsObjectListe, PreparerUneColonneUneFois) {
    TAbstractInfoColonne* code = Colonne(0);
    source_->PreparerColonne(code);
    ASSERT_EQ(size_t(Grille().RowCount()), code->FStatInfosCell.size());
    EXPECT_EQ(dwNombre, code->FStatTypeCell);
    EXPECT_EQ(1.0, code->FStatInfosCell[size_t(Grille().FixedRows())].FValue);
    EXPECT_EQ(40.0, code->FStatInfosCell.back().FValue);
    EXPECT_EQ((TPoint{0, Grille().RowCount() - 1}), code->FStatInfosCell.back().FCellPos);
    code->FStatInfosCell.back().FValue = -7;
    source_->PreparerColonne(code);
    EXPECT_EQ(-7.0, code->FStatInfosCell.back().FValue) << "gathered already";
    source_->PreparerColonne(Colonne(1));
    EXPECT_NE(dwNombre, Colonne(1)->FStatTypeCell);

    TAbstractInfoColonne* autre = liste_->GetColonneParNom(u"Autre");
    liste_->SetColonneVisible(u"Autre", false);
    source_->PreparerColonne(autre);
    EXPECT_TRUE(autre->FStatInfosCell.empty());
    source_->PreparerColonne(nullptr);
}

// Only the highlighted column given keeps its highlight; the selected column, when not yet
// selected, is selected as a whole column; with no column every highlight goes and nothing
// is selected.
TEST_F(GenStatsObjectListe, MontrerDesColonnes) {
    liste_->EntrerModeTableur();
    Colonne(0)->Highlighted = true;
    Colonne(2)->Highlighted = true;
    source_->MontrerColonnes(Colonne(1), Colonne(2));
    EXPECT_FALSE(Colonne(0)->Highlighted);
    EXPECT_TRUE(Colonne(2)->Highlighted);
    EXPECT_TRUE(Colonne(1)->Selected);
    const int32_t lignes = Grille().RowCount() - Grille().FixedRows();
    EXPECT_EQ(lignes, Grille().CellsSelection().Nombre());
    EXPECT_TRUE(Grille().CellsSelection().Contient(TListCoord{1, Grille().FixedRows()}));

    // Already selected: not selected again (no selection change).
    int changements = 0;
    liste_->SurAfficherInfos = [&](TObject*) { ++changements; };
    source_->MontrerColonnes(Colonne(1), nullptr);
    EXPECT_EQ(0, changements);
    EXPECT_FALSE(Colonne(2)->Highlighted);

    source_->MontrerColonnes(nullptr, nullptr);
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_FALSE(Colonne(c)->Highlighted) << c;
    EXPECT_EQ(0, changements) << "nothing selected anew";
    EXPECT_EQ(lignes, Grille().CellsSelection().Nombre());
    source_->MontrerColonnes(Colonne(0), nullptr);
    EXPECT_EQ(1, changements);
    EXPECT_TRUE(Colonne(0)->Selected);
    EXPECT_FALSE(Colonne(1)->Selected) << "a whole column alone";
}

// The cells pointed at: the first scrolled into view, each framed on the bitmap in the frame
// colour 1 px outside its rectangle and in white 1 px further out. An empty array only asks
// for a repaint.
TEST_F(GenStatsObjectListe, MontrerDesCellules) {
    TKorvaListe& g = Grille();
    g.PeindreBitmap();
    const TListCoord loin{1, g.RowCount() - 2};
    ASSERT_TRUE(IsRectEmpty(g.CellRect(loin.X, loin.Y))) << "out of view at first";
    source_->MontrerCellules({});
    EXPECT_TRUE(IsRectEmpty(g.CellRect(loin.X, loin.Y)));

    const TListCoord proche{2, g.RowCount() - 3};
    source_->MontrerCellules({loin, proche});
    const TRect r = g.CellRect(loin.X, loin.Y);
    ASSERT_FALSE(IsRectEmpty(r)) << "scrolled to the first";
    TCanvas& c = *g.Bitmap()->Canvas();
    const TColor cadre = g.Peintres().Couleur(TPeintresCellules::ccCadre);
    const int32_t milieu = (r.Left + r.Right) / 2;
    EXPECT_EQ(cadre, c.Pixel(milieu, r.Top - 1));
    EXPECT_EQ(TColor(0xFFFFFF), c.Pixel(milieu, r.Top - 2));
    EXPECT_EQ(cadre, c.Pixel(r.Left - 1, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(TColor(0xFFFFFF), c.Pixel(r.Left - 2, (r.Top + r.Bottom) / 2));
    const TRect p = g.CellRect(proche.X, proche.Y);
    ASSERT_FALSE(IsRectEmpty(p));
    EXPECT_EQ(cadre, c.Pixel((p.Left + p.Right) / 2, p.Bottom));
}

} // namespace
