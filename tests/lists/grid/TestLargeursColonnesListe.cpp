// A skinned list's width spread over its columns by their natural widths: plain shares and
// their rounding leftover, columns held at their minimum or maximum, natural widths all 0 or
// no column at all, the natural widths kept until the rows change, and the natural width of
// the list.

#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "tests/lists/grid/SkinListeEssai.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <vector>

namespace {

class TColonneLargeur : public TInfoColonne {
    KT_CLASSE(TColonneLargeur, TInfoColonne)
public:
    explicit TColonneLargeur(const String& ANom) : TInfoColonne(ANom, 60, {}) {
        TitreLong = TitreCourt = ANom;
        // Limits low and high enough to leave the shares alone unless a test sets them.
        NombreMinChar = 0;
        NombreMaxChar = 1000;
    }
};

KT_DEFINIR_CLASSE(TColonneLargeur, TInfoColonne)

class LargeursColonnes : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        for (const char16_t* nom : {u"A", u"B", u"C"})
            liste_->AjouterColonne(new TColonneLargeur(nom));
        // The natural widths are the handler's, as they are.
        liste_->OnCalcColWidth = [this](TObject*, int32_t ACol, int32_t& ALargeur, bool& AAccept) {
            ALargeur = Naturelles.at(size_t(ACol));
            AAccept = false;
        };
    }
    // The list as wide as its lines and bar plus AEspace for the cells.
    void DonnerEspace(int32_t AEspace) {
        for (int essai = 0; essai < 3; ++essai)
            liste_->SetBounds(0, 0, AEspace + liste_->GetLargeurHorsCellules(), 300);
        ASSERT_EQ(AEspace, liste_->Width() - liste_->GetLargeurHorsCellules());
    }
    std::vector<int32_t> Largeurs() {
        std::vector<int32_t> l;
        for (int32_t i = 0; i < liste_->ColCount(); ++i)
            l.push_back(liste_->GetColWidths(i));
        return l;
    }
    TAbstractInfoColonne* Col(int32_t ANumero) { return liste_->GetColonne(ANumero); }
    int32_t Mini(int32_t ACol) { return Grille().BornesLargeurColonne(ACol, 0); }
    int32_t Maxi(int32_t ACol) { return Grille().BornesLargeurColonne(ACol, INT_MAX); }

    std::vector<int32_t> Naturelles = {0, 0, 0};
};

// Shares in proportion, truncated; what truncation leaves goes to the first column.
TEST_F(LargeursColonnes, PartsProportionnelles) {
    DonnerEspace(300);
    const struct {
        std::vector<int32_t> Naturelles, Largeurs;
    } cas[] = {
        {{100, 200, 300}, {50, 100, 150}},
        {{7, 7, 7}, {100, 100, 100}},
        {{2, 3, 4}, {67, 100, 133}}, // 66.7, 100, 133.3: one pixel left over
        {{1, 1, 4}, {50, 50, 200}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::PrintToString(c.Naturelles));
        ASSERT_LE(Mini(0), 50);
        Naturelles = c.Naturelles;
        liste_->GetLargeurNaturelle();
        liste_->AjusterLargeursColonnes();
        EXPECT_EQ(c.Largeurs, Largeurs());
        EXPECT_EQ(c.Largeurs[0], Col(1)->Largeur) << "the descriptions follow";
    }
}

// A column whose share is below its minimum keeps its minimum; the others share the rest in
// proportion, and the leftover goes to the first column, the held one included.
TEST_F(LargeursColonnes, UneColonneSousSonMinimumGardeSonMinimum) {
    Col(1)->NombreMinChar = 12;
    const int32_t m = Mini(0);
    ASSERT_GT(m, 40);
    // Room such that the two others share an odd width.
    DonnerEspace((300 - m) % 2 == 1 ? 300 : 301);
    const int32_t reste = liste_->Width() - liste_->GetLargeurHorsCellules() - m;
    ASSERT_EQ(1, reste % 2);
    Naturelles = {10, 100, 100};
    liste_->AjusterLargeursColonnes();
    EXPECT_EQ((std::vector<int32_t>{m + 1, reste / 2, reste / 2}), Largeurs());

    // Held at its minimum and at its maximum too, it takes nothing more: the next one does.
    Col(1)->NombreMaxChar = 12;
    ASSERT_EQ(m, Maxi(0));
    liste_->AjusterLargeursColonnes();
    EXPECT_EQ((std::vector<int32_t>{m, reste / 2 + 1, reste / 2}), Largeurs());
}

// A column held below its share by its maximum leaves the difference to the next column.
TEST_F(LargeursColonnes, UneColonneBorneeParSonMaximumCedeLeReste) {
    Col(1)->NombreMaxChar = 3;
    const int32_t M = Maxi(0);
    ASSERT_LT(M, 100);
    ASSERT_LE(Mini(0), M);
    DonnerEspace(300);
    Naturelles = {100, 100, 100};
    liste_->AjusterLargeursColonnes();
    EXPECT_EQ((std::vector<int32_t>{M, 100 + 100 - M, 100}), Largeurs());
    const std::vector<int32_t> l = Largeurs();
    EXPECT_EQ(300, std::accumulate(l.begin(), l.end(), 0)) << "the list is filled";
}

// Natural widths all 0, or no column: nothing changes.
TEST_F(LargeursColonnes, RienARepartir) {
    DonnerEspace(300);
    liste_->SetLargeurColonne(2, 77);
    const std::vector<int32_t> avant = Largeurs();
    liste_->AjusterLargeursColonnes();
    EXPECT_EQ(avant, Largeurs());

    liste_->ViderColonnes();
    ASSERT_EQ(0, liste_->ColCount());
    liste_->AjusterLargeursColonnes();
    EXPECT_EQ(0, liste_->ColCount());
}

// The natural widths are measured once and kept until the row count changes.
TEST_F(LargeursColonnes, LesLargeursNaturellesDurentJusquAuxLignes) {
    DonnerEspace(300);
    Naturelles = {1, 1, 1};
    liste_->AjusterLargeursColonnes();
    EXPECT_EQ((std::vector<int32_t>{1, 1, 1}), liste_->LargeursNaturelles());
    Naturelles = {100, 200, 300};
    liste_->AjusterLargeursColonnes();
    EXPECT_EQ((std::vector<int32_t>{100, 100, 100}), Largeurs()) << "measured before";
    liste_->SetRowCount(liste_->RowCount() + 3);
    EXPECT_TRUE(liste_->LargeursNaturelles().empty());
    liste_->AjusterLargeursColonnes();
    EXPECT_EQ((std::vector<int32_t>{50, 100, 150}), Largeurs());
}

// The list's natural width: its lines and bar with the columns' natural widths, never less
// than its horizontal bar needs.
TEST_F(LargeursColonnes, LargeurNaturelleDeLaListe) {
    const int32_t barre = 2 * GetSystemMetricsForDpi(SM_CXHTHUMB, uint32_t(liste_->CurrentPPI())) +
                          liste_->AscenseurH()->LimiteGauche() + liste_->GetLargeurAscenseur();
    Naturelles = {100, 200, 300};
    EXPECT_EQ(liste_->GetLargeurHorsCellules() + 600, liste_->GetLargeurNaturelle());
    EXPECT_EQ((std::vector<int32_t>{100, 200, 300}), liste_->LargeursNaturelles());
    Naturelles = {1, 0, 1};
    ASSERT_GT(barre, liste_->GetLargeurHorsCellules() + 2);
    EXPECT_EQ(barre, liste_->GetLargeurNaturelle());
}

} // namespace
