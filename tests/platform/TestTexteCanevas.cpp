// The canvas's text goes through the GDI text unit once the Qt application exists: its
// extents, its baseline and DrawText on a canvas agree with what the unit measures.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

class TexteCanevasEssai : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        FImage.fill(Qt::white);
        FCanevas.Font()->SetName(u"Arial");
        FCanevas.Font()->SetHeight(-11);
    }

    // The rows holding a pixel darker than mid-grey, inside ARect.
    std::pair<int, int> LignesEncrees(const TRect& ARect) const {
        int haut = -1, bas = -1;
        for (int y = ARect.Top; y < ARect.Bottom; ++y)
            for (int x = ARect.Left; x < ARect.Right; ++x)
                if (qGray(FImage.pixel(x, y)) < 128) {
                    if (haut < 0) haut = y;
                    bas = y;
                }
        return {haut, bas};
    }

    QImage FImage{200, 60, QImage::Format_ARGB32};
    TCanevasQt FCanevas{&FImage};
};

TEST_F(TexteCanevasEssai, ExtentsEtLignesDeBaseDeLUniteDeTexte) {
    const TPoliceGdi police = plateforme::PoliceGdi(*FCanevas.Font());
    const String texte = u"Bonjour Éloïse";
    const TSize taille = FCanevas.TextExtent(texte);
    EXPECT_EQ(taille.cx, TexteGdi::LargeurTexte(police, texte));
    EXPECT_EQ(taille.cy, 13); // Arial is Liberation Sans: 10 + 3 at 11 px
    FCanevas.SetBkMode(TRANSPARENT);
    FCanevas.TextOut(10, 20, texte);
    FCanevas.LibererPeintre();
    const auto [haut, bas] = LignesEncrees({0, 0, 200, 60});
    // The ink lies within the line's cell, under its top-left.
    EXPECT_GE(haut, 20);
    EXPECT_LT(bas, 20 + taille.cy);
    EXPECT_EQ(FCanevas.PenPos(), Point(10 + taille.cx, 20));
}

TEST_F(TexteCanevasEssai, DrawTextSurUnCanevas) {
    const String texte = u"Un texte assez long pour passer à la ligne";
    TRect calcul = Rect(10, 5, 110, 5);
    const int32_t hauteur = DrawText(FCanevas, texte, calcul, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(hauteur, calcul.Height());
    EXPECT_EQ(hauteur % 13, 0);
    EXPECT_GT(hauteur, 13);
    EXPECT_LE(calcul.Right, 110);
    FCanevas.LibererPeintre();
    EXPECT_EQ(LignesEncrees({0, 0, 200, 60}).first, -1); // DT_CALCRECT draws nothing

    TRect r = Rect(10, 5, 110, 55);
    FCanevas.SetBkMode(TRANSPARENT);
    EXPECT_EQ(DrawText(FCanevas, texte, r, DT_WORDBREAK), hauteur);
    FCanevas.LibererPeintre();
    const auto [haut, bas] = LignesEncrees({0, 0, 200, 60});
    EXPECT_GE(haut, 5);
    EXPECT_LT(bas, 5 + hauteur);
    EXPECT_EQ(LignesEncrees({110, 0, 200, 60}).first, -1); // nothing right of the rectangle
}

} // namespace
