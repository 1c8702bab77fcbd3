#pragma once
// One Qt application for the whole test process, destroyed when the tests end, before the
// process's static objects go: for the test files that make windows or run message loops.

#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

namespace essais {

class TEnvironnementQt : public ::testing::Environment {
public:
    void TearDown() override { plateforme::DetruireApplicationQt(); }
};

// Registered once in a test executable, however many of its files include this.
[[maybe_unused]] inline ::testing::Environment* const gEnvironnementQt =
    ::testing::AddGlobalTestEnvironment(new TEnvironnementQt);

} // namespace essais
