#pragma once
// The side of the process tests that starts the child program (tests/peers/EnfantEssai.cpp):
// where it records its words, and the launches read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace essais {

// The words the child recorded in the file, one launch per entry (each word ended by a NUL
// byte, each launch by a newline).
std::vector<std::vector<std::string>> LancementsEnregistres(const std::string& AFichier);

// Gives the child a file of the test's own to record in (KT_ENFANT_FICHIER), and at the end
// clears what the tests set to steer it.
class EssaiAvecEnfant : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string fichier_;
};

} // namespace essais
