// Grid panels sized to their controls: rows and columns to their largest control, spans given
// what the cells before them leave, the client area the total; the width kept when aligned.

#include "CommunProduits/Affichage/controls/KtGridPanel.h"
#include "CommunProduits/Affichage/controls/UtilitaireCP_Affichage.h"

#include "platform/vcl/Fiches.h"
#include "platform/vcl/Panneaux.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

// Checks that a grid panel's rows, columns and client area are computed from the sizes of the
// controls placed in its cells. SetUp builds a fixed-size grid on a form, Placer fills cells, the
// adjustment runs, and Ligne and Colonne read back the resulting values. The grid and the placed
// panels belong to the form, so TearDown frees only that.
class AjusterGrille : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 500, 400);
        Grille = new TKtGridPanel(Fiche);
        Grille->SetParent(Fiche);
        Grille->SetBounds(0, 0, 300, 200);
        Grille->SetExpandStyle(emFixedSize);
    }
    void TearDown() override { Fiche->Free(); }

    // The size is set before the panel joins the grid, as it is what the adjustment measures.
    // Spans belong to the collection item, not the control, hence the lookup by IndexOf.
    TControl* Placer(int32_t AColonne, int32_t ALigne, int32_t AW, int32_t AH,
                     int32_t AEtendueColonnes = 1, int32_t AEtendueLignes = 1) {
        auto* p = new TPanel(Fiche);
        p->SetBounds(0, 0, AW, AH);
        Grille->ControlCollection()->AddControl(p, AColonne, ALigne);
        TControlItem* item =
            Grille->ControlCollection()->Items(Grille->ControlCollection()->IndexOf(p));
        item->SetColumnSpan(AEtendueColonnes);
        item->SetRowSpan(AEtendueLignes);
        return p;
    }
    double Ligne(int32_t AIndex) { return Grille->RowCollection()->Items(AIndex)->Value(); }
    double Colonne(int32_t AIndex) { return Grille->ColumnCollection()->Items(AIndex)->Value(); }

    TForm* Fiche = nullptr;
    TKtGridPanel* Grille = nullptr;
};

TEST_F(AjusterGrille, LignesEtColonnesAuPlusGrandControle) {
    Placer(0, 0, 40, 20);
    Placer(1, 0, 70, 25);
    TControl* avecMarges = Placer(0, 1, 50, 10);
    avecMarges->SetAlignWithMargins(true);
    // Margins count in the measured size: 2 + 50 + 4 gives column 0 its 56, and 3 + 10 + 5 gives
    // row 1 its 18.
    avecMarges->Margins()->SetBounds(2, 3, 4, 5);
    avecMarges->SetAlign(alClient);
    ::UtilitaireCP_Affichage::AjusterGridPanel(Grille);
    EXPECT_EQ(25, Ligne(0));
    EXPECT_EQ(18, Ligne(1));
    EXPECT_EQ(56, Colonne(0));
    EXPECT_EQ(70, Colonne(1));
    EXPECT_EQ(ssAbsolute, Grille->RowCollection()->Items(1)->SizeStyle());
    EXPECT_EQ(43, Grille->ClientHeight());
    EXPECT_EQ(126, Grille->ClientWidth());
    // Measured unaligned, given back its alignment.
    EXPECT_EQ(alClient, avecMarges->Align());
}

TEST_F(AjusterGrille, LesEtenduesCompletentLeurDerniereCellule) {
    struct Cas {
        const char* Nom;
        int32_t Besoin;
        double Attendu; // the second row
    };
    // The spanning control needs Besoin over both rows, and the first keeps its 20. A need of 50
    // leaves 30 for the second row; 35 leaves 15, less than the 20 it already has, so it stays at
    // 20.
    const Cas cas[] = {
        {"50 over 20 and 20", 50, 30},
        {"the second row already enough", 35, 20},
        {"held by the first row alone", 15, 20},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Grille->ControlCollection()->BeginUpdate();
        // The grid is reused between cases, so controls of the previous one must go or they would
        // still be measured. Its second row may still hold 30, which the next case expects back at
        // 20.
        while (Grille->ControlCollection()->Count() > 0)
            Grille->ControlCollection()->Delete(0);
        Grille->ControlCollection()->EndUpdate();
        Placer(0, 0, 10, 20);
        Placer(1, 1, 10, 20);
        Placer(1, 0, 10, c.Besoin, 1, 2);
        ::UtilitaireCP_Affichage::AjusterGridPanel(Grille);
        EXPECT_EQ(20, Ligne(0));
        EXPECT_EQ(c.Attendu, Ligne(1));
        // The client height is the total before the spans.
        EXPECT_EQ(40, Grille->ClientHeight());
    }
}

TEST_F(AjusterGrille, AligneLePanneauGardeSaLargeurEtSaDerniereColonne) {
    Grille->ColumnCollection()->Items(1)->SetValue(50);
    Placer(0, 0, 40, 20);
    Placer(1, 0, 90, 20);
    // Neither this 200-wide span nor the 90-wide control enlarges the last column, which stays at
    // 50 percent because the aligned panel keeps its width.
    Placer(0, 1, 200, 20, 2);
    Grille->SetAlign(alTop);
    const int32_t largeur = Grille->Width();
    ::UtilitaireCP_Affichage::AjusterGridPanel(Grille);
    EXPECT_EQ(largeur, Grille->Width());
    EXPECT_EQ(40, Colonne(0));
    EXPECT_EQ(ssPercent, Grille->ColumnCollection()->Items(1)->SizeStyle());
    EXPECT_EQ(50, Colonne(1));
    EXPECT_EQ(40, Grille->ClientHeight());
    // A hidden panel is left as it is.
    Grille->SetAlign(alNone);
    Grille->SetVisible(false);
    // A height of 99 would raise row 0 if the hidden grid were measured; it stays at the 20 of the
    // earlier pass.
    Placer(0, 0, 10, 99);
    ::UtilitaireCP_Affichage::AjusterGridPanel(Grille);
    EXPECT_EQ(20, Ligne(0));
}

} // namespace
