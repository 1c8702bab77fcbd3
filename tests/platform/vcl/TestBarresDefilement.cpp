// The scroll bar and the track bar: their properties and limits, and the user's mouse and
// keys on Qt's own widgets coming back as the class library's scroll codes, positions and
// change events. Offscreen, driven by QTest.

#include "platform/vcl/BarresDefilement.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <string>
#include <vector>

namespace {

// One call of OnScroll as the tests record it. The defaulted equality lets whole vectors of codes
// be compared in one expectation.
struct TCode {
    TScrollCode Code;
    int32_t Position;
    bool operator==(const TCode&) const = default;
};

// Google Test finds this operator when an expectation fails and prints the code as a number with
// its position instead of raw bytes.
std::ostream& operator<<(std::ostream& AFlux, const TCode& ACode) {
    return AFlux << "{" << int(ACode.Code) << ", " << ACode.Position << "}";
}

// Gives each test a shown window to hold its bars, plus a shared record of what the bars report.
// The record is filled by the handlers NouvelleBarre installs; bars built directly with new must
// set their own.
class BarresDefilement : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fenetre = new TWinControl(nullptr);
        Fenetre->SetBounds(0, 0, 300, 300);
        Fenetre->Show();
    }
    // The bars are created with the window as owner, so those a test does not delete itself go
    // with it.
    void TearDown() override { delete Fenetre; }

    // Builds a bar 200 pixels long and 17 thick in either direction, and connects its events last,
    // so that setting it up is not recorded.
    TScrollBar* NouvelleBarre(TScrollBarKind AKind) {
        auto* barre = new TScrollBar(Fenetre);
        barre->SetParent(Fenetre);
        barre->SetKind(AKind);
        barre->SetBounds(10, 10, AKind == sbHorizontal ? 200 : 17,
                         AKind == sbHorizontal ? 17 : 200);
        // P is a reference that the bar reads back after the call. Leaving it alone accepts the
        // proposed position.
        barre->OnScroll = [this](TObject*, TScrollCode C, int32_t& P) { Codes.push_back({C, P}); };
        barre->OnChange = [this](TObject*) { ++Changements; };
        return barre;
    }

    TWinControl* Fenetre = nullptr;
    // Neither this nor Changements is reset by NouvelleBarre, so a test that makes several bars or
    // sets a starting position clears them just before the action it measures.
    std::vector<TCode> Codes;
    int Changements = 0;
};

// Rebuilds by hand the option Qt's sliders give their style, because their own initStyleOption is
// protected. The range, position and page step decide where the thumb lies, so a value left out
// here would make the simulated mouse aim at the wrong place. It serves both the scroll bar and
// the track bar.
QStyleOptionSlider Options(QAbstractSlider* ABarre) {
    QStyleOptionSlider o;
    o.initFrom(ABarre);
    o.subControls = QStyle::SC_All;
    o.orientation = ABarre->orientation();
    if (o.orientation == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
    o.minimum = ABarre->minimum();
    o.maximum = ABarre->maximum();
    o.sliderPosition = ABarre->sliderPosition();
    o.sliderValue = ABarre->value();
    o.singleStep = ABarre->singleStep();
    o.pageStep = ABarre->pageStep();
    // As Qt's sliders lay themselves out: a vertical one runs bottom up unless inverted.
    o.upsideDown = o.orientation == Qt::Horizontal ? ABarre->invertedAppearance()
                                                   : !ABarre->invertedAppearance();
    return o;
}

// The centre of a part of Qt's bar as its style lays it out now.
QPoint Centre(QScrollBar* ABarre, QStyle::SubControl APartie) {
    // Read afresh on each call, since the thumb and the page areas move with the position and the
    // range.
    const QStyleOptionSlider o = Options(ABarre);
    return ABarre->style()->subControlRect(QStyle::CC_ScrollBar, &o, APartie, ABarre).center();
}

TEST_F(BarresDefilement, DefaultsAndTheQtBarFollowingTheProperties) {
    auto* barre = new TScrollBar(Fenetre);
    EXPECT_EQ(barre->Width(), 121);
    EXPECT_EQ(barre->Height(), 17);
    EXPECT_EQ(barre->Kind(), sbHorizontal);
    EXPECT_EQ(barre->Min(), 0);
    EXPECT_EQ(barre->Max(), 100);
    EXPECT_EQ(barre->Position(), 0);
    EXPECT_EQ(barre->SmallChange(), 1);
    EXPECT_EQ(barre->LargeChange(), 1);
    EXPECT_EQ(barre->PageSize(), 0);
    EXPECT_TRUE(barre->TabStop());
    barre->SetParent(Fenetre);
    // Changing the kind swaps the two sizes, 121 by 17 becoming 17 by 121.
    barre->SetKind(sbVertical);
    EXPECT_EQ(barre->Width(), 17);
    EXPECT_EQ(barre->Height(), 121);
    // The arguments are position, minimum and maximum, in that order.
    barre->SetParams(30, 10, 200);
    barre->SetPageSize(20);
    auto* qt = static_cast<QScrollBar*>(barre->Widget());
    EXPECT_EQ(qt->orientation(), Qt::Vertical);
    EXPECT_EQ(qt->minimum(), 10);
    // The thumb covers a page: the last page starts at Max - PageSize + 1.
    EXPECT_EQ(qt->maximum(), 181);
    // With Max 200 and a page of 20, this is 200 - 20 + 1 = 181.
    EXPECT_EQ(barre->PositionMaxAtteignable(), 181);
    EXPECT_EQ(qt->value(), 30);
    // Qt sizes its thumb from pageStep, so it receives PageSize (20) and not LargeChange, which is
    // still 1 here.
    EXPECT_EQ(qt->pageStep(), 20);
}

TEST_F(BarresDefilement, SetParamsKeepsThePositionInRangeAndRefusesAWrongRange) {
    struct Cas {
        const char* Nom;
        int32_t Page, Pos, Min, Max;
        bool Refuse;
        int32_t PosApres;
        int ChangementsApres;
    };
    // Columns are page, position, minimum, maximum, refusal, then the position and the number of
    // changes afterwards. A position outside the range is clamped, and only a position that really
    // differs counts as a change: -5 becomes 0, where the bar already was, so no event. In the
    // last row the position stays at 10 although a page of 30 in 0 to 30 leaves the thumb only 0
    // to 1: the clamp uses Max, not the last page's start.
    const Cas cas[] = {
        {"a plain move", 0, 40, 0, 100, false, 40, 1},
        {"the same position, a new range: no change", 0, 0, -10, 50, false, 0, 0},
        {"below the minimum", 0, -5, 0, 100, false, 0, 0},
        {"above the maximum", 0, 500, 0, 100, false, 100, 1},
        {"the range narrowed under the position", 0, 0, 20, 30, false, 20, 1},
        {"max below min", 0, 10, 50, 40, true, 0, 0},
        {"max below the page", 30, 10, 0, 20, true, 0, 0},
        {"max equal to the page", 30, 10, 0, 30, false, 10, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TScrollBar* barre = NouvelleBarre(sbHorizontal);
        barre->SetPageSize(c.Page);
        // Reset after the page size is set, so that only SetParams is counted.
        Changements = 0;
        if (c.Refuse) {
            // A refused call must leave the bar as it was: the range is still the default 0 to 100
            // and the position 0.
            EXPECT_THROW(barre->SetParams(c.Pos, c.Min, c.Max), EInvalidOperation);
            EXPECT_EQ(barre->Min(), 0);
            EXPECT_EQ(barre->Max(), 100);
        } else {
            barre->SetParams(c.Pos, c.Min, c.Max);
            EXPECT_EQ(barre->Min(), c.Min);
            EXPECT_EQ(barre->Max(), c.Max);
        }
        EXPECT_EQ(barre->Position(), c.PosApres);
        EXPECT_EQ(Changements, c.ChangementsApres);
        delete barre;
    }
    TScrollBar* barre = NouvelleBarre(sbHorizontal);
    // The range 0 to 100 holds 101 positions, so a page of 101 is the largest accepted and 102 is
    // refused.
    EXPECT_THROW(barre->SetPageSize(102), EInvalidOperation);
    EXPECT_THROW(barre->SetPageSize(-1), EInvalidOperation);
    barre->SetPageSize(101);
    EXPECT_EQ(barre->PageSize(), 101);
}

TEST_F(BarresDefilement, ClicksOnTheArrowsAndThePageAreasGiveTheirCodesThenEndScroll) {
    struct Cas {
        const char* Nom;
        TScrollBarKind Kind;
        QStyle::SubControl Partie;
        int32_t Depart;
        // The position in the last entry is also where the bar must end up.
        std::vector<TCode> Attendus;
    };
    const std::vector<Cas> cas = {
        {"right arrow",
         sbHorizontal,
         QStyle::SC_ScrollBarAddLine,
         50,
         {{scLineDown, 52}, {scEndScroll, 52}}},
        {"left arrow",
         sbHorizontal,
         QStyle::SC_ScrollBarSubLine,
         50,
         {{scLineUp, 48}, {scEndScroll, 48}}},
        {"down arrow",
         sbVertical,
         QStyle::SC_ScrollBarAddLine,
         50,
         {{scLineDown, 52}, {scEndScroll, 52}}},
        {"up arrow at the top stays",
         sbVertical,
         QStyle::SC_ScrollBarSubLine,
         0,
         {{scLineUp, 0}, {scEndScroll, 0}}},
        {"page area after the thumb",
         sbHorizontal,
         QStyle::SC_ScrollBarAddPage,
         20,
         {{scPageDown, 35}, {scEndScroll, 35}}},
        {"page area before the thumb",
         sbVertical,
         QStyle::SC_ScrollBarSubPage,
         50,
         {{scPageUp, 35}, {scEndScroll, 35}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TScrollBar* barre = NouvelleBarre(c.Kind);
        // The two steps differ so that an arrow cannot be mistaken for a page area: from 50 an
        // arrow gives 52 or 48, while a page gives 20 + 15 = 35 or 50 - 15 = 35.
        barre->SetSmallChange(2);
        barre->SetLargeChange(15);
        barre->SetPosition(c.Depart);
        // Placing the bar at its start may itself raise OnChange, so the records are emptied only
        // now.
        Codes.clear();
        Changements = 0;
        auto* qt = static_cast<QScrollBar*>(barre->Widget());
        // The target is computed after the position is set, because the page areas lie on either
        // side of the thumb.
        QTest::mouseClick(qt, Qt::LeftButton, {}, Centre(qt, c.Partie));
        EXPECT_EQ(Codes, c.Attendus);
        EXPECT_EQ(barre->Position(), c.Attendus.back().Position);
        EXPECT_EQ(qt->value(), barre->Position());
        // An arrow pressed at the end of the range still sends its codes, but as the position
        // stays at 0 there is no change event.
        EXPECT_EQ(Changements, c.Depart == barre->Position() ? 0 : 1);
        delete barre;
    }
}

TEST_F(BarresDefilement, DraggingTheThumbTracksThenGivesPositionAndEndScroll) {
    TScrollBar* barre = NouvelleBarre(sbHorizontal);
    // The page leaves 100 - 10 + 1 = 91 as the last position the thumb can reach.
    barre->SetPageSize(10);
    auto* qt = static_cast<QScrollBar*>(barre->Widget());
    const QPoint pouce = Centre(qt, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(qt, Qt::LeftButton, {}, pouce);
    QTest::mouseMove(qt, pouce + QPoint(40, 0));
    // 400 pixels is beyond the 200-pixel bar, which forces the thumb against its end.
    QTest::mouseMove(qt, pouce + QPoint(400, 0));
    QTest::mouseRelease(qt, Qt::LeftButton, {}, pouce + QPoint(400, 0));
    // Two tracking codes, then the position and the end of the scroll. The checks below index from
    // the end, so a shorter record must stop the test here.
    ASSERT_GE(Codes.size(), 4u);
    EXPECT_EQ(Codes[0].Code, scTrack);
    EXPECT_GT(Codes[0].Position, 0);
    EXPECT_LT(Codes[0].Position, 91);
    // Beyond the end, the thumb stops where the last page starts.
    EXPECT_EQ(Codes[Codes.size() - 3], (TCode{scTrack, 91}));
    EXPECT_EQ(Codes[Codes.size() - 2], (TCode{scPosition, 91}));
    EXPECT_EQ(Codes.back(), (TCode{scEndScroll, 91}));
    EXPECT_EQ(barre->Position(), 91);
}

TEST_F(BarresDefilement, TheScrollHandlerChoosesWhereTheBarGoes) {
    TScrollBar* barre = NouvelleBarre(sbHorizontal);
    barre->SetLargeChange(7);
    // Snaps every move to a multiple of ten.
    barre->OnScroll = [this](TObject*, TScrollCode C, int32_t& P) {
        Codes.push_back({C, P});
        // Rounds up: 7 gives 0 + 10 = 10, and a multiple such as 10 comes back unchanged, so
        // passing through the handler again does not move the bar further.
        P = P / 10 * 10 + (P % 10 ? 10 : 0);
    };
    auto* qt = static_cast<QScrollBar*>(barre->Widget());
    QTest::mouseClick(qt, Qt::LeftButton, {}, Centre(qt, QStyle::SC_ScrollBarAddPage));
    EXPECT_EQ(barre->Position(), 10);
    EXPECT_EQ(qt->value(), 10);
    // The code is recorded before P is rewritten, so it shows the move as proposed, 0 + 7.
    EXPECT_EQ(Codes.front(), (TCode{scPageDown, 7}));
    // One change, straight from 0 to 10: the bar must not stop at 7 on the way.
    EXPECT_EQ(Changements, 1);
}

TEST_F(BarresDefilement, KeysGiveTheSystemsCodesAndEndScrollAtTheRelease) {
    struct Cas {
        Qt::Key Touche;
        TScrollCode Code;
        int32_t Apres;
    };
    // Positions follow from a start at 50, a small change of 3 and a large one of 10. End gives
    // 100 - 20 + 1 = 81, the last page's start, not Max. The left and right arrows work on this
    // vertical bar too.
    const Cas cas[] = {
        {Qt::Key_Right, scLineDown, 53},    {Qt::Key_Down, scLineDown, 53},
        {Qt::Key_Left, scLineUp, 47},       {Qt::Key_Up, scLineUp, 47},
        {Qt::Key_PageDown, scPageDown, 60}, {Qt::Key_PageUp, scPageUp, 40},
        {Qt::Key_Home, scTop, 0},           {Qt::Key_End, scBottom, 81},
    };
    TScrollBar* barre = NouvelleBarre(sbVertical);
    barre->SetSmallChange(3);
    barre->SetLargeChange(10);
    barre->SetPageSize(20);
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Touche));
        barre->SetPosition(50);
        Codes.clear();
        // keyClick sends a press and a release; the first gives the key's code and the second
        // scEndScroll.
        QTest::keyClick(barre->Widget(), c.Touche);
        EXPECT_EQ(Codes, (std::vector<TCode>{{c.Code, c.Apres}, {scEndScroll, c.Apres}}));
        EXPECT_EQ(barre->Position(), c.Apres);
        EXPECT_EQ(static_cast<QScrollBar*>(barre->Widget())->value(), c.Apres);
    }
    // A key the bar does not use gives no code.
    Codes.clear();
    // Neither the press nor the release may report anything, so the release of an unused key must
    // not send scEndScroll.
    QTest::keyClick(barre->Widget(), Qt::Key_A);
    EXPECT_TRUE(Codes.empty());
}

// As a derived bar does: a change it refuses keeps OnChange silent; it sees every code.
class TBarreFiltree : public TScrollBar {
public:
    using TScrollBar::TScrollBar;
    bool Accepter = true;
    std::vector<TScrollCode> Vus;

protected:
    // OnChange is raised by the inherited method, so skipping it silences the event. The position
    // has already been stored, as the test sees with 10.
    void Change() override {
        if (Accepter) TScrollBar::Change();
    }
    // Notes the code, then passes it on with the same APos reference, so that a position chosen by
    // OnScroll still gets back to the bar.
    void Scroll(TScrollCode ACode, int32_t& APos) override {
        Vus.push_back(ACode);
        TScrollBar::Scroll(ACode, APos);
    }
};

TEST_F(BarresDefilement, ADerivedBarOverridesChangeAndScrollAndGetsTheNotificationMessage) {
    auto* barre = new TBarreFiltree(Fenetre);
    barre->SetParent(Fenetre);
    // A local counter, since this bar does not come from NouvelleBarre and never touches
    // Changements.
    int changements = 0;
    barre->OnChange = [&](TObject*) { ++changements; };
    barre->Accepter = false;
    barre->SetPosition(10);
    EXPECT_EQ(barre->Position(), 10);
    EXPECT_EQ(changements, 0);
    barre->Accepter = true;
    // The notification as the system sends it: the code low, the thumb position high.
    barre->Perform(CN_HSCROLL, scTrack | (WPARAM(33) << 16), 0);
    // The high word is zero here, and the bar must not take it for a position: it stays at 33.
    barre->Perform(CN_HSCROLL, scEndScroll, 0);
    EXPECT_EQ(barre->Position(), 33);
    // Only the move from 10 to 33 counts; the earlier one from 0 to 10 was refused by the
    // override.
    EXPECT_EQ(changements, 1);
    EXPECT_EQ(barre->Vus, (std::vector<TScrollCode>{scTrack, scEndScroll}));
    // The bar wants the arrow keys for itself.
    EXPECT_EQ(barre->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

// --- TTrackBar ---

TEST_F(BarresDefilement, TrackBarDefaultsLimitsAndChanges) {
    auto* reglette = new TTrackBar(Fenetre);
    reglette->SetParent(Fenetre);
    EXPECT_EQ(reglette->Width(), 150);
    EXPECT_EQ(reglette->Height(), 45);
    EXPECT_EQ(reglette->Min(), 0);
    EXPECT_EQ(reglette->Max(), 10);
    EXPECT_EQ(reglette->Position(), 0);
    EXPECT_EQ(reglette->Frequency(), 1);
    EXPECT_EQ(reglette->LineSize(), 1);
    EXPECT_EQ(reglette->PageSize(), 2);
    std::vector<int32_t> vus;
    reglette->OnChange = [&](TObject*) { vus.push_back(reglette->Position()); };
    // As a form sets it: 10 to 60, at 10.
    reglette->SetMax(60);
    // Raising the minimum carries the position from 0 to 10 and raises OnChange, the first entry
    // in vus.
    reglette->SetMin(10);
    EXPECT_EQ(reglette->Position(), 10);
    reglette->SetPosition(10);
    reglette->SetPosition(75);
    reglette->SetPosition(-3);
    // Setting 10 again is silent, 75 is clamped to 60 and -3 to 10, hence three entries for the
    // four calls that could have changed the position.
    EXPECT_EQ(vus, (std::vector<int32_t>{10, 60, 10}));
    // A minimum above the maximum raises it.
    reglette->SetMin(80);
    // The maximum goes from 60 to 80 so that the range is never reversed, and the position is left
    // with a single possible value.
    EXPECT_EQ(reglette->Max(), 80);
    EXPECT_EQ(reglette->Position(), 80);
    auto* qt = static_cast<QSlider*>(reglette->Widget());
    EXPECT_EQ(qt->minimum(), 80);
    EXPECT_EQ(qt->value(), 80);
    reglette->SetOrientation(trVertical);
    EXPECT_EQ(reglette->Width(), 45);
    EXPECT_EQ(reglette->Height(), 150);
    // The pointer was taken before the change of orientation, so the control must turn the same Qt
    // widget rather than make a new one.
    EXPECT_EQ(qt->orientation(), Qt::Vertical);
}

TEST_F(BarresDefilement, TrackBarKeys) {
    struct Cas {
        Qt::Key Touche;
        int32_t Apres;
    };
    // From 20, with the default line of 1 and a page of 5. Down and Page Down raise the position,
    // the opposite of a QSlider's default. End reaches the full 40: unlike on the scroll bar,
    // PageSize does not shorten the range.
    const Cas cas[] = {
        {Qt::Key_Right, 21},    {Qt::Key_Down, 21},   {Qt::Key_Left, 19}, {Qt::Key_Up, 19},
        {Qt::Key_PageDown, 25}, {Qt::Key_PageUp, 15}, {Qt::Key_Home, 0},  {Qt::Key_End, 40},
    };
    auto* reglette = new TTrackBar(Fenetre);
    reglette->SetParent(Fenetre);
    reglette->SetMax(40);
    reglette->SetPageSize(5);
    int changements = 0;
    reglette->OnChange = [&](TObject*) { ++changements; };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Touche));
        reglette->SetPosition(20);
        // SetPosition raises OnChange when it brings the bar back to 20, so the count starts after
        // it.
        changements = 0;
        QTest::keyClick(reglette->Widget(), c.Touche);
        EXPECT_EQ(reglette->Position(), c.Apres);
        EXPECT_EQ(static_cast<QSlider*>(reglette->Widget())->value(), c.Apres);
        EXPECT_EQ(changements, 1);
    }
}

// Drags the thumb to the far end, then clicks near the other one, in both orientations, to check
// that the minimum lies where the comment below puts it.
TEST_F(BarresDefilement, TrackBarMouseDragAndClickInTheChannel) {
    for (const TTrackBarOrientation orientation : {trHorizontal, trVertical}) {
        SCOPED_TRACE(int(orientation));
        auto* reglette = new TTrackBar(Fenetre);
        reglette->SetParent(Fenetre);
        reglette->SetOrientation(orientation);
        reglette->SetMax(20);
        int changements = 0;
        reglette->OnChange = [&](TObject*) { ++changements; };
        auto* qt = static_cast<QSlider*>(reglette->Widget());
        QStyleOptionSlider o = Options(qt);
        // Options does not fill this in, as a scroll bar has no ticks, but the style needs it to
        // place the handle.
        o.tickPosition = qt->tickPosition();
        const QRect poignee =
            qt->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, qt);
        // The minimum is at the left, or at the top as the system's vertical bar.
        const QPoint loin = orientation == trHorizontal
                                ? QPoint(qt->width() - 2, poignee.center().y())
                                : QPoint(poignee.center().x(), qt->height() - 2);
        QTest::mousePress(qt, Qt::LeftButton, {}, poignee.center());
        // Two pixels from the widget's edge lies past the thumb's last position, so the drag must
        // end at Max whatever the style's margins.
        QTest::mouseMove(qt, loin);
        QTest::mouseRelease(qt, Qt::LeftButton, {}, loin);
        EXPECT_EQ(reglette->Position(), 20);
        // Only a lower bound, since the number of intermediate positions reported depends on how
        // the drag is delivered.
        EXPECT_GE(changements, 1);
        // A click in the channel before the thumb moves a page towards it.
        reglette->SetPosition(20);
        const QPoint proche = orientation == trHorizontal ? QPoint(3, poignee.center().y())
                                                          : QPoint(poignee.center().x(), 3);
        QTest::mouseClick(qt, Qt::LeftButton, {}, proche);
        // One default page of 2 back from 20. The thumb must not jump to the clicked point, which
        // would be close to 0.
        EXPECT_EQ(reglette->Position(), 18);
        delete reglette;
    }
}

} // namespace
