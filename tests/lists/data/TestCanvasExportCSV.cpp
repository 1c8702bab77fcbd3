// The canvas without device: the texts, the extent and the cell record of a painted cell.

#include "lists/data/CanvasExportCSV.h"

#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

class CanvasExportCSV : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        FReference = plateforme::CanevasDeMesure();
    }

    std::unique_ptr<TCanvas> FReference;

    std::unique_ptr<TCanvasExportCSV> Canevas(TModeExport AMode) {
        auto c = TCanvasExportCSV::CreateCanvas(FReference.get(), 4, 2, AMode);
        c->PrepareNextCellExportCSV(TRect{10, 0, 200, 20});
        return c;
    }
};

TEST_F(CanvasExportCSV, TextesRognesEtJoints) {
    for (const TModeExport mode : {meCSV, meInfosCell}) {
        auto c = Canevas(mode);
        c->TextOut(10, 2, u"  a  ");
        c->TextRect(TRect{40, 2, 90, 18}, 45, 3, u"b");
        c->TextOut(10, 2, u"   ");
        EXPECT_EQ(u"a b", c->GetTexte());
        c->PrepareNextCellExportCSV(TRect{0, 0, 10, 10});
        EXPECT_EQ(u"", c->GetTexte());
    }
    // Measuring collects no text.
    auto mesure = Canevas(meCalcSize);
    mesure->TextOut(10, 0, u"abc");
    EXPECT_EQ(u"", mesure->GetTexte());
}

TEST_F(CanvasExportCSV, LargeurDeTextesCoteACoteOuSuperposes) {
    const int32_t lab = FReference->TextWidth(u"ab");
    const int32_t lcd = FReference->TextWidth(u"cd");
    const int32_t espace = FReference->TextHeight(u"0");
    ASSERT_GT(lab, 0);
    auto c = Canevas(meCalcSize);
    c->TextOut(10, 0, u"ab");
    c->TextOut(10 + lab, 0, u"cd"); // touching, not overlapping: the enclosing width
    EXPECT_EQ(lab + lcd, c->GetWidth());
    c->PrepareNextCellExportCSV(TRect{10, 0, 200, 20});
    c->TextOut(10, 0, u"ab");
    c->TextOut(12, 0, u"cd"); // overlapping: both widths and one spacing
    EXPECT_EQ(lab + lcd + espace, c->GetWidth());
    // From a text placed right of the cell's edge, the width counts the offset.
    c->PrepareNextCellExportCSV(TRect{10, 0, 200, 20});
    c->TextOut(15, 0, u"ab");
    EXPECT_EQ(lab + 5, c->GetWidth());
}

TEST_F(CanvasExportCSV, ImagesAGaucheAvantLeTexteADroiteApres) {
    TKtPngImage avant, apres;
    avant.SetSize(16, 16);
    avant.SetNomRessource(u"IMG_AVANT");
    apres.SetSize(8, 8);
    apres.SetNomRessource(u"IMG_APRES");
    auto c = Canevas(meCalcInfoCell);
    c->Draw(10, 2, &avant);
    c->TextOut(30, 2, u"texte");
    c->StretchDraw(TRect{80, 2, 90, 12}, &apres);
    EXPECT_EQ(&apres, c->Graphic());
    const TypeInfosCell& cellule = c->InfoCell();
    ASSERT_EQ(1u, cellule.FLeftElementInfos.size());
    EXPECT_EQ(u"IMG_AVANT", cellule.FLeftElementInfos[0].FText);
    ASSERT_EQ(1u, cellule.FRightElementInfos.size());
    EXPECT_EQ(u"IMG_APRES", cellule.FRightElementInfos[0].FText);
    EXPECT_EQ(dwCustom, cellule.FDrawCell);
    // The picture's width counts its padding.
    auto mesure = Canevas(meCalcSize);
    mesure->Draw(10, 0, &avant);
    EXPECT_EQ(16 + 2, mesure->GetWidth());
    EXPECT_TRUE(mesure->InfoCell().FLeftElementInfos.size() == 1);
    // Collecting texts only: the graphic is noted, nothing else.
    auto csv = Canevas(meCSV);
    csv->Draw(10, 0, &avant);
    EXPECT_EQ(&avant, csv->Graphic());
    EXPECT_TRUE(csv->InfoCell().FLeftElementInfos.empty());
}

TEST_F(CanvasExportCSV, HtmlCollecteSeulementPourLaCelluleComplete) {
    auto csv = Canevas(meCSV);
    csv->AjouterHtml(u"<b>x</b>");
    EXPECT_EQ(u"", csv->GetTexte());
    EXPECT_FALSE(csv->InfoCell().Initialized());

    auto c = Canevas(meCalcInfoCell);
    c->TextOut(10, 0, u"a<b");
    const int32_t largeur = FReference->TextWidth(u"a<b");
    c->AjouterHtml(u"<i>x</i>");
    c->TextOut(200, 0, u"c&d"); // escaped, not measured
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"a&lt;b <i>x</i> c&amp;d", largeur), c->GetTexte());
    EXPECT_EQ(dwHtml, c->InfoCell().FDrawCell);
    EXPECT_EQ(u"<i>x</i>", c->InfoCell().FTexte);
    // The next cell starts empty but still collects HTML.
    c->PrepareNextCellExportCSV(TRect{0, 0, 10, 10});
    c->TextOut(0, 0, u"<p>");
    EXPECT_EQ(KtHTMLUtils::MarquerHtml(u"&lt;p&gt;", 0), c->GetTexte());
}

} // namespace
