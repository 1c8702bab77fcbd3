// The flow panel: children placed in the order they were put in, along each flow style,
// wrapping at the edge with AutoWrap, their margins kept, a hidden child skipped.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/PanneauxDisposition.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PanneauxDisposition : public ::testing::Test {
protected:
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

// Three 40 × 20 children in a 100 × 60 panel without bevel: two fit on a line.
TEST_F(PanneauxDisposition, TheFlowPanelPlacesItsChildrenAlongItsStyle) {
    struct TCas {
        TFlowStyle Style;
        std::vector<TPoint> Places;
    };
    const TCas cas[] = {
        {fsLeftRightTopBottom, {{0, 0}, {40, 0}, {0, 20}}},
        {fsRightLeftTopBottom, {{60, 0}, {20, 0}, {60, 20}}},
        {fsLeftRightBottomTop, {{0, 40}, {40, 40}, {0, 20}}},
        {fsRightLeftBottomTop, {{60, 40}, {20, 40}, {60, 20}}},
        {fsTopBottomLeftRight, {{0, 0}, {0, 20}, {0, 40}}},
        {fsBottomTopRightLeft, {{60, 40}, {60, 20}, {60, 0}}},
    };
    for (const TCas& c : cas) {
        TFlowPanel panneau(nullptr);
        panneau.SetBevelOuter(bvNone);
        panneau.SetBounds(0, 0, 100, 60);
        panneau.SetFlowStyle(c.Style);
        std::vector<TControl*> enfants;
        for (int i = 0; i < 3; ++i) {
            // Windowed and windowless mixed: the order is the order they came in.
            TControl* e = i == 1 ? static_cast<TControl*>(new TBevel(nullptr))
                                 : static_cast<TControl*>(new TWinControl(nullptr));
            e->SetBounds(0, 0, 40, 20);
            e->SetParent(&panneau);
            enfants.push_back(e);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(TPoint(enfants[i]->Left(), enfants[i]->Top()), c.Places[i])
                << int(c.Style) << " enfant " << i;
    }
}

TEST_F(PanneauxDisposition, WrapMarginsOrderAndHiddenChildren) {
    TFlowPanel panneau(nullptr);
    panneau.SetBevelOuter(bvNone);
    panneau.SetBounds(0, 0, 100, 60);
    std::vector<TWinControl*> enfants;
    for (int i = 0; i < 3; ++i) {
        auto* e = new TWinControl(nullptr);
        e->SetBounds(0, 0, 40, 20);
        e->SetParent(&panneau);
        enfants.push_back(e);
    }
    panneau.SetAutoWrap(false);
    EXPECT_EQ(enfants[2]->Left(), 80) << "without wrap the line goes on past the edge";
    EXPECT_EQ(enfants[2]->Top(), 0);
    panneau.SetAutoWrap(true);
    EXPECT_EQ(panneau.GetControlIndex(enfants[2]), 2);
    panneau.SetControlIndex(enfants[2], 0);
    EXPECT_EQ(enfants[2]->Left(), 0);
    EXPECT_EQ(enfants[0]->Left(), 40);
    EXPECT_EQ(enfants[1]->Top(), 20);
    enfants[0]->SetVisible(false);
    EXPECT_EQ(enfants[1]->Left(), 40);
    EXPECT_EQ(enfants[1]->Top(), 0);
    enfants[1]->SetAlignWithMargins(true);
    EXPECT_EQ(enfants[1]->Left(), 43) << "its margins kept around it";
    EXPECT_EQ(enfants[1]->Top(), 3);
    delete enfants[2];
    EXPECT_EQ(panneau.GetControlIndex(enfants[2]), -1);
    EXPECT_EQ(enfants[1]->Left(), 3);
}

} // namespace
