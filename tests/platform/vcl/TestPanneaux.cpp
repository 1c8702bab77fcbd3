// The containers and frames: the panel's bevels and border taking room from its children
// and painted where they lie, its caption placed by its alignments, the group box keeping its
// caption's line, the bevel's lines, the shape's figure inside its pen, the scroll box's border
// and wheel. Shown offscreen, painted through our canvas, checked on pixels and on what a
// recording canvas logs.

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds panels, group boxes, bevels, shapes and scroll boxes, then checks them in three ways: the
// bounds given to an aligned child, the pixels of a rendered widget, and the drawing calls logged
// by a recording canvas. For pixels, Rendu produces the image and Rgb the expected value, both
// with an opaque alpha so that they compare directly. For drawing calls, the recording canvas is
// handed to a parent surface through WM_PAINT. Controls are created without an owner, and tests
// that use a surface put their controls on it and delete only the surface at the end.
class Panneaux : public ::testing::Test {
protected:
    // Qt widgets need an application object before the first of them is built. This runs before
    // each test, so the call is repeated within one process.
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

// Grabbing renders the widget with its child widgets into an image whose origin is the widget's
// own top left corner, not the screen's. Format_RGB32 makes pixel() return 0xFF as alpha, which is
// what Rgb puts in the expected values.
QImage Rendu(QWidget* AWidget) {
    return AWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Rgb(TColor AColor) {
    // The alpha byte is forced to 0xFF to match Rendu: a pure red of 0x00FF0000 becomes
    // 0xFFFF0000. Without it, a colour with a zero alpha would never equal a rendered pixel.
    return 0xFF000000u | plateforme::CouleurArgb(AColor);
}

// A surface of one colour to put the controls on.
TWinControl* Surface(int32_t ALargeur, int32_t AHauteur) {
    // No owner is given, so the caller has to delete the surface.
    auto* s = new TWinControl(nullptr);
    s->SetBounds(0, 0, ALargeur, AHauteur);
    s->SetColor(clWhite);
    return s;
}

TEST_F(Panneaux, ThePanelsDefaultsAreTheClassLibrarys) {
    // The values are read before any setter runs and without a parent, so they come from the
    // constructor alone.
    TPanel panneau(nullptr);
    EXPECT_EQ(panneau.Width(), 185);
    EXPECT_EQ(panneau.Height(), 41);
    EXPECT_EQ(panneau.Color(), clBtnFace);
    EXPECT_EQ(panneau.BevelOuter(), bvRaised);
    EXPECT_EQ(panneau.BevelInner(), bvNone);
    EXPECT_EQ(panneau.BevelWidth(), 1);
    EXPECT_EQ(panneau.BorderStyle(), bsNone);
    EXPECT_EQ(panneau.Alignment(), taCenter);
    EXPECT_EQ(panneau.VerticalAlignment(), taVerticalCenter);
    EXPECT_TRUE(panneau.ShowCaption());
    EXPECT_TRUE(panneau.ParentBackground());
    EXPECT_TRUE(panneau.ControlStyle.Contient(csAcceptsControls));
}

// Each bevel and the border take their width from every side of the aligned children's room.
TEST_F(Panneaux, BevelsAndBorderShrinkTheRoomOfAlignedChildren) {
    struct TCas {
        TBevelCut Exterieur, Interieur;
        int32_t Largeur;
        TBorderStyle Bordure;
        int32_t BorderWidth;
        int32_t Retrait;
    };
    // Retrait is BevelWidth counted once for each bevel other than bvNone, plus 1 for bsSingle.
    // Two bevels of 2 give 4; one bevel of 3 with the border gives 3 + 1 = 4. bvSpace takes its
    // width like the others: 1 + 1 + 1 = 3 in the last case, where BorderWidth 2 is counted apart
    // and makes the child's rectangle (3, 3, 93, 53).
    const TCas cas[] = {
        {bvNone, bvNone, 1, bsNone, 0, 0},      {bvRaised, bvNone, 1, bsNone, 0, 1},
        {bvRaised, bvLowered, 2, bsNone, 0, 4}, {bvLowered, bvNone, 3, bsSingle, 0, 4},
        {bvSpace, bvRaised, 1, bsSingle, 2, 3},
    };
    for (const TCas& c : cas) {
        TPanel panneau(nullptr);
        panneau.SetBounds(0, 0, 100, 60);
        panneau.SetBevelOuter(c.Exterieur);
        panneau.SetBevelInner(c.Interieur);
        panneau.SetBevelWidth(c.Largeur);
        panneau.SetBorderStyle(c.Bordure);
        panneau.SetBorderWidth(c.BorderWidth);
        auto* enfant = new TWinControl(nullptr);
        enfant->SetParent(&panneau);
        // A child aligned to the client fills all the room left, so its bounds show the inset
        // directly. It is aligned last, once the bevels and borders are set.
        enfant->SetAlign(alClient);
        const int32_t r = c.Retrait;
        // BorderWidth lies outside the client rectangle the child is placed in.
        EXPECT_EQ(enfant->BoundsRect(),
                  Rect(r, r, 100 - 2 * c.BorderWidth - r, 60 - 2 * c.BorderWidth - r))
            << "retrait " << r;
    }
}

TEST_F(Panneaux, ThePanelPaintsItsBevelsAndColourAroundItsChildren) {
    TWinControl* surface = Surface(120, 60);
    auto* panneau = new TPanel(nullptr);
    panneau->SetParent(surface);
    // The panel covers columns 10 to 109 and rows 10 to 49 of the surface; the pixels probed below
    // are in the surface's coordinates.
    panneau->SetBounds(10, 10, 100, 40);
    // ParentBackground starts true, as the defaults test checks, so it is turned off for the panel
    // to fill itself with its own colour.
    panneau->SetParentBackground(false);
    panneau->SetColor(clYellow);
    panneau->SetBevelOuter(bvRaised);
    panneau->SetBevelInner(bvLowered);
    panneau->SetCaption(u"");
    const QImage image = Rendu(surface->Widget());
    // The raised outer bevel: highlight top-left, shadow bottom-right; then the lowered one.
    EXPECT_EQ(image.pixel(10, 20), Rgb(clBtnHighlight));
    // Column 109 is the panel's last one, 10 + 100 - 1. The inner bevel lies one pixel further in,
    // at column 11 and row 48, with the two colours exchanged because it is lowered.
    EXPECT_EQ(image.pixel(109, 20), Rgb(clBtnShadow));
    EXPECT_EQ(image.pixel(11, 20), Rgb(clBtnShadow));
    EXPECT_EQ(image.pixel(50, 48), Rgb(clBtnHighlight));
    EXPECT_EQ(image.pixel(50, 30), Rgb(clYellow));
    // This point is outside the panel, so the surface's white must be intact.
    EXPECT_EQ(image.pixel(5, 5), Rgb(clWhite));
    delete surface;
}

TEST_F(Panneaux, ThePanelsCaptionFollowsItsAlignmentsAndShowCaption) {
    struct TCas {
        TAlignment Horizontal;
        TVerticalAlignment Vertical;
        bool Montrer;
        uint32_t Format;
    };
    const TCas cas[] = {
        {taCenter, taVerticalCenter, true, DT_CENTER | DT_VCENTER},
        {taLeftJustify, taAlignTop, true, DT_LEFT | DT_TOP},
        {taRightJustify, taAlignBottom, true, DT_RIGHT | DT_BOTTOM},
        {taCenter, taVerticalCenter, false, 0},
    };
    for (const TCas& c : cas) {
        TWinControl* surface = Surface(200, 60);
        auto* panneau = new TPanel(nullptr);
        panneau->SetParent(surface);
        panneau->SetBounds(0, 0, 200, 60);
        panneau->SetParentBackground(false);
        panneau->SetColor(clWhite);
        // With a white ground, no bevel and a black font, the caption is the only thing that can
        // leave dark pixels.
        panneau->SetBevelOuter(bvNone);
        panneau->Font()->SetColor(clBlack);
        panneau->SetAlignment(c.Horizontal);
        panneau->SetVerticalAlignment(c.Vertical);
        panneau->SetShowCaption(c.Montrer);
        panneau->SetCaption(u"Libellé");
        const QImage image = Rendu(surface->Widget());
        // Where the dark pixels of the text are.
        int32_t gauche = 200, droite = -1, haut = 60, bas = -1;
        // The bounding box starts inverted, with the left at 200 and the right at -1, so the first
        // dark pixel sets all four sides. If there is none, droite stays at -1, which is how the
        // hidden caption is recognised.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    gauche = std::min(gauche, x), droite = std::max(droite, x);
                    haut = std::min(haut, y), bas = std::max(bas, y);
                }
        if (!c.Montrer) {
            EXPECT_EQ(droite, -1) << "no caption drawn";
        } else {
            // This must come before the position checks. With no text at all the starting values
            // would pass for a centred caption: (200 - 1) / 2 is 99 and (60 - 1) / 2 is 29, both
            // within the tolerance of 4.
            ASSERT_GE(droite, 0);
            if (c.Horizontal == taLeftJustify) {
                EXPECT_LT(gauche, 10);
            }
            if (c.Horizontal == taRightJustify) {
                EXPECT_GT(droite, 190);
            }
            if (c.Horizontal == taCenter) {
                // The box encloses the ink, not the text's full cell, so its middle may lie a few
                // pixels off the panel's. Vertically this matters more, as the caption has tall
                // letters and no descender.
                EXPECT_NEAR((gauche + droite) / 2, 100, 4);
            }
            if (c.Vertical == taAlignTop) {
                EXPECT_LT(haut, 8);
            }
            if (c.Vertical == taAlignBottom) {
                EXPECT_GT(bas, 50);
            }
            if (c.Vertical == taVerticalCenter) {
                EXPECT_NEAR((haut + bas) / 2, 30, 4);
            }
        }
        delete surface;
    }
}

TEST_F(Panneaux, TheGroupBoxKeepsItsCaptionLineAndDrawsItOnTheFrame) {
    TWinControl* surface = Surface(200, 120);
    auto* boite = new TGroupBox(nullptr);
    boite->SetParent(surface);
    boite->SetBounds(0, 0, 200, 120);
    EXPECT_EQ(boite->Width(), 200);
    auto* enfant = new TWinControl(nullptr);
    enfant->SetParent(boite);
    enfant->SetAlign(alClient);
    // The reserved line is measured with the box's own canvas, so the expected rectangles follow
    // whatever font is in use instead of a fixed height.
    const int32_t ligne = boite->Canvas()->TextHeight(u"0");
    // The child starts one pixel under the caption's line and keeps one pixel from the other
    // sides: 200 - 1 = 199 and 120 - 1 = 119.
    EXPECT_EQ(enfant->BoundsRect(), Rect(1, ligne + 1, 199, 119));
    // The caption's place does not depend on it: the children do not move.
    boite->SetCaption(u"Options");
    EXPECT_EQ(enfant->BoundsRect(), Rect(1, ligne + 1, 199, 119));
    EXPECT_EQ(boite->RectangleCaption().Left, 8);
    EXPECT_GT(boite->RectangleCaption().Width(), 0);
    enfant->SetVisible(false);
    boite->SetParentBackground(false);
    boite->SetColor(clWhite);
    boite->Font()->SetColor(clBlack);
    const QImage image = Rendu(surface->Widget());
    // The frame under the caption is interrupted by the caption's background.
    EXPECT_EQ(image.pixel(2, ligne / 2), Rgb(clBtnShadow));
    // The frame's top line runs at half the caption's line height. Column 2 is before the caption,
    // which starts at 8, and column 150 is past its end, so the line must resume there.
    EXPECT_EQ(image.pixel(150, ligne / 2), Rgb(clBtnShadow));
    // One dark pixel within the caption's rectangle is enough to prove that the text is drawn.
    bool texte = false;
    for (int x = 8; x < 8 + boite->RectangleCaption().Width(); ++x)
        for (int y = 0; y < ligne; ++y)
            texte = texte || qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(texte);
    delete surface;
}

// The bevel's lines for each shape, lowered (shadow first) and raised (highlight first).
TEST_F(Panneaux, TheBevelDrawsTheLinesOfItsShapeAndStyle) {
    struct TCas {
        TBevelShape Forme;
        TBevelStyle Style;
        std::vector<std::string> Lignes; // MoveTo/LineTo with the pen colour
    };
    // Pen colours are compared as the decimal text of the TColor constants, so the canvas has to
    // log the system colour as it was set, not resolved to its RGB value.
    const std::string ombre = std::to_string(clBtnShadow);
    const std::string clair = std::to_string(clBtnHighlight);
    // The bevel is 20 × 10, so the bottom pair of lines lies at rows 8 and 9 and the right pair at
    // columns 18 and 19. The upper or left line is listed first, and the end point is one past the
    // last pixel, as in 0,0>20,0.
    const TCas cas[] = {
        {bsTopLine, bsLowered, {ombre + " 0,0>20,0", clair + " 0,1>20,1"}},
        {bsTopLine, bsRaised, {clair + " 0,0>20,0", ombre + " 0,1>20,1"}},
        {bsBottomLine, bsLowered, {ombre + " 0,8>20,8", clair + " 0,9>20,9"}},
        {bsLeftLine, bsLowered, {ombre + " 0,0>0,10", clair + " 1,0>1,10"}},
        {bsRightLine, bsRaised, {clair + " 18,0>18,10", ombre + " 19,0>19,10"}},
        {bsSpacer, bsLowered, {}},
    };
    for (const TCas& c : cas) {
        TWinControl* surface = Surface(40, 40);
        auto* biseau = new TBevel(nullptr);
        EXPECT_EQ(biseau->Width(), 50);
        biseau->SetParent(surface);
        biseau->SetBounds(0, 0, 20, 10);
        biseau->SetShape(c.Forme);
        biseau->SetStyle(c.Style);
        essais::TCanevasEnregistreur canevas;
        // The bevel is drawn through its parent, so the surface receives the message. The cast to
        // TCanvas comes first because the address travels as a plain integer: the receiver can
        // only read it back as the type it was converted from.
        surface->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
        std::vector<std::string> lignes;
        for (const auto& p : canevas.Primitives()) {
            // LineTo logs where it starts, then where it goes.
            if (p.Nom == "LineTo")
                lignes.push_back(
                    std::to_string(p.Etat.CouleurStylo) + " " + std::to_string(p.Arguments[0]) +
                    "," + std::to_string(p.Arguments[1]) + ">" + std::to_string(p.Arguments[2]) +
                    "," + std::to_string(p.Arguments[3]));
        }
        // Only LineTo entries are kept, so other primitives logged while the surface paints do not
        // count. For the spacer the list must be empty.
        EXPECT_EQ(lignes, c.Lignes) << int(c.Forme);
        delete surface;
    }
}

TEST_F(Panneaux, TheShapeDrawsItsFigureInsideItsPenAndRepaintsOnChange) {
    // Figure starts at half the pen's width, and its size is the control's less the pen's width
    // plus 1. A pen of 4 gives 2 and 60 - 4 + 1 = 57, hence 2 to 59. For the circle with a pen of
    // 2 the room is 59 × 39; the side is the smaller, 39, and half the difference, 10, moves the
    // left from 1 to 11, hence 11 to 50.
    struct TCas {
        TShapeType Forme;
        int32_t Stylo;
        std::string Primitive;
        TRect Figure;
    };
    // 60 × 40: the pen's half outside is kept in; the square kinds centred.
    const TCas cas[] = {
        {stRectangle, 1, "Rectangle", {0, 0, 60, 40}},
        {stRectangle, 4, "Rectangle", {2, 2, 59, 39}},
        {stSquare, 1, "Rectangle", {10, 0, 50, 40}},
        {stRoundRect, 1, "RoundRect", {0, 0, 60, 40}},
        {stEllipse, 1, "Ellipse", {0, 0, 60, 40}},
        {stCircle, 2, "Ellipse", {11, 1, 50, 40}},
    };
    for (const TCas& c : cas) {
        // This first shape has no parent and is never painted: it checks the computed rectangle
        // alone. A second one with the same settings is then painted on a surface, to check that
        // the rectangle is the one drawn.
        TShape forme(nullptr);
        EXPECT_EQ(forme.Width(), 65);
        forme.SetBounds(0, 0, 60, 40);
        forme.SetShape(c.Forme);
        forme.Pen()->SetWidth(c.Stylo);
        forme.Brush()->SetColor(clRed);
        EXPECT_EQ(forme.RectangleFigure(), c.Figure) << c.Primitive;
        TWinControl* surface = Surface(80, 50);
        auto* dessinee = new TShape(nullptr);
        dessinee->SetParent(surface);
        dessinee->SetBounds(0, 0, 60, 40);
        dessinee->SetShape(c.Forme);
        dessinee->Pen()->SetWidth(c.Stylo);
        dessinee->Brush()->SetColor(clRed);
        essais::TCanevasEnregistreur canevas;
        surface->Perform(WM_PAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&canevas)), 0);
        // The checks in the loop run only for a matching primitive, so this flag makes the test
        // fail when the figure is not drawn at all.
        bool vue = false;
        for (const auto& p : canevas.Primitives())
            if (p.Nom == c.Primitive) {
                vue = true;
                EXPECT_EQ(p.Arguments[0], c.Figure.Left);
                EXPECT_EQ(p.Arguments[1], c.Figure.Top);
                EXPECT_EQ(p.Arguments[2], c.Figure.Right);
                EXPECT_EQ(p.Arguments[3], c.Figure.Bottom);
                EXPECT_EQ(p.Etat.CouleurPinceau, clRed);
            }
        EXPECT_TRUE(vue) << c.Primitive;
        delete surface;
    }
    // A pen or brush change repaints the shape.
    TWinControl* surface = Surface(80, 50);
    auto* forme = new TShape(nullptr);
    forme->SetParent(surface);
    forme->SetBounds(0, 0, 60, 40);
    forme->Brush()->SetColor(clLime);
    // The point (30, 20) is the middle of the shape, away from the pen's outline, so it shows the
    // brush alone.
    EXPECT_EQ(Rendu(surface->Widget()).pixel(30, 20), Rgb(clLime));
    forme->Brush()->SetColor(clBlue);
    EXPECT_EQ(Rendu(surface->Widget()).pixel(30, 20), Rgb(clBlue));
    delete surface;
}

TEST_F(Panneaux, TheScrollBoxHasASunkenBorderAndScrollsByTheWheelWhenAsked) {
    auto* boite = new TScrollBox(nullptr);
    EXPECT_EQ(boite->Width(), 185);
    EXPECT_EQ(boite->BorderStyle(), bsSingle);
    EXPECT_TRUE(boite->AutoScroll());
    boite->SetBounds(0, 0, 100, 80);
    // The sunken border takes 2 pixels from each side: 100 - 4 = 96 and 80 - 4 = 76.
    EXPECT_EQ(boite->ClientRect(), Rect(0, 0, 96, 76));
    boite->SetBorderStyle(bsNone);
    EXPECT_EQ(boite->ClientRect(), Rect(0, 0, 100, 80));
    boite->SetBorderStyle(bsSingle);
    // A child taller than the box brings the vertical bar; the border stays.
    auto* enfant = new TWinControl(nullptr);
    enfant->SetParent(boite);
    enfant->SetBounds(0, 0, 50, 300);
    ASSERT_TRUE(boite->VertScrollBar()->IsScrollBarVisible());
    // The height is still 80 less the border's 4: the vertical bar takes width only, and a child
    // 50 wide calls for no horizontal bar.
    EXPECT_EQ(boite->ClientRect().Height(), 76);
    boite->Show();
    QWidget* peer = boite->Widget();
    // An angle delta of 120 is one notch of the wheel, and a negative one scrolls down. sendEvent
    // delivers the event before returning, so the position can be read right after the call.
    auto tourner = [&](int ACrans) {
        QWheelEvent roue(QPointF(20, 20), peer->mapToGlobal(QPointF(20, 20)), QPoint(),
                         QPoint(0, 120 * ACrans), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(peer, &roue);
    };
    tourner(-1);
    EXPECT_EQ(boite->VertScrollBar()->Position(), 0) << "the wheel is not used by default";
    boite->UseWheelForScrolling = true;
    tourner(-2);
    EXPECT_EQ(boite->VertScrollBar()->Position(), 2 * boite->VertScrollBar()->Increment());
    // Scrolling moves the child itself: its Top is the opposite of the bar's position.
    EXPECT_EQ(enfant->Top(), -2 * boite->VertScrollBar()->Increment());
    tourner(1);
    // One notch back from two increments leaves one.
    EXPECT_EQ(boite->VertScrollBar()->Position(), boite->VertScrollBar()->Increment());
    delete boite;
}

// A child larger than the box is cut to its client area, scrolled or not: the border and
// both bars stay in sight over it.
TEST_F(Panneaux, TheScrollBoxKeepsItsBarsAndBorderInSightOverALargerChild) {
    TWinControl* surface = Surface(260, 120);
    auto* boite = new TScrollBox(nullptr);
    boite->SetParent(surface);
    boite->SetBounds(10, 10, 240, 100);
    auto* contenu = new TPanel(nullptr);
    contenu->SetParent(boite);
    contenu->SetBounds(0, 0, 400, 200);
    contenu->SetParentBackground(false);
    contenu->SetColor(clRed);
    contenu->SetCaption(u"");
    surface->Show();
    ASSERT_TRUE(boite->HorzScrollBar()->IsScrollBarVisible());
    ASSERT_TRUE(boite->VertScrollBar()->IsScrollBarVisible());
    // The bars' rectangles are read once, before any scrolling, and used for both positions, so
    // the bars must not move with the content.
    const TRect vert = boite->VertScrollBar()->RectangleBarre();
    const TRect horz = boite->HorzScrollBar()->RectangleBarre();
    // An empty rectangle would let the loops over the bars run zero times and prove nothing.
    ASSERT_FALSE(vert.IsEmpty());
    ASSERT_FALSE(horz.IsEmpty());
    // At 50 the child begins above and to the left of the client area, yet 350 × 150 of it
    // remains, still larger than the box in both directions.
    for (const int32_t position : {0, 50}) {
        SCOPED_TRACE(position);
        boite->VertScrollBar()->SetPosition(position);
        boite->HorzScrollBar()->SetPosition(position);
        const QImage image = Rendu(boite->Widget());
        // The border is two pixels thick: the outer row in shadow, the next in the darker shade.
        // On the far side the outermost row, 99, is the highlight.
        EXPECT_EQ(image.pixel(100, 0), Rgb(clBtnShadow));
        EXPECT_EQ(image.pixel(100, 1), Rgb(cl3DDkShadow));
        EXPECT_EQ(image.pixel(0, 50), Rgb(clBtnShadow));
        EXPECT_EQ(image.pixel(100, 99), Rgb(clBtnHighlight));
        // The child's red must be seen here; otherwise its absence from the bars could simply mean
        // that it was not drawn.
        EXPECT_EQ(image.pixel(50, 40), Rgb(clRed));
        // Inside each bar (its track, thumb or arrows), never the child's colour.
        for (const TRect& barre : {vert, horz})
            for (int32_t x = barre.Left; x < barre.Right; x += 3)
                for (int32_t y = barre.Top; y < barre.Bottom; y += 3)
                    ASSERT_NE(image.pixel(x, y), Rgb(clRed)) << x << "," << y;
    }
    delete surface;
}

} // namespace
