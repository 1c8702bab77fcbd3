#pragma once
// The Xi tables' library options as the tests need them (no number offset, indexes checked
// after each change), given back after each test.

#include "serialization/options/OptionsLibrairies.h"

#include <gtest/gtest.h>

class TOptionsXiEssai : public ::testing::Test {
protected:
    void SetUp() override {
        FOptions = OptionsLibrairiesCourantes.xi;
        OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
        OptionsLibrairiesCourantes.xi.verifindexes = true;
    }
    void TearDown() override { OptionsLibrairiesCourantes.xi = FOptions; }

private:
    TypeOptionsLibrairies_xi FOptions{};
};
