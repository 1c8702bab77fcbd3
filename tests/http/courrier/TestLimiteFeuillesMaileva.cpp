#include "http/courrier/LimiteFeuillesMaileva.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(LimiteFeuillesMaileva, FeuillesArrondiesPuisFeuilleEnPlus) {
    struct Cas {
        int32_t Pages;
        bool RectoVerso;
        bool Paysage;
        bool Depasse;
    };
    const Cas cas[] = {
        {5, false, false, false},       // 5 sheets
        {5, false, true, true},         // 5 + 1 for landscape
        {6, false, false, true},        // 6 + 1
        {10, true, false, false},       // 5 sheets
        {11, true, false, true},        // 5.5 rounds up to 6, + 1
        {9, true, true, true},          // 5, + 1 for landscape
        {4, false, true, false},        // 4 + 1
        {0, false, false, false},       //
        {0, false, true, false},        // 1 sheet
        {0, true, true, false},         //
        {INT32_MAX, true, false, true}, // the rounding does not overflow
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Pages << " " << c.RectoVerso << " " << c.Paysage);
        EXPECT_EQ(c.Depasse, DepasseLimiteFeuillesMaileva(c.Pages, c.RectoVerso, c.Paysage));
    }
}

} // namespace
