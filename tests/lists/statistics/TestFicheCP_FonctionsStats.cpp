// The column functions page: its columns by source column and kind (one column titled as
// its source, or a group by kind with its grouped calculation), the level blocks (one
// unless detailed, the levels in the order 1, 2, 0, none for a level without values), the
// title panel and its check box, and the Min and Max results pointing back at their cells.

#include "lists/statistics/FicheCP_FonctionsStats.h"

#include "CommunProduits/Affichage/controls/KtPanelTitre.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/lists/statistics/StatistiquesEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using essais::TSourceStatsEssai;

class PageFonctionsStats : public TSkinListeEssai<TKtSkinListe> {
protected:
    void SetUp() override {
        TSkinListeEssai::SetUp();
        source_ = Creer<TSourceStatsEssai>();
        hote_ = Creer<TKtSkinForm>(app_, u"Hôte", 1);
    }
    void TearDown() override {
        hote_->Free();
        source_ = nullptr;
        TSkinListeEssai::TearDown();
    }
    TFormFonctionsStats& Page(const std::vector<TypeInfosCell>& ACellules, bool ADetail = false) {
        source_->DefinirCellulesSelectionnees(ACellules);
        page_ = Creer<TFormFonctionsStats>(hote_, source_.Get());
        if (ADetail) KtRadioCheck::SetCheckedSansEvenement(page_->CBSepLvl, true);
        page_->Actualiser();
        return *page_;
    }
    TKorvaListe& G() { return *page_->ListeFunc->Liste(); }
    // The shown rows' texts, cells separated by '|'; a level line starts with '#'.
    std::vector<std::string> Lignes() {
        std::vector<std::string> lignes;
        for (int32_t r = G().FixedRows(); r < G().RowCount(); ++r) {
            if (page_->ListeFunc->GetRowHeights(r) == 0) continue;
            const TLigneAffichage* l = page_->Lignes()->Contenu(G().NumeroDeLigne(r));
            std::string ligne = l && l->FCumul ? "#" : "";
            for (int32_t c = 0; c < G().ColCount(); ++c) {
                auto* colonne = dynamic_cast<TInfoColStat*>(G().ColonneVisibleA(c));
                TypeInfosCell cellule;
                TListOrmelDrawState etat;
                if (colonne) colonne->GetInfosCell(G().NumeroDeLigne(r), etat, cellule);
                ligne += (c ? "|" : "") + plateforme::EnUtf8(cellule.ToString(iceDefault));
                // A level line's cell spans the grid.
                if (l && l->FCumul && c == 1) break;
            }
            lignes.push_back(ligne);
        }
        return lignes;
    }
    std::vector<std::string> Titres() {
        std::vector<std::string> titres;
        for (int32_t c = 0; c < G().ColCount(); ++c)
            titres.push_back(plateforme::EnUtf8(G().ColonneVisibleA(c)->TitreLong));
        return titres;
    }

    Ref<TSourceStatsEssai> source_;
    TKtSkinForm* hote_ = nullptr;
    TFormFonctionsStats* page_ = nullptr;
};

TEST_F(PageFonctionsStats, UneColonneParSourceEtUnGroupeParGenre) {
    TypeInfosCell texte;
    texte.CreateStd(u"abc", taLeftJustify, {});
    texte.FCellPos = TPoint{7, 1};
    TFormFonctionsStats& p =
        Page({TSourceStatsEssai::Cellule(4, 2, 1), TSourceStatsEssai::Cellule(6, 2, 2),
              TSourceStatsEssai::Cellule(45000, 5, 1, 0, true), texte});
    // Numbers and dates each in one column, no group; texts do not sum: no column.
    EXPECT_EQ(Titres(), (std::vector<std::string>{"Fonctions", "Colonne 2", "Colonne 5"}));
    EXPECT_FALSE(G().AvecGroupesColonnes());
    EXPECT_EQ(1, G().FixedRows());
    EXPECT_TRUE(p.AvecResultat());
    const std::vector<std::string> lignes = Lignes();
    ASSERT_EQ(5u, lignes.size());
    EXPECT_EQ("Min|4", lignes[0].substr(0, 5));
    EXPECT_EQ("Somme|10,00", lignes[2].substr(0, 11));
    EXPECT_EQ("Occurence|2|1", lignes[4]);
    p.Free();

    // Two number columns: a group "Nombre" over them and the grouped calculation.
    Page({TSourceStatsEssai::Cellule(4, 2, 1), TSourceStatsEssai::Cellule(6, 3, 1),
          TSourceStatsEssai::Cellule(8, 3, 2)});
    EXPECT_EQ(Titres(),
              (std::vector<std::string>{"Fonctions", "Colonne 2", "Colonne 3", "Calculs groupés"}));
    ASSERT_TRUE(G().AvecGroupesColonnes());
    EXPECT_EQ(2, G().FixedRows());
    TGroupeColonne groupe;
    ASSERT_TRUE(G().ChercherGroupeColonnes(dwNombre, 0, groupe));
    EXPECT_EQ(u"Nombre", groupe.Titre);
    EXPECT_EQ(3, groupe.NomsColonnes.Nombre());
    const std::vector<std::string> groupees = Lignes();
    ASSERT_EQ(5u, groupees.size());
    EXPECT_EQ("Somme|4,00|14,00|18,00", groupees[2]);
    EXPECT_EQ("Occurence|1|2|3", groupees[4]);
}

TEST_F(PageFonctionsStats, BlocsDeNiveauxDansLOrdreUnDeuxZero) {
    const std::vector<TypeInfosCell> cellules = {
        TSourceStatsEssai::Cellule(1, 2, 1, 0), TSourceStatsEssai::Cellule(10, 2, 2, 2),
        TSourceStatsEssai::Cellule(100, 2, 3, 1), TSourceStatsEssai::Cellule(1000, 2, 4, 1)};
    const struct {
        bool Detail;
        std::vector<int32_t> Blocs;
        std::vector<std::string> Occurences;
    } cas[] = {
        // One block for all levels, its level line not shown.
        {false, {-1}, {"Occurence|4"}},
        {true, {1, 2, 0}, {"Occurence|2", "Occurence|1", "Occurence|1"}},
    };
    for (const auto& c : cas) {
        TFormFonctionsStats& p = Page(cellules, c.Detail);
        EXPECT_EQ(c.Blocs, p.NiveauxBlocs()) << c.Detail;
        EXPECT_TRUE(p.PanelTitre->Visible());
        EXPECT_TRUE(p.CBSepLvl->Enabled());
        std::vector<std::string> occurences, niveaux;
        for (const std::string& l : Lignes()) {
            if (l.rfind("Occurence", 0) == 0) occurences.push_back(l);
            if (l.rfind("#", 0) == 0) niveaux.push_back(l);
        }
        EXPECT_EQ(c.Occurences, occurences) << c.Detail;
        if (c.Detail) {
            p.SetBounds(20, 20, 420, 320);
            p.Show();
            essais::CapturerEcran("niveaux");
        }
        // Level lines caption the block's position and span the grid.
        EXPECT_EQ(c.Detail ? 3u : 0u, niveaux.size()) << c.Detail;
        if (c.Detail) {
            EXPECT_EQ((std::vector<std::string>{"#Min|1", "#Min|2", "#Min|3"}), niveaux);
        }
        p.Free();
    }
}

// One level only: the check box is off and the panel hidden; a level whose values are all of
// a kind that does not sum gives no block, and no block at all hides the list.
TEST_F(PageFonctionsStats, UnSeulNiveauEtNiveauSansValeur) {
    TFormFonctionsStats& p = Page(
        {TSourceStatsEssai::Cellule(3, 2, 1, 1), TSourceStatsEssai::Cellule(5, 2, 2, 1)}, true);
    EXPECT_FALSE(p.PanelTitre->Visible());
    EXPECT_FALSE(p.CBSepLvl->Enabled());
    EXPECT_EQ(5u, Lignes().size());
    p.Free();

    TypeInfosCell texte;
    texte.CreateStd(u"abc", taLeftJustify, {});
    texte.FCellPos = TPoint{3, 3};
    texte.Level = 2;
    TFormFonctionsStats& q = Page({TSourceStatsEssai::Cellule(3, 2, 1, 1), texte}, true);
    EXPECT_EQ(std::vector<int32_t>{1}, q.NiveauxBlocs());
    q.Free();

    TFormFonctionsStats& vide = Page({texte});
    EXPECT_FALSE(vide.ListeFunc->Visible());
    EXPECT_FALSE(vide.AvecResultat());
}

// Selecting results: Min and Max select their source cells, the sum nothing.
TEST_F(PageFonctionsStats, MinEtMaxSelectionnentLeursCellules) {
    Page({TSourceStatsEssai::Cellule(7, 2, 1), TSourceStatsEssai::Cellule(2, 2, 5),
          TSourceStatsEssai::Cellule(9, 2, 8)});
    const int32_t premiere = G().FixedRows() + 1; // after the hidden level line
    const struct {
        int32_t Ligne;
        std::vector<TPoint> Attendus;
    } cas[] = {{premiere, {TPoint{2, 5}}}, {premiere + 1, {TPoint{2, 8}}}, {premiere + 2, {}}};
    for (const auto& c : cas) {
        source_->Selectionnees.clear();
        G().SelectionnerCellulesTableur({TListCoord{1, c.Ligne}});
        page_->ListeFuncSurSelection(page_->ListeFunc);
        ASSERT_EQ(1u, source_->Selectionnees.size()) << c.Ligne;
        EXPECT_EQ(c.Attendus, source_->Selectionnees[0]) << c.Ligne;
    }
}

} // namespace
