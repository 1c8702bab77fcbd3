// The splitter dragged with the mouse (Qt's test input on its parent's peer): the aligned
// neighbour on its far side is resized within MinSize and the room the other controls
// leave, at once with rsUpdate or at the release otherwise, OnMoved once per change; a
// handler may change or refuse the size, a small one snaps to 0; the cursor follows the
// alignment.

#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Separateurs.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace {

class Separateurs : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        fenetre_ = new TWinControl(nullptr);
        fenetre_->SetBounds(0, 0, 400, 200);
        fenetre_->Show();
    }
    void TearDown() override { delete fenetre_; }

    // A neighbour aligned as the splitter, the splitter, and a client control.
    TSplitter* Disposer(TAlign AAlign, int32_t ATaille) {
        voisin_ = new TWinControl(nullptr);
        voisin_->SetAlign(AAlign);
        if (AAlign == alLeft || AAlign == alRight)
            voisin_->SetWidth(ATaille);
        else
            voisin_->SetHeight(ATaille);
        voisin_->SetParent(fenetre_);
        auto* separateur = new TSplitter(nullptr);
        separateur->SetAlign(AAlign);
        separateur->SetParent(fenetre_);
        // Placed after the neighbour, on its far side.
        if (AAlign == alLeft) separateur->SetLeft(voisin_->Width() + 1);
        if (AAlign == alTop) separateur->SetTop(voisin_->Height() + 1);
        if (AAlign == alRight) separateur->SetLeft(voisin_->Left() - 4);
        if (AAlign == alBottom) separateur->SetTop(voisin_->Top() - 4);
        auto* client = new TWinControl(nullptr);
        client->SetAlign(alClient);
        client->SetParent(fenetre_);
        return separateur;
    }

    // The pointer moved with the left button held, in the parent's client coordinates.
    void Deplacer(QPoint APoint) {
        QMouseEvent e(QEvent::MouseMove, APoint, fenetre_->Widget()->mapToGlobal(APoint),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fenetre_->Widget(), &e);
    }
    void Glisser(QPoint ADepart, QPoint AArrivee, bool ARelacher = true) {
        QTest::mousePress(fenetre_->Widget(), Qt::LeftButton, {}, ADepart);
        Deplacer(AArrivee);
        if (ARelacher) QTest::mouseRelease(fenetre_->Widget(), Qt::LeftButton, {}, AArrivee);
    }

    TWinControl* fenetre_ = nullptr;
    TWinControl* voisin_ = nullptr;
};

TEST_F(Separateurs, DefaultsAndTheCursorFollowingTheAlignment) {
    auto* separateur = new TSplitter(nullptr);
    separateur->SetParent(fenetre_);
    EXPECT_EQ(separateur->Align(), alLeft);
    EXPECT_EQ(separateur->Width(), 3);
    EXPECT_EQ(separateur->MinSize(), 30);
    EXPECT_EQ(separateur->ResizeStyle, rsPattern);
    EXPECT_TRUE(separateur->AutoSnap);
    EXPECT_EQ(separateur->Cursor(), crHSplit);
    separateur->SetAlign(alTop);
    EXPECT_EQ(separateur->Cursor(), crVSplit);
    separateur->SetAlign(alRight);
    EXPECT_EQ(separateur->Cursor(), crHSplit);
    // A cursor of the program's own is left alone.
    separateur->SetCursor(crHandPoint);
    separateur->SetAlign(alBottom);
    EXPECT_EQ(separateur->Cursor(), crHandPoint);
}

// Each side: the drag's distance, the neighbour's new size and where it lies.
TEST_F(Separateurs, DraggingResizesTheNeighbourOnEachSide) {
    struct TCas {
        TAlign Align;
        int32_t Ecart; // along the axis, positive right or down
        int32_t Taille;
    };
    const TCas cas[] = {
        {alLeft, 40, 140}, {alLeft, -30, 70}, {alRight, -40, 140},
        {alRight, 25, 75}, {alTop, 20, 120},  {alBottom, -20, 120},
    };
    for (const TCas& c : cas) {
        SetUp();
        TSplitter* separateur = Disposer(c.Align, 100);
        separateur->ResizeStyle = rsUpdate;
        int32_t deplacements = 0;
        separateur->OnMoved = [&](TObject*) { ++deplacements; };
        const bool horizontal = c.Align == alLeft || c.Align == alRight;
        const QPoint depart(separateur->Left() + 1, separateur->Top() + 1);
        const QPoint arrivee = depart + (horizontal ? QPoint(c.Ecart, 0) : QPoint(0, c.Ecart));
        Glisser(depart, arrivee);
        EXPECT_EQ(horizontal ? voisin_->Width() : voisin_->Height(), c.Taille) << int(c.Align);
        EXPECT_EQ(deplacements, 1);
        // The neighbour stays against its edge; the splitter follows it.
        if (c.Align == alLeft) {
            EXPECT_EQ(separateur->Left(), voisin_->Width());
        }
        if (c.Align == alRight) {
            EXPECT_EQ(voisin_->Left() + voisin_->Width(), 400);
        }
        if (c.Align == alTop) {
            EXPECT_EQ(separateur->Top(), voisin_->Height());
        }
        if (c.Align == alBottom) {
            EXPECT_EQ(voisin_->Top() + voisin_->Height(), 200);
        }
        TearDown();
    }
    SetUp();
}

TEST_F(Separateurs, TheSizeStaysWithinMinSizeAndTheRoomLeftAndSnapsBelowMinSize) {
    TSplitter* separateur = Disposer(alLeft, 100);
    separateur->ResizeStyle = rsUpdate;
    separateur->SetMinSize(50);
    separateur->AutoSnap = false;
    const QPoint depart(separateur->Left() + 1, 10);
    // The room: 400 less MinSize less the splitter's 3 pixels.
    Glisser(depart, depart + QPoint(500, 0));
    EXPECT_EQ(voisin_->Width(), 400 - 50 - 3);
    const QPoint ici(separateur->Left() + 1, 10);
    Glisser(ici, ici - QPoint(330, 0));
    EXPECT_EQ(voisin_->Width(), 50);
    separateur->AutoSnap = true;
    const QPoint la(separateur->Left() + 1, 10);
    Glisser(la, la - QPoint(10, 0));
    EXPECT_EQ(voisin_->Width(), 0) << "at MinSize or below it snaps shut";
}

TEST_F(Separateurs, WithoutUpdateTheSizeComesAtTheReleaseAndAHandlerMayChangeOrRefuseIt) {
    TSplitter* separateur = Disposer(alLeft, 100);
    int32_t deplacements = 0;
    separateur->OnMoved = [&](TObject*) { ++deplacements; };
    const QPoint depart(separateur->Left() + 1, 10);
    Glisser(depart, depart + QPoint(30, 0), false);
    EXPECT_EQ(voisin_->Width(), 100) << "rsPattern: nothing moves while dragging";
    EXPECT_EQ(separateur->NouvelleTaille(), 130);
    QTest::mouseRelease(fenetre_->Widget(), Qt::LeftButton, {}, depart + QPoint(30, 0));
    EXPECT_EQ(voisin_->Width(), 130);
    EXPECT_EQ(deplacements, 1);
    separateur->OnCanResize = [](TObject*, int32_t& ATaille, bool&) { ATaille = 77; };
    const QPoint ici(separateur->Left() + 1, 10);
    Glisser(ici, ici + QPoint(5, 0));
    EXPECT_EQ(voisin_->Width(), 77);
    separateur->OnCanResize = [](TObject*, int32_t&, bool& AAccepter) { AAccepter = false; };
    const QPoint la(separateur->Left() + 1, 10);
    Glisser(la, la + QPoint(40, 0));
    EXPECT_EQ(voisin_->Width(), 77);
    EXPECT_EQ(deplacements, 2) << "a release without change is not a move";
}

} // namespace
