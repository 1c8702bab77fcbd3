/*
 * Draws through TCanvas onto small QImages and checks the pixels that result, so that edges,
 * clipping, hatches, text, paths and alpha keep to GDI and GDI+ rules. The Graphics fixture holds
 * a 40 by 40 white image with a canvas attached: tests draw through the canvas but mostly read the
 * image itself, which no clip hides. The table of primitives makes a new canvas for each row, so
 * pen, brush and clip never carry over from one row to the next. The region and font tests at the
 * end compare plain values and draw nothing, and the recorder test checks both the recorded calls
 * and the pixels that reach its target.
 */
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr TColor Blanc = clWhite;

// Qt packs red in the high colour byte, TColor in the low one: Qt's 0xFFFF0000 becomes 0x000000FF,
// which is clRed. Alpha is dropped.
TColor Lire(const QImage& AImage, int x, int y) {
    const QRgb c = AImage.pixel(x, y);
    return static_cast<TColor>(RGB(static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                                   static_cast<uint8_t>(qBlue(c))));
}

// An offscreen image under a Qt canvas, white at the start.
class Graphics : public ::testing::Test {
protected:
    // The application comes first because Qt needs one before it can work with fonts. This runs
    // before each Graphics test, so the call may be repeated within one process.
    void SetUp() override {
        plateforme::CreerApplicationQt();
        FImage = QImage(40, 40, QImage::Format_RGB32);
        FImage.fill(Qt::white);
        FCanevas.AttacherImage(&FImage);
    }

    // Read on the image: the canvas's Pixel is cut by its clip, as GetPixel is.
    TColor Px(int x, int y) { return Lire(FImage, x, y); }
    // Right and bottom are excluded, so {0, 0, 16, 16} visits 256 pixels. R has to stay within the
    // 40 by 40 image, since QImage has no valid pixel to return outside it.
    int Compter(const TRect& R, TColor C) {
        int n = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                n += Px(x, y) == C;
        return n;
    }
    // Pixels that are neither white nor the given colour: anti-aliased edges.
    int CompterIntermediaires(const TRect& R, TColor C) {
        int n = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                n += Px(x, y) != C && Px(x, y) != Blanc;
        return n;
    }
    TRect Encre() {
        // The box starts inside out so that the first inked pixel sets all four sides. A lone
        // pixel at (3, 4) gives {3, 4, 4, 5}, right and bottom excluded; a blank image returns
        // {40, 40, 0, 0}, whose width is negative.
        TRect r{40, 40, 0, 0};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (Px(x, y) != Blanc) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        return r;
    }

    // The image is declared before the canvas attached to it, so it is destroyed after it.
    // Swapping the two would leave the canvas with a dead image during its destruction.
    QImage FImage;
    TCanevasQt FCanevas;
};

struct TEchantillon {
    int X, Y;
    TColor Couleur;
};
// One row of the table: Dessiner draws on a white image, then each sample in Attendu is compared.
// An empty Attendu checks no pixel, and Dessiner may hold expectations of its own.
struct TCasPrimitive {
    const char* Nom;
    std::function<void(TCanvas&)> Dessiner;
    std::vector<TEchantillon> Attendu;
};

TEST_F(Graphics, LesPrimitivesSuiventLesReglesGdi) {
    const std::vector<TCasPrimitive> cas = {
        {"FillRect exclut la droite et le bas",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // Columns 2 to 5 and rows 3 to 7 are filled, so (5, 7) is the last red pixel.
             c.FillRect({2, 3, 6, 8});
         },
         {{2, 3, clRed}, {5, 7, clRed}, {6, 7, Blanc}, {5, 8, Blanc}, {1, 3, Blanc}}},
        {"FrameRect trace le bord avec le pinceau",
         [](TCanvas& c) {
             c.Brush()->SetColor(clBlue);
             c.FrameRect({2, 2, 8, 8});
         },
         {{2, 2, clBlue}, {7, 7, clBlue}, {7, 3, clBlue}, {3, 3, Blanc}, {8, 8, Blanc}}},
        {"Rectangle : le stylo dedans, le pinceau au milieu",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // The border runs along 2 and 7, not 8, and the brush fills 3 to 6. The pen is left
             // at its default, black and one pixel wide.
             c.Rectangle(2, 2, 8, 8);
         },
         {{2, 2, clBlack},
          {7, 7, clBlack},
          {7, 2, clBlack},
          {3, 3, clRed},
          {6, 6, clRed},
          {8, 8, Blanc},
          {8, 2, Blanc}}},
        {"Rectangle d'un stylo de 2 pixels",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Pen()->SetWidth(2);
             // The samples fix the inner edge of the thick border: black at 3 and 8, red from 4 to
             // 7.
             c.Rectangle(2, 2, 10, 10);
         },
         {{3, 3, clBlack}, {8, 8, clBlack}, {4, 4, clRed}, {7, 7, clRed}, {10, 10, Blanc}}},
        {"Rectangle sans stylo remplit tout",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.Pen()->SetStyle(psClear);
             // With no pen the brush also takes the pixels where the border would be, 2 and 7
             // included.
             c.Rectangle(2, 2, 8, 8);
         },
         {{2, 2, clRed}, {7, 7, clRed}, {8, 8, Blanc}}},
        {"LineTo laisse le dernier pixel",
         [](TCanvas& c) {
             c.MoveTo(1, 1);
             c.LineTo(6, 1);
         },
         {{1, 1, clBlack}, {5, 1, clBlack}, {6, 1, Blanc}, {0, 1, Blanc}}},
        {"LineTo en diagonale",
         [](TCanvas& c) {
             c.MoveTo(1, 1);
             c.LineTo(6, 6);
         },
         {{1, 1, clBlack}, {3, 3, clBlack}, {5, 5, clBlack}, {6, 6, Blanc}}},
        {"Polyline laisse le dernier point",
         [](TCanvas& c) {
             const TPoint p[] = {{1, 10}, {8, 10}, {8, 15}};
             // The corner (8, 10) is drawn because the second segment starts there; only the very
             // last point, (8, 15), is left out.
             c.Polyline(p);
         },
         {{1, 10, clBlack}, {8, 10, clBlack}, {8, 14, clBlack}, {8, 15, Blanc}}},
        {"Polygon rempli et bordé",
         [](TCanvas& c) {
             c.Brush()->SetColor(clLime);
             const TPoint p[] = {{2, 2}, {20, 2}, {2, 20}};
             // The figure closes itself from (2, 20) back to (2, 2). The slanted side is x + y =
             // 22, so (6, 6) is inside and (20, 20) outside.
             c.Polygon(p);
         },
         {{2, 2, clBlack}, {6, 6, clLime}, {20, 20, Blanc}, {11, 2, clBlack}}},
        {"Ellipse dans la boîte sans droite ni bas",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // The box covers pixels 0 to 10, so the outline touches 0 and 10 on the middle row
             // and the centre is exactly pixel 5.
             c.Ellipse(0, 0, 11, 11);
         },
         {{5, 5, clRed},
          {0, 0, Blanc},
          {10, 10, Blanc},
          {0, 5, clBlack},
          {10, 5, clBlack},
          {5, 0, clBlack},
          {11, 5, Blanc},
          {5, 11, Blanc}}},
        {"RoundRect : coins arrondis",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // The last two arguments are the full width and height of the corner ellipse, so the
             // radius is 5 and (10, 0) lies on the straight part of the top edge.
             c.RoundRect(0, 0, 20, 20, 10, 10);
         },
         {{0, 0, Blanc},
          {19, 19, Blanc},
          {10, 0, clBlack},
          {0, 10, clBlack},
          {10, 10, clRed},
          {20, 10, Blanc}}},
        {"Pie : le quart en haut à droite",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             // The last two points only give directions from the centre: (21, 10) points right and
             // (10, 0) points up. GDI goes counterclockwise from the first to the second, which
             // leaves the upper right quarter.
             c.Pie(0, 0, 21, 21, 21, 10, 10, 0);
         },
         {{15, 5, clRed}, {5, 5, Blanc}, {5, 15, Blanc}, {15, 15, Blanc}}},
        {"Découpe par un rectangle",
         [](TCanvas& c) {
             c.IntersectClipRect({0, 0, 5, 5});
             c.Brush()->SetColor(clRed);
             c.FillRect({0, 0, 10, 10});
         },
         {{4, 4, clRed}, {5, 5, Blanc}, {5, 0, Blanc}, {0, 5, Blanc}}},
        {"Rectangle exclu de la découpe",
         [](TCanvas& c) {
             c.ExcludeClipRect({2, 2, 4, 4});
             c.Brush()->SetColor(clRed);
             // The hole covers pixels 2 and 3 only, so red starts again at (4, 4).
             c.FillRect({0, 0, 6, 6});
         },
         {{1, 1, clRed}, {2, 2, Blanc}, {3, 3, Blanc}, {4, 4, clRed}}},
        {"Découpe par une région elliptique",
         [](TCanvas& c) {
             const TRegion r = TRegion::Ellipse({0, 0, 20, 20});
             c.SelectClipRgn(&r);
             c.Brush()->SetColor(clRed);
             c.FillRect({0, 0, 20, 20});
             // A null region lifts the clip; otherwise the next fill, well outside the ellipse,
             // would leave (31, 31) white.
             c.SelectClipRgn(nullptr);
             c.FillRect({30, 30, 32, 32});
         },
         {{10, 10, clRed}, {0, 0, Blanc}, {19, 19, Blanc}, {31, 31, clRed}}},
        {"RestoreDC rend la découpe d'avant",
         [](TCanvas& c) {
             // SaveDC returns the depth of the stack, 1 for the first save. RestoreDC(-1) pops the
             // latest state, so a second call finds nothing to pop and fails, leaving the restored
             // clip in force.
             EXPECT_EQ(1, c.SaveDC());
             c.IntersectClipRect({0, 0, 2, 2});
             EXPECT_TRUE(c.RestoreDC(-1));
             EXPECT_FALSE(c.RestoreDC(-1));
             c.Brush()->SetColor(clRed);
             c.FillRect({0, 0, 10, 10});
         },
         {{5, 5, clRed}, {9, 9, clRed}}},
        {"Pinceau hachuré : des lignes, le fond laissé",
         [](TCanvas& c) {
             c.Brush()->SetColor(clBlue);
             c.Brush()->SetStyle(bsHorizontal);
             // No pixel is sampled here; HachuresGdiEtGdiPlus counts the lines and the untouched
             // background.
             c.FillRect({0, 0, 16, 16});
         },
         {}},
        {"SetPixel respecte la découpe",
         [](TCanvas& c) {
             c.SetPixel(3, 3, clGreen);
             c.IntersectClipRect({0, 0, 2, 2});
             c.SetPixel(4, 4, clGreen);
         },
         {{3, 3, clGreen}, {4, 4, Blanc}}},
        {"GetPixel hors de la découpe ne lit rien",
         [](TCanvas& c) {
             c.SetPixel(3, 3, clGreen);
             EXPECT_EQ(clGreen, c.Pixel(3, 3));
             c.IntersectClipRect({0, 0, 2, 2});
             // 0xFFFFFFFF is GDI's CLR_INVALID. Pixel (3, 3) is still green on the image, but the
             // clip now ends before it; (100, 0) is off the image altogether.
             EXPECT_EQ(static_cast<TColor>(0xFFFFFFFFu), c.Pixel(3, 3));
             EXPECT_EQ(static_cast<TColor>(0xFFFFFFFFu), c.Pixel(100, 0));
         },
         {{3, 3, clGreen}}},
        {"Chemin GDI rempli",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.BeginPath();
             // Between BeginPath and EndPath the rectangle is recorded instead of drawn, and
             // FillPath then paints it with the brush alone. The samples stay clear of the
             // outline.
             c.Rectangle(2, 2, 10, 10);
             c.EndPath();
             c.FillPath();
         },
         {{3, 3, clRed}, {8, 8, clRed}, {12, 12, Blanc}}},
    };
    for (const TCasPrimitive& c : cas) {
        SCOPED_TRACE(c.Nom);
        FImage.fill(Qt::white);
        // A new canvas brings back the default pen, brush and clip, on which rows such as LineTo
        // rely for their black.
        TCanevasQt canevas(&FImage);
        c.Dessiner(canevas);
        for (const TEchantillon& e : c.Attendu)
            EXPECT_EQ(e.Couleur, Lire(FImage, e.X, e.Y)) << "pixel " << e.X << "," << e.Y;
    }
}

TEST_F(Graphics, HachuresGdiEtGdiPlus) {
    FCanevas.Brush()->SetColor(clBlue);
    FCanevas.Brush()->SetStyle(bsHorizontal);
    FCanevas.FillRect({0, 0, 16, 16});
    const int bleus = Compter({0, 0, 16, 16}, clBlue);
    EXPECT_EQ(2 * 16, bleus);                               // one line in eight
    EXPECT_EQ(256 - bleus, Compter({0, 0, 16, 16}, Blanc)); // the rest left as it was

    // GDI+ dark upward diagonal: half in the foreground, half in the background.
    TCheminLisse chemin;
    chemin.AjouterRectangle({20, 0, 36, 16});
    // The braces give the foreground colour and alpha, the hatch style, then the background colour
    // and alpha. Unlike the GDI hatch above, this one paints its background, so red and yellow
    // share all 256 pixels.
    FCanevas.RemplirCheminLisse(chemin, {clRed, 255, 21, clYellow, 255}, dpMoitie);
    EXPECT_EQ(128, Compter({20, 0, 36, 16}, clRed));
    EXPECT_EQ(128, Compter({20, 0, 36, 16}, clYellow));
    // "/" lines: the pixel right-up of a red one is red.
    for (int y = 1; y < 15; ++y)
        for (int x = 20; x < 35; ++x)
            if (Px(x, y) == clRed) {
                // The loops start at y = 1 and stop at x = 34 so that this neighbour stays inside
                // the square.
                EXPECT_EQ(clRed, Px(x + 1, y - 1)) << x << "," << y;
            }
}

TEST_F(Graphics, ModesDuStyloEtRectangleDeFocus) {
    // XOR twice gives the image back.
    FCanevas.Pen()->SetColor(clWhite);
    // White XOR white gives black, and black XOR white gives white again, hence the two passes.
    FCanevas.Pen()->SetMode(pmXor);
    for (int i = 0; i < 2; ++i) {
        FCanevas.MoveTo(0, 5);
        FCanevas.LineTo(20, 5);
        EXPECT_EQ(i == 0 ? clBlack : Blanc, Px(10, 5));
    }
    // The focus rectangle is inverted too, so drawing it a second time erases it. The box has 36
    // border pixels, of which more than 10 must turn black, and its inside stays clear.
    FCanevas.DrawFocusRect({0, 10, 10, 20});
    EXPECT_GT(Compter({0, 10, 10, 20}, clBlack), 10);
    EXPECT_EQ(0, Compter({1, 11, 9, 19}, clBlack));
    FCanevas.DrawFocusRect({0, 10, 10, 20});
    EXPECT_EQ(0, Compter({0, 10, 10, 20}, clBlack));
}

TEST_F(Graphics, TexteOpaqueOuTransparent) {
    FCanevas.Font()->SetName(u"Liberation Sans");
    FCanevas.Font()->SetHeight(-11);
    FCanevas.Font()->SetColor(clBlack);
    const TSize t = FCanevas.TextExtent(u"Mg");
    // The areas counted below are built from this size. An empty one would let the zero counts
    // pass without looking at a single pixel.
    ASSERT_GT(t.cx, 5);
    ASSERT_GT(t.cy, 8);
    EXPECT_EQ(t.cx, FCanevas.TextWidth(u"Mg"));
    EXPECT_EQ(t.cy, FCanevas.TextHeight(u"Mg"));

    FCanevas.Brush()->SetColor(clYellow);
    EXPECT_EQ(OPAQUE, FCanevas.BkMode());
    // In opaque mode the whole text cell is first filled with the brush colour, so no white is
    // left in it. The pen position then moves to the right end of the text.
    FCanevas.TextOut(0, 0, u"Mg");
    const TRect fond{0, 0, t.cx, t.cy};
    EXPECT_EQ(0, Compter(fond, Blanc));
    EXPECT_GT(Compter(fond, clYellow), 0);
    EXPECT_EQ((TPoint{t.cx, 0}), FCanevas.PenPos());
    EXPECT_EQ(0, Compter({t.cx, 0, 40, 40}, clYellow) + Compter({0, t.cy, 40, 40}, clYellow));

    // A clear brush makes the background transparent.
    FCanevas.Brush()->SetStyle(bsClear);
    EXPECT_EQ(TRANSPARENT, FCanevas.BkMode());
    FCanevas.TextOut(0, 20, u"Mg");
    EXPECT_GT(Compter({0, 20, t.cx, 20 + t.cy}, Blanc), 0);
    EXPECT_EQ(0, Compter({0, 20, t.cx, 20 + t.cy}, clYellow));
    // The line above found no yellow here, so this counts every pixel that is not white, that is,
    // the glyphs themselves.
    EXPECT_GT(CompterIntermediaires({0, 20, t.cx, 20 + t.cy}, clYellow), 0);
    // SetBkMode stands until the brush changes.
    FCanevas.SetBkMode(OPAQUE);
    EXPECT_EQ(OPAQUE, FCanevas.BkMode());
    // A new colour leaves the style at bsClear, and the change of brush works the mode out again
    // from that style. The OPAQUE set by hand is therefore lost.
    FCanevas.Brush()->SetColor(clRed);
    EXPECT_EQ(TRANSPARENT, FCanevas.BkMode());
}

TEST_F(Graphics, TextRectCoupeAuRectangle) {
    FCanevas.Font()->SetName(u"Liberation Sans");
    FCanevas.Font()->SetHeight(-14);
    FCanevas.Brush()->SetColor(clYellow);
    const TRect r{5, 5, 15, 20};
    // The text starts at x = 2, left of the rectangle, and eight W's run past its right side. An
    // ink box equal to r thus proves both the cut on each side and the filled background.
    FCanevas.TextRect(r, 2, 5, u"WWWWWWWW");
    EXPECT_EQ(0, Compter(r, Blanc));
    const TRect e = Encre();
    EXPECT_EQ(r, e);
    // The clip in force afterwards is the one before.
    FCanevas.FillRect({30, 30, 32, 32});
    EXPECT_EQ(clYellow, Px(31, 31));
}

// With an origin the image holds one band of a larger surface: everything is drawn, read,
// cut and copied in the surface's coordinates; the image's pixels are the band's.
TEST_F(Graphics, UneOrigineDecaleLeDessinDansLImage) {
    // Surface point (100, 1000) is now image pixel (0, 0): subtract the origin to go from a canvas
    // coordinate to one given to Px.
    FCanevas.DefinirOrigine(TPoint{100, 1000});
    EXPECT_EQ((TPoint{100, 1000}), FCanevas.Origine());
    EXPECT_EQ((TRect{100, 1000, 140, 1040}), FCanevas.ClipRect());
    FCanevas.Brush()->SetColor(clRed);
    // Only 100 to 109 and 1000 to 1009 fall within the band, which are image pixels 0 to 9.
    FCanevas.FillRect({90, 990, 110, 1010}); // over the band's corner
    EXPECT_EQ(clRed, Px(0, 0));
    EXPECT_EQ(clRed, Px(9, 9));
    EXPECT_EQ(Blanc, Px(10, 10));
    EXPECT_EQ(clRed, FCanevas.Pixel(105, 1005));
    EXPECT_EQ(static_cast<TColor>(0xFFFFFFFFu), FCanevas.Pixel(5, 5)); // outside the band
    FCanevas.SetPixel(130, 1030, clBlue);
    EXPECT_EQ(clBlue, Px(30, 30));
    // A clip in the surface's coordinates.
    FCanevas.IntersectClipRect({120, 1000, 140, 1020});
    FCanevas.Brush()->SetColor(clLime);
    FCanevas.FillRect({100, 1000, 140, 1040});
    EXPECT_EQ(clRed, Px(5, 5));
    EXPECT_EQ(clLime, Px(25, 5));
    EXPECT_EQ(Blanc, Px(25, 25));
    EXPECT_EQ((TRect{120, 1000, 140, 1020}), FCanevas.ClipRect());
    // The clip has to go before the last fill of this test, which lies below it at (38, 38).
    FCanevas.SelectClipRgn(nullptr);
    // Copied out from the band's coordinates.
    QImage copie(10, 10, QImage::Format_RGB32);
    copie.fill(Qt::white);
    TCanevasQt cible(&copie);
    // The source rectangle is read with the source's origin: 125 to 134 are image columns 25 to
    // 34, which are lime. The target keeps its own origin at zero.
    cible.CopyRect({0, 0, 10, 10}, &FCanevas, {125, 1000, 135, 1010});
    EXPECT_EQ(clLime, Lire(copie, 5, 5));
    cible.CopyRect({0, 0, 10, 10}, &FCanevas, {100, 1000, 110, 1010});
    EXPECT_EQ(clRed, Lire(copie, 5, 5));
    // Back to the image's own coordinates.
    FCanevas.DefinirOrigine(TPoint{0, 0});
    FCanevas.Brush()->SetColor(clBlack);
    FCanevas.FillRect({38, 38, 40, 40});
    EXPECT_EQ(clBlack, Px(39, 39));
}

TEST_F(Graphics, TexteTourneParOrientation) {
    FCanevas.Font()->SetName(u"Liberation Sans");
    FCanevas.Font()->SetHeight(-11);
    FCanevas.Brush()->SetStyle(bsClear);
    // Orientation is in tenths of a degree, counterclockwise, so 900 makes the text climb from its
    // start point.
    FCanevas.Font()->SetOrientation(900);
    FCanevas.TextOut(5, 35, u"HHHH");
    const TRect e = Encre();
    EXPECT_GT(e.Height(), e.Width());
    // Encre excludes the bottom, so 36 means that the lowest inked row is 35, where the text
    // starts.
    EXPECT_LE(e.Bottom, 36); // upward from the start point
    EXPECT_GE(e.Left, 5);
}

TEST_F(Graphics, CopieEtMelangeAlpha) {
    QImage source(10, 10, QImage::Format_RGB32);
    source.fill(Qt::red);
    TCanevasQt canevasSource(&source);
    FCanevas.CopyRect({0, 0, 20, 20}, &canevasSource, {0, 0, 10, 10});
    EXPECT_EQ(clRed, Px(19, 19)); // stretched
    EXPECT_EQ(Blanc, Px(20, 20));

    // Constant alpha over white: half of each channel that red lacks.
    FCanevas.AlphaBlend({25, 25, 30, 30}, &canevasSource, {0, 0, 5, 5}, 128);
    const TColorRef p = static_cast<TColorRef>(Px(27, 27));
    EXPECT_EQ(255, GetRValue(p));
    EXPECT_NEAR(127, GetGValue(p), 1);
    EXPECT_NEAR(127, GetBValue(p), 1);
    EXPECT_EQ(Blanc, Px(30, 30));

    // A copy within one image.
    FCanevas.CopyRect({0, 30, 5, 35}, &FCanevas, {15, 15, 20, 20});
    EXPECT_EQ(clRed, Px(2, 32));
}

TEST_F(Graphics, DessinLisse) {
    TCheminLisse c;
    c.AjouterEllipse({2, 2, 22, 22});
    FCanevas.RemplirCheminLisse(c, {clRed, 255, HachurePleine, clWhite, 255});
    EXPECT_EQ(clRed, Px(12, 12));
    EXPECT_EQ(Blanc, Px(2, 2));
    EXPECT_GT(CompterIntermediaires({0, 0, 24, 24}, clRed), 8); // anti-aliased edge

    // An alpha of 128 gives half the colour over white.
    TCheminLisse carre;
    carre.AjouterRectangle({25, 25, 35, 35});
    FCanevas.RemplirCheminLisse(carre, {clBlue, 128, HachurePleine, clWhite, 255}, dpAucun);
    const TColorRef p = static_cast<TColorRef>(Px(30, 30));
    EXPECT_EQ(255, GetBValue(p));
    EXPECT_NEAR(127, GetRValue(p), 1);

    // Outline: a pie's arc, the inside left untouched.
    FImage.fill(Qt::white);
    TCheminLisse secteur;
    // The circle is centred on 15 with a radius of 15, so (20, 20), about 7 from the centre, is
    // well inside the sector and must stay white.
    secteur.AjouterSecteur({0, 0, 30, 30}, 0, 90);
    FCanevas.TracerCheminLisse(secteur, {clBlack, 255, 1, psSolid});
    EXPECT_EQ(Blanc, Px(20, 20));
    EXPECT_GT(40 * 40 - Compter({0, 0, 40, 40}, Blanc), 20);
    // GDI+ angles turn clockwise: a sweep from 0 to 90 lies in the lower right quarter.
    EXPECT_EQ(14 * 14, Compter({0, 0, 14, 14}, Blanc));
    EXPECT_LT(Compter({16, 16, 31, 31}, Blanc), 15 * 15);
}

TEST_F(Graphics, CheminsGdi) {
    FCanevas.BeginPath();
    FCanevas.Rectangle(2, 2, 10, 10);
    FCanevas.EndPath();
    EXPECT_EQ(0, 40 * 40 - Compter({0, 0, 40, 40}, Blanc)); // nothing drawn
    std::vector<TPoint> points;
    std::vector<uint8_t> genres;
    // The rectangle is one move and three lines, the last carrying the flag that closes the
    // figure. The assertion stops the test before points[0] and genres[3] are read from shorter
    // lists.
    ASSERT_EQ(4, FCanevas.GetPath(points, genres));
    EXPECT_EQ((TPoint{2, 2}), points[0]);
    EXPECT_EQ(PT_MOVETO, genres[0]);
    EXPECT_EQ(PT_LINETO | PT_CLOSEFIGURE, genres[3]);

    // Text in a path, flattened: the box of its points.
    FCanevas.Font()->SetName(u"Liberation Sans");
    FCanevas.Font()->SetHeight(-20);
    // This must replace the earlier path: the 8 pixel wide rectangle, if kept, would break the
    // width limit of 6 at the end.
    FCanevas.BeginPath();
    FCanevas.TextOut(0, 0, u"I");
    FCanevas.EndPath();
    FCanevas.FlattenPath();
    ASSERT_GT(FCanevas.GetPath(points, genres), 3);
    for (uint8_t g : genres)
        EXPECT_NE(PT_BEZIERTO, g & ~PT_CLOSEFIGURE);
    EXPECT_EQ(0, 40 * 40 - Compter({0, 0, 40, 40}, Blanc));
    // The glyph's outline becomes the clip, so filling the whole image leaves ink only in the
    // shape of the letter, narrow and tall.
    FCanevas.SelectClipPath(RGN_COPY);
    FCanevas.Brush()->SetColor(clRed);
    FCanevas.FillRect({0, 0, 40, 40});
    const TRect e = Encre();
    EXPECT_LT(e.Width(), 6);
    EXPECT_GT(e.Height(), 10);
}

TEST(Regions, CombinaisonsEtLimites) {
    const TRegion a = TRegion::Rectangle({0, 0, 10, 10});
    const TRegion b = TRegion::Rectangle({5, 5, 15, 15});
    struct TCas {
        TModeCombinaison Mode;
        TRect Limites;
        TPoint Dedans, Dehors;
    };
    // The two squares share pixels 5 to 9. Limits are a bounding box, not the shape: (14, 0) is
    // inside the box of the union but in neither square, and the difference is an L that still has
    // the box of the first square.
    const TCas cas[] = {{RGN_AND, {5, 5, 10, 10}, {5, 5}, {4, 4}},
                        {RGN_OR, {0, 0, 15, 15}, {14, 14}, {14, 0}},
                        {RGN_DIFF, {0, 0, 10, 10}, {4, 9}, {5, 5}},
                        {RGN_XOR, {0, 0, 15, 15}, {12, 12}, {7, 7}}};
    for (const TCas& c : cas) {
        const TRegion r = a.Combiner(b, c.Mode);
        EXPECT_EQ(c.Limites, r.Limites()) << c.Mode;
        EXPECT_TRUE(r.Contient(c.Dedans)) << c.Mode;
        EXPECT_FALSE(r.Contient(c.Dehors)) << c.Mode;
    }
    EXPECT_FALSE(a.Contient({10, 0})); // right edge outside
    EXPECT_TRUE(TRegion::Rectangle({3, 3, 3, 9}).Vide());
    // The slanted side is x + y = 10, so (2, 2) is inside and (8, 8) outside.
    const TPoint tri[] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_TRUE(TRegion::Polygone(tri).Contient({2, 2}));
    EXPECT_FALSE(TRegion::Polygone(tri).Contient({8, 8}));
    EXPECT_FALSE(TRegion::RectangleArrondi({0, 0, 20, 20}, 10, 10).Contient({0, 0}));
    EXPECT_TRUE(TRegion::RectangleArrondi({0, 0, 20, 20}, 10, 10).Contient({10, 0}));
}

TEST(Polices, TailleHauteurEtResolution) {
    struct TCas {
        int32_t Ppp;
        int32_t Taille;
        int32_t HauteurAttendue;
    };
    // The height is minus the size times the density over 72, rounded: 8 * 96 / 72 = 10.67 gives
    // -11 and 8 * 120 / 72 = 13.33 gives -13.
    for (const TCas& c : {TCas{96, 8, -11}, TCas{120, 8, -13}, TCas{96, 9, -12}, TCas{144, 10, -20},
                          TCas{96, 12, -16}}) {
        TFont f;
        // The density is set before the size because SetSize converts with the current one;
        // changing it later keeps the height in pixels.
        f.SetPixelsPerInch(c.Ppp);
        f.SetSize(c.Taille);
        EXPECT_EQ(c.HauteurAttendue, f.Height()) << c.Ppp << " " << c.Taille;
        EXPECT_EQ(c.Taille, f.Size());
    }
    TFont f;
    f.SetHeight(13); // a cell height gives a negative size, as the class library does
    // 13 * 72 / 96 = 9.75, rounded to 10, with the sign opposite to the height's.
    EXPECT_EQ(-10, f.Size());
    f.SetHeight(-11);
    f.SetPixelsPerInch(120); // the height stays in pixels
    EXPECT_EQ(-11, f.Height());
    // 11 * 72 / 120 = 6.6, rounded to 7.
    EXPECT_EQ(7, f.Size());
}

TEST(Polices, ChangementsEtCopie) {
    TFont f;
    int changements = 0;
    f.OnChange = [&](TObject*) { ++changements; };
    f.SetName(u"Arial");
    f.SetName(u"Arial");
    f.SetStyle({fsBold, fsItalic});
    f.SetColor(clRed);
    f.SetOrientation(450);
    // Five setters give four notifications, because setting the same name again changes nothing.
    EXPECT_EQ(4, changements);

    TFont g;
    g.SetPixelsPerInch(120);
    g.Assign(&f);
    EXPECT_EQ(u"Arial", g.Name());
    EXPECT_TRUE(g.Style().Contient(fsItalic));
    EXPECT_EQ(clRed, g.Color());
    EXPECT_EQ(450, g.Orientation());
    // Assign copies the density as well, so the 120 set on the target gives way to the source's
    // 96.
    EXPECT_EQ(96, g.PixelsPerInch());
    EXPECT_EQ(4, changements); // the source's handler stays with the source

    TPen p;
    p.SetWidth(3);
    p.SetStyle(psDot);
    TPen q;
    q.Assign(&p);
    EXPECT_EQ(3, q.Width());
    EXPECT_EQ(psDot, q.Style());
}

// A canvas without a device measures as the text unit does, whatever else exists.
TEST(Polices, UnCanevasNuMesureCommeLeModuleTexte) {
    // This test does not use the fixture, so it creates the application itself before measuring
    // text.
    plateforme::CreerApplicationQt();
    TCanvas nu;
    nu.Font()->SetName(u"Liberation Sans");
    nu.Font()->SetHeight(-11);
    const TPoliceGdi police = plateforme::PoliceGdi(*nu.Font());
    EXPECT_EQ(
        (TSize{TexteGdi::LargeurTexte(police, u"abc"), TexteGdi::MetriquesTexte(police).tmHeight}),
        nu.TextExtent(u"abc"));
    // Measuring must not give the canvas a device as a side effect.
    EXPECT_FALSE(nu.HandleAllocated());
}

TEST_F(Graphics, LeCanevasEnregistreurNoteEtTransmet) {
    essais::TCanevasEnregistreur enr(&FCanevas);
    enr.Brush()->SetColor(clRed);
    enr.Pen()->SetWidth(2);
    enr.Rectangle(0, 0, 10, 10);
    enr.Brush()->SetStyle(bsClear);
    enr.Font()->SetName(u"Liberation Sans");
    enr.TextOut(12, 0, u"Ab");
    enr.MoveTo(0, 20);
    enr.LineTo(10, 20);
    TCheminLisse c;
    c.AjouterEllipse({20, 20, 30, 30});
    enr.RemplirCheminLisse(c, {clBlue, 255, HachurePleine, clWhite, 255});

    // Only drawing calls and MoveTo are listed. Pen, brush and font changes do not appear as
    // entries but in the state kept with each primitive.
    EXPECT_EQ((std::vector<std::string>{"Rectangle", "TextOut", "MoveTo", "LineTo",
                                        "RemplirCheminLisse"}),
              enr.Noms());
    const std::vector<essais::TPrimitive>& p = enr.Primitives();
    EXPECT_EQ((std::vector<int64_t>{0, 0, 10, 10}), p[0].Arguments);
    // The state is taken at the time of the call: the brush is still red here although it was
    // cleared afterwards.
    EXPECT_EQ(clRed, p[0].Etat.CouleurPinceau);
    EXPECT_EQ(2, p[0].Etat.LargeurStylo);
    EXPECT_EQ(u"Ab", p[1].Texte);
    EXPECT_EQ(TRANSPARENT, p[1].Etat.BkMode);
    // LineTo records its start, taken from the pen position, before its end.
    EXPECT_EQ((std::vector<int64_t>{0, 20, 10, 20}), p[3].Arguments);
    // Colours are written with red in the low byte, so $000000FF is clRed. The font is still the
    // default Tahoma, as its name changes only after the rectangle, and bk=2 is OPAQUE.
    EXPECT_EQ("Rectangle(0,0,10,10) pen=$00000000/2/psSolid/4 brush=$000000FF/bsSolid "
              "font=Tahoma/-11//$FF000008/0 bk=2",
              p[0].Ligne());

    // The target drew it all.
    EXPECT_EQ(clBlack, Px(1, 1));
    EXPECT_EQ(clRed, Px(5, 5));
    EXPECT_EQ(clBlack, Px(9, 20));
    EXPECT_EQ(clBlue, Px(25, 25));
    EXPECT_GT(CompterIntermediaires({12, 0, 30, 15}, clBlack), 0);
}

} // namespace
