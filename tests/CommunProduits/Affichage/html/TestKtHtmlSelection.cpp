// The selection band: which text pieces lie between the anchor and the mouse point.

#include "CommunProduits/Affichage/html/KtHtmlSelection.h"

#include "CommunProduits/Affichage/html/KtDrawHTML.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A text run, its rectangles and its pieces set by hand: nine words on three lines, the
// lines 0-10, 12-22 and 24-34 high, the words at x 0-20, 25-45 and 50-70 of each line, in a
// viewer 100 wide. Nothing is laid out: the band reads only the rectangles.
class SelectionBande : public ::testing::Test {
protected:
    void SetUp() override {
        FDoc.SetHTMLString(u"<p>mot</p>");
        ASSERT_TRUE(FDoc.PrepareDocument());
        FTexte = Texte(0);
        ASSERT_NE(nullptr, FTexte);
        FTexte->FRects.clear();
        FTexte->EtatMiseEnPageEcrit().FTextArray.clear();
        const char16_t* mots[] = {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I"};
        for (int i = 0; i < 9; ++i) {
            const int haut = (i / 3) * 12, gauche = (i % 3) * 25;
            FTexte->FRects.push_back(TRect{gauche, haut, gauche + 20, haut + 10});
            FTexte->EtatMiseEnPageEcrit().FTextArray.push_back(mots[i]);
        }
    }
    THtmlInLine* Texte(size_t ARang) {
        size_t vus = 0;
        for (THtmlContent* n : FDoc.FlatChildNodes()) {
            THtmlInLine* hi = n->CommeInline();
            if (hi != nullptr && hi->FInLineType == hiText && vus++ == ARang) return hi;
        }
        return nullptr;
    }
    String Choisis(TPoint AP1, TPoint AP2) {
        TListTxtInfo l;
        CalculerSelection(FDoc, 100, AP1, AP2, l);
        String s;
        for (const TRectTextInfo& e : l.Entrees)
            s += e.FTxtInfo.empty() ? String(u"_") : e.FTxtInfo;
        return s;
    }
    THtmlDocument FDoc;
    THtmlInLine* FTexte = nullptr;
};

TEST_F(SelectionBande, LesMorsCeauxEntreLesDeuxPoints) {
    const struct {
        TPoint P1, P2;
        const char16_t* Attendu;
        const char* Pourquoi;
    } cas[] = {
        // Upper point in B, lower in H: B and C reach right of x 30 on the upper line, the
        // middle line lies strictly inside the band, G and H start left of x 30 below.
        {{30, 5}, {30, 29}, u"BCDEFGH", "down three lines"},
        {{30, 29}, {30, 5}, u"BCDEFGH", "the same dragged upwards"},
        // One line: both points cross each word of it, so the words meeting [30, 55] count.
        {{30, 5}, {55, 5}, u"BC", "rightwards on one line"},
        {{55, 5}, {30, 5}, u"BC", "leftwards on one line"},
        {{32, 5}, {34, 5}, u"B", "inside one word"},
        // From C down to D: A and B end left of x 60, E starts right of x 10.
        {{60, 5}, {10, 17}, u"CD", "end of a line, start of the next"},
        // Both points in the gaps between lines: only the line strictly between them.
        {{30, 11}, {30, 23}, u"DEF", "between the lines"},
        // Left of every word on the upper line, right of every word on the lower one.
        {{90, 5}, {95, 29}, u"DEFGHI", "past the ends of the lines"},
        {{30, 50}, {40, 60}, u"", "below the text"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(String(c.Attendu), Choisis(c.P1, c.P2)) << c.Pourquoi;
}

// The list comes sorted by top then left, whatever the order of the rectangles.
TEST_F(SelectionBande, TrieeParHautPuisGauche) {
    std::reverse(FTexte->FRects.begin(), FTexte->FRects.end());
    std::reverse(FTexte->EtatMiseEnPageEcrit().FTextArray.begin(),
                 FTexte->EtatMiseEnPageEcrit().FTextArray.end());
    EXPECT_EQ(u"BCDEFGH", Choisis({30, 5}, {30, 29}));
}

// A run with fewer pieces than rectangles gives empty texts past its pieces, never reads past
// them; a rectangle met twice is taken once; turned text and blank runs are left out.
TEST_F(SelectionBande, MorceauxManquantsDoublonsEtTextesExclus) {
    FTexte->EtatMiseEnPageEcrit().FTextArray.resize(4);
    EXPECT_EQ(u"BCD_", Choisis({30, 5}, {30, 17}));
    FTexte->FRects.push_back(FTexte->FRects[1]);
    EXPECT_EQ(u"BCD_", Choisis({30, 5}, {30, 17}));
    FTexte->FTextAngle = 90;
    EXPECT_EQ(u"", Choisis({30, 5}, {30, 17}));
    FTexte->FTextAngle = 0;
    FTexte->SetClearText(u" \t ");
    EXPECT_EQ(u"", Choisis({30, 5}, {30, 17}));
}

} // namespace
