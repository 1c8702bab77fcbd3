#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor Blanc = 0xFFFFFF;

class DessinGdi : public ::testing::Test {
protected:
    void SetUp() override {
        FImage.SetPixelFormat(pf32bit);
        FImage.SetSize(40, 40);
        C()->Brush()->SetColor(Blanc);
        C()->FillRect({0, 0, 40, 40});
    }
    TCanvas* C() { return FImage.Canvas(); }
    TColor Px(int x, int y) { return static_cast<TColor>(ColorToRGB(C()->Pixel(x, y))); }
    // The box of the pixels that are not white.
    TRect Encre() {
        TRect r{40, 40, -1, -1};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (Px(x, y) != Blanc) {
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
                         std::max(r.Bottom, y + 1)};
                }
        return r;
    }
    TBitmap FImage;
};

TEST_F(DessinGdi, VoileAlphaConstant) {
    using namespace KtDrawFunctions;
    // An empty rectangle is left alone, frame included.
    VoilerRect(C(), 255, {5, 5, 5, 20}, clBlack, clBlack);
    VoilerRect(C(), 255, {5, 5, 20, 4}, clBlack, clBlack);
    EXPECT_EQ((TRect{40, 40, -1, -1}), Encre());

    // Alpha 80 of red over white: red stays full, green and blue lose 80/255 of white.
    VoilerRectRougeOuVert(C(), {2, 2, 12, 12}, 0);
    const TColorRef rouge = ColorToRGB(Px(6, 6));
    EXPECT_EQ(255, GetRValue(rouge));
    EXPECT_NEAR(175, GetGValue(rouge), 1);
    EXPECT_NEAR(175, GetBValue(rouge), 1);
    EXPECT_EQ(Blanc, Px(12, 6)); // right edge exclusive
    VoilerRect(C(), 80, {20, 2, 30, 12}, clNone, 0x0000FF);
    EXPECT_EQ(Px(6, 6), Px(25, 6));

    // Green, framed in blue: the frame is opaque, the brush keeps its colour.
    VoilerRectRougeOuVert(C(), {2, 20, 12, 30}, 1);
    const TColorRef vert = ColorToRGB(Px(6, 25));
    EXPECT_NEAR(175, GetRValue(vert), 1);
    EXPECT_NEAR(175 + (128 * 80 + 127) / 255 - 0, GetGValue(vert) + 0, 2);
    VoilerRect(C(), 10, {20, 20, 30, 30}, 0xFF0000, 0);
    EXPECT_EQ(TColor(0xFF0000), Px(20, 20));
    EXPECT_EQ(TColor(0xFF0000), Px(29, 29));
    EXPECT_EQ(TColor(0xFF0000), C()->Brush()->Color());
    EXPECT_NE(TColor(0xFF0000), Px(25, 25));
}

struct CasTriangle {
    int Taille;
    int Direction;
    TRect Rendu;
    TSize Taille2;
};

TEST_F(DessinGdi, TrianglesEtLeursTailles) {
    // Size 8 is taken as 9 (as 7 for the corner).
    const CasTriangle cas[] = {
        {8, 0, {10, 10, 15, 20}, {5, 10}}, {8, 1, {10, 10, 15, 20}, {5, 10}},
        {8, 2, {10, 10, 20, 15}, {10, 5}}, {8, 3, {10, 10, 21, 16}, {10, 5}},
        {8, 4, {10, 10, 18, 18}, {7, 7}},  {9, 1, {10, 10, 15, 20}, {5, 10}},
        {8, 5, {0, 0, 0, 0}, {0, 0}},
    };
    for (const CasTriangle& c : cas) {
        SetUp();
        const TRect r =
            KtDrawFunctions::DessinerTriangle(C(), 10, 10, c.Taille, c.Direction, clBlack, clRed);
        EXPECT_EQ(c.Rendu, r) << c.Direction;
        const TSize t = KtDrawFunctions::TailleTriangle(c.Taille, c.Direction);
        EXPECT_EQ(c.Taille2.cx, t.cx) << c.Direction;
        EXPECT_EQ(c.Taille2.cy, t.cy) << c.Direction;
        if (c.Direction > 4) {
            EXPECT_EQ((TRect{40, 40, -1, -1}), Encre());
        } else {
            // The ink starts at the rectangle and reaches at most its last vertex's pixel.
            const TRect e = Encre();
            EXPECT_EQ(r.Left, e.Left) << c.Direction;
            EXPECT_EQ(r.Top, e.Top) << c.Direction;
            EXPECT_LE(e.Right, r.Right + 1) << c.Direction;
            EXPECT_LE(e.Bottom, r.Bottom + 1) << c.Direction;
        }
    }
    // Pointing right: the tip at (15, 15), filled behind the outline.
    SetUp();
    KtDrawFunctions::DessinerTriangle(C(), 10, 10, 8, 1, clBlack, clRed);
    EXPECT_EQ(clRed, Px(11, 15));
    EXPECT_EQ(clBlack, Px(10, 12));
    EXPECT_EQ(Blanc, Px(14, 11));
}

TEST_F(DessinGdi, TriangleDansUnRectangle) {
    struct Cas {
        TAlignment H;
        TVerticalAlignment V;
        TRect Rendu;
    };
    const Cas cas[] = {
        {taLeftJustify, taAlignTop, {0, 0, 5, 10}},
        {taRightJustify, taAlignBottom, {25, 20, 30, 30}},
        {taCenter, taVerticalCenter, {12, 10, 17, 20}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.Rendu, KtDrawFunctions::DessinerTriangleDansRect(C(), {0, 0, 30, 30}, 8, 0, c.H,
                                                                     c.V, clBlack, clBlack));
    }
}

TEST_F(DessinGdi, FlechesEtPuces) {
    using namespace KtDrawFunctions;
    // Size 8 taken as 9 at (10, 10): the points' bounding boxes.
    const TRect fleches[] = {
        {10, 10, 19, 20}, {10, 10, 19, 20}, {10, 10, 20, 19}, {10, 10, 20, 19}};
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(fleches[d], DessinerFleche(C(), 10, 10, 8, d, clBlack, clBlack)) << d;
    }
    SetUp();
    EXPECT_EQ(TRect{}, DessinerFleche(C(), 10, 10, 8, 4, clBlack, clBlack));
    EXPECT_EQ((TRect{40, 40, -1, -1}), Encre());

    // A clNone colour keeps the canvas's; an unknown kind draws nothing.
    C()->Pen()->SetColor(clBlue);
    C()->Brush()->SetColor(clRed);
    EXPECT_EQ((TRect{2, 2, 8, 8}), DessinerPuce(C(), 2, 2, 6, tkSquare, clNone, clNone));
    EXPECT_EQ(clBlue, Px(2, 2));
    EXPECT_EQ(clRed, Px(4, 4));
    EXPECT_EQ((TRect{2, 12, 8, 14}), DessinerPuce(C(), 2, 12, 6, tkDash, clGreen, clNone));
    EXPECT_EQ((TRect{2, 16, 8, 17}), DessinerPuce(C(), 2, 16, 6, tkLine, clGreen, clRed));
    EXPECT_EQ(clGreen, C()->Brush()->Color()); // the line's brush takes the pen colour
    EXPECT_EQ((TRect{20, 2, 27, 9}), DessinerPuce(C(), 20, 2, 7, tkDisc, clBlack, clRed));
    EXPECT_EQ(clRed, Px(23, 5));
    EXPECT_EQ(Blanc, Px(20, 2)); // a disc's corner stays
    EXPECT_EQ((TRect{20, 20, 27, 28}), DessinerPuce(C(), 20, 20, 7, tkArrow, clBlack, clRed));
    const TRect avant = Encre();
    EXPECT_EQ((TRect{0, 0, 0, 0}),
              DessinerPuce(C(), 30, 30, 6, static_cast<TypeTick>(7), clBlack, clBlack));
    EXPECT_EQ(avant, Encre());
}

} // namespace

namespace {

TEST_F(DessinGdi, CaseEtBoutonRadioGdi) {
    using namespace KtDrawFunctions;
    struct Cas {
        TEtatCoche Etat;
        TColor Cadre, Face, Marque;
    };
    const Cas cas[] = {
        {{true, false, true, false, false, false}, 0x4B4B4B, 0xFFFFFF, 0x4B4B4B},
        {{true, false, true, true, false, false}, 0xE47501, 0xFFFFFF, 0x4B4B4B},
        {{true, false, true, true, true, false}, 0x000000, 0xFFFFFF, 0x000000},
        {{true, false, false, true, true, false}, 0x776E6B, 0xEDEDED, 0x776E6B},
    };
    for (const Cas& c : cas) {
        SetUp();
        C()->Pen()->SetColor(clRed);
        C()->Brush()->SetColor(clLime);
        // A radio button of 7 (odd already): the dot inset by 7 div 4 + 1 = 2.
        DessinerBoutonRadio(C(), 0, 0, 7, c.Etat);
        EXPECT_EQ(c.Cadre, Px(3, 0));
        EXPECT_EQ(c.Marque, Px(2, 3));
        EXPECT_EQ(c.Marque, Px(3, 3));
        EXPECT_EQ(c.Face, Px(1, 3)); // between the ring and the dot
        // Size 8 is drawn as 9.
        DessinerBoutonRadio(C(), 20, 0, 8, {});
        EXPECT_EQ(TColor(0x776E6B), Px(24, 8));
        EXPECT_EQ(Blanc, Px(24, 9));

        // Check box of 13 at (0, 20), pen width 1: g = 2, k = 4, two polylines.
        DessinerCaseACocher(C(), 0, 20, 13, c.Etat);
        EXPECT_EQ(c.Cadre, Px(0, 20));
        EXPECT_EQ(c.Cadre, Px(12, 32));
        EXPECT_EQ(c.Face, Px(2, 22));
        EXPECT_EQ(c.Marque, Px(4, 20 + 13 - 2 - 2)); // the vertex at (x + k, y + size - g - 2w)
        EXPECT_EQ(c.Marque, Px(4, 20 + 13 - 2 - 1));
        EXPECT_EQ(c.Face, Px(4, 20 + 13 - 2));
        // The canvas's styles come back.
        EXPECT_EQ(clRed, C()->Pen()->Color());
        EXPECT_EQ(clLime, C()->Brush()->Color());
        EXPECT_EQ(1, C()->Pen()->Width());
    }
    // Unchecked: face only.
    SetUp();
    DessinerCaseACocher(C(), 0, 0, 13, {false, false, true, false, false, false});
    EXPECT_EQ(Blanc, Px(4, 9));
    EXPECT_EQ(TColor(0x4B4B4B), Px(0, 0));
}

} // namespace

namespace {

class FormesOrientees : public DessinGdi {
protected:
    using DessinGdi::Encre;
    // Ink counted along one row (ALigne) or one column of the 40 x 40 image.
    int Encre(bool ALigne, int AIndice) {
        int n = 0;
        for (int i = 0; i < 40; ++i) {
            if ((ALigne ? Px(i, AIndice) : Px(AIndice, i)) != Blanc) {
                ++n;
            }
        }
        return n;
    }
};

TEST_F(FormesOrientees, LaPointeEstDuCoteDeLaDirection) {
    // Size 9 at (10, 10): the tip's row or column holds one pixel or two, the base's a long run.
    // Bounding boxes alone cannot tell left from right, nor up from down.
    struct Cas {
        bool Fleche;
        int Direction;
        bool Ligne; // rows, else columns
        int Pointe, Base;
    };
    const Cas cas[] = {
        {false, 0, false, 10, 15}, {false, 1, false, 15, 10}, {false, 2, true, 10, 15},
        {false, 3, true, 15, 10},  {false, 4, true, 10, 19},  {false, 4, false, 10, 19},
        {true, 0, false, 10, 19},  {true, 1, false, 19, 10},  {true, 2, true, 10, 19},
        {true, 3, true, 19, 10},
    };
    for (const Cas& c : cas) {
        SetUp();
        if (c.Fleche) {
            KtDrawFunctions::DessinerFleche(C(), 10, 10, 9, c.Direction, clBlack, clRed);
        } else {
            KtDrawFunctions::DessinerTriangle(C(), 10, 10, 9, c.Direction, clBlack, clRed);
        }
        EXPECT_GE(2, Encre(c.Ligne, c.Pointe)) << c.Fleche << " " << c.Direction;
        EXPECT_LE(5, Encre(c.Ligne, c.Base)) << c.Fleche << " " << c.Direction;
    }
}

TEST_F(FormesOrientees, CouleursEtStylesDesTrianglesEtFleches) {
    using namespace KtDrawFunctions;
    // A triangle always takes both colours and solid styles.
    C()->Pen()->SetColor(clBlue);
    C()->Pen()->SetStyle(psClear);
    C()->Brush()->SetColor(clLime);
    C()->Brush()->SetStyle(bsClear);
    DessinerTriangle(C(), 10, 10, 9, 1, clBlack, clRed);
    EXPECT_EQ(clRed, Px(11, 15));
    EXPECT_EQ(clBlack, Px(10, 12));
    EXPECT_EQ(bsSolid, C()->Brush()->Style());
    EXPECT_EQ(psSolid, C()->Pen()->Style());

    // An arrow keeps a colour given as clNone and makes the pen solid.
    SetUp();
    C()->Pen()->SetColor(clBlue);
    C()->Pen()->SetStyle(psClear);
    C()->Brush()->SetColor(clLime);
    DessinerFleche(C(), 10, 10, 9, 1, clNone, clNone);
    EXPECT_EQ(clLime, Px(12, 15)); // inside the shaft
    EXPECT_EQ(clBlue, Px(10, 15)); // its outline
    EXPECT_EQ(psSolid, C()->Pen()->Style());
    DessinerFleche(C(), 10, 10, 9, 1, clBlack, clRed);
    EXPECT_EQ(clRed, Px(12, 15));
    EXPECT_EQ(clBlack, Px(10, 15));
}

TEST_F(FormesOrientees, PointDuBoutonRadioSelonLaTaille) {
    // The size is made odd; the dot is inset by size div 4 + 1, or covers the whole button when
    // fewer than 2 pixels would remain.
    struct Cas {
        int Taille, Impaire, Marge;
    };
    const Cas cas[] = {{3, 3, 0}, {4, 5, 0}, {5, 5, 0}, {6, 7, 2},
                       {7, 7, 2}, {8, 9, 3}, {9, 9, 3}, {13, 13, 4}};
    const TColor cadre = 0xE47501, marque = 0x4B4B4B;
    for (const Cas& c : cas) {
        SetUp();
        KtDrawFunctions::DessinerBoutonRadio(C(), 10, 10, c.Taille,
                                             {true, false, true, true, false, false});
        const int milieu = 10 + c.Impaire / 2;
        EXPECT_EQ((TRect{10, 10, 10 + c.Impaire, 10 + c.Impaire}), Encre()) << c.Taille;
        EXPECT_EQ(marque, Px(10 + c.Marge, milieu)) << c.Taille;
        if (c.Marge > 0) {
            EXPECT_EQ(cadre, Px(10, milieu)) << c.Taille;
            EXPECT_NE(marque, Px(10 + c.Marge - 1, milieu)) << c.Taille;
            EXPECT_NE(marque, Px(10 + c.Impaire - c.Marge, milieu)) << c.Taille;
        }
    }
}

TEST_F(FormesOrientees, CocheSelonLaLargeurDuStylo) {
    using namespace KtDrawFunctions;
    // Pen width 2, size 18 at (0, 0): g = 3, k = 6, four one-pixel polylines whose middle
    // vertices run from (6, 11) to (6, 14).
    C()->Pen()->SetWidth(2);
    C()->Pen()->SetStyle(psDot);
    C()->Brush()->SetStyle(bsClear);
    DessinerCaseACocher(C(), 0, 0, 18, {true, false, true, false, false, false});
    const TColor marque = 0x4B4B4B;
    EXPECT_EQ(Blanc, Px(6, 10));
    for (int y = 11; y <= 14; ++y) {
        EXPECT_EQ(marque, Px(6, y)) << y;
    }
    EXPECT_EQ(Blanc, Px(6, 15));
    // The strokes climb to (x + size - g, y + g), their last pixel left out as with LineTo.
    bool montee = false;
    for (int y = 3; y <= 8; ++y) {
        montee = montee || Px(14, y) == marque;
    }
    EXPECT_TRUE(montee);
    EXPECT_EQ(2, C()->Pen()->Width());
    EXPECT_EQ(psDot, C()->Pen()->Style());
    EXPECT_EQ(bsClear, C()->Brush()->Style());

    // A clear canvas brush still gets the box's face; the styles come back.
    SetUp();
    C()->Brush()->SetStyle(bsClear);
    DessinerCaseACocher(C(), 0, 0, 13, {false, false, false, false, false, false});
    EXPECT_EQ(TColor(0xEDEDED), Px(6, 6));
    EXPECT_EQ(TColor(0x776E6B), Px(0, 6));
    DessinerBoutonRadio(C(), 20, 0, 13, {false, false, false, false, false, false});
    EXPECT_EQ(TColor(0xEDEDED), Px(26, 6));
    EXPECT_EQ(bsClear, C()->Brush()->Style());
}

} // namespace
