// The frame base: its defaults, the caption it paints, the post-resize event, the scroll bars
// and the scroll notifications.

#include "CommunProduits/Affichage/base/KtFrame.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a TKtFrame that has no owner through window messages sent with Perform, realignments
// after a change of scroll range, and grabs of its Qt widget. The delayed resize event is timed by
// a test clock, so it fires when a test advances that clock or shows the frame again. GoogleTest
// builds a new fixture for each test, so handlers, ranges and captions do not carry over. The
// frame is released through Free by the smart pointer's deleter.
struct TLiberer {
    void operator()(TObject* AObjet) const { AObjet->Free(); }
};
using TFrameTenue = std::unique_ptr<TKtFrame, TLiberer>;

struct KtFrame : ::testing::Test {
    void SetUp() override { plateforme::CreerApplicationQt(); }
    TFrameTenue Frame = TFrameTenue(Creer<TKtFrame>(nullptr));
};

TEST_F(KtFrame, LesDefautsDeLaBoiteAOutils) {
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondPanneau(), Frame->Color());
    EXPECT_FALSE(Frame->ParentColor());
    EXPECT_FALSE(Frame->ParentBackground());
    EXPECT_FALSE(Frame->DoubleBuffered);
    EXPECT_TRUE(Frame->StyleElements == KtJeuxCouleurs::StyleElementsFondBordure);
    EXPECT_EQ(u"Arial", Frame->Font()->Name());
    EXPECT_EQ(pcfDefault, Frame->ShowCaptionFormat());
    EXPECT_EQ(taCenter, Frame->ShowCaptionHAlign());
    EXPECT_EQ(taVerticalCenter, Frame->ShowCaptionVAlign());
    EXPECT_TRUE(Frame->RectCaption().IsEmpty());
}

TEST_F(KtFrame, VingtTaillesDeSuiteDonnentUnSeulPostResize) {
    // Time moves only through Avancer, so a slow machine cannot let the delay run out in the
    // middle of the loop below.
    essais::THorlogeEssai horloge;
    int postResize = 0;
    Frame->OnPostResize = [&](TObject* Sender) {
        EXPECT_EQ(Frame.get(), Sender);
        ++postResize;
    };
    for (int i = 0; i < 20; ++i)
        Frame->Perform(WM_SIZE, 0, 0);
    EXPECT_EQ(0, postResize) << "not before the frame has stopped changing size";
    horloge.Avancer(10);
    EXPECT_EQ(1, postResize);
    horloge.Avancer(10);
    EXPECT_EQ(1, postResize) << "the timer is gone";

    // Shown again while the timer runs: at once, and once.
    Frame->Perform(WM_SIZE, 0, 0);
    // Show delivers the pending event without any advance of the clock, taking the count from 1 to
    // 2. The advance that follows must leave it at 2, which shows that the timer was dropped and
    // not merely overtaken.
    Frame->Hide();
    Frame->Show();
    EXPECT_EQ(2, postResize);
    horloge.Avancer(10);
    EXPECT_EQ(2, postResize);

    // While loading, sizes start nothing.
    Frame->EntrerChargement();
    Frame->Perform(WM_SIZE, 0, 0);
    horloge.Avancer(10);
    EXPECT_EQ(2, postResize);
}

TEST_F(KtFrame, UneBarreParaitQuandLaFramePasseSousSaPlage) {
    Frame->SetBounds(0, 0, 300, 200);
    struct Cas {
        TScrollBarKind Sorte;
        int32_t Plage;
        bool Visible;
    };
    // The limits are the frame's own size, 300 by 200: a range equal to it still fits, and one
    // more pixel needs a bar. A range of 0 asks for none.
    const Cas cas[] = {{sbHorizontal, 300, false},
                       {sbHorizontal, 301, true},
                       {sbVertical, 200, false},
                       {sbVertical, 201, true},
                       {sbHorizontal, 0, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << int(c.Sorte) << " range " << c.Plage);
        TControlScrollBar* barre =
            c.Sorte == sbHorizontal ? Frame->HorzScrollBar() : Frame->VertScrollBar();
        barre->SetRange(c.Plage);
        Frame->Realign();
        EXPECT_EQ(c.Visible, barre->Visible());
        EXPECT_EQ(c.Visible, barre->IsScrollBarVisible());
        // Cleared before the next case because a visible bar takes room from the other axis: with
        // the horizontal range left at 301, a vertical range of 200 might no longer fit.
        barre->SetRange(0);
        Frame->Realign();
    }
}

TEST_F(KtFrame, LesNotificationsDeDefilementPeuventChangerLaPosition) {
    Frame->SetBounds(0, 0, 300, 200);
    // Well beyond the frame's 300 by 200, so that the positions 10, 40 and 70 used below can all
    // be reached.
    Frame->HorzScrollBar()->SetRange(1000);
    Frame->VertScrollBar()->SetRange(1000);
    Frame->Realign();
    // Member pointers let one loop body check both axes, pairing each message with its event and
    // its bar.
    struct Cas {
        uint32_t Message;
        TEvenementDefilement TKtCustomFrame::*Evenement;
        TControlScrollBar* (TScrollingWinControl::*Barre)() const;
    };
    const Cas cas[] = {
        {WM_HSCROLL, &TKtCustomFrame::OnDefilementHorizontal, &TScrollingWinControl::HorzScrollBar},
        {WM_VSCROLL, &TKtCustomFrame::OnDefilementVertical, &TScrollingWinControl::VertScrollBar},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Message);
        int32_t codeRecu = -1, positionRecue = -1;
        // APosition is passed by reference: the handler receives 10 from the message and writes
        // 40, and the bar must end at 40.
        Frame.get()->*c.Evenement = [&](TObject* Sender, int32_t ACode, int32_t& APosition) {
            EXPECT_EQ(Frame.get(), Sender);
            codeRecu = ACode;
            positionRecue = APosition;
            APosition = 40;
        };
        // The low word carries the scroll code and the high word the position, so 10 shifted left
        // by 16 asks for position 10.
        Frame->Perform(c.Message, SB_THUMBPOSITION | (10u << 16), 0);
        EXPECT_EQ(SB_THUMBPOSITION, codeRecu);
        EXPECT_EQ(10, positionRecue);
        EXPECT_EQ(40, (Frame.get()->*c.Barre)()->Position()) << "the position given back";
        // The handler captures locals of this pass by reference, so it is removed before they go
        // out of scope. Its absence also lets the next message set the bar to 70 directly.
        Frame.get()->*c.Evenement = nullptr;
        Frame->Perform(c.Message, SB_THUMBPOSITION | (70u << 16), 0);
        EXPECT_EQ(70, (Frame.get()->*c.Barre)()->Position()) << "without a handler";
    }
}

TEST_F(KtFrame, LaLegendeEstPeinteSurLaCouleurDeLaFrameSansLesMarges) {
    Frame->SetBounds(0, 0, 240, 80);
    Frame->Padding()->SetLeft(20);
    Frame->Padding()->SetTop(20);
    Frame->SetShowCaption(u"Aucun élément");
    Frame->SetShowCaptionHAlign(taLeftJustify);
    Frame->SetShowCaptionVAlign(taAlignTop);
    // The grab paints the frame, and it comes before RectCaption is read because painting is what
    // updates that rectangle. RGB32 pixels read back as opaque, so they can be compared with
    // QColor::rgb().
    const QImage image = Frame->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TRect r = Frame->RectCaption();
    EXPECT_EQ(2, r.Left) << "2 pixels in, the padding not counted";
    EXPECT_EQ(0, r.Top);
    EXPECT_GT(r.Width(), 20);
    EXPECT_EQ(QColor(0xF8, 0xF8, 0xF8).rgb(), image.pixel(200, 70)) << "the frame's colour";
    int sombres = 0;
    // Each comparison adds 0 or 1, so this counts the pixels darker than mid-grey; the pale edges
    // of smoothed letters are left out.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            sombres += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(sombres, 20) << "the text is drawn in its rectangle";

    // Clearing the text is followed by another grab, so that the rectangle is checked after a
    // paint without a caption.
    Frame->SetShowCaption(String());
    Frame->Widget()->grab();
    EXPECT_TRUE(Frame->RectCaption().IsEmpty());
}

} // namespace
