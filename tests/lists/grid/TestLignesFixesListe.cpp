// The list's fixed right columns (a descendant makes them; none of this system does): the
// width rule, the totals, the column named at a point and the hit tests of the fixed parts;
// and the two roundings of row heights: a level applied at a density truncates, a later
// change of density rounds what is there.

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/MetaInfosCell.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"

#include <gtest/gtest.h>

namespace {

class TColonneFixe : public TInfoColonne {
    KT_CLASSE(TColonneFixe, TInfoColonne)
public:
    TColonneFixe(const String& ANom, int32_t ALargeur) : TInfoColonne(ANom, ALargeur, {}) {
        TitreLong = TitreCourt = ANom;
    }
};

// A list that shows fixed right columns.
class TListeColonnesDroite : public TKtCustomSkinListe {
    KT_CLASSE(TListeColonnesDroite, TKtCustomSkinListe)
public:
    using TKtCustomSkinListe::AjouterFixedRightCol;
    using TKtCustomSkinListe::TKtCustomSkinListe;
};

} // namespace

KT_DEFINIR_CLASSE(TColonneFixe, TInfoColonne)
KT_DEFINIR_CLASSE(TListeColonnesDroite, TKtCustomSkinListe)

namespace {

class LignesFixes : public TSkinListeEssai<TListeColonnesDroite> {
protected:
    void SetUp() override {
        Monter(TRect{0, 0, 600, 400}, TRect{0, 0, 500, 300});
        for (int32_t i = 0; i < 3; ++i) {
            liste_->AjouterColonne(new TColonneFixe(u"C" + IntToStr(i), 80));
            liste_->SetLargeurColonne(i + 1, 80);
        }
        liste_->SetNombreLignes(5, 0);
    }
    void TearDown() override {
        LibererFiche();
        for (TInfoColonne* c : libres_)
            delete c;
        TSkinListeEssai::TearDown();
    }

    // The descriptions the fixed right columns paint (the list does not own them).
    std::vector<TInfoColonne*> libres_;
};

// Without fixed parts both hit tests answer nothing; the column named at a point is the
// displayed one under it.
TEST_F(LignesFixes, SansPartiesFixes) {
    Grille().ConstruireStructPaint();
    int32_t c = 0, r = 0;
    EXPECT_EQ(nullptr, liste_->GetMetaFixedRightCol(TPoint{10, 10}, c, r));
    EXPECT_EQ(-1, c);
    EXPECT_EQ(-1, r);
    c = r = 0;
    EXPECT_EQ(nullptr, liste_->GetMetaFixedBottomRow(TPoint{10, 10}, c, r));
    EXPECT_EQ(-1, c);
    EXPECT_EQ(-1, r);
    EXPECT_EQ(0, liste_->GetLargeurFixedRightCols());
    const TRect r1 = Grille().CellRect(1, 0);
    EXPECT_EQ(u"C1", liste_->GetNomColonneAuPoint(r1.Left + 3));
    EXPECT_EQ(String(), liste_->GetNomColonneAuPoint(-5));
}

// A fixed right column takes the grid's default width until given one; only the columns with
// a description count and take room; the name at a point right of the scrolling part is
// theirs; a density change scales only a given width.
TEST_F(LignesFixes, ColonnesFixesDeDroite) {
    libres_.push_back(new TColonneFixe(u"Total", 70));
    auto* avec = liste_->AjouterFixedRightCol(libres_.back());
    auto* sans = liste_->AjouterFixedRightCol(nullptr);
    EXPECT_TRUE(avec->DefaultColWidth());
    EXPECT_EQ(Grille().DefaultColWidth(), avec->ColWidth());
    avec->SetColWidth(90);
    EXPECT_FALSE(avec->DefaultColWidth());
    EXPECT_EQ(90, avec->ColWidth());
    sans->SetColWidth(40);
    EXPECT_EQ(90, liste_->GetLargeurFixedRightCols()) << "a column without description";
    EXPECT_EQ(2, Grille().NombreFixedRightCols());
    EXPECT_EQ(90, Grille().LargeurFixedRightCol(0));

    const TListOrmelDrawInfo info = liste_->CalcDrawInfo();
    EXPECT_EQ(90, info.FSumFixedRight);
    const TRect rect = libres_.back()->DisplayRect();
    ASSERT_FALSE(IsRectEmpty(rect));
    EXPECT_GE(rect.Left, info.ListBoundaryX);
    EXPECT_EQ(u"Total", liste_->GetNomColonneAuPoint(rect.Left + 5));
    EXPECT_EQ(u"C1", liste_->GetNomColonneAuPoint(Grille().CellRect(1, 0).Left + 3));

    Grille().ConstruireStructPaint();
    int32_t c = -5, r = -5;
    TMetaInfosCell* m =
        liste_->GetMetaFixedRightCol(TPoint{rect.Left + 5, Grille().CellRect(1, 2).Top + 3}, c, r);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(m->FPositionCell.X, c);
    EXPECT_EQ(2, r);

    liste_->MettreAEchelleFixedRightCols(144, 96);
    EXPECT_EQ(135, avec->ColWidth());
    auto* defaut = liste_->AjouterFixedRightCol(libres_.back());
    liste_->MettreAEchelleFixedRightCols(144, 96);
    EXPECT_EQ(Grille().DefaultColWidth(), defaut->ColWidth()) << "follows the grid";
}

// The horizontal bar's page is the room between the fixed columns and the fixed right ones,
// and its range keeps the last scrolling column's line before them: columns ten pixels wider
// than the room scroll by those ten pixels, the end showing the last one whole; as wide as
// the room, no range.
TEST_F(LignesFixes, LaPageHorizontaleLaisseLesColonnesDeDroite) {
    libres_.push_back(new TColonneFixe(u"Total", 70));
    liste_->AjouterFixedRightCol(libres_.back())->SetColWidth(90);
    TKorvaListe& g = Grille();
    TKtScrollBar& barre = *liste_->AscenseurH()->ScrollBar();
    const int32_t N = g.ColCount();
    const int32_t F = g.FixedCols();
    ASSERT_GT(N - F, 1);
    for (const int32_t depasse : {10, 0}) {
        SCOPED_TRACE(depasse);
        // Too wide first: the grid takes all the room it has.
        g.SetColWidth(N - 1, 2000);
        const TListOrmelDrawInfo info = liste_->CalcDrawInfo();
        const int32_t l = info.EffectiveHorzLineWidth;
        ASSERT_EQ(90, info.FSumFixedRight);
        // Every scrolling column with its line (the fixed right part follows the last one).
        const int64_t salle = int64_t(info.ListWidth) - info.FSumFixedRight - info.FixedBoundaryX;
        int64_t autres = 0;
        for (int32_t c = F; c < N - 1; ++c)
            autres += g.GetColWidth(c) + l;
        g.SetColWidth(N - 1, int32_t(salle + depasse - autres - l));
        if (depasse == 0) {
            EXPECT_FALSE(barre.Enabled());
            continue;
        }
        ASSERT_TRUE(barre.Enabled());
        EXPECT_EQ(depasse, barre.Max() - barre.PageSize());
        int32_t position = 0;
        liste_->AscenseurH()->DoScroll(scBottom, position);
        EXPECT_EQ(F + 1, g.TopLeft().X);
        EXPECT_EQ(N - 1, liste_->CalcDrawInfo().GetIndexCol(pcLeftCenter, vComplete));
        liste_->AscenseurH()->DoScroll(scTop, position);
        EXPECT_EQ(F, g.TopLeft().X);
    }
}

// A painted fixed bottom row is found under a point of its cells, with its stored position.
TEST_F(LignesFixes, CelluleDeLigneFixeDuBas) {
    liste_->SetNombreFixedBottomRows(1);
    Grille().ConstruireStructPaint();
    const TListOrmelDrawInfo info = liste_->CalcDrawInfo();
    const TPoint point{Grille().CellRect(1, 0).Left + 3, info.ListBoundaryY + 3};
    int32_t c = -5, r = -5;
    TMetaInfosCell* m = liste_->GetMetaFixedBottomRow(point, c, r);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(m->FPositionCell.X, c);
    EXPECT_EQ(m->FPositionCell.Y, r);
    EXPECT_EQ(nullptr, liste_->GetMetaFixedBottomRow(TPoint{point.X, 2}, c, r)) << "a title";
}

// The level's height at a density is truncated (26 px at 120 dpi: 32); a change of density
// afterwards rounds the heights it finds (26 px from 96 to 120 dpi: 33). Both are kept as
// they are: each path is one rule of its own. A fixed bottom row on the default height
// follows the level; one given a height keeps it.
TEST_F(LignesFixes, DeuxArrondisDesHauteurs) {
    liste_->SetNombreFixedBottomRows(2);
    liste_->FixedBottomRow(1)->SetRowHeight(40);
    liste_->SetHauteurLignes(2);
    EXPECT_EQ(26, Grille().DefaultRowHeight());
    EXPECT_EQ(26, liste_->GetHauteurFixedBottomRow(0));
    EXPECT_EQ(40, liste_->GetHauteurFixedBottomRow(1));
    Grille().ChangeScale(120, 96);
    EXPECT_EQ(33, Grille().DefaultRowHeight());
    liste_->SetCurrentPPI(120);
    liste_->SetHauteurLignes(2);
    EXPECT_EQ(32, Grille().DefaultRowHeight());
    EXPECT_EQ(32, liste_->GetHauteurFixedBottomRow(0));
}

} // namespace
